/*
 * Keeps the desktop's single active, focus and capture windows and carries out changes to them
 * together with their messages. The state is touched only under window_manager_lock(), but each
 * change is split into steps. First the new state is stored under the lock, then the lock is
 * dropped before any message is sent. Afterwards the state is checked again, since handlers may
 * have moved it or destroyed windows. The Win32 entry points validate under the lock, call
 * activate_window or change_focus unlocked, and report a previous window only to the thread that
 * owns it.
 */
#include "user/focus.h"

#include "user/paint.h"

#include "gdi/screen.h"

#include <algorithm>

namespace mullion {

namespace {
// One desktop: one active window (which is also the foreground window), one focus and one
// capture. Guarded by window_manager_lock().
struct InputState {
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
};

// Created on first use and shared by every thread.
InputState& input_state() {
    static InputState state;
    return state;
}

// Gathers the thread's live top-level windows in the desktop's child order. These are the windows
// that receive WM_ACTIVATEAPP when activation moves between threads.
std::vector<HWND> top_levels_of_thread(DWORD thread_id) {
    std::vector<HWND> windows;
    for (auto& w : desktop_window()->children) {
        if (w->thread_id == thread_id && !w->destroying)
            windows.push_back(w->handle);
    }
    return windows;
}

// The caller's own view of a global: windows of other threads are not its business.
HWND if_current_thread(HWND hwnd) {
    Window* window = find_window(hwnd);
    return window && window->thread_id == GetCurrentThreadId() ? hwnd : nullptr;
}

// Flags only a visible window whose frame differs from its client area, meaning one with a
// non-client part. Its thread is passed to wake_after_unlock so that the frame gets redrawn. A
// null or unknown handle does nothing.
void mark_frame(HWND hwnd) {
    if (Window* window = find_window(hwnd)) {
        if (!(window->rect == window->client) && is_visible(window)) {
            window->frame_pending = true;
            wake_after_unlock(window->thread_id);
        }
    }
}

// Tells a window of its deactivation or loss of focus. A window of another thread learns of it
// without this thread waiting for that thread to answer, so activating a window never blocks on
// a thread that is busy or not pumping its messages.
void notify_window(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (window_thread_id(hwnd) == GetCurrentThreadId())
        SendMessageA(hwnd, message, wparam, lparam);
    else
        PostMessageA(hwnd, message, wparam, lparam);
}
} // namespace

HWND active_window_locked() {
    return input_state().active;
}
HWND focus_window_locked() {
    return input_state().focus;
}
HWND capture_window_locked() {
    return input_state().capture;
}

// Clears every slot naming the window, so a destroyed handle is never reported afterwards. No
// messages are sent.
void forget_input_state(const Window* window) {
    InputState& state = input_state();
    for (HWND* slot : {&state.active, &state.focus, &state.capture}) {
        if (*slot == window->handle)
            *slot = nullptr;
    }
}

// Works in three phases. Under the lock it validates the window, swaps the active window and
// gathers both threads' windows. Unlocked, it raises the window and sends the deactivation
// messages before the activation messages. Finally it re-reads the state and drops any focus left
// outside the active window.
HWND activate_window(HWND hwnd, WORD how) {
    HWND old;
    DWORD old_thread = 0;
    DWORD new_thread = 0;
    std::vector<HWND> deactivated_app;
    std::vector<HWND> activated_app;
    bool raise = false;
    {
        WindowManagerGuard guard;
        Window* window = find_window(hwnd);
        // A non-null handle must name a top-level window. Null is accepted and deactivates
        // everything.
        if (hwnd && (!window || !window->is_top_level()))
            return nullptr;
        InputState& state = input_state();
        old = state.active;
        // Re-activating the active window sends nothing.
        if (old == hwnd)
            return old;
        Window* old_window = find_window(old);
        old_thread = old_window ? old_window->thread_id : 0;
        new_thread = window ? window->thread_id : 0;
        state.active = hwnd;
        note_top_level_change();
        if (window)
            root_owner_of(window)->last_active_popup = hwnd;
        // WM_ACTIVATEAPP goes out only when the active window's thread changes. Thread 0, meaning
        // no window on that side, gets no list. The lists are taken under the lock, as they stand
        // at the moment of the switch.
        if (old_thread != new_thread) {
            if (old_thread)
                deactivated_app = top_levels_of_thread(old_thread);
            if (new_thread)
                activated_app = top_levels_of_thread(new_thread);
        }
        mark_frame(old);
        mark_frame(hwnd);
        if (window) {
            auto& siblings = window->parent->children;
            // A raise is needed unless the window is already first among its siblings with the
            // same WS_EX_TOPMOST setting. For example, a normal window behind only topmost windows
            // is first among the normal ones and stays where it is.
            raise = std::find_if(siblings.begin(), siblings.end(), [&](auto& w) {
                        return bool(w->ex_style & WS_EX_TOPMOST) ==
                               bool(window->ex_style & WS_EX_TOPMOST);
                    })->get() != window;
        }
    }
    // SWP_NOACTIVATE keeps this restacking from re-entering activation.
    if (raise)
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The old window may have died since the lock was dropped. Its WM_ACTIVATE carries WA_INACTIVE
    // in the low word, the minimized flag in the high word, and the new window in lParam.
    if (old && IsWindow(old)) {
        notify_window(old, WM_NCACTIVATE, FALSE, 0);
        notify_window(old, WM_ACTIVATE, MAKELONG(WA_INACTIVE, IsIconic(old) ? 1 : 0),
                      reinterpret_cast<LPARAM>(hwnd));
    }
    for (HWND w : deactivated_app)
        notify_window(w, WM_ACTIVATEAPP, FALSE, LPARAM(new_thread));
    // Unlike deactivation, this is sent even to another thread's windows, so the caller waits for
    // each of them to answer.
    for (HWND w : activated_app)
        SendMessageA(w, WM_ACTIVATEAPP, TRUE, LPARAM(old_thread));
    // The new window's messages follow the old window's, in the order WM_QUERYNEWPALETTE,
    // WM_NCACTIVATE, WM_ACTIVATE.
    if (hwnd && IsWindow(hwnd)) {
        // On a palette display the window may realize its own palette before it shows as
        // active.
        if (Screen::instance().indexed())
            SendMessageA(hwnd, WM_QUERYNEWPALETTE, 0, 0);
        SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
        SendMessageA(hwnd, WM_ACTIVATE, MAKELONG(how, IsIconic(hwnd) ? 1 : 0),
                     reinterpret_cast<LPARAM>(old));
    }
    // The focus does not stay behind in a window that is no longer active.
    HWND stale_focus = nullptr;
    {
        std::lock_guard lock(window_manager_lock());
        InputState& state = input_state();
        Window* focus = find_window(state.focus);
        Window* active = find_window(state.active);
        // When nothing is active, any focus counts as stale. change_focus is called only after the
        // lock is released, because it takes the lock itself.
        if (focus && (!active || top_level_of(focus) != active))
            stale_focus = state.focus;
    }
    if (stale_focus)
        change_focus(nullptr);
    return old;
}

// Acts only when nothing is active, or when the leaving window shares the active window's
// top-level window. Otherwise activation has already moved elsewhere and is left alone.
void activate_other_window(HWND leaving) {
    HWND next = nullptr;
    {
        std::lock_guard lock(window_manager_lock());
        InputState& state = input_state();
        Window* window = find_window(leaving);
        Window* active = find_window(state.active);
        if (state.active && (!window || !active || top_level_of(active) != top_level_of(window)))
            return;
        // A candidate must be a different top-level window that is live, visible, enabled and not
        // minimized.
        auto usable = [&](Window* w) {
            return w && w != window && !w->destroying && w->is_top_level() &&
                   (w->style & WS_VISIBLE) && !(w->style & (WS_DISABLED | WS_MINIMIZE));
        };
        // The owner is preferred. Otherwise the first usable non-tool window in desktop order is
        // taken. If none qualifies, next stays null and activate_window deactivates.
        if (window && usable(find_window(window->owner))) {
            next = window->owner;
        } else {
            for (auto& w : desktop_window()->children) {
                if (usable(w.get()) && !(w->ex_style & WS_EX_TOOLWINDOW)) {
                    next = w->handle;
                    break;
                }
            }
        }
    }
    activate_window(next, WA_ACTIVE);
}

// Stores the new focus before telling the old window, so a WM_KILLFOCUS handler already sees it.
// Passing null clears the focus and sends only WM_KILLFOCUS.
HWND change_focus(HWND hwnd) {
    HWND old;
    {
        std::lock_guard lock(window_manager_lock());
        InputState& state = input_state();
        old = state.focus;
        if (old == hwnd)
            return old;
        state.focus = hwnd;
    }
    if (old && IsWindow(old))
        notify_window(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    bool still_focused;
    {
        std::lock_guard lock(window_manager_lock());
        // The WM_KILLFOCUS handler may have moved the focus again or destroyed the target.
        // WM_SETFOCUS is sent only if neither happened.
        still_focused = hwnd && input_state().focus == hwnd && find_window(hwnd);
    }
    if (still_focused)
        SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND input_focus_window() {
    std::lock_guard lock(window_manager_lock());
    return input_state().focus;
}

HWND input_active_window() {
    std::lock_guard lock(window_manager_lock());
    return input_state().active;
}

HWND input_capture_window() {
    std::lock_guard lock(window_manager_lock());
    return input_state().capture;
}

} // namespace mullion

using namespace mullion;

HWND WINAPI SetFocus(HWND hWnd) {
    if (hWnd) {
        HWND top = nullptr;
        {
            std::lock_guard lock(window_manager_lock());
            Window* window = find_window(hWnd);
            // An unknown window, the desktop, or another thread's window fails with an error code.
            // A blocked window, checked below, returns null without one.
            if (!window || window->is_desktop()) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
            if (window->thread_id != GetCurrentThreadId()) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
            // The window itself may be minimized but its ancestors may not, and none of them up to
            // the desktop may be disabled.
            for (Window* w = window; w && !w->is_desktop(); w = w->parent) {
                if ((w->style & WS_DISABLED) || (w != window && (w->style & WS_MINIMIZE)))
                    return nullptr;
            }
            Window* root = top_level_of(window);
            if (input_state().active != root->handle)
                top = root->handle;
        }
        if (top) {
            activate_window(top, WA_ACTIVE);
            // The activation handlers may have destroyed hWnd.
            if (!IsWindow(hWnd))
                return nullptr;
        }
    }
    // With a null hWnd this only clears the focus.
    HWND old = change_focus(hWnd);
    std::lock_guard lock(window_manager_lock());
    // A previous focus belonging to another thread is returned as null.
    return if_current_thread(old);
}

HWND WINAPI GetFocus(void) {
    std::lock_guard lock(window_manager_lock());
    return if_current_thread(input_state().focus);
}

HWND WINAPI SetActiveWindow(HWND hWnd) {
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hWnd);
        // Null passes and deactivates. Another thread's window and a disabled window both fail
        // with ERROR_INVALID_WINDOW_HANDLE.
        if (hWnd && (!window || !window->is_top_level() ||
                     window->thread_id != GetCurrentThreadId() || (window->style & WS_DISABLED))) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
    }
    HWND old = activate_window(hWnd, WA_ACTIVE);
    std::lock_guard lock(window_manager_lock());
    return if_current_thread(old);
}

