// Static controls: the parent's colours through WM_CTLCOLORSTATIC, transparency to the mouse
// unless SS_NOTIFY, STN_CLICKED, icons that size the control, fonts and dialog codes.
#include "tests/controls/control_test_parent.h"

#include <tuple>

namespace {

using control_test::ControlTest;

class StaticTest : public ControlTest {};

TEST_F(StaticTest, PaintingAsksTheParentForColoursAndFillsWithItsBrush) {
    // The brush is stored before the control is created, so the first paint, forced by
    // UpdateWindow, should already fill with it; the pixel at (3,3) is expected to be its red.
    control_test::static_brush() = CreateSolidBrush(RGB(255, 0, 0));
    HWND label = create("Static", "", SS_LEFT, 5, 20, 20, 40, 20);
    UpdateWindow(label);
    bool asked = false;
    // The lparam of WM_CTLCOLORSTATIC carries the handle of the control being painted, so only
    // requests from this label count.
    for (const auto& n : control_test::notifications().entries())
        asked |= n.message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(n.lparam) == label;
    EXPECT_TRUE(asked);
    HDC dc = GetDC(label);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
    ReleaseDC(label, dc);
    DestroyWindow(label);
    // The brush is deleted only after the label that painted with it is gone.
    DeleteObject(control_test::static_brush());
    // The slot is reset to null so that later tests do not receive a deleted brush.
    control_test::static_brush() = nullptr;
}

TEST_F(StaticTest, TransparentToTheMouseUnlessItNotifies) {
    HWND quiet = create("Static", "Quiet", SS_LEFT, 1);
    HWND notifying = create("Static", "Loud", SS_LEFT | SS_NOTIFY, 2, 10, 40);
    // Without SS_NOTIFY the control answers HTTRANSPARENT, so mouse input passes to the window
    // beneath it.
    EXPECT_EQ(SendMessageA(quiet, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessageA(notifying, WM_NCHITTEST, 0, 0), HTCLIENT);
    SendMessageA(notifying, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(quiet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    // Only the notifying control sends a command: its id 2 with STN_CLICKED. The quiet one sends
    // nothing, even when it receives the button-down directly.
    EXPECT_EQ(commands(), (std::vector<std::tuple<int, int, HWND>>{{2, STN_CLICKED, notifying}}));
    EXPECT_EQ(SendMessageA(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, IconControlTakesTheIconsSize) {
    HWND picture = create("Static", "", SS_ICON, 3, 10, 10, 5, 5);
    HICON icon = LoadIconA(nullptr, IDI_HAND);
    ASSERT_NE(icon, nullptr);
    // STM_SETICON returns the previous icon, which is 0 because none was set yet.
    EXPECT_EQ(SendMessageA(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
    EXPECT_EQ(SendMessageA(picture, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(icon));
    RECT rect;
    GetClientRect(picture, &rect);
    // The control was created 5 by 5 and has grown to the 32 by 32 of the icon.
    EXPECT_EQ(rect.right, 32);
    EXPECT_EQ(rect.bottom, 32);
    HICON other = LoadIconA(nullptr, IDI_ASTERISK);
    // STM_SETIMAGE with IMAGE_ICON also returns the previous icon, the hand set above.
    EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(other)),
              reinterpret_cast<LRESULT>(icon));
    UpdateWindow(picture);
}

TEST_F(StaticTest, TextAndFontRoundTrip) {
    HWND label = create("Static", "Before", SS_CENTER, 4);
    SetWindowTextA(label, "After");
    char text[16];
    GetWindowTextA(label, text, sizeof text);
    EXPECT_STREQ(text, "After");
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    // Passing TRUE asks the control to redraw with the new font.
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)), font);
    UpdateWindow(label);
}

} // namespace
