// Dropped files: what a drop handle tells (DragQueryFileA, DragQueryPoint), and which window a
// drop reaches.
#include "shell/dropped_files.h"
#include "shell/file_drop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

TEST(DragQuery, CountLengthsCopiesAndTruncation) {
    const HDROP drop = static_cast<HDROP>(
        mullion::HandleTable::instance().insert(std::make_shared<mullion::DroppedFiles>(
            std::vector<std::string>{"C:\\a.bmp", "C:\\dir\\second file.bmp"}, POINT{7, -3},
            false)));
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), 22u) << "the length without the terminator";
    char buffer[32];
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 9), 8u) << "exactly room for the terminator";
    EXPECT_STREQ(buffer, "C:\\a.bmp");
    // A buffer too small takes what fits, terminated; none at all takes nothing.
    EXPECT_EQ(DragQueryFileA(drop, 1, buffer, 5), 4u);
    EXPECT_STREQ(buffer, "C:\\d");
    EXPECT_EQ(DragQueryFileA(drop, 1, buffer, 0), 0u);
    EXPECT_STREQ(buffer, "C:\\d");
    EXPECT_EQ(DragQueryFileA(drop, 2, buffer, sizeof buffer), 0u) << "past the last file";

    POINT point{};
    EXPECT_FALSE(DragQueryPoint(drop, &point)) << "dropped outside the client area";
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, -3);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "a finished handle is gone";
}

HWND window(HWND parent, int x, int y) {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.lpszClassName = "DropTestWindow";
    RegisterClassA(&window_class);
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW | WS_VISIBLE;
    return CreateWindowExA(0, "DropTestWindow", "", style, x, y, 200, 150, parent, nullptr, nullptr,
                           nullptr);
}

// The drop posted to the window, taken from the queue: its client point, or nothing.
std::optional<POINT> posted_drop(HWND target, bool expect_in_client_area) {
    MSG message;
    if (!PeekMessageA(&message, target, WM_DROPFILES, WM_DROPFILES, PM_REMOVE))
        return std::nullopt;
    const auto drop = reinterpret_cast<HDROP>(message.wParam);
    POINT point{};
    EXPECT_EQ(DragQueryPoint(drop, &point), BOOL(expect_in_client_area));
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 1u);
    DragFinish(drop);
    return point;
}

TEST(FileDrop, ReachesTheNearestAncestorThatAcceptsFilesElseTheActiveWindow) {
    const HWND other = window(nullptr, 400, 100);
    const HWND frame = window(nullptr, 100, 100);
    const HWND pane = window(window(frame, 0, 0), 10, 10);
    DragAcceptFiles(frame, TRUE);
    POINT over_pane{15, 15};
    ClientToScreen(pane, &over_pane);
    EXPECT_EQ(mullion::drop_files({"C:\\a.bmp"}, over_pane), frame);
    const std::optional<POINT> point = posted_drop(frame, true);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 25) << "in the frame's client coordinates";
    EXPECT_EQ(point->y, 25);

    // Over a window that takes no files the active window takes them, when it accepts files.
    RECT rect{};
    GetWindowRect(other, &rect);
    const POINT over_other{rect.left + 50, rect.top + 50};
    SetActiveWindow(frame);
    EXPECT_EQ(mullion::drop_files({"C:\\a.bmp"}, over_other), frame);
    EXPECT_TRUE(posted_drop(frame, false));
    SetActiveWindow(other);
    EXPECT_EQ(mullion::drop_files({"C:\\a.bmp"}, over_other), nullptr);

    // A disabled window, or one that stopped accepting files, takes none.
    EnableWindow(frame, FALSE);
    EXPECT_EQ(mullion::drop_files({"C:\\a.bmp"}, over_pane), nullptr);
    EnableWindow(frame, TRUE);
    DragAcceptFiles(frame, FALSE);
    EXPECT_EQ(mullion::drop_files({"C:\\a.bmp"}, over_pane), nullptr);
    EXPECT_FALSE(posted_drop(frame, false));
    DestroyWindow(frame);
    DestroyWindow(other);
}

} // namespace
