// The frame of created windows: client rectangles from WM_NCCALCSIZE (menu bar rows
// included) and WM_NCHITTEST codes over every part of the frame.
#include "tests/user/menu_test_window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace mullion {
namespace {

using testing::MenuTestWindow;

// Classic sizes written out so expected rectangles and hit points can be worked by hand; they must
// equal the system metrics named beside them.
constexpr int frame = 4;     // SM_CXFRAME
constexpr int caption = 19;  // SM_CYCAPTION
constexpr int menu_row = 19; // SM_CYMENU

// A menu bar with a single item, short enough for one row in the default window.
HMENU one_item_bar() {
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_STRING, 1, "&File");
    return bar;
}

// The point is in screen coordinates, packed by MAKELPARAM with x in the low word and y in the
// high word.
LRESULT hit(HWND hwnd, int x, int y) {
    return SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y));
}

// The default window is 300 by 200, so the client is 300 - 8 = 292 wide and 200 - 8 - 19 - 19 =
// 154 high.
TEST(NonclientCalcSize, ClientIsTheWindowMinusFrameCaptionAndMenu) {
    MenuTestWindow window(one_item_bar());
    RECT client{};
    GetClientRect(window.hwnd, &client);
    EXPECT_EQ(client.right, 300 - 2 * frame);
    EXPECT_EQ(client.bottom, 200 - 2 * frame - caption - menu_row);

    // A 200 by 100 window with a client edge of 2 per side: 200 - 8 - 4 = 188 wide and 100 - 8 -
    // 19 - 4 = 69 high, with no menu row.
    MenuTestWindow plain(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{50, 50, 250, 150},
                         WS_EX_CLIENTEDGE);
    GetClientRect(plain.hwnd, &client);
    EXPECT_EQ(client.right, 200 - 2 * frame - 4);
    EXPECT_EQ(client.bottom, 100 - 2 * frame - caption - 4);
}

TEST(NonclientCalcSize, SetMenuChangesTheClientArea) {
    MenuTestWindow window(nullptr);
    RECT before{};
    GetClientRect(window.hwnd, &before);
    HMENU bar = one_item_bar();
    ASSERT_TRUE(SetMenu(window.hwnd, bar));
    EXPECT_EQ(GetMenu(window.hwnd), bar);
    RECT after{};
    GetClientRect(window.hwnd, &after);
    // Attaching the bar shrinks the client by exactly one menu row.
    EXPECT_EQ(before.bottom - after.bottom, menu_row);
    ASSERT_TRUE(SetMenu(window.hwnd, nullptr));
    EXPECT_EQ(GetMenu(window.hwnd), nullptr);
    // The bar was detached above, so destroying it leaves the window no menu to refer to.
    DestroyMenu(bar);
}

