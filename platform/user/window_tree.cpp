// Queries of the window tree: relations, enumeration, coordinates and hit testing.
#include "user/paint.h"
#include "user/window.h"

#include <strings.h>

namespace mullion {

namespace {
// Every caller in this file holds the window manager's lock when calling this.
Window* find_or_fail(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

// Null stands for the desktop in coordinate and enumeration functions.
Window* window_or_desktop(HWND hwnd) {
    return hwnd ? find_window(hwnd) : desktop_window();
}

bool contains(const RECT& r, POINT p) {
    // Half-open test: left and top edges count as inside, right and bottom do not, so a rect from
    // x 0 to 100 covers x 0 through 99.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The deepest visible window under a screen point, starting below the given window.
Window* child_at_screen_point(Window* parent, POINT point) {
    // A point outside the parent's client area, such as on its frame, stops the descent at the
    // parent.
    if (!contains(client_rect_on_screen(parent), point))
        return parent;
    // The first visible child in list order that contains the point wins, and the search descends
    // into it.
    for (auto& child : parent->children) {
        if ((child->style & WS_VISIBLE) && contains(window_rect_on_screen(child.get()), point))
            return child_at_screen_point(child.get(), point);
    }
    return parent;
}

// Depth-first pre-order: each child comes before its own descendants, e.g. A, A's children, then
// B.
void collect_descendants(Window* window, std::vector<HWND>& out) {
    for (auto& child : window->children) {
        out.push_back(child->handle);
        collect_descendants(child.get(), out);
    }
}
} // namespace

} // namespace mullion

using namespace mullion;

BOOL WINAPI IsWindow(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    return find_window(hWnd) != nullptr;
}

BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* parent = find_window(hWndParent);
    // Only child windows are climbed; a popup or top-level window ends the walk, so an owned
    // window never counts as its owner's child.
    for (Window* w = find_window(hWnd); w && w->is_child(); w = w->parent) {
        if (w->parent == parent)
            return parent != nullptr;
    }
    return FALSE;
}

HWND WINAPI GetParent(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hWnd);
    if (!window || window->is_desktop())
        return nullptr;
    if (window->is_child())
        return window->parent->handle;
    // A non-child window reports its owner only when it has WS_POPUP; any other top-level window
    // yields null.
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT gaFlags) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hwnd);
    if (!window || window->is_desktop())
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        // For a top-level window this is the desktop's handle, since top-level windows are the
        // desktop's children.
        return window->parent->handle;
    case GA_ROOT:
        return top_level_of(window)->handle;
    case GA_ROOTOWNER:
        return root_owner_of(window)->handle;
    default:
        return nullptr;
    }
}

HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent) {
    HWND old_parent;
    bool was_visible;
    {
        WindowManagerGuard guard;
        Window* window = find_or_fail(hWndChild);
        Window* parent = window_or_desktop(hWndNewParent);
        // Refuses moves that would make a window its own ancestor; a null new parent means the
        // desktop.
        if (!window || !parent || window->is_desktop() || parent == window ||
            is_descendant(window, parent))
            return nullptr;
        if (window->thread_id != GetCurrentThreadId()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        old_parent = window->parent->handle;
        was_visible = window->style & WS_VISIBLE;
        // The old screen area is invalidated before unlinking, while the window's position is
        // still known; the subtree is invalidated again after relinking.
        if (was_visible)
            invalidate_screen_area(Region(window_rect_on_screen(window)));
        // The shared reference keeps the window alive between unlinking from the old parent and
        // linking into the new one at the top.
        auto shared = shared_window(window);
        unlink_window(window);
        link_window(shared, parent, ZPlace::Top);
        if (was_visible)
            invalidate_subtree(window);
    }
    return old_parent;
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hWnd);
    if (!window)
        return nullptr;
    if (uCmd == GW_CHILD)
        return window->children.empty() ? nullptr : window->children.front()->handle;
    if (uCmd == GW_OWNER)
        return window->owner;
    if (uCmd == GW_ENABLEDPOPUP) {
        // Searches only top-level windows for one owned by hWnd that is visible and enabled; the
        // first in list order is returned.
        for (auto& w : desktop_window()->children) {
            if (w->owner == hWnd && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED))
                return w->handle;
        }
        return nullptr;
    }
    // The remaining commands walk the sibling list, which the desktop does not have.
    if (window->is_desktop())
        return nullptr;
    const auto& siblings = window->parent->children;
    size_t index = 0;
    while (index < siblings.size() && siblings[index].get() != window)
        ++index;
    switch (uCmd) {
    case GW_HWNDFIRST:
        return siblings.front()->handle;
    case GW_HWNDLAST:
        return siblings.back()->handle;
    case GW_HWNDNEXT:
        return index + 1 < siblings.size() ? siblings[index + 1]->handle : nullptr;
    case GW_HWNDPREV:
        // E.g. a window at index 0 has no previous sibling and gets null, while the last one gets
        // null for GW_HWNDNEXT.
        return index > 0 ? siblings[index - 1]->handle : nullptr;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

HWND WINAPI GetLastActivePopup(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hWnd);
    // A child or an owned top-level window returns its own handle; an unknown handle returns null.
    if (!window || !window->is_top_level() || window->owner)
        return window ? hWnd : nullptr;
    // A popup that has gone, or that another owner has taken over since, no longer counts.
    Window* popup = find_window(window->last_active_popup);
    if (!popup || popup->destroying || root_owner_of(popup) != window)
        return hWnd;
    return popup->handle;
}

