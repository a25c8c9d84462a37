// Drawing the classic 3-D frame: raised outer edge, border, caption, caption buttons, menu bar
// and client edge.
#include "user/nonclient_paint.h"

#include "user/nonclient_layout.h"
#include "user/system_metrics.h"
#include "user/window_scroll_bar.h"
#include "user/window.h"

#include <map>
#include <mutex>

namespace mullion {

namespace {

// What frame painting needs but cannot read from the window: whether the caption is active and the
// menu bar's highlighted item. Index -1 with BarSelection::None means nothing is highlighted.
struct FrameState {
    bool active = false;
    int bar_selection = -1;
    BarSelection bar_how = BarSelection::None;
};

// The lock is held only to look up or store an entry, never while drawing or while GetActiveWindow
// is called.
std::mutex& frame_states_lock() {
    static std::mutex lock;
    return lock;
}

// Entries are added only by update_frame_state, and those of destroyed windows are pruned only
// when a new handle is inserted.
std::map<HWND, FrameState>& frame_states() {
    static std::map<HWND, FrameState> states;
    return states;
}

// The window's recorded state; windows not seen yet take their activation from the system.
FrameState frame_state(HWND hwnd) {
    {
        // The lock covers only the lookup and a copy is returned, so the GetActiveWindow call
        // below runs without the lock.
        std::lock_guard lock(frame_states_lock());
        auto found = frame_states().find(hwnd);
        if (found != frame_states().end())
            return found->second;
    }
    FrameState state;
    state.active = GetActiveWindow() == hwnd;
    return state;
}

// The current state (recorded or defaulted) is read, changed, and then stored in a second lock
// section. A window's first update therefore starts from its real activation.
template <class Change> void update_frame_state(HWND hwnd, Change change) {
    FrameState state = frame_state(hwnd);
    change(state);
    std::lock_guard lock(frame_states_lock());
    auto& states = frame_states();
    // Only inserting a new handle triggers the sweep that drops every entry whose window no longer
    // exists.
    if (!states.contains(hwnd))
        std::erase_if(states, [](const auto& entry) { return !IsWindow(entry.first); });
    states[hwnd] = state;
}

void draw_caption(HDC dc, HWND hwnd, const NonclientLayout& layout, bool active,
                  CaptionButton pressed) {
    FillRect(dc, &layout.caption,
             GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    // A 2-pixel margin, e.g. caption.left 4 and an icon ending at 20 start the text at 22.
    int text_left = layout.caption.left + 2;
    if (!IsRectEmpty(&layout.system_icon)) {
        DrawIconEx(dc, layout.system_icon.left, layout.system_icon.top, caption_icon(hwnd),
                   metrics::small_icon, metrics::small_icon, 0, nullptr, DI_NORMAL);
        text_left = layout.system_icon.right + 2;
    }
    int text_right = layout.caption.right - 2;
    // The text ends 2 pixels left of the leftmost non-empty button, e.g. caption.right 300,
    // close.left 280 and maximize.left 262 give text_right 260.
    for (const RECT* button :
         {&layout.minimize_button, &layout.maximize_button, &layout.close_button})
        if (!IsRectEmpty(button))
            text_right = std::min(text_right, int(button->left) - 2);
    // At most 255 characters are read; the zeroed buffer leaves an empty title if reading fails.
    char title[256] = {};
    GetWindowTextA(hwnd, title, int(sizeof title));
    RECT text_rect{text_left, layout.caption.top, text_right, layout.caption.bottom};
    // The font and background mode are put back afterwards, so the DC leaves in the state it
    // arrived in.
    HGDIOBJ previous_font = SelectObject(dc, caption_font());
    int previous_mode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(dc, title, -1, &text_rect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SetBkMode(dc, previous_mode);
    SelectObject(dc, previous_font);

    // A minimized window shows Restore on its minimize button and a maximized one on its maximize
    // button. Close is always drawn enabled here, while caption_button_enabled ties it to
    // WS_SYSMENU.
    bool minimized = (layout.style & WS_MINIMIZE) != 0;
    bool maximized = (layout.style & WS_MAXIMIZE) != 0;
    draw_caption_button(dc, layout.minimize_button, minimized ? Glyph::Restore : Glyph::Minimize,
                        pressed == CaptionButton::Minimize, (layout.style & WS_MINIMIZEBOX) != 0);
    draw_caption_button(dc, layout.maximize_button, maximized ? Glyph::Restore : Glyph::Maximize,
                        pressed == CaptionButton::Maximize, (layout.style & WS_MAXIMIZEBOX) != 0);
    draw_caption_button(dc, layout.close_button, Glyph::Close, pressed == CaptionButton::Close,
                        true);
}

} // namespace

void draw_caption_button(HDC dc, const RECT& box, Glyph glyph, bool pressed, bool enabled) {
    // An empty box draws nothing, which is how absent buttons are skipped.
    if (IsRectEmpty(&box))
        return;
    RECT face = box;
    FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT glyph_box = box;
    // A pushed face is sunken, and its glyph moves one pixel down and right.
    if (pressed)
        OffsetRect(&glyph_box, 1, 1);
    if (enabled) {
        draw_glyph(dc, glyph, glyph_box, COLOR_BTNTEXT);
        return;
    }
    // Disabled: a highlight glyph one pixel further down and right, then a gray glyph on top,
    // gives the embossed look.
    RECT shadow = glyph_box;
    OffsetRect(&shadow, 1, 1);
    draw_glyph(dc, glyph, shadow, COLOR_3DHIGHLIGHT);
    draw_glyph(dc, glyph, glyph_box, COLOR_GRAYTEXT);
}

HICON caption_icon(HWND hwnd) {
    {
        // Read directly rather than through WM_GETICON, so that any thread may ask.
        std::lock_guard lock(window_manager_lock());
        if (const Window* window = find_window(hwnd))
            if (HICON own = window->small_icon ? window->small_icon : window->big_icon)
                return own;
    }
    // Class icons and the default icon are fetched after the window manager lock is released.
    if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICONSM)))
        return icon;
    if (auto icon = reinterpret_cast<HICON>(GetClassLongPtrA(hwnd, GCLP_HICON)))
        return icon;
    return LoadIconA(nullptr, IDI_APPLICATION);
}

