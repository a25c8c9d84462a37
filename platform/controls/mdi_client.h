#pragma once

#include "windows.h"

#include <string>
#include <vector>

namespace mullion {

// The MDI client window (class "MDICLIENT"): the area of a frame in which the frame's
// documents live as child windows with captions. It creates, activates, arranges and destroys
// them (the WM_MDI* messages), lists them at the end of the frame's window menu, puts the
// maximized active child's system menu and buttons on the frame's menu bar, and adds the
// maximized child's title to the frame's caption ("Frame - Child"). Children are told of their
// activation with WM_MDIACTIVATE, and a button pressed anywhere inside an inactive child
// (WM_PARENTNOTIFY) activates it.
class MdiClient {
public:
    LRESULT handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    HWND active() const { return m_active; }
    void activate(HWND child);

    // From DefFrameProcA: the frame's own title (the caption adds a maximized child's) and the
    // frame's activation, which the active child's caption follows.
    void set_frame_title(const char* title);
    void set_frame_active(bool active);
    // From DefMDIChildProcA: a child changed its size state or its title.
    void child_sized(HWND child, WPARAM size_type);
    void child_renamed(HWND child);
    // The window rectangle of a maximized child: its frame and caption just outside the area.
    RECT maximized_rect(HWND child) const;

private:
    void on_create(HWND client, const CREATESTRUCTA& create);
    HWND create_child(const MDICREATESTRUCTA& request);
    void child_created(HWND child);
    void child_destroyed(HWND child);
    void activate_next(HWND from, bool previous);
    void on_button_down(POINT point);
    void cascade(UINT flags);
    void tile(UINT flags);
    void arrange_icons();
    HMENU set_menus(HMENU frame_menu, HMENU window_menu);
    void refresh_window_list();
    // The frame's bar items and caption follow the active child's maximized state.
    void sync_frame();
    void focus_active();
    void restore_maximized();
    bool is_known_child(HWND hwnd) const;
    // Children shown (by their own style), the topmost first.
    std::vector<HWND> children_in_z_order() const;
    std::vector<HWND> arrangeable_children(UINT flags) const;
    std::vector<HWND> icons() const;
    SIZE area() const;

    HWND m_client = nullptr;
    HWND m_frame = nullptr;
    HMENU m_window_menu = nullptr;
    UINT m_first_id = 0;
    // In creation order; a child's identifier is m_first_id plus its index.
    std::vector<HWND> m_children;
    HWND m_active = nullptr;
    // The bar that carries the maximized child's items, if any.
    HMENU m_bar_with_items = nullptr;
    std::string m_frame_title;
    bool m_frame_active = false;
    bool m_destroying = false;
};

// The state of an MDI client window, or null when hwnd is no MDI client.
MdiClient* find_mdi_client(HWND hwnd);

inline constexpr char mdi_client_class_name[] = "MDICLIENT";
LRESULT CALLBACK mdi_client_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

} // namespace mullion
