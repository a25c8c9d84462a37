// DefWindowProcA: the default answer to every message, after the frame's own handling.
#include "user/focus.h"
#include "user/nonclient.h"
#include "user/paint.h"
#include "user/window.h"
#include "user/window_position.h"

#include <cstring>

namespace mullion {

namespace {
// A null text stores an empty string. A visible window whose rectangle differs from its client
// area has a frame, so its frame is marked pending and its thread is woken.
void store_text(HWND hwnd, LPCSTR text) {
    WindowManagerGuard guard;
    if (Window* window = find_window(hwnd)) {
        window->text = text ? text : "";
        if (window->is_top_level())
            note_top_level_change();
        if (!(window->rect == window->client) && is_visible(window)) {
            window->frame_pending = true;
            wake_after_unlock(window->thread_id);
        }
    }
}

LRESULT get_text(HWND hwnd, WPARAM capacity, LPSTR buffer) {
    if (!buffer || capacity == 0)
        return 0;
    std::string text;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hwnd);
        if (!window)
            return 0;
        // The text is copied under the lock, and the caller's buffer is written only after the
        // lock is released.
        text = window->text;
    }
    // Example: the text "aé" is bytes 61 C3 A9. With capacity 3, count starts at 2, which lands on
    // the continuation byte A9, so count drops to 1 and only "a" is copied and returned.
    size_t count = std::min(text.size(), size_t(capacity) - 1);
    // Never end the copy inside a UTF-8 sequence.
    while (count > 0 && count < text.size() && (BYTE(text[count]) & 0xC0) == 0x80)
        --count;
    std::memcpy(buffer, text.data(), count);
    buffer[count] = 0;
    return LRESULT(count);
}

LRESULT text_length(HWND hwnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hwnd);
    // The length is in bytes, without the terminator. It equals what get_text copies when capacity
    // exceeds it.
    return window ? LRESULT(window->text.size()) : 0;
}

HBRUSH resolve_brush(HBRUSH brush) {
    // (HBRUSH)(COLOR_x + 1) names a system colour.
    const auto value = reinterpret_cast<ULONG_PTR>(brush);
    // Example: (HBRUSH)(COLOR_WINDOW + 1) has value 6 and yields GetSysColorBrush(COLOR_WINDOW).
    // Larger values are used as brush handles as given.
    if (value > 0 && value <= COLOR_INFOBK + 1)
        return GetSysColorBrush(int(value - 1));
    return brush;
}

LRESULT erase_background(HWND hwnd, HDC dc) {
    HBRUSH brush;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hwnd);
        if (!window || !window->window_class)
            return 0;
        brush = window->window_class->background;
    }
    if (!brush)
        return 0;
    RECT area;
    // The fill is limited to the DC's clip box; if GetClipBox fails, the whole client rectangle is
    // filled. Returning 1 reports the background as erased.
    if (GetClipBox(dc, &area) == ERROR)
        GetClientRect(hwnd, &area);
    FillRect(dc, &area, resolve_brush(brush));
    return 1;
}

void send_size_and_move(HWND hwnd, const WINDOWPOS& pos) {
    RECT client;
    ShowState state;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hwnd);
        if (!window)
            return;
        client = window->client;
        state = window->show_state;
        // size_messages_pending is cleared whenever WM_SIZE is about to be sent, before the lock
        // is released.
        if (!(pos.flags & swp_no_client_size))
            window->size_messages_pending = false;
    }
    if (!(pos.flags & swp_no_client_size)) {
        // The size type follows the show state stored with the window. The sizes are the client
        // rectangle's width and height.
        const WPARAM type = state == ShowState::Minimized   ? SIZE_MINIMIZED
                            : state == ShowState::Maximized ? SIZE_MAXIMIZED
                                                            : SIZE_RESTORED;
        SendMessageA(hwnd, WM_SIZE, type,
                     MAKELONG(client.right - client.left, client.bottom - client.top));
    }
    // WM_MOVE carries the client rectangle's left and top as stored.
    if (!(pos.flags & swp_no_client_move))
        SendMessageA(hwnd, WM_MOVE, 0, MAKELONG(client.left, client.top));
}

HWND parent_of_child(HWND hwnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hwnd);
    return window && window->is_child() ? window->parent->handle : nullptr;
}

LRESULT set_cursor(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    // A parent may decide the cursor for its children.
    if (HWND parent = parent_of_child(hwnd)) {
        // A nonzero answer from the parent ends the handling. Otherwise only the client area gets
        // the class cursor, and any other hit-test code returns FALSE.
        if (SendMessageA(parent, WM_SETCURSOR, wparam, lparam))
            return TRUE;
    }
    if (LOWORD(lparam) != HTCLIENT)
        return FALSE;
    HCURSOR cursor;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hwnd);
        cursor = window && window->window_class ? window->window_class->cursor : nullptr;
    }
    if (!cursor)
        return FALSE;
    SetCursor(cursor);
    return TRUE;
}

