// Buttons driven by messages, with the parent's notifications compared to what the button
// contract promises: BN_CLICKED on BM_CLICK, Space and a mouse click inside; automatic check
// boxes and radio groups; states, styles and dialog codes.
#include "tests/controls/control_test_parent.h"

#include <tuple>

namespace {

using control_test::ControlTest;
using Command = std::tuple<int, int, HWND>;

// Drives buttons of each kind by sending them messages, then checks what their parent window
// recorded. ControlTest's SetUp gives each test a fresh popup parent and an empty shared log.
// create() makes child controls with a chosen id, and commands() reads the WM_COMMAND entries back
// as (id, code, handle) triples; the colour and draw tests scan notifications() directly. Each
// expected vector therefore depends on the log starting empty and on the order of the creates and
// sends within the test.
class ButtonTest : public ControlTest {};

TEST_F(ButtonTest, ClickNotifiesTheParentWithTheButtonsIdAndHandle) {
    HWND button = create("Button", "Go", BS_PUSHBUTTON, 7);
    SendMessageA(button, BM_CLICK, 0, 0);
    // BM_CLICK yields exactly one WM_COMMAND. Its id is the 7 given to create and its lparam is
    // the button's own handle.
    EXPECT_EQ(commands(), (std::vector<Command>{{7, BN_CLICKED, button}}));

    // A disabled button does not click.
    EnableWindow(button, FALSE);
    SendMessageA(button, BM_CLICK, 0, 0);
    // The count stays at the one entry from the first click, so the click on the disabled button
    // added nothing.
    EXPECT_EQ(commands().size(), 1u);
}

TEST_F(ButtonTest, SpaceClicksOnReleaseAndTheMouseOnlyWhenReleasedInside) {
    HWND button = create("Button", "Go", BS_PUSHBUTTON, 8);
    // Key down alone pushes the button but notifies nothing; the click is expected only when the
    // key is released.
    SendMessageA(button, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_TRUE(commands().empty());
    SendMessageA(button, WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(commands(), (std::vector<Command>{{8, BN_CLICKED, button}}));

    // Point (5,5) lies inside the button's default 100x20 size, so releasing there clicks and
    // makes the second entry.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(commands().size(), 2u);

    // Released outside the button: no click.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // x = 500 is beyond the 100-pixel width, so dragging there with the button held drops the
    // pushed state, and the release outside leaves the count at 2.
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 5));
    EXPECT_FALSE(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_EQ(commands().size(), 2u);
}

TEST_F(ButtonTest, AutomaticCheckBoxesToggleAndPlainOnesOnlyNotify) {
    HWND automatic = create("Button", "Auto", BS_AUTOCHECKBOX, 1);
    // The y values 40 and 70 stack the controls below the first one, which sits at the default y
    // of 10.
    HWND three = create("Button", "Three", BS_AUTO3STATE, 2, 10, 40);
    HWND plain = create("Button", "Plain", BS_CHECKBOX, 3, 10, 70);
    SendMessageA(automatic, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(automatic, BM_GETCHECK, 0, 0), BST_CHECKED);
    SendMessageA(automatic, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(automatic, BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Starting from unchecked, an automatic three-state box moves to checked, then indeterminate,
    // then back to unchecked, so three clicks walk the list in this order.
    for (UINT expected : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        SendMessageA(three, BM_CLICK, 0, 0);
        EXPECT_EQ(SendMessageA(three, BM_GETCHECK, 0, 0), LRESULT(expected));
    }

    // BS_CHECKBOX leaves the check to the program: the click notifies but the state stays
    // unchecked.
    SendMessageA(plain, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(commands().back(), (Command{3, BN_CLICKED, plain}));
    // A two-state box shows BST_INDETERMINATE as checked.
    SendMessageA(plain, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(SendMessageA(plain, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Six clicks were sent (two on the automatic box, three on the three-state box, one on the
    // plain box), and BM_SETCHECK added no entry, so six entries are expected.
    EXPECT_EQ(commands().size(), 6u);
}

TEST_F(ButtonTest, AutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    // WS_GROUP on A and on D splits the four buttons into the group A, B, C and the group D alone.
    HWND first = create("Button", "A", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10, 10);
    HWND second = create("Button", "B", BS_AUTORADIOBUTTON, 2, 10, 35);
    HWND third = create("Button", "C", BS_AUTORADIOBUTTON, 3, 10, 60);
    HWND other = create("Button", "D", BS_AUTORADIOBUTTON | WS_GROUP, 4, 10, 85);
    // Checks set by BM_SETCHECK send no WM_COMMAND, so only the later click appears in the log.
    SendMessageA(first, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);

    SendMessageA(third, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(second, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(third, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(commands(), (std::vector<Command>{{3, BN_CLICKED, third}}));
    // The checked radio button is its group's tab stop.
    EXPECT_TRUE(GetWindowLongA(third, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongA(first, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, DialogCodesFollowTheStyleAndBmSetStyleChangesIt) {
    HWND push = create("Button", "Push", BS_PUSHBUTTON, 1);
    HWND radio = create("Button", "Radio", BS_RADIOBUTTON, 2);
    HWND group = create("Button", "Group", BS_GROUPBOX, 3);
    HWND check = create("Button", "Check", BS_CHECKBOX, 4);
    // Push buttons report DLGC_UNDEFPUSHBUTTON until they are made default, radio buttons add
    // DLGC_RADIOBUTTON, group boxes count as static, and plain check boxes report only
    // DLGC_BUTTON.
    EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    EXPECT_EQ(SendMessageA(radio, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_RADIOBUTTON);
    EXPECT_EQ(SendMessageA(group, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    EXPECT_EQ(SendMessageA(check, WM_GETDLGCODE, 0, 0), DLGC_BUTTON);
    // BM_SETSTYLE with lparam TRUE also redraws. The next checks show that the dialog code follows
    // the new style while WS_CHILD and WS_VISIBLE are kept.
    SendMessageA(push, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessageA(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(push, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    // Group boxes let the mouse through.
    EXPECT_EQ(SendMessageA(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

TEST_F(ButtonTest, StateFontAndImageRoundTrip) {
    // BS_BITMAP makes the button show the image set by BM_SETIMAGE instead of its text.
    HWND button = create("Button", "Pic", BS_PUSHBUTTON | BS_BITMAP, 1);
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);

    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(button, WM_GETFONT, 0, 0)), font);

    HBITMAP first = CreateBitmap(8, 8, 1, 32, nullptr);
    HBITMAP second = CreateBitmap(8, 8, 1, 32, nullptr);
    // BM_SETIMAGE returns the image it replaces: null the first time, then the first bitmap when
    // the second takes its place.
    EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(first)), 0);
    EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0),
              reinterpret_cast<LRESULT>(second));
    // The button paints once with the second bitmap and is destroyed before the bitmaps are
    // deleted, so they go only once nothing shows them.
    UpdateWindow(button);
    DestroyWindow(button);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(ButtonTest, CheckBoxesAskTheParentForStaticColoursAndPushButtonsForButtonColours) {
    HWND check = create("Button", "Check", BS_AUTOCHECKBOX, 1);
    HWND push = create("Button", "Push", BS_PUSHBUTTON, 2, 10, 40);
    // The log is cleared after creation, so only the requests caused by the forced repaints below
    // are scanned.
    control_test::notifications().clear();
    InvalidateRect(check, nullptr, TRUE);
    InvalidateRect(push, nullptr, TRUE);
    UpdateWindow(check);
    UpdateWindow(push);
    bool static_for_check = false;
    bool button_for_push = false;
    // Each entry's lparam is the control that asked, which ties a colour request to its button:
    // static colours for the check box, button colours for the push button.
    for (const auto& n : control_test::notifications().entries()) {
        static_for_check |=
            n.message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(n.lparam) == check;
        button_for_push |= n.message == WM_CTLCOLORBTN && reinterpret_cast<HWND>(n.lparam) == push;
    }
    EXPECT_TRUE(static_for_check);
    EXPECT_TRUE(button_for_push);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAskTheParentToDraw) {
    // The id 9 is what the parent must receive as wparam of WM_DRAWITEM.
    HWND button = create("Button", "", BS_OWNERDRAW, 9);
    control_test::notifications().clear();
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    const auto logged = control_test::notifications().entries();
    ASSERT_FALSE(logged.empty());
    // The parent logs only commands, colour requests and draw requests, so the last entry after
    // the repaint must be the draw request.
    const auto& n = logged.back();
    EXPECT_EQ(n.message, UINT(WM_DRAWITEM));
    EXPECT_EQ(n.wparam, 9u);
}

} // namespace
