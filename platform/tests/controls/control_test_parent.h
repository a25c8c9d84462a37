/*
 * Supplies a fixture whose popup parent window records the notifications sent by the child
 * controls created under it. parent_proc logs WM_COMMAND, the static and button colour requests
 * and WM_DRAWITEM into the process-wide notifications() log, and answers static colour requests
 * with static_brush() when one is set. ControlTest::SetUp registers the window class once, creates
 * the parent and resets both shared values; TearDown destroys the parent and resets them again.
 * Tests use create() for controls and commands() or notifications() to read what arrived.
 */
#pragma once

// A parent window for control tests that logs the notifications its controls send.
#include "tests/message_log.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace control_test {

// This function-local static gives one log for the whole process, shared by parent_proc and every
// test.
inline message_logging::MessageLog<>& notifications() {
    static message_logging::MessageLog<> log;
    return log;
}

// The brush the parent answers WM_CTLCOLORSTATIC with (null: the default handling).
inline HBRUSH& static_brush() {
    // SetUp and TearDown both reset this to null, so a brush set by one test does not carry over
    // to the next.
    static HBRUSH brush = nullptr;
    return brush;
}

inline LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_DRAWITEM:
        // The message is logged before any answer. Every message then reaches DefWindowProcA,
        // except a static colour request while a brush is set.
        notifications().record(hwnd, message, wparam, lparam);
        if (message == WM_CTLCOLORSTATIC && static_brush())
            return reinterpret_cast<LRESULT>(static_brush());
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

class ControlTest : public testing::Test {
protected:
    void SetUp() override {
        // The description is zero-filled, so the fields not set here stay null.
        WNDCLASSA description{};
        description.lpfnWndProc = parent_proc;
        // System-colour brushes are given as the colour index plus one.
        description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        description.lpszClassName = "ControlTestParent";
        // The class is registered only if it is not found, so later tests reuse the class
        // registered by the first SetUp.
        if (!GetClassInfoA(nullptr, description.lpszClassName, &description))
            RegisterClassA(&description);
        parent = CreateWindowExA(0, "ControlTestParent", "Parent", WS_POPUP | WS_VISIBLE, 10, 10,
                                 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        notifications().clear();
        static_brush() = nullptr;
    }
    void TearDown() override {
        DestroyWindow(parent);
        notifications().clear();
        static_brush() = nullptr;
    }

    HWND create(LPCSTR class_name, LPCSTR text, DWORD style, int id, int x = 10, int y = 10,
                int width = 100, int height = 20) {
        // The id travels in the hMenu argument, which for a child window is its control id;
        // WS_CHILD and WS_VISIBLE are added to every caller's style.
        HWND control = CreateWindowExA(
            0, class_name, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        // EXPECT is used because ASSERT cannot be used in a function that returns a value; a
        // failed creation is recorded and null is returned.
        EXPECT_NE(control, nullptr);
        return control;
    }

    // The WM_COMMAND notifications received, as (id, code, control) triples.
    std::vector<std::tuple<int, int, HWND>> commands() const {
        std::vector<std::tuple<int, int, HWND>> result;
        // The triples come in arrival order, with the id taken from the low word of wparam.
        for (const auto& n : notifications().of({WM_COMMAND}))
            result.emplace_back(LOWORD(n.wparam), n.code, reinterpret_cast<HWND>(n.lparam));
        return result;
    }

    HWND parent = nullptr;
};

} // namespace control_test
