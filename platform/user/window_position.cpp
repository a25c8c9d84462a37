/*
 * Implements window placement: SetWindowPos and its wrappers, ShowWindow, and the get/set
 * placement calls. SetWindowPos runs in three phases. It first settles the flags and takes a
 * snapshot under the window manager lock. With the lock released, it sends WM_WINDOWPOSCHANGING
 * and WM_NCCALCSIZE, which may amend the change or destroy the window. It then relocks to apply
 * the geometry, z-order and visibility, invalidating what changed, and finishes with activation
 * and WM_WINDOWPOSCHANGED. ShowWindow turns a show command into a target show state.
 * enter_show_state records the rectangle to restore to and picks the new one, and SetWindowPos
 * then applies it. The normal, minimized and maximized positions and restore_to_maximized are
 * shared between show-state changes and the placement calls.
 */
#include "user/window_position.h"

#include "user/focus.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/visible_region.h"

#include <algorithm>

namespace mullion {

namespace {
int width_of(const RECT& r) {
    return r.right - r.left;
}
int height_of(const RECT& r) {
    return r.bottom - r.top;
}

// Gives the same size anchored at 0,0, so client areas can be compared in client coordinates. For
// example, {10,20,110,70} becomes {0,0,100,50}.
RECT client_size_rect(const RECT& client) {
    return {0, 0, width_of(client), height_of(client)};
}

// The screen pixels a window covers: its rectangle cut by its ancestors' client areas.
Region occupied_area(const Window* window) {
    if (!is_visible(window))
        return {};
    Region area(window_rect_on_screen(window));
    // Each ancestor's client area clips the rectangle, so only the part of a child inside every
    // ancestor counts.
    for (const Window* w = window->parent; w; w = w->parent)
        area = area.intersected(client_rect_on_screen(w));
    return area;
}

bool owned_by(const Window* window, const Window* owner) {
    // Walks up the owner chain. It stops if the chain comes back around to the window itself.
    for (Window* w = find_window(window->owner); w; w = find_window(w->owner)) {
        if (w == owner)
            return true;
        if (w == window)
            break;
    }
    return false;
}

// Owned windows stay above their owner: they follow it when it moves up.
void raise_owned_windows(Window* owner) {
    // The owner is top-level, so its parent is the desktop. Owned windows are collected first and
    // unlinked afterwards, so the children list isn't changed while it is being iterated. Only
    // windows in the owner's topmost band move.
    Window* desktop = owner->parent;
    std::vector<std::shared_ptr<Window>> owned;
    const bool topmost = owner->ex_style & WS_EX_TOPMOST;
    for (auto& w : desktop->children) {
        if (w.get() != owner && owned_by(w.get(), owner) &&
            bool(w->ex_style & WS_EX_TOPMOST) == topmost)
            owned.push_back(w);
    }
    for (auto& w : owned)
        unlink_window(w.get());
    auto& siblings = desktop->children;
    auto position = std::find_if(siblings.begin(), siblings.end(),
                                 [&](const auto& w) { return w.get() == owner; });
    // Inserting the owned windows just before the owner puts them directly above it, keeping their
    // previous relative order.
    siblings.insert(position, owned.begin(), owned.end());
}

void apply_z_order(Window* window, HWND insert_after, UINT flags) {
    const bool top_level = window->is_top_level();
    // HWND_TOPMOST sets the flag only on top-level windows. HWND_NOTOPMOST and HWND_BOTTOM clear
    // it. A handle that is not a sibling leaves the order unchanged.
    ZPlace place = ZPlace::Top;
    Window* after = nullptr;
    if (insert_after == HWND_TOPMOST) {
        if (top_level)
            window->ex_style |= WS_EX_TOPMOST;
    } else if (insert_after == HWND_NOTOPMOST) {
        window->ex_style &= ~DWORD(WS_EX_TOPMOST);
    } else if (insert_after == HWND_BOTTOM) {
        window->ex_style &= ~DWORD(WS_EX_TOPMOST);
        place = ZPlace::Bottom;
    } else if (insert_after != HWND_TOP) {
        after = find_window(insert_after);
        if (!after || after->parent != window->parent)
            return;
        place = ZPlace::After;
    }
    // The shared pointer keeps the window alive while it is out of its parent's children list.
    auto shared = shared_window(window);
    Window* parent = window->parent;
    unlink_window(window);
    link_window(shared, parent, place, after);
    // Owned windows follow their owner upward, unless it was sent to the bottom or the caller
    // asked with SWP_NOOWNERZORDER to leave them.
    if (top_level && place != ZPlace::Bottom && !(flags & SWP_NOOWNERZORDER))
        raise_owned_windows(window);
}

// For example, with CS_HREDRAW, a width change from 100 to 120 gives true, while a change to the
// height alone gives false.
bool class_redraws_on(const Window* window, const RECT& old_rect, const RECT& new_rect) {
    const UINT style = window->window_class ? window->window_class->style : 0;
    return ((style & CS_HREDRAW) && width_of(old_rect) != width_of(new_rect)) ||
           ((style & CS_VREDRAW) && height_of(old_rect) != height_of(new_rect));
}

// The rectangle a minimized window takes: a captioned bar in the first free slot along the
// bottom of its parent's client area, from the left.
RECT iconic_rect(const Window* window) {
    int bar_width = GetSystemMetrics(SM_CXMINIMIZED);
    int bar_height = GetSystemMetrics(SM_CYMINIMIZED);
    // If the metrics are not positive, the bar falls back to 160 pixels wide and to a caption plus
    // two frame thicknesses high.
    if (bar_width <= 0)
        bar_width = 160;
    if (bar_height <= 0)
        bar_height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
    const RECT area = client_size_rect(window->parent->client);
    // Slot n starts at n * bar_width. A slot is taken when another minimized sibling has exactly
    // that top-left corner. For example, with 160-wide bars and a client 400 wide, slot 0 is used
    // if free; otherwise slot 1 at 160 is returned even if taken, since 160 + 320 > 400.
    for (int slot = 0;; ++slot) {
        const int left = slot * bar_width;
        const bool taken = std::any_of(
            window->parent->children.begin(), window->parent->children.end(), [&](auto& w) {
                return w.get() != window && (w->style & WS_MINIMIZE) && w->rect.left == left &&
                       w->rect.top == area.bottom - bar_height;
            });
        if (!taken || left + 2 * bar_width > area.right)
            return {left, area.bottom - bar_height, left + bar_width, area.bottom};
    }
}

// pos is the WINDOWPOS the procedure sees. rect and client are the new window and client
// rectangles, both in the same coordinates.
struct PositionChange {
    WINDOWPOS pos{};
    RECT rect{};
    RECT client{};
};

// Sends WM_NCCALCSIZE for a new window rectangle; returns the client rectangle.
RECT calculate_client(HWND hwnd, const RECT& new_rect, const RECT& old_rect, const RECT& old_client,
                      WINDOWPOS* pos) {
    NCCALCSIZE_PARAMS params{};
    // rgrc[0] carries the new window rectangle in, and the procedure replaces it with the client
    // rectangle. rgrc[1] and rgrc[2] give the old window and client rectangles.
    params.rgrc[0] = new_rect;
    params.rgrc[1] = old_rect;
    params.rgrc[2] = old_client;
    params.lppos = pos;
    SendMessageA(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    RECT client = params.rgrc[0];
    // Keep the client area inside the window whatever the procedure answered.
    client.left = std::clamp(client.left, new_rect.left, new_rect.right);
    client.right = std::clamp(client.right, client.left, new_rect.right);
    client.top = std::clamp(client.top, new_rect.top, new_rect.bottom);
    client.bottom = std::clamp(client.bottom, client.top, new_rect.bottom);
    return client;
}

// Applies a position change under the lock and invalidates what it uncovered and what the
// window now shows afresh.
void apply_position_change(Window* window, const PositionChange& change) {
    const UINT flags = change.pos.flags;
    std::vector<std::pair<Window*, Region>> siblings_before;
    // Siblings' visible areas are recorded before the z-order changes, so that whatever each
    // sibling newly shows can be invalidated afterwards.
    if (!(flags & SWP_NOZORDER)) {
        for (auto& sibling : window->parent->children)
            siblings_before.emplace_back(sibling.get(),
                                         visible_region(sibling.get(), VisibleArea::Whole));
    }
    // Old geometry and visibility are captured before any field is written. The invalidation below
    // compares against them.
    const Region old_area = occupied_area(window);
    const bool was_visible = is_visible(window);
    const RECT old_rect = window->rect;
    const RECT old_client = window->client;
    const POINT old_origin = client_origin(window);

    window->rect = change.rect;
    window->client = change.client;
    if (!(flags & SWP_NOZORDER))
        apply_z_order(window, change.pos.hwndInsertAfter, flags);
    if (flags & SWP_SHOWWINDOW)
        window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        window->style &= ~DWORD(WS_VISIBLE);
    if (window->is_top_level())
        note_top_level_change();
    // normal_rect follows the rectangle only in the normal, non-minimized state, so a later
    // restore returns to the last normal geometry.
    if (window->show_state == ShowState::Normal && !(window->style & WS_MINIMIZE))
        window->normal_rect = window->rect;

    const bool now_visible = is_visible(window);
    if (!now_visible)
        drop_subtree_painting(window);
    // With SWP_NOREDRAW the new state is applied, but nothing is invalidated.
    if (flags & SWP_NOREDRAW)
        return;
    // Screen area the window covered before and no longer covers is repainted, whatever lies
    // beneath it.
    invalidate_screen_area(old_area.subtracted(occupied_area(window)));
    for (auto& [sibling, before] : siblings_before)
        invalidate_screen_area(visible_region(sibling, VisibleArea::Whole).subtracted(before),
                               sibling);
    if (!now_visible)
        return;
    const POINT origin = client_origin(window);
    const bool moved = old_rect.left != window->rect.left || old_rect.top != window->rect.top;
    const bool client_shifted = origin.x - window->rect.left != old_origin.x - old_rect.left ||
                                origin.y - window->rect.top != old_origin.y - old_rect.top;
    // The whole subtree repaints when the window was just shown, moved, shifted its client area
    // within the frame, or has a class style asking for a redraw on this resize.
    if (!was_visible || moved || client_shifted ||
        class_redraws_on(window, old_rect, window->rect)) {
        invalidate_subtree(window);
    } else if (!(old_rect == window->rect) || (flags & SWP_FRAMECHANGED)) {
        // Resized in place: the area added to the client and the frame repaint.
        const Region added = Region(window_rect_in_client(window))
                                 .subtracted(client_size_rect(old_client))
                                 .united(Region(client_size_rect(window->client))
                                             .subtracted(client_size_rect(old_client)));
        // The region covers everything in the new window rectangle outside the old client
        // rectangle. This is the frame plus any client area that grew: for example, a strip from x
        // 100 to 120 when the client widens from 100 to 120.
        redraw_window_area(window, added, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        if (flags & SWP_FRAMECHANGED)
            window->frame_pending = !(window->rect == window->client);
    }
}

} // namespace

// The maximized size is the parent's client area plus a frame thickness on each side, placed so
// that the frame falls outside it. For example, an 800x600 area with 4-pixel insets gives 808x608
// at (-4,-4). A window with no parent measures against its own client area.
MINMAXINFO default_min_max_info(const Window* window) {
    MINMAXINFO info{};
    const RECT insets = nonclient_insets(window->style, window->ex_style, false);
    const int frame_x = insets.left;
    const int frame_y = insets.bottom;
    const Window* area_owner = window->parent ? window->parent : window;
    const int area_width = width_of(area_owner->client);
    const int area_height = height_of(area_owner->client);
    info.ptMaxSize = {area_width + 2 * frame_x, area_height + 2 * frame_y};
    info.ptMaxPosition = {-frame_x, -frame_y};
    info.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    const Window* desktop = desktop_window();
    info.ptMaxTrackSize = {width_of(desktop->client) + 2 * frame_x,
                           height_of(desktop->client) + 2 * frame_y};
    return info;
}

// The defaults are computed under the lock, and the lock is released to send WM_GETMINMAXINFO,
// which may amend them. An unknown window gives an all-zero structure.
MINMAXINFO query_min_max_info(HWND hwnd) {
    MINMAXINFO info{};
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hwnd);
        if (!window)
            return info;
        info = default_min_max_info(window);
    }
    SendMessageA(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

} // namespace mullion

using namespace mullion;

BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy,
                         UINT uFlags) {
    PositionChange change;
    bool top_level;
    RECT old_rect, old_client;
    bool iconic;
    {
        WindowManagerGuard guard;
        Window* window = find_window(hWnd);
        if (!window || window->is_desktop()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        UINT flags = uFlags;
        const bool visible = window->style & WS_VISIBLE;
        // Showing a window that is already visible, or hiding one that is already hidden, is
        // dropped. If both flags are given, showing wins.
        if ((flags & SWP_SHOWWINDOW) && visible)
            flags &= ~UINT(SWP_SHOWWINDOW);
        if ((flags & SWP_HIDEWINDOW) && (!visible || (flags & SWP_SHOWWINDOW)))
            flags &= ~UINT(SWP_HIDEWINDOW);
        cx = std::max(cx, 0);
        cy = std::max(cy, 0);
        // Negative sizes count as 0. A size or position equal to the current one is turned into
        // SWP_NOSIZE or SWP_NOMOVE, so later steps take their cheaper paths.
        if (cx == width_of(window->rect) && cy == height_of(window->rect))
            flags |= SWP_NOSIZE;
        if (X == window->rect.left && Y == window->rect.top)
            flags |= SWP_NOMOVE;
        if (hWndInsertAfter == hWnd)
            flags |= SWP_NOZORDER;
        top_level = window->is_top_level();
        // Child windows, the already active window, a window being hidden and a window staying
        // hidden are never activated here.
        if (!top_level || window == find_window(active_window_locked()) ||
            (flags & SWP_HIDEWINDOW) || (!visible && !(flags & SWP_SHOWWINDOW)))
            flags |= SWP_NOACTIVATE;
        change.pos = {hWnd, hWndInsertAfter, X, Y, cx, cy, flags};
        // Ignored coordinates are replaced by the current ones, so WM_WINDOWPOSCHANGING reports
        // the real geometry.
        if (flags & SWP_NOMOVE) {
            change.pos.x = window->rect.left;
            change.pos.y = window->rect.top;
        }
        if (flags & SWP_NOSIZE) {
            change.pos.cx = width_of(window->rect);
            change.pos.cy = height_of(window->rect);
        }
        old_rect = window->rect;
        old_client = window->client;
        iconic = window->style & WS_MINIMIZE;
    }
    // The lock is not held here. The procedure may rewrite pos, including its flags, and if it
    // destroys the window the call fails.
    if (!(change.pos.flags & SWP_NOSENDCHANGING)) {
        SendMessageA(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&change.pos));
        if (!IsWindow(hWnd))
            return FALSE;
    }
    // Flags added through this reference land in the WINDOWPOS later sent with
    // WM_WINDOWPOSCHANGED.
    UINT& flags = change.pos.flags;
    // The rectangle is rebuilt from the possibly amended pos. Flags the procedure set still pin
    // the old position or size.
    change.rect = {change.pos.x, change.pos.y, change.pos.x + std::max(change.pos.cx, 0),
                   change.pos.y + std::max(change.pos.cy, 0)};
    if (flags & SWP_NOMOVE)
        OffsetRect(&change.rect, old_rect.left - change.rect.left, old_rect.top - change.rect.top);
    if (flags & SWP_NOSIZE) {
        change.rect.right = change.rect.left + width_of(old_rect);
        change.rect.bottom = change.rect.top + height_of(old_rect);
    }
    // A minimized window gets an empty client rectangle at its top-left corner.
    if (iconic) {
        change.client = {change.rect.left, change.rect.top, change.rect.left, change.rect.top};
    } else if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        change.client = calculate_client(hWnd, change.rect, old_rect, old_client, &change.pos);
        if (!IsWindow(hWnd))
            return FALSE;
    } else {
        change.client = old_client;
        OffsetRect(&change.client, change.rect.left - old_rect.left,
                   change.rect.top - old_rect.top);
    }
    {
        // The window is looked up again because it may have been destroyed during the messages.
        WindowManagerGuard guard;
        Window* window = find_window(hWnd);
        if (!window)
            return FALSE;
        apply_position_change(window, change);
    }
    // Activation runs after the lock is released. A window being hidden passes activation to
    // another window.
    if (top_level && !(flags & SWP_NOACTIVATE))
        activate_window(hWnd, WA_ACTIVE);
    else if (flags & SWP_HIDEWINDOW)
        activate_other_window(hWnd);

