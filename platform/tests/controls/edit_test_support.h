/*
 * Provides a fixture whose parent window records every WM_COMMAND and edit or static colour
 * request it receives in one shared log, and optionally answers colour requests with a chosen
 * brush and text colour. Each test uses the fixture in a set order. SetUp makes a fresh parent,
 * create() adds an edit child and clears the log, and the test acts on the edit through messages
 * or injected input. Then codes() reads back only that control's notifications. Each injection is
 * followed by pump(), so its effects are handled before the helper returns.
 */
#pragma once

// A parent window for edit control tests: it logs the notifications and colour requests its
// edit controls send, and helpers drive the control by messages and by injected input.
#include "windows.h"

#include "user/host_link.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace edit_test {

// One message as the parent received it, kept raw so that codes() can split the id, the
// notification code and the sending window out of it later.
struct Logged {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// The log is a function-local static, so every test in the process shares one log. For that reason
// SetUp, create() and TearDown each clear it.
inline std::vector<Logged>& parent_log() {
    static std::vector<Logged> log;
    return log;
}

// The brush the parent answers colour requests with (null: the default handling).
inline HBRUSH& answer_brush() {
    static HBRUSH brush = nullptr;
    return brush;
}
// Only used when answer_brush() is set. SetUp and TearDown reset the brush but not this colour, so
// the colour keeps its value from one test to the next.
inline COLORREF& answer_text_colour() {
    static COLORREF colour = CLR_INVALID;
    return colour;
}

// Logs WM_COMMAND and answers it with 0. Colour requests are logged too; when a brush is set, the
// proc applies the text colour to the HDC passed in wparam and returns the brush as the answer.
inline LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
        parent_log().push_back({message, wparam, lparam});
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        parent_log().push_back({message, wparam, lparam});
        if (answer_brush()) {
            SetTextColor(reinterpret_cast<HDC>(wparam), answer_text_colour());
            return reinterpret_cast<LRESULT>(answer_brush());
        }
        // Without a brush, the request falls through to DefWindowProcA and gets the default
        // handling.
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

class EditTest : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA description{};
        description.lpfnWndProc = parent_proc;
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        description.lpszClassName = "EditTestParent";
        // The class is registered only on the first SetUp; later tests find it through
        // GetClassInfoA and skip registration.
        if (!GetClassInfoA(nullptr, description.lpszClassName, &description))
            RegisterClassA(&description);
        parent = CreateWindowExA(0, "EditTestParent", "Parent", WS_POPUP | WS_VISIBLE, 10, 10, 400,
                                 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        SetActiveWindow(parent);
        pump();
        // Clearing the log after the pump keeps activation and creation traffic out of what the
        // test inspects.
        parent_log().clear();
        answer_brush() = nullptr;
    }
    void TearDown() override {
        release_keys();
        DestroyWindow(parent);
        pump();
        parent_log().clear();
        answer_brush() = nullptr;
    }