void set_frame_active(HWND hwnd, bool active) {
    // Only records the state; nothing is repainted until paint_nonclient runs.
    update_frame_state(hwnd, [&](FrameState& state) { state.active = active; });
}

void set_menu_bar_selection(HWND hwnd, int index, BarSelection how) {
    // Recorded before drawing, so a later paint_nonclient draws the same selection. The bar is
    // drawn at once only when the window has a menu and a non-empty bar rectangle.
    update_frame_state(hwnd, [&](FrameState& state) {
        state.bar_selection = index;
        state.bar_how = how;
    });
    NonclientLayout layout = nonclient_layout(hwnd);
    if (!layout.menu || IsRectEmpty(&layout.menu_bar))
        return;
    HDC dc = GetWindowDC(hwnd);
    draw_menu_bar(dc, layout.menu, layout.menu_bar, index, how, hwnd);
    ReleaseDC(hwnd, dc);
}

bool caption_button_enabled(HWND hwnd, CaptionButton button) {
    DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
    switch (button) {
    case CaptionButton::Minimize:
        return (style & WS_MINIMIZEBOX) != 0;
    case CaptionButton::Maximize:
        return (style & WS_MAXIMIZEBOX) != 0;
    case CaptionButton::Close:
        return (style & WS_SYSMENU) != 0;
    // None, like any value outside the switch, counts as not enabled.
    case CaptionButton::None:
        break;
    }
    return false;
}

void paint_nonclient(HWND hwnd, CaptionButton pressed) {
    NonclientLayout layout = nonclient_layout(hwnd);
    // Returns before taking a DC, so a frameless window gets no caption, menu bar or scroll bars
    // drawn here.
    if (EqualRect(&layout.client, &layout.window))
        return; // no frame to draw
    FrameState state = frame_state(hwnd);
    HDC dc = GetWindowDC(hwnd);
    if (!dc)
        return;
    // With the client area excluded, the frame fills below cannot cover client content.
    ExcludeClipRect(dc, layout.client.left, layout.client.top, layout.client.right,
                    layout.client.bottom);
    RECT outer = layout.window;
    // Frames at least dialog_frame wide get a filled border and a raised edge, in the active or
    // inactive border color only with WS_THICKFRAME. Thinner frames are face-filled, with a
    // one-pixel line only when the frame is exactly metrics::border wide.
    if (layout.frame >= metrics::dialog_frame) {
        int border_color = (layout.style & WS_THICKFRAME)
                               ? (state.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                               : COLOR_3DFACE;
        FillRect(dc, &outer, GetSysColorBrush(border_color));
        DrawEdge(dc, &outer, EDGE_RAISED, BF_RECT);
    } else {
        FillRect(dc, &outer, GetSysColorBrush(COLOR_3DFACE));
        if (layout.frame == metrics::border)
            FrameRect(dc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
    if (!IsRectEmpty(&layout.caption))
        draw_caption(dc, hwnd, layout, state.active, pressed);
    if (layout.menu && !IsRectEmpty(&layout.menu_bar))
        draw_menu_bar(dc, layout.menu, layout.menu_bar, state.bar_selection, state.bar_how, hwnd);
    // Scroll bars are drawn after the menu bar through the same window DC.
    paint_window_scroll_bars(hwnd, dc);
    if (layout.ex_style & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
        // CLIENTEDGE takes metrics::edge and STATICEDGE metrics::border; e.g. client
        // {10,30,110,130} with edge 2 gives {8,28,112,132}, so the edge sits in the frame just
        // outside the client.
        int edge = (layout.ex_style & WS_EX_CLIENTEDGE) ? metrics::edge : metrics::border;
        RECT around = layout.client;
        InflateRect(&around, edge, edge);
        DrawEdge(dc, &around, (layout.ex_style & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER,
                 BF_RECT);
    }
    ReleaseDC(hwnd, dc);
}

} // namespace mullion