    // These flags mark an unchanged client size or client position for whoever handles
    // WM_WINDOWPOSCHANGED.
    if (width_of(change.client) == width_of(old_client) &&
        height_of(change.client) == height_of(old_client))
        flags |= swp_no_client_size;
    if (change.client.left == old_client.left && change.client.top == old_client.top)
        flags |= swp_no_client_move;
    // pos is refreshed to the final rectangle before it is reported.
    change.pos.x = change.rect.left;
    change.pos.y = change.rect.top;
    change.pos.cx = width_of(change.rect);
    change.pos.cy = height_of(change.rect);
    SendMessageA(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&change.pos));
    // A child window placed without SWP_NOACTIVATE is activated as its parent understands that.
    if (!top_level && !(uFlags & SWP_NOACTIVATE) && IsWindow(hWnd))
        SendMessageA(hWnd, WM_CHILDACTIVATE, 0, 0);
    return TRUE;
}

// When bRepaint is false, the move is made with SWP_NOREDRAW.
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// The zero coordinates are ignored because of SWP_NOMOVE and SWP_NOSIZE.
BOOL WINAPI BringWindowToTop(HWND hWnd) {
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

namespace {
// Moves the window into a new show state (minimized, maximized, restored), remembering the
// restored rectangle; returns the SetWindowPos flags and rectangle to finish with.
bool enter_show_state(HWND hwnd, ShowState target, RECT& rect) {
    // The min/max query sends a message, so it must finish before the guard takes the lock. The
    // function returns false when the window is gone, and rect receives the target rectangle.
    MINMAXINFO limits{};
    if (target == ShowState::Maximized)
        limits = query_min_max_info(hwnd);
    WindowManagerGuard guard;
    Window* window = find_window(hwnd);
    if (!window)
        return false;
    // The rectangle to restore to is saved only when leaving the normal state, so going from
    // minimized to maximized keeps the older normal rectangle.
    if (window->show_state == ShowState::Normal)
        window->normal_rect = window->rect;
    switch (target) {
    case ShowState::Minimized:
        // Minimizing from the maximized state makes a later restore go back to maximized.
        window->restore_to_maximized = window->show_state == ShowState::Maximized;
        window->style = (window->style | WS_MINIMIZE) & ~DWORD(WS_MAXIMIZE);
        rect = iconic_rect(window);
        window->minimized_position = {rect.left, rect.top};
        break;
    case ShowState::Maximized:
        window->style = (window->style | WS_MAXIMIZE) & ~DWORD(WS_MINIMIZE);
        // For example, a maximum position of (-4,-4) and a size of 808x608 give the rectangle
        // {-4,-4,804,604}.
        rect = {limits.ptMaxPosition.x, limits.ptMaxPosition.y,
                limits.ptMaxPosition.x + limits.ptMaxSize.x,
                limits.ptMaxPosition.y + limits.ptMaxSize.y};
        window->maximized_position = limits.ptMaxPosition;
        break;
    case ShowState::Normal:
        window->style &= ~DWORD(WS_MINIMIZE | WS_MAXIMIZE);
        window->restore_to_maximized = false;
        rect = window->normal_rect;
        break;
    }
    window->show_state = target;
    note_top_level_change();
    return true;
}

// Runs only when size messages are pending. The pending mark is cleared under the lock, so each
// pending pair is sent once, and the messages themselves go out after the lock is released.
// WM_MOVE carries the client area's top-left corner.
void send_size_and_move(HWND hwnd) {
    RECT client;
    ShowState state;
    {
        WindowManagerGuard guard;
        Window* window = find_window(hwnd);
        if (!window || !window->size_messages_pending)
            return;
        window->size_messages_pending = false;
        client = window->client;
        state = window->show_state;
    }
    const WPARAM type = state == ShowState::Minimized   ? SIZE_MINIMIZED
                        : state == ShowState::Maximized ? SIZE_MAXIMIZED
                                                        : SIZE_RESTORED;
    SendMessageA(hwnd, WM_SIZE, type, MAKELONG(width_of(client), height_of(client)));
    SendMessageA(hwnd, WM_MOVE, 0, MAKELONG(client.left, client.top));
}
} // namespace

namespace mullion {
// CreateWindowExA's WS_MINIMIZE / WS_MAXIMIZE on a window created hidden.
void set_hidden_show_state(HWND hwnd, ShowState state) {
    RECT rect{};
    // No SWP_SHOWWINDOW is passed, so the window takes its new rectangle but stays hidden.
    if (enter_show_state(hwnd, state, rect))
        SetWindowPos(hwnd, nullptr, rect.left, rect.top, width_of(rect), height_of(rect),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
} // namespace mullion

// Returns whether the window was visible before the call, not whether the command succeeded.
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    bool was_visible, top_level, was_active;
    ShowState state;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hWnd);
        if (!window || window->is_desktop()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        was_visible = window->style & WS_VISIBLE;
        top_level = window->is_top_level();
        state = window->show_state;
        was_active = active_window_locked() == hWnd;
    }
    bool show = true;
    bool activate = true;
    ShowState target = state;
    switch (nCmdShow) {
    case SW_HIDE:
        show = false;
        activate = false;
        break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case SW_FORCEMINIMIZE:
        activate = false;
        target = ShowState::Minimized;
        break;
    case SW_SHOWMINIMIZED:
        target = ShowState::Minimized;
        break;
    case SW_SHOWMAXIMIZED:
        target = ShowState::Maximized;
        break;
    case SW_SHOWNA:
        activate = false;
        break;
    case SW_SHOW:
        break;
    case SW_SHOWNOACTIVATE:
        activate = false;
        [[fallthrough]];
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        // A restore from minimized goes back to maximized when the window was maximized before it
        // was minimized.
        if (state == ShowState::Minimized) {
            std::lock_guard lock(window_manager_lock());
            Window* window = find_window(hWnd);
            target =
                window && window->restore_to_maximized ? ShowState::Maximized : ShowState::Normal;
        } else {
            target = ShowState::Normal;
        }
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Hiding a window that is already hidden does nothing and returns FALSE.
    if (!show && !was_visible)
        return FALSE;
    // WM_SHOWWINDOW is sent only when visibility actually changes. If the procedure destroys the
    // window, the call stops there.
    if (show != was_visible) {
        SendMessageA(hWnd, WM_SHOWWINDOW, show, 0);
        if (!IsWindow(hWnd))
            return was_visible;
    }
    UINT flags = show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    // A command that doesn't activate, or a child window, also leaves the z-order alone.
    if (!activate || !top_level)
        flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    // A change of show state moves the window to the chosen rectangle and recalculates the frame.
    // Otherwise the window is only shown or hidden in place.
    if (target != state) {
        RECT rect{};
        if (!enter_show_state(hWnd, target, rect))
            return was_visible;
        SetWindowPos(hWnd, HWND_TOP, rect.left, rect.top, width_of(rect), height_of(rect),
                     flags | SWP_FRAMECHANGED);
    } else {
        SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
    }
    if (!IsWindow(hWnd))
        return was_visible;
    // Showing delivers any pending WM_SIZE and WM_MOVE once the window is in its final state.
    if (show)
        send_size_and_move(hWnd);
    // Only SW_MINIMIZE passes activation away. SW_SHOWMINIMIZED leaves the window active.
    if (nCmdShow == SW_MINIMIZE && was_active)
        activate_other_window(hWnd);
    // A minimized active window holds no focus; once restored it takes the focus back, as an
    // activation of a window that is not minimized does.
    if (state == ShowState::Minimized && target != state && top_level &&
        GetActiveWindow() == hWnd && !GetFocus())
        SetFocus(hWnd);
    return was_visible;
}

// A null placement pointer is also reported as an invalid window handle. The normal rectangle is
// the live rectangle while the window is in the normal state, and the saved one otherwise.
BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hWnd);
    if (!window || !lpwndpl) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    lpwndpl->flags = window->restore_to_maximized ? WPF_RESTORETOMAXIMIZED : 0;
    lpwndpl->showCmd = window->show_state == ShowState::Minimized   ? SW_SHOWMINIMIZED
                       : window->show_state == ShowState::Maximized ? SW_SHOWMAXIMIZED
                                                                    : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = window->minimized_position;
    lpwndpl->ptMaxPosition = window->maximized_position;
    lpwndpl->rcNormalPosition =
        window->show_state == ShowState::Normal ? window->rect : window->normal_rect;
    return TRUE;
}

// The minimized position is stored only when WPF_SETMINPOSITION is set. The window moves only if
// it is currently in the normal state. ShowWindow then applies showCmd, and its result does not
// affect the TRUE returned here.
BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl) {
    if (!lpwndpl)
        return FALSE;
    ShowState state;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hWnd);
        if (!window) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        window->normal_rect = lpwndpl->rcNormalPosition;
        if (lpwndpl->flags & WPF_SETMINPOSITION)
            window->minimized_position = lpwndpl->ptMinPosition;
        window->restore_to_maximized = lpwndpl->flags & WPF_RESTORETOMAXIMIZED;
        state = window->show_state;
    }
    if (state == ShowState::Normal) {
        const RECT& r = lpwndpl->rcNormalPosition;
        SetWindowPos(hWnd, nullptr, r.left, r.top, width_of(r), height_of(r),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(hWnd, int(lpwndpl->showCmd));
    return TRUE;
}