TEST(NonclientCalcSize, MenuBarWrapsIntoRowsInANarrowWindow) {
    HMENU bar = CreateMenu();
    for (UINT id = 1; id <= 8; ++id)
        AppendMenuA(bar, MF_STRING, id, "&Something");
    // A 160-pixel-wide window leaves 152 for the bar; the window is 300 high.
    MenuTestWindow window(bar, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{10, 10, 170, 310});
    RECT client{};
    GetClientRect(window.hwnd, &client);
    // The bar's height is whatever the window height leaves after frame, caption and client.
    int bar_height = 300 - 2 * frame - caption - client.bottom;
    EXPECT_GE(bar_height, 2 * menu_row) << "eight items cannot fit one row of 152 pixels";
    // The bar grows in whole rows, so its height is a multiple of 19.
    EXPECT_EQ(bar_height % menu_row, 0) << "whole rows";
    // Widening the window needs fewer rows.
    SetWindowPos(window.hwnd, nullptr, 0, 0, 1000, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT wide{};
    GetClientRect(window.hwnd, &wide);
    // The height is still 300, so the same formula gives the new bar height, which must be
    // smaller.
    EXPECT_LT(300 - 2 * frame - caption - wide.bottom, bar_height);
}

TEST(NonclientHitTest, OverlappedWindowParts) {
    MenuTestWindow window(one_item_bar()); // at (100,100), 300 x 200
    HWND hwnd = window.hwnd;
    // The window's screen rectangle is (100,100)-(400,300).
    const int left = 100, top = 100, right = 400, bottom = 300;
    // Caption middle: 100 + 4 + 9 = 113.
    const int caption_y = top + frame + caption / 2;
    // The caption ends at the inner edge of the right sizing border, x = 396.
    const int caption_right = right - frame;
    EXPECT_EQ(hit(hwnd, 250, 200), HTCLIENT);
    EXPECT_EQ(hit(hwnd, 250, caption_y), HTCAPTION);
    // x = 112 lies inside the system icon at the caption's left.
    EXPECT_EQ(hit(hwnd, left + frame + 8, caption_y), HTSYSMENU);
    // The caption buttons, SM_CXSIZE wide each, from the right: close, maximize, minimize.
    EXPECT_EQ(hit(hwnd, caption_right - 9, caption_y), HTCLOSE);
    // The three 18-wide buttons span 396..378, 378..360 and 360..342; offsets 9, 27 and 45 hit the
    // middle of each.
    EXPECT_EQ(hit(hwnd, caption_right - 27, caption_y), HTMAXBUTTON);
    EXPECT_EQ(hit(hwnd, caption_right - 45, caption_y), HTMINBUTTON);
    // Menu row middle: 100 + 4 + 19 + 9 = 132.
    EXPECT_EQ(hit(hwnd, 200, top + frame + caption + menu_row / 2), HTMENU);
    // Sizing borders and corners.
    EXPECT_EQ(hit(hwnd, left + 1, 200), HTLEFT);
    // The right border spans x = 396..399, so 398 lies on it.
    EXPECT_EQ(hit(hwnd, right - 2, 200), HTRIGHT);
    EXPECT_EQ(hit(hwnd, 250, top + 1), HTTOP);
    EXPECT_EQ(hit(hwnd, 250, bottom - 2), HTBOTTOM);
    // The exact corner pixels give the corner codes rather than a single edge code.
    EXPECT_EQ(hit(hwnd, left, top), HTTOPLEFT);
    EXPECT_EQ(hit(hwnd, right - 1, top), HTTOPRIGHT);
    EXPECT_EQ(hit(hwnd, left, bottom - 1), HTBOTTOMLEFT);
    EXPECT_EQ(hit(hwnd, right - 1, bottom - 1), HTBOTTOMRIGHT);
    // A point 5 pixels left of the window and the exclusive bottom-right corner both lie outside
    // it.
    EXPECT_EQ(hit(hwnd, left - 5, 200), HTNOWHERE);
    EXPECT_EQ(hit(hwnd, right, bottom), HTNOWHERE);
}

// A 200 by 120 dialog at (200,200) with a caption, a system menu and the modal dialog frame.
TEST(NonclientHitTest, ModalDialogFrameHasOnlyACloseBoxAndNoIcon) {
    MenuTestWindow dialog(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                          RECT{200, 200, 400, 320}, WS_EX_DLGMODALFRAME);
    HWND hwnd = dialog.hwnd;
    const int fixed = 3; // SM_CXDLGFRAME
    const int caption_y = 200 + fixed + caption / 2;
    // Both an edge point and the corner give HTBORDER, since a fixed frame offers no sizing codes.
    EXPECT_EQ(hit(hwnd, 200 + 1, 260), HTBORDER) << "a fixed frame does not size";
    EXPECT_EQ(hit(hwnd, 200, 200), HTBORDER);
    // Where an overlapped window would show its icon, this frame gives caption.
    EXPECT_EQ(hit(hwnd, 200 + fixed + 8, caption_y), HTCAPTION) << "no system icon";
    EXPECT_EQ(hit(hwnd, 400 - fixed - 9, caption_y), HTCLOSE);
    // x = 370 is where a maximize box would be; it is still caption.
    EXPECT_EQ(hit(hwnd, 400 - fixed - 27, caption_y), HTCAPTION) << "no maximize box";
    EXPECT_EQ(hit(hwnd, 300, 260), HTCLIENT);
}

TEST(NonclientSystemCommands, AltF4SendsCloseAndMaximizeRestores) {
    MenuTestWindow window(nullptr);
    // lParam carries a repeat count of 1 and bit 29, the context code set while Alt is held;
    // default processing turns Alt+F4 into a close command and then WM_CLOSE.
    PostMessageA(window.hwnd, WM_SYSKEYDOWN, VK_F4, 1 | (LPARAM(1) << 29));
    MenuTestWindow::pump();
    auto system_commands = window.messages_of(WM_SYSCOMMAND);
    ASSERT_EQ(system_commands.size(), 1u);
    // The low four bits of a system command's wParam are masked off before comparing.
    EXPECT_EQ(system_commands[0].wparam & 0xFFF0, WPARAM(SC_CLOSE));
    EXPECT_EQ(window.messages_of(WM_CLOSE).size(), 1u);

    // The commands are sent, so each state change has happened when the send returns.
    SendMessageA(window.hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(IsZoomed(window.hwnd));
    SendMessageA(window.hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(window.hwnd));
    SendMessageA(window.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(window.hwnd));
}

TEST(NonclientSystemCommands, KeyboardMoveFollowsArrowsAndEscapeRestores) {
    MenuTestWindow window(nullptr);
    RECT before{};
    GetWindowRect(window.hwnd, &before);
    // The keys are posted before the command, so the keyboard move loop finds them queued: right
    // and down move the window, Return accepts.
    window.post_key(VK_RIGHT);
    window.post_key(VK_DOWN);
    window.post_key(VK_RETURN);
    SendMessageA(window.hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
    RECT moved{};
    GetWindowRect(window.hwnd, &moved);
    EXPECT_GT(moved.left, before.left);
    EXPECT_GT(moved.top, before.top);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left) << "moving keeps the size";
    std::vector<UINT> expected = {WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE};
    // Expected order: the command, then entry to and exit from the move loop.
    EXPECT_EQ(window.sequence(), expected);

    window.post_key(VK_LEFT);
    window.post_key(VK_ESCAPE);
    // Left moves, then Escape cancels, putting the window back where this second move started.
    SendMessageA(window.hwnd, WM_SYSCOMMAND, SC_MOVE, 0);
    RECT cancelled{};
    GetWindowRect(window.hwnd, &cancelled);
    EXPECT_TRUE(EqualRect(&cancelled, &moved)) << "Esc puts the window back";
}

} // namespace
} // namespace mullion