LRESULT set_icon(HWND hwnd, WPARAM which, HICON icon) {
    WindowManagerGuard guard;
    Window* window = find_window(hwnd);
    if (!window)
        return 0;
    // ICON_SMALL picks the small icon and any other value the big one. The previous handle is
    // returned.
    HICON& slot = which == ICON_SMALL ? window->small_icon : window->big_icon;
    HICON old = slot;
    slot = icon;
    note_top_level_change();
    if (!(window->rect == window->client) && is_visible(window)) {
        window->frame_pending = true;
        wake_after_unlock(window->thread_id);
    }
    return reinterpret_cast<LRESULT>(old);
}

LRESULT get_icon(HWND hwnd, WPARAM which) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hwnd);
    if (!window)
        return 0;
    // Only ICON_BIG reads the big icon; any other value reads the small one.
    return reinterpret_cast<LRESULT>(which == ICON_BIG ? window->big_icon : window->small_icon);
}

LRESULT control_colour(HDC dc, UINT message) {
    // Edit and list box controls get the window colour as background; every other control gets the
    // button face colour.
    const int background =
        message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

void set_redraw(HWND hwnd, bool enabled) {
    std::lock_guard lock(window_manager_lock());
    // Only the flag changes here; nothing is repainted.
    if (Window* window = find_window(hwnd))
        window->redraw_disabled = !enabled;
}

LRESULT hit_test(HWND hwnd, LPARAM lparam) {
    POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    RECT window_rect;
    // lparam holds screen coordinates; a point outside the window rectangle is HTNOWHERE.
    if (!GetWindowRect(hwnd, &window_rect) || !PtInRect(&window_rect, point))
        return HTNOWHERE;
    ScreenToClient(hwnd, &point);
    RECT client;
    GetClientRect(hwnd, &client);
    // Inside the window but outside the client area is reported as HTBORDER, the only frame code
    // produced here.
    return PtInRect(&client, point) ? HTCLIENT : HTBORDER;
}
} // namespace

} // namespace mullion

using namespace mullion;

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam) {
    // A null procedure yields 0 and nothing is called.
    if (!lpPrevWndFunc)
        return 0;
    return lpPrevWndFunc(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // The text is stored before the frame's handling so that its caption shows the new one.
    if (Msg == WM_SETTEXT)
        store_text(hWnd, reinterpret_cast<LPCSTR>(lParam));
    LRESULT result = 0;
    // The frame handler goes first. When it handles WM_SETTEXT the result is TRUE whatever it
    // reported.
    if (nonclient_window_proc(hWnd, Msg, wParam, lParam, &result))
        return Msg == WM_SETTEXT ? TRUE : result;

    switch (Msg) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // An integer resource in lpszName is not a string, so it is not stored.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            store_text(hWnd, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE:
        // Without a frame the client area is the whole window, already in the rectangle.
        return 0;
    case WM_NCHITTEST:
        return hit_test(hWnd, lParam);
    case WM_NCACTIVATE:
        return TRUE;
    case WM_SETTEXT:
        return TRUE;
    case WM_GETTEXT:
        return get_text(hWnd, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        return text_length(hWnd);
    case WM_CLOSE:
        // Closing destroys the window by default. A window that handles WM_CLOSE itself and skips
        // this call stays alive.
        DestroyWindow(hWnd);
        return 0;
    case WM_ERASEBKGND:
        return erase_background(hWnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (BeginPaint(hWnd, &ps))
            EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        return set_cursor(hWnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        if (HWND parent = parent_of_child(hWnd)) {
            // A parent's nonzero answer decides the child's activation; otherwise the window is
            // activated.
            if (LRESULT answer = SendMessageA(parent, WM_MOUSEACTIVATE, wParam, lParam))
                return answer;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized, so it is activated without taking the
        // focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hWnd);
        return 0;
    case WM_WINDOWPOSCHANGED:
        // lParam must point to a WINDOWPOS; its flags decide whether WM_SIZE and WM_MOVE are sent.
        send_size_and_move(hWnd, *reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_SETICON:
        return set_icon(hWnd, wParam, reinterpret_cast<HICON>(lParam));
    case WM_GETICON:
        return get_icon(hWnd, wParam);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return control_colour(reinterpret_cast<HDC>(wParam), Msg);
    case WM_SETREDRAW:
        set_redraw(hWnd, wParam != 0);
        return 0;
    case WM_RBUTTONUP: {
        // A right click asks for the window's context menu, at the click in screen coordinates.
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hWnd, &point);
        // The WORD casts keep each coordinate's low 16 bits, so GET_X_LPARAM in the receiver gives
        // back negative values.
        SendMessageA(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd),
                     MAKELPARAM(WORD(point.x), WORD(point.y)));
        return 0;
    }
    case WM_CONTEXTMENU:
        // A child that does not offer a menu passes the request on to its parent.
        if ((GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) && GetParent(hWnd))
            return SendMessageA(GetParent(hWnd), WM_CONTEXTMENU, wParam, lParam);
        return 0;
    case WM_CANCELMODE:
        // Capture is released only when this window holds it.
        if (GetCapture() == hWnd)
            ReleaseCapture();
        return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        // TRUE lets the session end, or lets the minimized window be restored.
        return TRUE;
    default:
        return 0;
    }
}
