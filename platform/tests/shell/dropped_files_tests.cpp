// Dropped files: what a drop handle tells (DragQueryFileA, DragQueryPoint), which window a drop
// reaches, and the Windows path under which a dropped file is seen.
#include "kernel/drive_map.h"
#include "shell/dropped_files.h"
#include "shell/file_drop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using mullion::drop_files;
using mullion::dropped_file_path;

HDROP make_drop(std::vector<std::string> paths, POINT point, bool in_client_area) {
    return static_cast<HDROP>(mullion::HandleTable::instance().insert(
        std::make_shared<mullion::DroppedFiles>(std::move(paths), point, in_client_area)));
}

TEST(DragQuery, CountLengthsCopiesAndTruncation) {
    const HDROP drop = make_drop({"C:\\a.bmp", "C:\\dir\\second file.bmp"}, POINT{7, -3}, false);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), 22u) << "the length without the terminator";

    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, sizeof buffer), 8u);
    EXPECT_STREQ(buffer, "C:\\a.bmp");
    EXPECT_EQ(DragQueryFileA(drop, 0, buffer, 9), 8u) << "exactly room for the terminator";
    EXPECT_STREQ(buffer, "C:\\a.bmp");

    // A buffer too small takes what fits, terminated; none at all takes nothing.
    std::memset(buffer, 'x', sizeof buffer);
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
    EXPECT_FALSE(DragQueryPoint(drop, &point));
    DragFinish(drop);
}

// Drives of the test's own: C: a scratch directory, and no Z: for the host's root, so that
// the host has places outside every drive.
class DropTest : public testing::Test {
protected:
    void SetUp() override {
        const char* drives = std::getenv("MULLION_DRIVES");
        m_saved_drives = drives ? std::optional<std::string>(drives) : std::nullopt;
        std::string pattern = std::filesystem::temp_directory_path() / "drop-tests-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(m_root / "c" / "pictures");
        setenv("MULLION_DRIVES", ("C=" + (m_root / "c").string() + ";Z=").c_str(), 1);
        mullion::DriveMap::instance().reload();

        WNDCLASSA window_class{};
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.lpszClassName = "DropTestWindow";
        RegisterClassA(&window_class);
    }

    void TearDown() override {
        for (HWND window : m_windows)
            DestroyWindow(window);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == WM_DROPFILES)
                DragFinish(reinterpret_cast<HDROP>(message.wParam));
        if (m_saved_drives)
            setenv("MULLION_DRIVES", m_saved_drives->c_str(), 1);
        else
            unsetenv("MULLION_DRIVES");
        mullion::DriveMap::instance().reload();
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    HWND top_level(int x, int y) {
        HWND window = CreateWindowExA(0, "DropTestWindow", "Drop", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      x, y, 200, 150, nullptr, nullptr, nullptr, nullptr);
        m_windows.push_back(window);
        return window;
    }

    static HWND child(HWND parent) {
        return CreateWindowExA(0, "DropTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 40,
                               parent, nullptr, nullptr, nullptr);
    }

    static POINT screen_point(HWND window, int x, int y) {
        POINT point{x, y};
        ClientToScreen(window, &point);
        return point;
    }

    // The drop posted to the window, taken from the queue; null when none is there.
    static HDROP posted_drop(HWND window) {
        MSG message;
        if (!PeekMessageA(&message, window, WM_DROPFILES, WM_DROPFILES, PM_REMOVE))
            return nullptr;
        return reinterpret_cast<HDROP>(message.wParam);
    }

    std::filesystem::path m_root;
    std::optional<std::string> m_saved_drives;
    std::vector<HWND> m_windows;
};

TEST_F(DropTest, AChildsDropReachesItsNearestAncestorThatAcceptsFiles) {
    const HWND frame = top_level(100, 100);
    const HWND pane = child(frame);
    child(pane);
    DragAcceptFiles(frame, TRUE);
    EXPECT_TRUE(GetWindowLongA(frame, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    EXPECT_EQ(drop_files({"C:\\one.bmp", "C:\\two.bmp"}, screen_point(pane, 15, 15)), frame);
    const HDROP drop = posted_drop(frame);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    POINT point{};
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    EXPECT_EQ(point.x, 25) << "in the frame's client coordinates";
    EXPECT_EQ(point.y, 25);
    DragFinish(drop);

    // Over the caption the frame still takes the files, outside its client area.
    RECT window_rect{};
    GetWindowRect(frame, &window_rect);
    ASSERT_EQ(drop_files({"C:\\one.bmp"}, POINT{window_rect.left + 40, window_rect.top + 5}),
              frame);
    const HDROP caption_drop = posted_drop(frame);
    ASSERT_NE(caption_drop, nullptr);
    EXPECT_FALSE(DragQueryPoint(caption_drop, &point));
    EXPECT_LT(point.y, 0);
    DragFinish(caption_drop);
}

TEST_F(DropTest, ElseTheActiveWindowTakesThemWhenItAcceptsFiles) {
    const HWND refusing = top_level(400, 100);
    const HWND accepting = top_level(100, 100);
    SetActiveWindow(accepting);
    DragAcceptFiles(accepting, TRUE);
    const POINT over_refusing = screen_point(refusing, 150, 100);
    EXPECT_EQ(drop_files({"C:\\a.bmp"}, over_refusing), accepting);
    const HDROP drop = posted_drop(accepting);
    ASSERT_NE(drop, nullptr);
    POINT point{};
    EXPECT_FALSE(DragQueryPoint(drop, &point)) << "the point lies outside its window";
    DragFinish(drop);

    // A disabled window takes no drop; one that stopped accepting files neither.
    EnableWindow(accepting, FALSE);
    EXPECT_EQ(drop_files({"C:\\a.bmp"}, screen_point(accepting, 20, 20)), nullptr);
    EnableWindow(accepting, TRUE);
    DragAcceptFiles(accepting, FALSE);
    EXPECT_EQ(drop_files({"C:\\a.bmp"}, screen_point(accepting, 20, 20)), nullptr);
    EXPECT_EQ(drop_files({}, screen_point(accepting, 20, 20)), nullptr) << "no files, no drop";
    EXPECT_EQ(posted_drop(accepting), nullptr);
}

TEST_F(DropTest, DroppedFilesAreSeenThroughTheDrives) {
    const std::filesystem::path base = m_root / "c" / "pictures";
    EXPECT_EQ(dropped_file_path((base / "a.bmp").string(), "/"), "C:\\pictures\\a.bmp");
    EXPECT_EQ(dropped_file_path("a.bmp", base), "C:\\pictures\\a.bmp");
    EXPECT_EQ(dropped_file_path("../other/./b.bmp", base), "C:\\other\\b.bmp");
    EXPECT_EQ(dropped_file_path("c:/pictures/a.bmp", "/"), "C:\\pictures\\a.bmp");

    // Outside every drive, or on a drive that does not exist: nothing to drop.
    EXPECT_EQ(dropped_file_path((m_root / "elsewhere.bmp").string(), "/"), "");
    EXPECT_EQ(dropped_file_path("Q:\\a.bmp", "/"), "");
    EXPECT_EQ(dropped_file_path("", base), "");
}

} // namespace
