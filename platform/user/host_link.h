#pragma once

#include "windows.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the window manager offers the layers that show it on the host (the presenters, the
// scripted driver, the program session): input injection, the host's share of the clipboard,
// and a view of the top-level windows with the host's requests about them.

namespace mullion {

// --- Input ---

// Hardware input as it reaches the window manager, in screen pixels, and the host's requests
// about one top-level window. The presenters and the scripted driver produce it; the window
// manager routes it to the thread and window it is for (capture, focus, activation, hit
// testing) as real devices' input is routed, and the requests to the thread of `window`, in
// the order they happened.
struct InputEvent {
    enum class Type {
        MouseMove,
        ButtonDown,
        ButtonUp,
        KeyDown,
        KeyUp,
        Text,
        // The host's requests: activate `window` (a disabled window passes the activation on
        // to the enabled window it owns, its modal dialog), move it so that its top left
        // corner is at `position`, close it (WM_CLOSE, when it is enabled), minimise it (when
        // it has a minimise box) or restore it.
        Activate,
        Move,
        Close,
        Minimize,
        Restore,
    };
    enum class Button { Left, Right, Middle };
    Type type = Type::MouseMove;
    POINT position{0, 0}; // mouse events and Move
    Button button = Button::Left;
    UINT virtual_key = 0;  // key events
    char text[8] = {};     // Text: one UTF-8 character typed (after the key went down)
    HWND window = nullptr; // the host's requests
};

// Queues one input event and wakes the threads it concerns.
void inject_input(const InputEvent& event);

// Waits until the input injected so far has been taken by the programs' threads and every
// thread with a message queue has nothing left to retrieve (no posted, sent or input message,
// no pending paint). With IdleKind::IdleStopped it also waits until no thread is still asking
// for idle time, that is every such thread is blocked waiting for a message. Returns false when
// the timeout ran out first.
enum class IdleKind { QueuesEmpty, IdleStopped };
bool wait_until_idle(IdleKind kind, std::chrono::milliseconds timeout);

// The calling thread will retrieve no more messages (its program's message loop is over): its
// queue leaves now instead of at the thread's exit, so waits for idleness stop counting it and
// senders still waiting on it are released.
void retire_current_thread_queue();

// --- Clipboard ---

// The clipboard as the host sees it. A presenter that shares the host's clipboard registers a
// listener: it hears the text each time a program closes the clipboard after putting CF_TEXT
// on it, and hands text copied on the host back with set_clipboard_text_from_host().

// Called on the program's thread, outside the clipboard's lock, with the text in host form.
using ClipboardTextListener = void (*)(const std::string& host_text);
void set_clipboard_text_listener(ClipboardTextListener listener);

// Replaces the clipboard's contents by the host's text, with no owner. Does nothing while a
// program has the clipboard open (the host's next change will come through). The listener is
// not told.
void set_clipboard_text_from_host(std::string_view host_text);

// Line ends: the host separates lines with "\n", programs with "\r\n".
std::string host_text_to_clipboard(std::string_view host_text);
std::string clipboard_text_to_host(std::string_view text);

// --- Top-level windows ---

// A visible top-level window as a host window shows it.
struct TopLevelWindow {
    HWND handle = nullptr;
    RECT rect{0, 0, 0, 0}; // on the screen, frame included
    std::string text;      // the caption text
    HWND owner = nullptr;
    // A WS_POPUP window without a caption (a menu, a drop-down list, a tooltip): it lives
    // above its owner and takes no activation.
    bool popup = false;
    bool enabled = true;
    bool minimized = false;
    // A WS_EX_TOOLWINDOW window: it stays out of the host's taskbar.
    bool tool_window = false;
};

struct TopLevelWindows {
    std::vector<TopLevelWindow> windows; // in z-order, the topmost first
    HWND active = nullptr;
    // The window with the keyboard focus (a child of the active window, or the active window
    // itself); null when none.
    HWND focus = nullptr;
};

TopLevelWindows visible_top_level_windows();

// The icon the window's caption shows (its own, else its class's, else the application
// icon), `size` pixels square, as 0xAARRGGBB pixels in rows from the top; empty when `window`
// is not a window.
std::vector<uint32_t> window_icon_pixels(HWND window, int size);

// Called once after a change to the top-level windows (shown, hidden, moved, sized, restacked,
// retitled, given an icon, enabled, activated, destroyed), on whichever thread made it, and
// not again until visible_top_level_windows() was read: the listener arranges for that list
// to be read on its own thread. It must not call into the window manager itself.
using TopLevelListener = void (*)();
void set_top_level_listener(TopLevelListener listener);

} // namespace mullion
