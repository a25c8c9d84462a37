/*
 * Provides a test window whose procedure finds its MessageTestWindow through GWLP_USERDATA,
 * records each message in a log, and calls the handler registered for that number or else
 * DefWindowProcA. The constructor passes this as the creation parameter and the procedure stores
 * it on WM_NCCREATE, so any message before that goes to DefWindowProcA unlogged. Handlers live in
 * a map guarded by a mutex, so registration may race with delivery on another thread.
 * drain_messages empties the calling thread's queue and dispatches everything but WM_QUIT.
 */
#pragma once

#include "tests/message_log.h"
#include "windows.h"

#include <functional>
#include <map>
#include <mutex>
#include <vector>

// A window for message tests: it logs every message its procedure receives (from any
// thread) and answers chosen messages with handlers; the rest go to DefWindowProcA.
class MessageTestWindow {
public:
    using Logged = message_logging::LoggedMessage<message_logging::NoDetail>;
    using Handler = std::function<LRESULT(HWND, WPARAM, LPARAM)>;

    // A popup window at the screen rectangle, so that its client area is that rectangle.
    explicit MessageTestWindow(RECT rect = RECT{100, 100, 300, 200}, UINT class_style = 0,
                               DWORD style = WS_POPUP | WS_VISIBLE, HWND owner = nullptr) {
        // The class name depends only on CS_DBLCLKS, and a class is registered once per name, so
        // later windows asking for other style bits get the style of the class already registered.
        const char* class_name = register_class(class_style);
        m_hwnd = CreateWindowExA(0, class_name, "test", style, rect.left, rect.top,
                                 rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                                 GetModuleHandleA(nullptr), this);
    }
    // The test may already have destroyed the window, so the handle is checked first.
    ~MessageTestWindow() {
        if (IsWindow(m_hwnd))
            DestroyWindow(m_hwnd);
    }
    // The window's user data holds this object's address, so copying is forbidden; no move is
    // declared either, so the object stays where it was created.
    MessageTestWindow(const MessageTestWindow&) = delete;
    MessageTestWindow& operator=(const MessageTestWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }

    void on(UINT message, Handler handler) {
        std::lock_guard lock(m_mutex);
        m_handlers[message] = std::move(handler);
    }
    const message_logging::MessageLog<>& log() const { return m_log; }
    // The logged messages whose number is in the list (all when it is empty).
    std::vector<Logged> received(std::vector<UINT> only = {}) const {
        // An empty list means every logged entry.
        return only.empty() ? m_log.entries() : m_log.of(std::move(only));
    }
    std::vector<UINT> received_numbers(std::vector<UINT> only = {}) const {
        std::vector<UINT> numbers;
        for (const Logged& logged : received(std::move(only)))
            numbers.push_back(logged.message);
        return numbers;
    }
    void clear_log() { m_log.clear(); }

private:
    static const char* register_class(UINT class_style) {
        const char* name = class_style & CS_DBLCLKS ? "MessageTestDoubleClicks" : "MessageTest";
        WNDCLASSA description{};
        if (!GetClassInfoA(GetModuleHandleA(nullptr), name, &description)) {
            description.style = class_style;
            description.lpfnWndProc = procedure;
            description.hInstance = GetModuleHandleA(nullptr);
            description.lpszClassName = name;
            RegisterClassA(&description);
        }
        return name;
    }

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTA*>(lparam);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<MessageTestWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (!self)
            return DefWindowProcA(hwnd, message, wparam, lparam);
        self->m_log.record(hwnd, message, wparam, lparam);
        // The handler is copied out under the lock and called after it is released, so a handler
        // can register handlers or send messages that re-enter this procedure without deadlocking
        // on m_mutex.
        Handler handler;
        {
            std::lock_guard lock(self->m_mutex);
            auto found = self->m_handlers.find(message);
            if (found != self->m_handlers.end())
                handler = found->second;
        }
        if (handler)
            return handler(hwnd, wparam, lparam);
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }

    HWND m_hwnd = nullptr;
    std::mutex m_mutex;
    message_logging::MessageLog<> m_log;
    std::map<UINT, Handler> m_handlers;
};

// Retrieves and dispatches everything the calling thread's queue holds now.
inline void drain_messages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT)
            DispatchMessageA(&message);
    }
}
