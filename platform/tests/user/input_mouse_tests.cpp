// Mouse input: the window under the cursor, client coordinates, hit testing, activation by
// a click, capture, double clicks and disabled windows.
#include "tests/user/input_test_support.h"

#include <gtest/gtest.h>

namespace {

using Type = mullion::InputEvent::Type;

constexpr RECT left_rect{100, 100, 300, 200};
constexpr RECT right_rect{400, 100, 600, 200};

// Packs client or screen coordinates in the way mouse messages carry them in lparam, truncating
// each to 16 bits.
LPARAM point(LONG x, LONG y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

class MouseInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        drain_messages();
        // Start each test from a known cursor position away from the windows.
        inject_mouse(Type::MouseMove, 5, 5);
        drain_messages();
    }
    void TearDown() override {
        // Releases any capture a test set, so that the next test starts with hit testing again.
        ReleaseCapture();
        drain_messages();
    }
};

TEST_F(MouseInputTest, ClickGoesToTheWindowUnderTheCursorInClientCoordinates) {
    MessageTestWindow left(left_rect);
    MessageTestWindow right(right_rect);
    drain_messages();
    inject_click(150, 120);
    inject_click(450, 160);
    drain_messages();
    const auto left_buttons = left.received({WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(left_buttons.size(), 2u);
    EXPECT_EQ(left_buttons[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    // Client coordinates are screen coordinates minus the window origin: 150 minus 100 gives 50,
    // and 120 minus 100 gives 20.
    EXPECT_EQ(left_buttons[0].lparam, point(50, 20));
    EXPECT_EQ(left_buttons[0].wparam, static_cast<WPARAM>(MK_LBUTTON));
    // The button-up carries no MK_LBUTTON, because the button is already released.
    EXPECT_EQ(left_buttons[1].wparam, 0u);
    const auto right_buttons = right.received({WM_LBUTTONDOWN});
    ASSERT_EQ(right_buttons.size(), 1u);
    // The right window's origin is 400,100, so 450,160 becomes 50,60.
    EXPECT_EQ(right_buttons[0].lparam, point(50, 60));
}

TEST_F(MouseInputTest, HitTestAndCursorShapeComeBeforeTheButtonMessage) {
    MessageTestWindow window(left_rect);
    // The window is active beforehand, so the click asks no WM_MOUSEACTIVATE, and the expected
    // sequence leaves it out.
    SetActiveWindow(window.hwnd());
    drain_messages();
    window.clear_log();
    inject_mouse(Type::ButtonDown, 150, 150);
    drain_messages();
    EXPECT_EQ(
        window.received_numbers({WM_NCHITTEST, WM_MOUSEACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN}),
        (std::vector<UINT>{WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN}));
    const auto set_cursor = window.received({WM_SETCURSOR});
    EXPECT_EQ(set_cursor[0].wparam, reinterpret_cast<WPARAM>(window.hwnd()));
    // The low word is the hit-test code and the high word is the mouse message that caused the
    // WM_SETCURSOR.
    EXPECT_EQ(set_cursor[0].lparam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // The button is released so no held button is carried into the next test.
    inject_mouse(Type::ButtonUp, 150, 150);
}

TEST_F(MouseInputTest, MoveToTheSamePositionPostsNothing) {
    MessageTestWindow window(left_rect);
    drain_messages();
    inject_mouse(Type::MouseMove, 120, 130);
    drain_messages();
    inject_mouse(Type::MouseMove, 120, 130);
    drain_messages();
    // Only the first move is posted; the repeat at the same point adds no WM_MOUSEMOVE.
    EXPECT_EQ(window.received({WM_MOUSEMOVE}).size(), 1u);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 120);
    // The cursor position still reflects the last injected point.
    EXPECT_EQ(cursor.y, 130);
}

TEST_F(MouseInputTest, ClickOnAnInactiveWindowAsksAndActivatesIt) {
    MessageTestWindow first(left_rect);
    MessageTestWindow second(right_rect);
    SetActiveWindow(first.hwnd());
    drain_messages();
    inject_click(450, 150);
    drain_messages();
    const auto asked = second.received({WM_MOUSEACTIVATE});
    ASSERT_EQ(asked.size(), 1u);
    // wparam names the top-level window that would be activated, here the clicked window itself.
    EXPECT_EQ(asked[0].wparam, reinterpret_cast<WPARAM>(second.hwnd()));
    EXPECT_EQ(asked[0].lparam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(GetActiveWindow(), second.hwnd());
    EXPECT_EQ(second.received({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(MouseInputTest, MouseActivateAnswerCanRefuseActivationAndEatTheClick) {
    MessageTestWindow first(left_rect);
    MessageTestWindow second(right_rect);
    second.on(WM_MOUSEACTIVATE,
              [](HWND, WPARAM, LPARAM) { return static_cast<LRESULT>(MA_NOACTIVATEANDEAT); });
    SetActiveWindow(first.hwnd());
    drain_messages();
    inject_click(450, 150);
    drain_messages();
    // MA_NOACTIVATEANDEAT keeps the first window active and drops the button-down.
    EXPECT_EQ(GetActiveWindow(), first.hwnd());
    EXPECT_TRUE(second.received({WM_LBUTTONDOWN}).empty());
    // The release is not eaten.
    EXPECT_EQ(second.received({WM_LBUTTONUP}).size(), 1u);
}

TEST_F(MouseInputTest, ClickOnAChildOfTheActiveWindowAsksTheChildAndThenItsParent) {
    MessageTestWindow parent(left_rect);
    // The child's client-relative rect 10,10 to 110,60 becomes 110,110 to 210,160 on screen, so
    // the click at 150,130 lands on it.
    MessageTestWindow child(RECT{10, 10, 110, 60}, 0, WS_CHILD | WS_VISIBLE, parent.hwnd());
    SetActiveWindow(parent.hwnd());
    drain_messages();
    parent.clear_log();
    // The parent takes the decision (as a frame activating the clicked pane does) and eats
    // the click.
    parent.on(WM_MOUSEACTIVATE,
              [](HWND, WPARAM, LPARAM) { return static_cast<LRESULT>(MA_NOACTIVATEANDEAT); });
    inject_click(150, 130);
    drain_messages();
    const auto asked = child.received({WM_MOUSEACTIVATE});
    ASSERT_EQ(asked.size(), 1u);
    // The child is asked with wparam naming its top-level parent, the window that activation
    // concerns.
    EXPECT_EQ(asked[0].wparam, reinterpret_cast<WPARAM>(parent.hwnd()));
    EXPECT_EQ(asked[0].lparam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // The child's answer defers to the parent, so the parent is asked once, and the parent's eat
    // answer drops the child's button-down.
    EXPECT_EQ(parent.received({WM_MOUSEACTIVATE}).size(), 1u);
    EXPECT_TRUE(child.received({WM_LBUTTONDOWN}).empty());
    EXPECT_EQ(GetActiveWindow(), parent.hwnd());
    // A click on the active top-level window itself asks nobody.
    inject_click(250, 180);
    drain_messages();
    EXPECT_EQ(parent.received({WM_MOUSEACTIVATE}).size(), 1u);
}

TEST_F(MouseInputTest, CaptureWindowGetsAllMouseInputWithoutHitTesting) {
    MessageTestWindow left(left_rect);
    MessageTestWindow right(right_rect);
    SetActiveWindow(left.hwnd());
    SetCapture(left.hwnd());
    drain_messages();
    left.clear_log();
    inject_mouse(Type::MouseMove, 450, 150);
    inject_click(450, 150);
    drain_messages();
    EXPECT_TRUE(
        right.received({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
            .empty());
    // With capture set, the captured window gets neither WM_NCHITTEST nor WM_SETCURSOR.
    EXPECT_TRUE(left.received({WM_NCHITTEST, WM_SETCURSOR}).empty());
    const auto moves = left.received({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 1u);
    // The coordinates stay relative to the captured window even outside it: 450 minus 100 gives
    // 350, and 150 minus 100 gives 50.
    EXPECT_EQ(moves[0].lparam, point(350, 50));
    EXPECT_EQ(left.received({WM_LBUTTONDOWN}).size(), 1u);
}

TEST_F(MouseInputTest, DoubleClickNeedsAClassWithDoubleClicks) {
    MessageTestWindow plain(left_rect);
    MessageTestWindow double_clicks(right_rect, CS_DBLCLKS);
    drain_messages();
    for (int click = 0; click < 3; ++click)
        inject_click(150, 150);
    for (int click = 0; click < 3; ++click)
        inject_click(450, 150);
    drain_messages();
    const std::vector<UINT> buttons{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
    // A class without CS_DBLCLKS sees every click as a plain button-down.
    EXPECT_EQ(plain.received_numbers(buttons),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    // The third click starts a new sequence.
    EXPECT_EQ(double_clicks.received_numbers(buttons),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}));
}

TEST_F(MouseInputTest, SecondClickFurtherThanTheDoubleClickRectangleIsNotADoubleClick) {
    MessageTestWindow window(left_rect, CS_DBLCLKS);
    drain_messages();
    inject_click(150, 150);
    // An offset of a full SM_CXDOUBLECLK puts the second click outside the rectangle around the
    // first, so no double click is made.
    inject_click(150 + GetSystemMetrics(SM_CXDOUBLECLK), 150);
    drain_messages();
    EXPECT_EQ(window.received_numbers({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
}

TEST_F(MouseInputTest, FrameGetsNonClientMessagesInScreenCoordinatesAndDoubleClicks) {
    MessageTestWindow window(left_rect);
    // The top 10 pixels are a caption.
    window.on(WM_NCHITTEST, [](HWND, WPARAM, LPARAM lparam) {
        // Rows above 110 on screen, which are the top 10 pixels of the window, report HTCAPTION.
        return static_cast<LRESULT>(GET_Y_LPARAM(lparam) < left_rect.top + 10 ? HTCAPTION
                                                                              : HTCLIENT);
    });
    // The non-client button messages are answered with 0, so the default caption handling never
    // runs during the test.
    for (UINT message : {WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK})
        window.on(message, [](HWND, WPARAM, LPARAM) { return static_cast<LRESULT>(0); });
    SetActiveWindow(window.hwnd());
    drain_messages();
    inject_click(150, 105);
    inject_click(150, 105);
    drain_messages();
    const auto frame =
        window.received({WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK});
    // Only the two non-client messages arrive; a caption click makes no client button message.
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].message, static_cast<UINT>(WM_NCLBUTTONDOWN));
    EXPECT_EQ(frame[0].wparam, static_cast<WPARAM>(HTCAPTION));
    // Non-client messages carry screen coordinates, so the point is the injected 150,105
    // unchanged.
    EXPECT_EQ(frame[0].lparam, point(150, 105));
    // The second click on the caption arrives as a non-client double click.
    EXPECT_EQ(frame[1].message, static_cast<UINT>(WM_NCLBUTTONDBLCLK));
}

TEST_F(MouseInputTest, ClickOnADisabledOwnerActivatesItsEnabledPopup) {
    MessageTestWindow owner(left_rect);
    MessageTestWindow popup(right_rect, 0, WS_POPUP | WS_VISIBLE, owner.hwnd());
    MessageTestWindow bystander(RECT{100, 300, 200, 400});
    EnableWindow(owner.hwnd(), FALSE);
    // The bystander is active first, so the activation of the popup is a change the test can
    // observe.
    SetActiveWindow(bystander.hwnd());
    drain_messages();
    inject_click(150, 150);
    drain_messages();
    // The disabled owner receives no button messages and is never asked about activation; the
    // click activates its enabled popup instead.
    EXPECT_TRUE(owner.received({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEACTIVATE}).empty());
    EXPECT_EQ(GetActiveWindow(), popup.hwnd());
}

} // namespace
