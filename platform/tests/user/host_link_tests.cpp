// The view of the top-level windows a host-window presenter reads, its change notification,
// and the host's requests about those windows.
#include "tests/user/window_test_support.h"
#include "user/host_link.h"
#include "user/icon_loader.h"

#include <atomic>

using namespace window_test;

namespace {

// Counts listener calls across the whole process; it is atomic, and the listener is cleared in
// TearDown so no call lands after a test has ended.
std::atomic<int> changes_told{0};
void count_change() {
    ++changes_told;
}

class HostLinkTest : public WindowTest {
protected:
    // The listener is removed before the base TearDown so that destroying the test's windows
    // cannot call count_change.
    void TearDown() override {
        mullion::set_top_level_listener(nullptr);
        WindowTest::TearDown();
    }

    // Builds a host request as an injected input event aimed at one window, then pumps messages so
    // the request has taken effect before the caller checks.
    static void request(mullion::InputEvent::Type type, HWND window, POINT position = {}) {
        mullion::InputEvent event;
        event.type = type;
        event.window = window;
        event.position = position;
        mullion::inject_input(event);
        pump_messages();
    }
};

TEST_F(HostLinkTest, ListsTheVisibleTopLevelWindowsFromTheTop) {
    HWND main = create_popup(10, 20, 200, 100, WS_VISIBLE | WS_CAPTION);
    SetWindowTextA(main, "Main");
    // Created without WS_VISIBLE, so the list skips it; splash, made with the default style, is
    // listed.
    create_popup(0, 0, 50, 50, 0); // hidden: not listed
    HWND splash = create_popup(300, 0, 40, 40);
    HWND menu = create_popup(30, 40, 50, 60, WS_VISIBLE, main);
    SetActiveWindow(main);
    // The window is disabled after activation, so the list must report enabled as false for a
    // window that is still the active one.
    EnableWindow(main, FALSE);

    // The activated window rose with the menu it owns.
    const mullion::TopLevelWindows shown = mullion::visible_top_level_windows();
    ASSERT_EQ(shown.windows.size(), 3u);
    EXPECT_EQ(shown.windows[0].handle, menu);
    EXPECT_EQ(shown.windows[1].handle, main);
    EXPECT_EQ(shown.windows[2].handle, splash);
    // An owned window without a caption is a popup; an unowned one is a window of its own.
    EXPECT_TRUE(shown.windows[0].popup);
    EXPECT_EQ(shown.windows[0].owner, main);
    EXPECT_FALSE(shown.windows[1].popup);
    EXPECT_FALSE(shown.windows[2].popup);
    EXPECT_EQ(shown.windows[1].text, "Main");
    // The rect is in screen coordinates: x 10 plus width 200 gives right 210, and y 20 plus height
    // 100 gives bottom 120.
    EXPECT_TRUE(EqualRect(&shown.windows[1].rect, std::data({RECT{10, 20, 210, 120}})));
    EXPECT_FALSE(shown.windows[1].enabled);
    EXPECT_TRUE(shown.windows[2].enabled);
    EXPECT_EQ(shown.active, main);
}

TEST_F(HostLinkTest, TellsTheListenerOnceUntilTheListIsRead) {
    HWND main = create_popup(10, 20, 200, 100, WS_VISIBLE | WS_CAPTION);
    HWND child = create_child(main, 0, 0, 10, 10, 1);
    mullion::set_top_level_listener(count_change);
    // Reset after installing the listener, so only the changes below are counted.
    changes_told = 0;
    SetWindowTextA(child, "not a top-level window");
    EXPECT_EQ(changes_told, 0);
    SetWindowTextA(main, "One");
    MoveWindow(main, 5, 5, 100, 100, TRUE);
    // The text change and the move make only one call, because the list has not been read in
    // between.
    EXPECT_EQ(changes_told, 1);
    // Reading the list re-arms the notification, so the next change is told again.
    mullion::visible_top_level_windows();
    ShowWindow(main, SW_HIDE);
    EXPECT_EQ(changes_told, 2);
}

TEST_F(HostLinkTest, HostRequestsReachTheWindow) {
    HWND owner = create_popup(0, 0, 200, 200, WS_VISIBLE | WS_CAPTION | WS_MINIMIZEBOX);
    HWND dialog = create_popup(20, 20, 100, 100, WS_VISIBLE | WS_CAPTION, owner);
    HWND other = create_popup(300, 0, 100, 100, WS_VISIBLE | WS_CAPTION);
    // Disabling the owner makes the requests below exercise the redirect to its enabled dialog.
    EnableWindow(owner, FALSE);
    message_log().clear();

    // The disabled owner passes its activation to its dialog, and cannot be closed.
    request(mullion::InputEvent::Type::Activate, owner);
    EXPECT_EQ(GetActiveWindow(), dialog);
    request(mullion::InputEvent::Type::Close, owner);
    EXPECT_EQ(count_of(messages_of(owner), WM_CLOSE), 0u);

    request(mullion::InputEvent::Type::Activate, other);
    EXPECT_EQ(GetActiveWindow(), other);
    request(mullion::InputEvent::Type::Move, other, POINT{40, 50});
    RECT moved{};
    GetWindowRect(other, &moved);
    // A Move request sets the top-left corner and keeps the size: 40 plus 100 gives 140, and 50
    // plus 100 gives 150.
    EXPECT_TRUE(EqualRect(&moved, std::data({RECT{40, 50, 140, 150}})));
    request(mullion::InputEvent::Type::Close, other);
    EXPECT_EQ(count_of(messages_of(other), WM_CLOSE), 1u);

    // Only a window with a minimise box minimises; restoring brings it back.
    EnableWindow(owner, TRUE);
    // The dialog was made without WS_MINIMIZEBOX, so the request is ignored.
    request(mullion::InputEvent::Type::Minimize, dialog);
    EXPECT_FALSE(IsIconic(dialog));
    request(mullion::InputEvent::Type::Minimize, owner);
    EXPECT_TRUE(IsIconic(owner));
    request(mullion::InputEvent::Type::Restore, owner);
    EXPECT_FALSE(IsIconic(owner));
}

TEST_F(HostLinkTest, IconPixelsShowTheWindowsIconWithItsTransparency) {
    mullion::IconPixels pixels;
    pixels.width = pixels.height = 16;
    for (int i = 0; i < 16 * 16; ++i) {
        const bool left_half = i % 16 < 8;
        // The alpha byte is left at zero on purpose; the read-back shows that opaque pixels come
        // back with alpha 0xff.
        pixels.colors.push_back(left_half ? 0x00336699 : 0x00ffffff);
        pixels.transparent.push_back(!left_half);
    }
    const HICON icon = mullion::create_icon_from_pixels(pixels, true, POINT{});
    HWND window = create_popup(0, 0, 100, 100, WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    const std::vector<uint32_t> shown = mullion::window_icon_pixels(window, 16);
    ASSERT_EQ(shown.size(), 256u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(shown[i], i % 16 < 8 ? 0xff336699u : 0u) << "pixel " << i;
    // A null window yields an empty vector rather than a blank icon.
    EXPECT_TRUE(mullion::window_icon_pixels(nullptr, 16).empty());
    // The icon is detached from the window before DestroyIcon, so the window never holds a
    // destroyed handle.
    SendMessageA(window, WM_SETICON, ICON_SMALL, 0);
    DestroyIcon(icon);
}

} // namespace
