/*
 * A shared test harness in which logging_window_proc records every message it receives in one
 * process-wide log, then lets the installed hook answer before falling back to DefWindowProcA.
 * logging_class registers a class using that procedure on first request for each style and
 * background pair; create_popup and create_child build windows of it by default. messages_of
 * narrows the log to one window, dropping query noise and, unless asked to keep it, painting.
 * SetUp clears hook and log; TearDown clears the hook, destroys the calling thread's top-level
 * windows, releases capture, pumps the queue and clears the log again.
 */
#include "tests/user/window_test_support.h"

#include "gdi/screen.h"

namespace window_test {

namespace {
Hook& current_hook() {
    static Hook hook;
    return hook;
}

// Messages that messages_of drops whatever keep_painting says.
bool is_noise(UINT message) {
    switch (message) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_GETICON:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_GETDLGCODE:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

bool is_painting(UINT message) {
    return message == WM_PAINT || message == WM_NCPAINT || message == WM_ERASEBKGND;
}

} // namespace

message_logging::MessageLog<>& message_log() {
    static message_logging::MessageLog<> log;
    return log;
}

std::vector<Message> messages_of(HWND hwnd, bool keep_painting) {
    std::vector<Message> result;
    for (const Message& m : message_log().entries()) {
        if (m.hwnd == hwnd && !is_noise(m.message) && (keep_painting || !is_painting(m.message)))
            result.push_back(m);
    }
    return result;
}

testing::AssertionResult matches(const std::vector<Message>& log,
                                 const std::vector<Expected>& expected) {
    return message_logging::match_sequence(log, expected);
}

size_t count_of(const std::vector<Message>& log, UINT message) {
    size_t count = 0;
    for (const Message& m : log)
        count += m.message == message;
    return count;
}

void set_hook(Hook hook) {
    current_hook() = std::move(hook);
}

LRESULT CALLBACK logging_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Recording comes before the hook, so messages a hook answers itself, such as a failing
    // WM_CREATE, still appear in the log.
    message_log().record(hwnd, message, wparam, lparam);
    if (current_hook()) {
        // A hook returning std::nullopt passes the message on to DefWindowProcA.
        if (auto answer = current_hook()(hwnd, message, wparam, lparam))
            return *answer;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

LPCSTR logging_class(UINT style, HBRUSH background) {
    static std::vector<std::string> names;
    // The name encodes both arguments, so each distinct pair gets its own class; style 0 gives a
    // name starting WindowTestLogging0_ followed by the brush value.
    const std::string name = "WindowTestLogging" + std::to_string(style) + "_" +
                             std::to_string(reinterpret_cast<ULONG_PTR>(background));
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, name.c_str(), &wc)) {
        wc.style = style;
        wc.lpfnWndProc = logging_window_proc;
        wc.hbrBackground = background;
        wc.lpszClassName = name.c_str();
        EXPECT_NE(RegisterClassA(&wc), 0);
        names.push_back(name);
    }
    // Returns a pointer into the stored string rather than the local name, which dies at return. A
    // class that GetClassInfoA finds but this function never registered yields nullptr.
    for (const std::string& registered : names) {
        if (registered == name)
            return registered.c_str();
    }
    return nullptr;
}

void pump_messages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

COLORREF screen_pixel(int x, int y) {
    auto& surface = mullion::Screen::instance().surface();
    return mullion::colorref_from_pixel(surface.pixel(x, y));
}

void WindowTest::SetUp() {
    set_hook(nullptr);
    message_log().clear();
}

namespace {
BOOL CALLBACK collect_own_windows(HWND hwnd, LPARAM lparam) {
    // Keeps only windows of the calling thread, and returns TRUE so the enumeration goes on.
    if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
        reinterpret_cast<std::vector<HWND>*>(lparam)->push_back(hwnd);
    return TRUE;
}
} // namespace

void WindowTest::TearDown() {
    // Cleared first because a hook may capture locals of the finished test body by reference, and
    // the destruction below would call it.
    set_hook(nullptr);
    std::vector<HWND> windows;
    EnumWindows(collect_own_windows, reinterpret_cast<LPARAM>(&windows));
    for (HWND hwnd : windows) {
        // Destroying one window can take later entries with it, such as its owned windows, so each
        // is checked first.
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
    }
    ReleaseCapture();
    pump_messages();
    message_log().clear();
}

HWND WindowTest::create_popup(int x, int y, int width, int height, DWORD extra_style, HWND owner,
                              LPCSTR window_class) {
    HWND hwnd = CreateWindowExA(0, window_class ? window_class : logging_class(), "popup",
                                WS_POPUP | extra_style, x, y, width, height, owner, nullptr,
                                nullptr, nullptr);
    // EXPECT rather than ASSERT, because ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

HWND WindowTest::create_child(HWND parent, int x, int y, int width, int height, int id,
                              DWORD extra_style, LPCSTR window_class) {
    HWND hwnd = CreateWindowExA(
        0, window_class ? window_class : logging_class(), "child", WS_CHILD | extra_style, x, y,
        width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr);
    return hwnd;
}

} // namespace window_test