HWND WINAPI GetTopWindow(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = window_or_desktop(hWnd);
    if (!window || window->children.empty())
        return nullptr;
    return window->children.front()->handle;
}

HWND WINAPI FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
    ensure_system_classes();
    std::lock_guard lock(window_manager_lock());
    std::shared_ptr<WindowClass> wanted_class;
    if (lpClassName) {
        // Only top-level windows are searched, case-insensitively by class name and by title; an
        // unregistered class name returns null at once.
        wanted_class = find_window_class(lpClassName, nullptr);
        if (!wanted_class)
            return nullptr;
    }
    for (auto& w : desktop_window()->children) {
        if (w->destroying)
            continue;
        if (wanted_class && strcasecmp(w->window_class->name.c_str(), wanted_class->name.c_str()))
            continue;
        if (lpWindowName && strcasecmp(w->text.c_str(), lpWindowName))
            continue;
        return w->handle;
    }
    return nullptr;
}

BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    std::vector<HWND> windows;
    {
        std::lock_guard lock(window_manager_lock());
        // Handles are copied under the lock and the callback runs without it, so it may create or
        // destroy windows.
        for (auto& w : desktop_window()->children)
            windows.push_back(w->handle);
    }
    for (HWND w : windows) {
        // IsWindow skips handles destroyed meanwhile; a callback returning FALSE stops the loop
        // and makes the result FALSE.
        if (IsWindow(w) && !lpEnumFunc(w, lParam))
            return FALSE;
    }
    return TRUE;
}

BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam) {
    std::vector<HWND> windows;
    {
        std::lock_guard lock(window_manager_lock());
        Window* parent = window_or_desktop(hWndParent);
        if (!parent)
            return FALSE;
        // All descendants are listed, not only direct children; a null parent means the desktop,
        // so every window is visited.
        collect_descendants(parent, windows);
    }
    for (HWND w : windows) {
        if (IsWindow(w) && !lpEnumFunc(w, lParam))
            return FALSE;
    }
    return TRUE;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
    DWORD thread;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_or_fail(hWnd);
        if (!window)
            return 0;
        thread = window->thread_id;
    }
    if (lpdwProcessId)
        *lpdwProcessId = GetCurrentProcessId();
    return thread;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hWnd);
    return window && is_visible(window);
}

BOOL WINAPI IsIconic(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hWnd);
    return window && (window->style & WS_MINIMIZE);
}

BOOL WINAPI IsZoomed(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hWnd);
    return window && (window->style & WS_MAXIMIZE);
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hWnd);
    if (!window || !lpRect)
        return FALSE;
    *lpRect = window_rect_on_screen(window);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hWnd);
    if (!window || !lpRect)
        return FALSE;
    *lpRect = {0, 0, window->client.right - window->client.left,
               window->client.bottom - window->client.top};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hWnd);
    if (!window || !lpPoint)
        return FALSE;
    const POINT origin = client_origin(window);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_or_fail(hWnd);
    if (!window || !lpPoint)
        return FALSE;
    const POINT origin = client_origin(window);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
    std::lock_guard lock(window_manager_lock());
    Window* from = window_or_desktop(hWndFrom);
    Window* to = window_or_desktop(hWndTo);
    if (!from || !to) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // Points move by the difference of the two client origins; null for either handle means the
    // desktop. E.g. origins (100, 50) and (20, 10) give dx 80, dy 40.
    const POINT from_origin = client_origin(from);
    const POINT to_origin = client_origin(to);
    const int dx = from_origin.x - to_origin.x;
    const int dy = from_origin.y - to_origin.y;
    for (UINT i = 0; i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // Clearing the last error lets callers tell a zero offset from failure, since both return 0.
    SetLastError(0);
    // Each offset is cut to a signed 16-bit word, so dx -5 comes back as 0xFFFB in the low word.
    return MAKELONG(WORD(SHORT(dx)), WORD(SHORT(dy)));
}

HWND WINAPI WindowFromPoint(POINT Point) {
    std::lock_guard lock(window_manager_lock());
    Window* desktop = desktop_window();
    for (auto& top : desktop->children) {
        // Only visible top-level windows are tested, in list order; a point over none of them
        // yields the desktop's handle.
        if ((top->style & WS_VISIBLE) && contains(window_rect_on_screen(top.get()), Point))
            return child_at_screen_point(top.get(), Point)->handle;
    }
    return desktop->handle;
}

HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point) {
    std::lock_guard lock(window_manager_lock());
    Window* parent = find_or_fail(hWndParent);
    if (!parent)
        return nullptr;
    // Point is in the parent's client coordinates, checked against the client size; a point
    // outside returns null, and one inside but over no child returns the parent itself.
    const RECT client = {0, 0, parent->client.right - parent->client.left,
                         parent->client.bottom - parent->client.top};
    if (!contains(client, Point))
        return nullptr;
    // Hidden and disabled children are found too.
    for (auto& child : parent->children) {
        // Each child's stored rect is compared with the point as it is.
        if (contains(child->rect, Point))
            return child->handle;
    }
    return hWndParent;
}
