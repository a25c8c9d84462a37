#pragma once

#include "windows.h"

namespace mullion {

// One open level of a tracked menu: its popup window (class "#32768") and what it shows. The
// object is the one home of the level's state; the window's paint finds it through the
// window's user data, so the selection drawn is the selection tracked.
class PopupMenuWindow {
public:
    static constexpr int no_selection = -1;

    static void register_window_class();

    // Creates the window at `origin` (screen coordinates), owned by `owner`, and shows it
    // without activating it. `system`: the level is (part of) a system menu.
    PopupMenuWindow(HMENU menu, HWND owner, POINT origin, SIZE size, bool system);
    ~PopupMenuWindow();
    PopupMenuWindow(const PopupMenuWindow&) = delete;
    PopupMenuWindow& operator=(const PopupMenuWindow&) = delete;

    HMENU menu() const { return m_menu; }
    bool system() const { return m_system; }
    POINT origin() const { return m_origin; }
    // The window's rectangle on the screen.
    RECT rect() const {
        return RECT{m_origin.x, m_origin.y, m_origin.x + m_size.cx, m_origin.y + m_size.cy};
    }
    int selected() const { return m_selected; }
    // Highlights the item at this index (no_selection for none) and redraws at once.
    void select(int item);

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    void draw(HDC dc) const;

    HMENU m_menu;
    HWND m_owner;
    POINT m_origin;
    SIZE m_size;
    bool m_system;
    int m_selected = no_selection;
    HWND m_window = nullptr;
};

} // namespace mullion