HWND WINAPI GetActiveWindow(void) {
    std::lock_guard lock(window_manager_lock());
    return if_current_thread(input_state().active);
}

// Unlike GetActiveWindow, this answers regardless of the caller's thread.
HWND WINAPI GetForegroundWindow(void) {
    std::lock_guard lock(window_manager_lock());
    return input_state().active;
}

// Any window except the desktop is accepted, of any thread, and it is its top-level window that
// becomes active. The result is TRUE whatever the activation handlers then do.
BOOL WINAPI SetForegroundWindow(HWND hWnd) {
    HWND top;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hWnd);
        if (!window || window->is_desktop())
            return FALSE;
        top = top_level_of(window)->handle;
    }
    activate_window(top, WA_ACTIVE);
    return TRUE;
}

HWND WINAPI SetCapture(HWND hWnd) {
    HWND old;
    {
        std::lock_guard lock(window_manager_lock());
        // A window of any thread may take the capture. Null clears the capture, and the old window
        // is then told with a null lParam.
        if (hWnd && !find_window(hWnd))
            return nullptr;
        old = input_state().capture;
        input_state().capture = hWnd;
    }
    // Setting the same window again sends no WM_CAPTURECHANGED.
    if (old && old != hWnd && IsWindow(old))
        SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    std::lock_guard lock(window_manager_lock());
    return if_current_thread(old);
}

