// Owner-drawn buttons: the parent draws them through WM_DRAWITEM, told what changed (the whole
// button, the selection or the focus) and the button's state at that moment.
#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One WM_DRAWITEM or notification as the parent saw it.
struct Event {
    // The message that reached the parent: WM_DRAWITEM or WM_COMMAND.
    UINT message;
    // itemAction and itemState of a WM_DRAWITEM; both zero for WM_COMMAND.
    UINT action = 0;
    UINT state = 0;
    // Notification code taken from HIWORD(wparam) of WM_COMMAND; zero for drawing.
    WORD code = 0;

    bool operator==(const Event&) const = default;
};

// Shared log that the parent procedure appends to and each test compares against; tests clear it
// between phases so earlier events drop out of the comparison.
std::vector<Event>& events() {
    static std::vector<Event> log;
    return log;
}

// rcItem of the latest WM_DRAWITEM, kept for the rectangle test.
RECT& last_item_rect() {
    static RECT rect;
    return rect;
}

// Checks that each DRAWITEMSTRUCT names this button and carries a DC, then logs it; every other
// message goes to DefWindowProcA.
LRESULT CALLBACK owner_parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        EXPECT_EQ(item->CtlType, UINT(ODT_BUTTON));
        EXPECT_EQ(item->CtlID, UINT(wparam));
        EXPECT_EQ(item->hwndItem, GetDlgItem(hwnd, int(wparam)));
        EXPECT_NE(item->hDC, nullptr);
        last_item_rect() = item->rcItem;
        events().push_back({message, item->itemAction, item->itemState});
        return TRUE;
    }
    if (message == WM_COMMAND) {
        events().push_back({message, 0, 0, HIWORD(wparam)});
        return 0;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

const UINT button_id = 31;

class OwnerDrawTest : public testing::Test {
protected:
    // The class is registered only when unknown, since every test builds a new fixture under the
    // same class name.
    void SetUp() override {
        WNDCLASSA description{};
        description.lpfnWndProc = owner_parent_proc;
        description.lpszClassName = "OwnerDrawTestParent";
        if (!GetClassInfoA(nullptr, description.lpszClassName, &description))
            RegisterClassA(&description);
        parent = CreateWindowExA(0, description.lpszClassName, "Owner", WS_POPUP | WS_VISIBLE, 20,
                                 20, 200, 120, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        button = CreateWindowExA(0, "Button", "Drawn", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10,
                                 60, 30, parent, reinterpret_cast<HMENU>(UINT_PTR(button_id)),
                                 nullptr, nullptr);
        // Second button that serves only as a place to move the focus to.
        other = CreateWindowExA(0, "Button", "Other", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100,
                                10, 60, 30, parent,
                                reinterpret_cast<HMENU>(UINT_PTR(button_id + 1)), nullptr, nullptr);
        ASSERT_NE(button, nullptr);
        // Painting here and clearing the log afterwards keeps the initial WM_DRAWITEM out of every
        // test.
        UpdateWindow(parent);
        UpdateWindow(button);
        events().clear();
    }
    void TearDown() override {
        // Destroying the parent destroys both buttons with it.
        DestroyWindow(parent);
        events().clear();
    }

    HWND parent = nullptr;
    HWND button = nullptr;
    HWND other = nullptr;
};

// Expected entries; pressed and released carry ODS_FOCUS because a click gives the button focus
// first.
const Event focus_gained{WM_DRAWITEM, ODA_FOCUS, ODS_FOCUS};
const Event focus_lost{WM_DRAWITEM, ODA_FOCUS, 0};
const Event pressed{WM_DRAWITEM, ODA_SELECT, ODS_SELECTED | ODS_FOCUS};
const Event released{WM_DRAWITEM, ODA_SELECT, ODS_FOCUS};
const Event clicked{WM_COMMAND, 0, 0, BN_CLICKED};

TEST_F(OwnerDrawTest, WholeButtonIsDrawnOnPaintWithItsClientRectangle) {
    InvalidateRect(button, nullptr, TRUE);
    UpdateWindow(button);
    // The item rectangle is the client area, so it starts at 0,0 and matches the 60 by 30 creation
    // size.
    ASSERT_EQ(events(), (std::vector<Event>{{WM_DRAWITEM, ODA_DRAWENTIRE, 0}}));
    const RECT& rect = last_item_rect();
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 60);
    EXPECT_EQ(rect.bottom, 30);
}

TEST_F(OwnerDrawTest, MousePressAndReleaseRedrawTheFocusAndTheSelection) {
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The focus is drawn before the selection.
    EXPECT_EQ(events(), (std::vector<Event>{focus_gained, pressed}));
    events().clear();
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    UpdateWindow(button);
    EXPECT_EQ(events(), (std::vector<Event>{released, clicked}));
}

TEST_F(OwnerDrawTest, DraggingOutAndBackTogglesTheSelection) {
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    events().clear();
    // x 150 lies outside the 60-wide button: leaving draws released, coming back draws pressed
    // again.
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 5));
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 6));
    SendMessageA(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 5));
    SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(150, 5));
    // Released outside: no click.
    EXPECT_EQ(events(), (std::vector<Event>{released, pressed, released}));
}

TEST_F(OwnerDrawTest, FocusLeavingRedrawsOnlyTheFocus) {
    SetFocus(button);
    EXPECT_EQ(events(), (std::vector<Event>{focus_gained}));
    events().clear();
    SetFocus(other);
    UpdateWindow(button);
    EXPECT_EQ(events(), (std::vector<Event>{focus_lost}));
}

TEST_F(OwnerDrawTest, HighlightStateMessageRedrawsTheSelection) {
    // No ODS_FOCUS here, because nothing gave the button focus.
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(events(), (std::vector<Event>{{WM_DRAWITEM, ODA_SELECT, ODS_SELECTED}}));
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(events().size(), 1u) << "no change, no drawing";
}

TEST_F(OwnerDrawTest, DisablingRedrawsTheWholeButtonDisabled) {
    EnableWindow(button, FALSE);
    UpdateWindow(button);
    EXPECT_EQ(events(), (std::vector<Event>{{WM_DRAWITEM, ODA_DRAWENTIRE, ODS_DISABLED}}));
    events().clear();
    EnableWindow(button, TRUE);
    UpdateWindow(button);
    EXPECT_EQ(events(), (std::vector<Event>{{WM_DRAWITEM, ODA_DRAWENTIRE, 0}}));
}

// The parent is repainted and the log cleared after hiding, so only later events count.
TEST_F(OwnerDrawTest, HiddenButtonIsNotDrawnUntilShown) {
    ShowWindow(button, SW_HIDE);
    UpdateWindow(parent);
    events().clear();
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    EXPECT_TRUE(events().empty());
    ShowWindow(button, SW_SHOW);
    UpdateWindow(button);
    // The state set while hidden is kept and appears in the first whole draw.
    EXPECT_EQ(events(), (std::vector<Event>{{WM_DRAWITEM, ODA_DRAWENTIRE, ODS_SELECTED}}));
}

} // namespace
