/*
 * MenuTestWindow creates a window whose class is registered once per process and passes itself as
 * the creation parameter, so window_proc finds the object through GWLP_USERDATA. That procedure
 * logs each menu-related message with whether a popup menu window was visible at that moment, then
 * hands the popup to on_init_menu_popup when one is set. WM_CLOSE is swallowed and WM_MENUCHAR is
 * answered with menu_char_answer, so tests control both outcomes. Tests post keyboard messages or
 * inject device input, call pump, then read the log through messages_of, commands and sequence.
 * Copying is deleted, which also rules out moving, because the window keeps a raw pointer to this
 * object.
 */
#pragma once

// A top-level test window that records the menu-related messages it receives, for the menu,
// frame and accelerator tests.
#include "tests/message_log.h"
#include "user/host_link.h"

#include <functional>
#include <vector>
#include <windows.h>

namespace mullion::testing {

struct MenuMoment {
    bool popup_menu_visible = false; // whether a "#32768" window was showing
};
using RecordedMessage = message_logging::LoggedMessage<MenuMoment>;

class MenuTestWindow {
public:
    explicit MenuTestWindow(HMENU menu, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            RECT rect = RECT{100, 100, 400, 300}, DWORD ex_style = 0) {
        // A function-local static runs its initializer only once, so the class is registered on
        // the first construction and later windows reuse it.
        static const ATOM class_atom = [] {
            WNDCLASSA window_class{};
            window_class.style = CS_DBLCLKS;
            window_class.lpfnWndProc = &MenuTestWindow::window_proc;
            window_class.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
            window_class.lpszClassName = "MullionMenuTestWindow";
            return RegisterClassA(&window_class);
        }();
        (void)class_atom;
        // The last argument arrives as lpCreateParams in WM_NCCREATE; the default rect gives a 300
        // by 200 window at (100,100).
        hwnd = CreateWindowExA(ex_style, "MullionMenuTestWindow", "Menu test", style, rect.left,
                               rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr,
                               menu, GetModuleHandleA(nullptr), this);
        // Drains the messages queued by creation so a test starts from an empty queue.
        pump();
    }
    // The check allows a test to have destroyed the window already; the pump that follows drains
    // what destruction queued.
    ~MenuTestWindow() {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        pump();
    }
    MenuTestWindow(const MenuTestWindow&) = delete;
    MenuTestWindow& operator=(const MenuTestWindow&) = delete;

    // Retrieves and dispatches everything queued for the thread.
    static void pump() {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // An lParam of 1 is a repeat count of one with every other key flag clear.
    void post_key(UINT virtual_key) const { PostMessageA(hwnd, WM_KEYDOWN, virtual_key, 1); }
    void post_char(char character) const { PostMessageA(hwnd, WM_CHAR, WPARAM(character), 1); }
    void post_alt_char(char character) const {
        // Bit 29 is the context code that marks Alt as held, which makes the character a menu
        // mnemonic for DefWindowProc.
        PostMessageA(hwnd, WM_SYSCHAR, WPARAM(character), 1 | (LPARAM(1) << 29));
    }
    void post_alt_tap() const {
        PostMessageA(hwnd, WM_SYSKEYDOWN, VK_MENU, 1 | (LPARAM(1) << 29));
        // The release lParam sets a repeat count of one plus bits 30 and 31, marking the key as
        // previously down and now released.
        PostMessageA(hwnd, WM_SYSKEYUP, VK_MENU, LPARAM(0xC0000001));
    }
    // Real input, routed as the devices' input is: queued now, handled when pumped.
    static void inject_mouse(InputEvent::Type type, int x, int y) {
        InputEvent event;
        event.type = type;
        event.position = POINT{x, y};
        inject_input(event);
    }
    static void inject_click(int x, int y) {
        // The move comes first so the cursor is already over the point when the press arrives.
        inject_mouse(InputEvent::Type::MouseMove, x, y);
        inject_mouse(InputEvent::Type::ButtonDown, x, y);
        inject_mouse(InputEvent::Type::ButtonUp, x, y);
    }
    static void inject_key(UINT virtual_key) {
        InputEvent event;
        event.type = InputEvent::Type::KeyDown;
        event.virtual_key = virtual_key;
        inject_input(event);
        event.type = InputEvent::Type::KeyUp;
        inject_input(event);
    }

    // Ends a menu loop left open by a failing test instead of letting it wait for input.
    void post_safety_exit() const { PostMessageA(hwnd, WM_KEYDOWN, VK_MENU, 1); }

    // Copies the matching records out of the log in the order they were received.
    std::vector<RecordedMessage> messages_of(UINT message) const { return log.of({message}); }
    // For a menu WM_COMMAND the low word of wParam is the item ID, so the result lists the chosen
    // IDs in order.
    std::vector<UINT> commands() const {
        std::vector<UINT> ids;
        for (const RecordedMessage& record : messages_of(WM_COMMAND))
            ids.push_back(LOWORD(record.wparam));
        return ids;
    }
    // Message numbers of every recorded message, in arrival order.
    std::vector<UINT> sequence() const { return log.numbers(); }

    HWND hwnd = nullptr;
    // The menu-related messages received, each with whether a popup menu was showing.
    message_logging::MessageLog<MenuMoment> log;
    // Called for WM_INITMENUPOPUP after recording, as an update handler would run.
    std::function<void(HMENU popup)> on_init_menu_popup;
    // Returned for WM_MENUCHAR; MAKELRESULT(3, MNC_EXECUTE), for example, chooses the item at
    // position 3, while 0 ignores the key.
    LRESULT menu_char_answer = 0;

private:
    // Only these ten messages enter the log; every other message goes to DefWindowProc unrecorded.
    static bool recorded(UINT message) {
        switch (message) {
        case WM_ENTERMENULOOP:
        case WM_EXITMENULOOP:
        case WM_INITMENU:
        case WM_INITMENUPOPUP:
        case WM_MENUCHAR:
        case WM_COMMAND:
        case WM_SYSCOMMAND:
        case WM_CLOSE:
        case WM_ENTERSIZEMOVE:
        case WM_EXITSIZEMOVE:
            return true;
        default:
            return false;
        }
    }

    static bool popup_menu_showing() {
        // Takes the first window of the menu class found; a hidden one counts as not showing.
        HWND popup = FindWindowA("#32768", nullptr);
        return popup && IsWindowVisible(popup);
    }

    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        // Messages that arrive before WM_NCCREATE find no pointer, so they are neither recorded
        // nor answered from the object.
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, LONG_PTR(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<MenuTestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (self && recorded(message))
            self->log.record(hwnd, message, wparam, lparam, MenuMoment{popup_menu_showing()});
        // The callback runs after the record is made, so anything it causes appears later in the
        // log.
        if (self && message == WM_INITMENUPOPUP && self->on_init_menu_popup)
            self->on_init_menu_popup(reinterpret_cast<HMENU>(wparam));
        // Skipping DefWindowProc means SC_CLOSE never destroys the window; the destructor does
        // that.
        if (message == WM_CLOSE)
            return 0; // recorded; the test destroys the window itself
        // Without this answer DefWindowProc would handle the unmatched character itself.
        if (self && message == WM_MENUCHAR)
            return self->menu_char_answer;
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
};

} // namespace mullion::testing