// Returns TRUE even when nothing held the capture.
BOOL WINAPI ReleaseCapture(void) {
    HWND old;
    {
        std::lock_guard lock(window_manager_lock());
        old = input_state().capture;
        input_state().capture = nullptr;
    }
    if (old && IsWindow(old))
        SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    std::lock_guard lock(window_manager_lock());
    return if_current_thread(input_state().capture);
}

// Returns the previous disabled state, and does so also when nothing changes. When disabling, the
// focus and capture are judged before WM_CANCELMODE is sent, but they are given up only after the
// style changes, and WM_ENABLE is sent last.
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    bool was_disabled;
    bool loses_focus = false;
    bool loses_capture = false;
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hWnd);
        if (!window) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        was_disabled = window->style & WS_DISABLED;
        // The requested state already holds. For example, disabling a disabled window returns TRUE
        // and sends nothing.
        if (was_disabled == !bEnable)
            return was_disabled;
        if (!bEnable) {
            Window* focus = find_window(input_state().focus);
            loses_focus = focus && (focus == window || is_descendant(window, focus));
            loses_capture = input_state().capture == hWnd;
        }
    }
    if (!bEnable)
        SendMessageA(hWnd, WM_CANCELMODE, 0, 0);
    {
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(hWnd);
        // The WM_CANCELMODE handler may have destroyed the window.
        if (!window)
            return was_disabled;
        if (bEnable)
            window->style &= ~DWORD(WS_DISABLED);
        else
            window->style |= WS_DISABLED;
        // A top-level window's enabled state is part of what the top-level listener is shown.
        if (window->is_top_level())
            note_top_level_change();
    }
    if (loses_focus)
        change_focus(nullptr);
    // The capture is released only if the window still holds it, since a handler may already have
    // moved it.
    if (loses_capture && GetCapture() == hWnd)
        ReleaseCapture();
    SendMessageA(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(hWnd);
    return window && !(window->style & WS_DISABLED);
}