namespace mullion {
namespace {

// Reads through the window DC, whose origin is the window's top-left corner including the frame,
// and releases the DC before returning.
COLORREF window_pixel(HWND hwnd, int x, int y) {
    HDC dc = GetWindowDC(hwnd);
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return color;
}

TEST(NonclientPaint, RaisedFrameAndCaptionColourFollowingActivation) {
    MenuTestWindow window(nullptr); // 300 x 200
    HWND hwnd = window.hwnd;
    // Sending the activation message directly makes the caption paint active without depending on
    // real focus.
    SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
    // The caption's top row, right of the title and left of the buttons.
    const int caption_x = 220, caption_y = frame;
    // y = 4 is the caption's first row, just inside the frame.
    EXPECT_EQ(window_pixel(hwnd, caption_x, caption_y), GetSysColor(COLOR_ACTIVECAPTION));
    SendMessageA(hwnd, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(window_pixel(hwnd, caption_x, caption_y), GetSysColor(COLOR_INACTIVECAPTION));
    // A raised edge: light outer then highlight at the top left, dark shadow then shadow at
    // the bottom right.
    EXPECT_EQ(window_pixel(hwnd, 0, 50), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(window_pixel(hwnd, 1, 50), GetSysColor(COLOR_3DHIGHLIGHT));
    // Column 299 is the last one of a 300-wide window.
    EXPECT_EQ(window_pixel(hwnd, 299, 50), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(window_pixel(hwnd, 298, 50), GetSysColor(COLOR_3DSHADOW));
    // The sizing border between the edge and the client area.
    EXPECT_EQ(window_pixel(hwnd, 3, 50), GetSysColor(COLOR_INACTIVEBORDER));
    // The close box is a button face inside the caption.
    const int close_left = 300 - frame - 2 - 16;
    // close_left = 300 - 4 - 2 - 16 = 278, so the sampled pixel is (281, 9).
    EXPECT_EQ(window_pixel(hwnd, close_left + 3, frame + 2 + 3), GetSysColor(COLOR_BTNFACE));
}

TEST(NonclientPaint, ACaptionWhoseClassHasNoIconShowsTheDefaultApplicationIcon) {
    MenuTestWindow window(nullptr); // its class has no icon
    HWND hwnd = window.hwnd;
    SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
    // The expected picture: the default application icon at the small size on the caption.
    constexpr int size = 16; // SM_CXSMICON
    // Builds the expected picture off-screen: a 16 by 16 screen-compatible bitmap filled with the
    // active caption colour, with the default icon drawn over it.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, size, size};
    FillRect(memory, &all, GetSysColorBrush(COLOR_ACTIVECAPTION));
    DrawIconEx(memory, 0, 0, LoadIconA(nullptr, IDI_APPLICATION), size, size, 0, nullptr,
               DI_NORMAL);
    // The icon sits one pixel inside the caption's top-left corner.
    int differing = 0, drawn = 0;
    // drawn counts pixels the icon changed, so the test cannot pass if nothing was drawn;
    // differing counts window pixels, offset one inside the caption corner, that disagree.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const COLORREF expected = GetPixel(memory, x, y);
            drawn += expected != GetSysColor(COLOR_ACTIVECAPTION);
            differing += window_pixel(hwnd, frame + 1 + x, frame + 1 + y) != expected;
        }
    // The old bitmap is selected back first, so the bitmap is no longer selected into a DC when it
    // is deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace mullion

namespace mullion {
namespace {

TEST(NonclientMouse, DraggingTheCaptionMovesTheWindow) {
    MenuTestWindow window(nullptr); // (100,100)-(400,300)
    const int caption_y = 100 + frame + caption / 2;
    // The press at (250,113) and the release 50 pixels right and down move the window from
    // (100,100)-(400,300) to (150,150)-(450,350).
    MenuTestWindow::inject_mouse(InputEvent::Type::MouseMove, 250, caption_y);
    MenuTestWindow::inject_mouse(InputEvent::Type::ButtonDown, 250, caption_y);
    MenuTestWindow::inject_mouse(InputEvent::Type::MouseMove, 300, caption_y + 50);
    MenuTestWindow::inject_mouse(InputEvent::Type::ButtonUp, 300, caption_y + 50);
    MenuTestWindow::pump();
    RECT rect{};
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect.left, 150);
    EXPECT_EQ(rect.top, 150);
    EXPECT_EQ(rect.right, 450);
    EXPECT_EQ(rect.bottom, 350);
    EXPECT_EQ(window.messages_of(WM_ENTERSIZEMOVE).size(), 1u);
    EXPECT_EQ(window.messages_of(WM_EXITSIZEMOVE).size(), 1u);
}

// Drags the right border from a press at (x, 200) to (to_x, 200): the loop runs here while
// another thread moves the mouse once the loop waits with the capture set, as a user would.
void drag_right_border(HWND hwnd, int x, int to_x) {
    // The command is posted before the user starts moving, so the queues count as busy until
    // this thread has retrieved it and waits inside the sizing loop with the mouse captured.
    PostMessageA(hwnd, WM_SYSCOMMAND, SC_SIZE + (HTRIGHT - HTLEFT + 1), MAKELPARAM(x, 200));
    // wait_until_idle between injections lets the sizing loop take each event in turn: the move
    // only once the loop waits with the capture set, the release only after the move is handled.
    std::thread user([to_x] {
        wait_until_idle(IdleKind::QueuesEmpty, std::chrono::seconds(2));
        MenuTestWindow::inject_mouse(InputEvent::Type::MouseMove, to_x, 200);
        wait_until_idle(IdleKind::QueuesEmpty, std::chrono::seconds(2));
        MenuTestWindow::inject_mouse(InputEvent::Type::ButtonUp, to_x, 200);
    });
    MSG msg;
    // The filter retrieves only the posted size command; dispatching it runs the sizing loop,
    // which returns after the button-up, and then the user thread is joined.
    GetMessageA(&msg, nullptr, WM_SYSCOMMAND, WM_SYSCOMMAND);
    DispatchMessageA(&msg);
    user.join();
}

TEST(NonclientMouse, DraggingTheRightBorderSizesAndTheMinimumHolds) {
    MenuTestWindow window(nullptr);
    // Precondition: x = 398 lies on the right sizing border.
    ASSERT_EQ(SendMessageA(window.hwnd, WM_NCHITTEST, 0, MAKELPARAM(398, 200)), HTRIGHT);
    // Dragging 50 pixels right moves the right edge from 400 to 450 and leaves the other edges
    // alone.
    drag_right_border(window.hwnd, 398, 448);
    RECT rect{};
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right, 450);
    EXPECT_EQ(rect.bottom, 300);
    // Dragging far left stops at the minimum tracking width.
    drag_right_border(window.hwnd, 448, 0);
    GetWindowRect(window.hwnd, &rect);
    EXPECT_EQ(rect.right - rect.left, GetSystemMetrics(SM_CXMINTRACK));
    // Each drag ran its own sizing loop.
    EXPECT_EQ(window.messages_of(WM_EXITSIZEMOVE).size(), 2u);
}

TEST(NonclientMouse, CloseBoxClickSendsClose) {
    MenuTestWindow window(nullptr);
    const int caption_y = 100 + frame + caption / 2;
    // x = 400 - 4 - 9 = 387 is the middle of the close box.
    MenuTestWindow::inject_click(400 - frame - 9, caption_y);
    MenuTestWindow::pump();
    auto system_commands = window.messages_of(WM_SYSCOMMAND);
    ASSERT_EQ(system_commands.size(), 1u);
    EXPECT_EQ(system_commands[0].wparam & 0xFFF0, WPARAM(SC_CLOSE));
    EXPECT_EQ(window.messages_of(WM_CLOSE).size(), 1u);
}

TEST(NonclientMouse, ReleasingAwayFromTheCloseBoxDoesNothing) {
    MenuTestWindow window(nullptr);
    const int caption_y = 100 + frame + caption / 2;
    MenuTestWindow::inject_mouse(InputEvent::Type::MouseMove, 400 - frame - 9, caption_y);
    MenuTestWindow::inject_mouse(InputEvent::Type::ButtonDown, 400 - frame - 9, caption_y);
    // The button is pressed on the close box but released over the client area, so no close
    // command may follow.
    MenuTestWindow::inject_mouse(InputEvent::Type::MouseMove, 250, 200);
    MenuTestWindow::inject_mouse(InputEvent::Type::ButtonUp, 250, 200);
    MenuTestWindow::pump();
    EXPECT_TRUE(window.messages_of(WM_CLOSE).empty());
}

} // namespace
} // namespace mullion