    HWND create(DWORD style, const char* text = "", int width = 120, int height = 24,
                DWORD ex_style = 0, int id = 5) {
        // The id travels in the HMENU argument as the child id, which codes() later compares with
        // LOWORD of each WM_COMMAND.
        HWND edit = CreateWindowExA(
            ex_style, "Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(edit, nullptr);
        pump();
        // Notifications sent during creation are dropped, so a test sees only what its own actions
        // caused.
        parent_log().clear();
        return edit;
    }

    // The notification codes the parent received by WM_COMMAND from the control, checking
    // that they carry its id.
    static std::vector<int> codes(HWND edit) {
        std::vector<int> result;
        for (const Logged& entry : parent_log()) {
            // Skips colour requests and commands from other windows.
            if (entry.message != WM_COMMAND || reinterpret_cast<HWND>(entry.lparam) != edit)
                continue;
            EXPECT_EQ(int(LOWORD(entry.wparam)), GetDlgCtrlID(edit));
            // HIWORD of wparam is the notification code, for example EN_CHANGE.
            result.push_back(HIWORD(entry.wparam));
        }
        return result;
    }

    static std::string text(HWND edit) {
        const int length = GetWindowTextLengthA(edit);
        // Allocates one extra byte for the terminator that GetWindowTextA writes, then trims it.
        // For length 5 the buffer is 6 bytes and ends up as 5 characters; for an empty control the
        // result is "".
        std::string result(size_t(length) + 1, '\0');
        GetWindowTextA(edit, result.data(), length + 1);
        result.resize(size_t(length));
        return result;
    }

    // (start, end) as EM_GETSEL reports them through its pointers.
    static std::pair<DWORD, DWORD> selection(HWND edit) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    static void chars(HWND edit, std::string_view typed) {
        for (char c : typed)
            SendMessageA(edit, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
    }

    static void pump() {
        MSG message;
        // Drains every queued message of the thread; TranslateMessage turns key messages into the
        // WM_CHAR the control needs.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    static void key(UINT virtual_key, bool down) {
        mullion::InputEvent event;
        event.type = down ? mullion::InputEvent::Type::KeyDown : mullion::InputEvent::Type::KeyUp;
        event.virtual_key = virtual_key;
        mullion::inject_input(event);
        pump();
    }

    // Presses a key with modifiers held, as a keyboard does, and handles what it typed.
    static void press(UINT virtual_key, std::initializer_list<UINT> modifiers = {}) {
        // Modifiers go down in the given order before the key and are released in that same order
        // afterwards.
        for (UINT modifier : modifiers)
            key(modifier, true);
        key(virtual_key, true);
        key(virtual_key, false);
        for (UINT modifier : modifiers)
            key(modifier, false);
    }

    // Checks only Shift and Control; a negative GetKeyState means the key is down. TearDown calls
    // this so a held modifier does not carry into the next test.
    static void release_keys() {
        for (UINT modifier : {VK_SHIFT, VK_CONTROL})
            if (GetKeyState(int(modifier)) < 0)
                key(modifier, false);
    }

    static void type_text(const char* character) {
        mullion::InputEvent event;
        event.type = mullion::InputEvent::Type::Text;
        // Copies at most sizeof event.text - 1 bytes, so longer text is cut off.
        std::strncpy(event.text, character, sizeof event.text - 1);
        mullion::inject_input(event);
        pump();
    }

    // The width of text in the edit control's font, as GDI measures it.
    static int text_width(HWND edit, const std::string& text) {
        HDC dc = GetDC(edit);
        // WM_GETFONT returns null when the control uses the system font, so SYSTEM_FONT is
        // selected in that case to measure with the font the control draws in.
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0));
        HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
        // Restores the previous object before the DC is released.
        SelectObject(dc, previous);
        ReleaseDC(edit, dc);
        return int(size.cx);
    }

    static int line_height(HWND edit) {
        HDC dc = GetDC(edit);
        HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(edit, WM_GETFONT, 0, 0));
        HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(edit, dc);
        // tmHeight is ascent plus descent and does not include external leading.
        return int(metrics.tmHeight);
    }

    static RECT format_rect(HWND edit) {
        RECT rect{};
        // EM_GETRECT fills in the formatting rectangle in client coordinates.
        SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    static void put_on_clipboard(const std::string& text) {
        // SetClipboardData takes CF_TEXT data as a moveable global block. The size includes the
        // terminating NUL.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        SetClipboardData(CF_TEXT, memory);
        CloseClipboard();
    }

    static std::string clipboard_text() {
        std::string result;
        // A visible marker instead of an empty string, so a failed comparison shows that the
        // clipboard could not be opened.
        if (!OpenClipboard(nullptr))
            return "<clipboard busy>";
        // Without CF_TEXT data the result stays empty.
        if (HANDLE memory = GetClipboardData(CF_TEXT)) {
            result = static_cast<const char*>(GlobalLock(memory));
            GlobalUnlock(memory);
        }
        CloseClipboard();
        return result;
    }

    // Created in SetUp and destroyed in TearDown, which also destroys the edit controls made as
    // its children.
    HWND parent = nullptr;
};

} // namespace edit_test
