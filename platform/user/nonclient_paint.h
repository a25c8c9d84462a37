#pragma once

#include "user/menu_drawing.h"
#include "windows.h"

namespace mullion {

enum class CaptionButton { None, Minimize, Maximize, Close };

// Draws the whole frame (border, caption with icon, title and buttons, menu bar, client edge)
// through the window DC. The caption is drawn active or inactive as the last WM_NCACTIVATE
// said; pressed names the caption button drawn pushed in.
void paint_nonclient(HWND hwnd, CaptionButton pressed = CaptionButton::None);

// Records the caption's active state (WM_NCACTIVATE) for later painting.
void set_frame_active(HWND hwnd, bool active);

// The menu bar's selection while a menu is tracked; repaints the bar.
void set_menu_bar_selection(HWND hwnd, int index, BarSelection how);

// A caption button's raised (or pushed) face with its glyph, embossed gray when disabled. Also
// drawn on the menu bar of a frame whose MDI child is maximized.
void draw_caption_button(HDC dc, const RECT& box, Glyph glyph, bool pressed, bool enabled);

// The icon a caption shows: the window's own (WM_SETICON) small icon, else its large one, else
// the class's small icon, else its large one, else the default application icon (a caption
// with a system menu always shows an icon to open it by).
HICON caption_icon(HWND hwnd);

// Whether the caption button is usable (a missing box style disables it).
bool caption_button_enabled(HWND hwnd, CaptionButton button);

} // namespace mullion
