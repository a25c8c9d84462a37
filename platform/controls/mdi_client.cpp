/*
 * MdiClient manages the child windows of an MDI client area. It records the children as their
 * WM_PARENTNOTIFY creation and destruction arrive, and it tracks the active one. Activation hands
 * a maximized state from the old child to the new one. sync_frame adds the maximized child's items
 * to the frame's menu bar, remembering which bar holds them, and appends the child's title to the
 * frame caption. Cascade, tile and icon arrangement place the shown children in rectangles
 * computed from the client size. The window list in the Window menu is rebuilt whenever children,
 * their titles or the active child change.
 */
#include "controls/mdi_client.h"

#include "controls/control_class.h"
#include "controls/mdi_layout.h"
#include "controls/mdi_menus.h"

#include <algorithm>
#include <strings.h>

namespace mullion {

namespace {

std::string window_text(HWND hwnd) {
    char text[512] = {};
    // Text is read into a fixed buffer, so at most 511 characters come back.
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// Shown by its own style, whether or not the frame is visible yet.
bool shown(HWND hwnd) {
    return (GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A window rectangle in its parent's client coordinates.
RECT rect_in_parent(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    // Mapping from screen coordinates to the parent's client coordinates puts the rectangle in the
    // same space that SetWindowPos and the WM_PARENTNOTIFY click points use.
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void place(HWND hwnd, const RECT& rect) {
    SetWindowPos(hwnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT handle_client_message(HWND hwnd, MdiClient& client, UINT message, WPARAM wparam,
                              LPARAM lparam) {
    return client.handle(hwnd, message, wparam, lparam);
}

} // namespace

LRESULT CALLBACK mdi_client_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return control_window_proc<MdiClient, handle_client_message>(hwnd, message, wparam, lparam);
}

MdiClient* find_mdi_client(HWND hwnd) {
    char name[16] = {};
    if (!hwnd || !GetClassNameA(hwnd, name, sizeof name) || strcasecmp(name, mdi_client_class_name))
        return nullptr;
    return reinterpret_cast<MdiClient*>(GetWindowLongPtrA(hwnd, 0));
}

LRESULT MdiClient::handle(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        on_create(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lparam));
        return 0;
    case WM_DESTROY:
        // The flag makes sync_frame do nothing from here on, so children destroyed during teardown
        // leave the frame's menu and caption alone.
        m_destroying = true;
        return 0;
    case WM_MDICREATE:
        return reinterpret_cast<LRESULT>(
            create_child(*reinterpret_cast<const MDICREATESTRUCTA*>(lparam)));
    case WM_MDIDESTROY:
        if (is_known_child(reinterpret_cast<HWND>(wparam)))
            DestroyWindow(reinterpret_cast<HWND>(wparam));
        return 0;
    case WM_MDIACTIVATE:
        activate(reinterpret_cast<HWND>(wparam));
        return 0;
    case WM_MDIGETACTIVE:
        // When lParam is non-null, the BOOL it points to receives whether the active child is
        // maximized.
        if (lparam)
            *reinterpret_cast<BOOL*>(lparam) = m_active && IsZoomed(m_active);
        return reinterpret_cast<LRESULT>(m_active);
    case WM_MDINEXT:
        activate_next(reinterpret_cast<HWND>(wparam), lparam != 0);
        return 0;
    case WM_MDIMAXIMIZE:
        if (is_known_child(reinterpret_cast<HWND>(wparam)))
            ShowWindow(reinterpret_cast<HWND>(wparam), SW_SHOWMAXIMIZED);
        return 0;
    case WM_MDIRESTORE:
        if (is_known_child(reinterpret_cast<HWND>(wparam)))
            ShowWindow(reinterpret_cast<HWND>(wparam), SW_RESTORE);
        return 0;
    case WM_MDICASCADE:
        cascade(UINT(wparam));
        return TRUE;
    case WM_MDITILE:
        tile(UINT(wparam));
        return TRUE;
    case WM_MDIICONARRANGE:
        arrange_icons();
        return 0;
    case WM_MDISETMENU:
        return reinterpret_cast<LRESULT>(
            set_menus(reinterpret_cast<HMENU>(wparam), reinterpret_cast<HMENU>(lparam)));
    case WM_MDIREFRESHMENU:
        refresh_window_list();
        sync_frame();
        return reinterpret_cast<LRESULT>(GetMenu(m_frame));
    case WM_PARENTNOTIFY:
        switch (LOWORD(wparam)) {
        case WM_CREATE:
            child_created(reinterpret_cast<HWND>(lparam));
            break;
        case WM_DESTROY:
            child_destroyed(reinterpret_cast<HWND>(lparam));
            break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // The click point is in client coordinates, so any button press over an inactive child
            // activates it even when the click lands on that child's own controls.
            on_button_down(POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
            break;
        default:
            break;
        }
        return 0;
    case WM_SETFOCUS:
        if (m_active)
            SetFocus(m_active);
        return 0;
    case WM_SIZE:
        if (m_active && IsZoomed(m_active))
            place(m_active, maximized_rect(m_active));
        // Icons stay lined up along the bottom.
        if (!icons().empty())
            arrange_icons();
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

void MdiClient::on_create(HWND client, const CREATESTRUCTA& create) {
    m_client = client;
    m_frame = GetParent(client);
    // The CLIENTCREATESTRUCT is optional. Without it the Window menu stays unset and IDs start
    // from the member's initial value.
    if (const auto* settings = static_cast<const CLIENTCREATESTRUCT*>(create.lpCreateParams)) {
        m_window_menu = static_cast<HMENU>(settings->hWindowMenu);
        m_first_id = settings->idFirstChild;
    }
    m_frame_title = window_text(m_frame);
    // The client starts out knowing whether its top-level window is active, so the first child
    // draws its caption to match.
    m_frame_active = GetActiveWindow() == GetAncestor(client, GA_ROOT);
}

HWND MdiClient::create_child(const MDICREATESTRUCTA& request) {
    DWORD style = request.style;
    // Without MDIS_ALLCHILDSTYLES, the requested style keeps only its minimize, maximize and
    // scroll bar bits, on top of a standard visible overlapped window.
    if (!(GetWindowLongA(m_client, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
        style = WS_OVERLAPPEDWINDOW | WS_VISIBLE |
                (request.style & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL));
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    // While the active child is maximized, the next one shows maximized too.
    if (m_active && IsZoomed(m_active) && !(style & WS_MINIMIZE))
        style |= WS_MAXIMIZE;
    const RECT standard = default_child_rect(area(), int(m_children.size()));
    const int x = request.x == CW_USEDEFAULT ? standard.left : request.x;
    const int y = request.y == CW_USEDEFAULT ? standard.top : request.y;
    const int width = request.cx == CW_USEDEFAULT ? standard.right - standard.left : request.cx;
    const int height = request.cy == CW_USEDEFAULT ? standard.bottom - standard.top : request.cy;
    // IDs are consecutive from idFirstChild, and child_destroyed renumbers the children after a
    // removal so the sequence has no gaps.
    const UINT id = m_first_id + UINT(m_children.size());
    const HWND child = CreateWindowExA(
        WS_EX_MDICHILD, request.szClass, request.szTitle, style, x, y, width, height, m_client,
        reinterpret_cast<HMENU>(UINT_PTR(id)), static_cast<HINSTANCE>(request.hOwner),
        const_cast<MDICREATESTRUCTA*>(&request));
    // A child created hidden is recorded but not activated.
    if (child && shown(child))
        activate(child);
    return child;
}

void MdiClient::child_created(HWND child) {
    // Only windows with WS_EX_MDICHILD count as children, so other windows placed in the client
    // are ignored by every other method.
    if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD)
        m_children.push_back(child);
}

void MdiClient::child_destroyed(HWND child) {
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return;
    m_children.erase(found);
    // The IDs are renumbered in creation order so they stay consecutive from the first child ID,
    // which the window list relies on.
    for (size_t i = 0; i < m_children.size(); ++i)
        SetWindowLongPtrA(m_children[i], GWLP_ID, LONG_PTR(m_first_id + i));
    if (child == m_active) {
        m_active = nullptr;
        const bool was_maximized = IsZoomed(child);
        // The dying window may still be listed in z-order, so the first other shown child is taken
        // as its successor.
        const std::vector<HWND> others = children_in_z_order();
        const auto next =
            std::find_if(others.begin(), others.end(), [&](HWND other) { return other != child; });
        const HWND successor = next == others.end() ? nullptr : *next;
        // The dying child is told it lost activation before the successor is activated. A
        // maximized child passes its state to the successor.
        SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child),
                     reinterpret_cast<LPARAM>(successor));
        if (successor) {
            if (was_maximized)
                ShowWindow(successor, SW_SHOWMAXIMIZED);
            activate(successor);
        }
    }
    refresh_window_list();
    sync_frame();
}

void MdiClient::activate(HWND child) {
    if (!is_known_child(child))
        return;
    const HWND old = m_active;
    if (child != old) {
        m_active = child;
        // A maximized child hands its maximized state on.
        if (old && IsZoomed(old)) {
            ShowWindow(old, SW_SHOWNOACTIVATE);
            if (!IsZoomed(child))
                ShowWindow(child, SW_SHOWMAXIMIZED);
        }
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (old) {
            SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
            SendMessageA(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                         reinterpret_cast<LPARAM>(child));
        }
        // The new child's caption is drawn active only when the frame is active.
        SendMessageA(child, WM_NCACTIVATE, m_frame_active, 0);
        SendMessageA(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old),
                     reinterpret_cast<LPARAM>(child));
        refresh_window_list();
    }
    // These run even when the child was already active, so a repeated activation still fixes the
    // frame and the focus.
    sync_frame();
    focus_active();
}

void MdiClient::focus_active() {
    // Focus moves only when the client's top-level window is active, and it stays put if it
    // already lies inside the active child.
    if (!m_active || GetActiveWindow() != GetAncestor(m_client, GA_ROOT))
        return;
    const HWND focus = GetFocus();
    if (focus != m_active && !IsChild(m_active, focus))
        SetFocus(m_active);
}

void MdiClient::activate_next(HWND from, bool previous) {
    if (!from)
        from = m_active;
    std::vector<HWND> order = children_in_z_order();
    const auto found = std::find(order.begin(), order.end(), from);
    if (order.size() < 2 || found == order.end())
        return;
    // The children in z-order starting with `from`: the next is the one beneath it, which
    // `from` goes under; the previous is the bottom one.
    std::rotate(order.begin(), found, order.end());
    if (previous) {
        activate(order.back());
        return;
    }
    // For example, with z-order A, B, C and from A, the next step sends A to the bottom and
    // activates B, while the previous step activates C.
    SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    activate(order[1]);
}

void MdiClient::on_button_down(POINT point) {
    // Children are checked from the top of the z-order, so the visible child under the point wins
    // over overlapped ones.
    for (HWND child : children_in_z_order()) {
        const RECT rect = rect_in_parent(child);
        if (PtInRect(&rect, point)) {
            if (child != m_active)
                activate(child);
            return;
        }
    }
}

void MdiClient::restore_maximized() {
    if (m_active && IsZoomed(m_active))
        ShowWindow(m_active, SW_RESTORE);
}

void MdiClient::cascade(UINT flags) {
    // A maximized child is restored first so it can take part in the arrangement.
    restore_maximized();
    std::vector<HWND> windows = arrangeable_children(flags);
    // The bottom window gets the first slot, so the active one ends on top.
    std::reverse(windows.begin(), windows.end());
    SIZE free_area = area();
    // Room for the rows of icons along the bottom is left out of the area being arranged.
    free_area.cy -= icon_rows_height(free_area, int(icons().size()));
    const std::vector<RECT> rects = cascade_rects(free_area, int(windows.size()));
    for (size_t i = 0; i < windows.size(); ++i)
        place(windows[i], rects[i]);
}

void MdiClient::tile(UINT flags) {
    restore_maximized();
    const std::vector<HWND> windows = arrangeable_children(flags);
    SIZE free_area = area();
    free_area.cy -= icon_rows_height(free_area, int(icons().size()));
    const std::vector<RECT> rects =
        tile_rects(free_area, int(windows.size()), (flags & MDITILE_HORIZONTAL) != 0);
    for (size_t i = 0; i < windows.size(); ++i)
        place(windows[i], rects[i]);
}

void MdiClient::arrange_icons() {
    std::vector<HWND> lined_up = icons();
    // In their present order: lower rows first, each from the left.
    std::stable_sort(lined_up.begin(), lined_up.end(), [](HWND a, HWND b) {
        const RECT ra = rect_in_parent(a);
        const RECT rb = rect_in_parent(b);
        return ra.top != rb.top ? ra.top > rb.top : ra.left < rb.left;
    });
    for (size_t slot = 0; slot < lined_up.size(); ++slot)
        place(lined_up[slot], icon_slot_rect(area(), int(slot)));
}

HMENU MdiClient::set_menus(HMENU frame_menu, HMENU window_menu) {
    const HMENU previous = GetMenu(m_frame);
    // The window list is taken out of the old Window menu, and the maximized child's items are
    // taken off the old bar, before either menu is replaced.
    if (IsMenu(m_window_menu))
        remove_window_list(m_window_menu, m_first_id);
    if (m_bar_with_items && IsMenu(m_bar_with_items))
        remove_child_items(m_bar_with_items);
    m_bar_with_items = nullptr;
    // A null menu argument leaves that menu as it is. The previous bar is returned either way.
    if (frame_menu)
        SetMenu(m_frame, frame_menu);
    if (window_menu)
        m_window_menu = window_menu;
    refresh_window_list();
    sync_frame();
    return previous;
}

void MdiClient::refresh_window_list() {
    if (!IsMenu(m_window_menu))
        return;
    remove_window_list(m_window_menu, m_first_id);
    append_window_list(m_window_menu, m_first_id, m_children, m_active);
}

void MdiClient::sync_frame() {
    if (m_destroying)
        return;
    const HWND maximized = m_active && shown(m_active) && IsZoomed(m_active) ? m_active : nullptr;
    const HMENU bar = GetMenu(m_frame);
    bool bar_changed = false;
    // The items are taken off the bar they were added to when the frame's bar changed or a
    // different child, or none, is now maximized.
    if (m_bar_with_items &&
        (m_bar_with_items != bar || child_of_items(m_bar_with_items) != maximized)) {
        if (IsMenu(m_bar_with_items))
            remove_child_items(m_bar_with_items);
        m_bar_with_items = nullptr;
        bar_changed = true;
    }
    if (maximized && bar) {
        if (!m_bar_with_items) {
            add_child_items(bar, maximized);
            m_bar_with_items = bar;
            bar_changed = true;
        }
    }
    // DrawMenuBar runs only when items were added or removed and the frame has a bar.
    if (bar_changed && bar)
        DrawMenuBar(m_frame);
    std::string caption = m_frame_title;
    if (maximized)
        caption += " - " + window_text(maximized);
    if (caption != window_text(m_frame))
        DefWindowProcA(m_frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

void MdiClient::set_frame_title(const char* title) {
    m_frame_title = title ? title : "";
    sync_frame();
}

void MdiClient::set_frame_active(bool active) {
    m_frame_active = active;
    // The active child's caption follows the frame's activation state.
    if (m_active)
        SendMessageA(m_active, WM_NCACTIVATE, active, 0);
}

void MdiClient::child_sized(HWND child, WPARAM size_type) {
    if (!is_known_child(child))
        return;
    // Maximizing a child makes it the active one.
    if (size_type == SIZE_MAXIMIZED && child != m_active && shown(child))
        activate(child);
    else
        sync_frame();
}

void MdiClient::child_renamed(HWND child) {
    if (!is_known_child(child))
        return;
    refresh_window_list();
    sync_frame();
}

RECT MdiClient::maximized_rect(HWND child) const {
    const SIZE size = area();
    RECT rect{0, 0, size.cx, size.cy};
    // The client area is enlarged by the child's border and caption, so the child's own client
    // area fills the MDI client area.
    AdjustWindowRectEx(&rect, DWORD(GetWindowLongA(child, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongA(child, GWL_EXSTYLE)));
    return rect;
}

bool MdiClient::is_known_child(HWND hwnd) const {
    return hwnd && std::find(m_children.begin(), m_children.end(), hwnd) != m_children.end();
}

std::vector<HWND> MdiClient::children_in_z_order() const {
    std::vector<HWND> order;
    // GW_CHILD starts at the topmost child, so the list runs from top to bottom and includes only
    // known children that are shown.
    for (HWND child = GetWindow(m_client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (is_known_child(child) && shown(child))
            order.push_back(child);
    return order;
}

std::vector<HWND> MdiClient::arrangeable_children(UINT flags) const {
    std::vector<HWND> windows;
    for (HWND child : children_in_z_order())
        if (!IsIconic(child) && (!(flags & MDITILE_SKIPDISABLED) || IsWindowEnabled(child)))
            windows.push_back(child);
    return windows;
}

std::vector<HWND> MdiClient::icons() const {
    std::vector<HWND> minimized;
    for (HWND child : children_in_z_order())
        if (IsIconic(child))
            minimized.push_back(child);
    return minimized;
}

SIZE MdiClient::area() const {
    RECT client{};
    GetClientRect(m_client, &client);
    // The width and height come from the client rectangle, whose origin is 0,0.
    return SIZE{client.right, client.bottom};
}

} // namespace mullion
