// Update regions: invalidation, validation, WM_PAINT generation and the erase protocol of
// BeginPaint.
#include "tests/user/window_test_support.h"

using namespace window_test;

namespace {

// Fixture whose optional painter hook answers WM_PAINT and records what BeginPaint reported, in
// the order the paints arrive.
class PaintUpdateTest : public WindowTest {
protected:
    // Paints every window that needs it, validating with BeginPaint/EndPaint like an ordinary
    // WM_PAINT handler, and remembers each PAINTSTRUCT.
    void install_painter() {
        set_hook([this](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            // The copy is taken before EndPaint, so rcPaint and fErase are exactly what BeginPaint
            // set.
            paints.push_back({hwnd, ps});
            EndPaint(hwnd, &ps);
            return 0;
        });
    }
    // The default background is the COLOR_WINDOW + 1 system-colour brush; passing nullptr gives a
    // class with no brush.
    HWND painted_window(int x = 10, int y = 10, int width = 100, int height = 80,
                        HBRUSH background = (HBRUSH)(COLOR_WINDOW + 1)) {
        HWND hwnd =
            create_popup(x, y, width, height, WS_VISIBLE, nullptr, logging_class(0, background));
        pump_messages();
        // The first paint and its log are cleared, so a test sees only what it causes afterwards.
        paints.clear();
        message_log().clear();
        return hwnd;
    }
    struct Paint {
        HWND hwnd;
        PAINTSTRUCT ps;
    };
    // Filled by the painter hook, one entry per WM_PAINT.
    std::vector<Paint> paints;
};

TEST_F(PaintUpdateTest, ShowingAWindowPaintsItOnce) {
    install_painter();
    HWND hwnd = create_popup(10, 10, 100, 80, WS_VISIBLE);
    pump_messages();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].hwnd, hwnd);
    // rcPaint spans the whole 100x80 client, because showing the window invalidates all of it.
    EXPECT_EQ(paints[0].ps.rcPaint.right, 100);
    EXPECT_EQ(paints[0].ps.rcPaint.bottom, 80);
    pump_messages();
    // The second pump adds nothing: EndPaint emptied the update region.
    EXPECT_EQ(paints.size(), 1u);
}

TEST_F(PaintUpdateTest, EraseIsDoneByTheClassBrush) {
    install_painter();
    HWND hwnd = painted_window();
    InvalidateRect(hwnd, nullptr, TRUE);
    pump_messages();
    ASSERT_EQ(paints.size(), 1u);
    // DefWindowProc erased with the class brush and answered nonzero: nothing left to erase.
    EXPECT_FALSE(paints[0].ps.fErase);
    // WM_ERASEBKGND is logged after WM_PAINT because BeginPaint, called inside the paint handler,
    // sends it.
    EXPECT_TRUE(matches(messages_of(hwnd, true), {{WM_PAINT}, {WM_ERASEBKGND}}));
}

TEST_F(PaintUpdateTest, WithoutABrushTheProgramMustErase) {
    install_painter();
    HWND hwnd = painted_window(10, 10, 100, 80, nullptr);
    InvalidateRect(hwnd, nullptr, TRUE);
    pump_messages();
    ASSERT_EQ(paints.size(), 1u);
    // With no class brush, DefWindowProc cannot erase and answers zero, so BeginPaint reports that
    // the erase is still to be done.
    EXPECT_TRUE(paints[0].ps.fErase);
}

TEST_F(PaintUpdateTest, InvalidationWithoutEraseSendsNoEraseBackground) {
    install_painter();
    HWND hwnd = painted_window();
    InvalidateRect(hwnd, nullptr, FALSE);
    pump_messages();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_FALSE(paints[0].ps.fErase);
    EXPECT_EQ(count_of(messages_of(hwnd, true), WM_ERASEBKGND), 0u);
}

TEST_F(PaintUpdateTest, UpdateRegionAccumulatesAndEraseSticks) {
    install_painter();
    HWND hwnd = painted_window();
    const RECT first{5, 5, 20, 20};
    const RECT second{30, 10, 40, 50};
    InvalidateRect(hwnd, &first, TRUE);
    InvalidateRect(hwnd, &second, FALSE);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    // The update rectangle is the bounding box of both rectangles: left and top from first (5,5),
    // right and bottom from second (40,50).
    EXPECT_EQ(update.left, 5);
    EXPECT_EQ(update.top, 5);
    EXPECT_EQ(update.right, 40);
    EXPECT_EQ(update.bottom, 50);
    // GetUpdateRgn copies into an existing region, so an empty one is created to receive it.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(hwnd, region, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(region, 35, 45));
    // (10,30) lies inside the bounding box but in neither rectangle, which shows the region keeps
    // both pieces apart.
    EXPECT_FALSE(PtInRegion(region, 10, 30));
    DeleteObject(region);
    pump_messages();
    ASSERT_EQ(paints.size(), 1u);
    // The erase asked for by the first call sticks even though the second call passed FALSE, and
    // one erase serves the whole region.
    EXPECT_EQ(count_of(messages_of(hwnd, true), WM_ERASEBKGND), 1u);
    EXPECT_EQ(paints[0].ps.rcPaint.right, 40);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

TEST_F(PaintUpdateTest, InvalidationIsClippedToTheClientArea) {
    HWND hwnd = painted_window();
    const RECT outside{90, 70, 300, 300};
    InvalidateRect(hwnd, &outside, FALSE);
    RECT update;
    GetUpdateRect(hwnd, &update, FALSE);
    // 90..300 by 70..300 is cut to the 100x80 client, so it ends at 100 and 80.
    EXPECT_EQ(update.right, 100);
    EXPECT_EQ(update.bottom, 80);
}

TEST_F(PaintUpdateTest, ValidationRemovesPendingPaint) {
    install_painter();
    HWND hwnd = painted_window();
    InvalidateRect(hwnd, nullptr, TRUE);
    const RECT part{0, 0, 50, 80};
    ValidateRect(hwnd, &part);
    RECT update;
    GetUpdateRect(hwnd, &update, FALSE);
    // Validating 0..50 from a full invalidation leaves 50..100.
    EXPECT_EQ(update.left, 50);
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    pump_messages();
    // Once the region is empty, no WM_PAINT is generated at all.
    EXPECT_TRUE(paints.empty());
}

TEST_F(PaintUpdateTest, UpdateWindowPaintsAtOnceOnlyWhenNeeded) {
    install_painter();
    HWND hwnd = painted_window();
    UpdateWindow(hwnd);
    // With an empty update region UpdateWindow sends nothing.
    EXPECT_TRUE(paints.empty());
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd); // no message pumping: sent directly
    EXPECT_EQ(paints.size(), 1u);
}

TEST_F(PaintUpdateTest, HiddenWindowsGetNoUpdateRegion) {
    install_painter();
    // Style 0 leaves the window hidden, so the invalidation is dropped instead of being kept for
    // later.
    HWND hwnd = create_popup(10, 10, 50, 50, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    pump_messages();
    EXPECT_TRUE(paints.empty());
}

TEST_F(PaintUpdateTest, ParentsPaintBeforeTheirChildren) {
    install_painter();
    HWND parent = create_popup(10, 10, 200, 200, WS_VISIBLE);
    HWND child = create_child(parent, 10, 10, 50, 50, 1);
    pump_messages();
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].hwnd, parent);
    // One pump paints both windows; the entries are in delivery order.
    EXPECT_EQ(paints[1].hwnd, child);
}

TEST_F(PaintUpdateTest, ParentInvalidationReachesChildrenUnlessClipped) {
    HWND parent = painted_window(10, 10, 200, 200);
    HWND child = create_child(parent, 50, 50, 100, 100, 1);
    pump_messages();
    const RECT area{0, 0, 75, 75};
    InvalidateRect(parent, &area, TRUE);
    RECT update;
    // The area 0..75 overlaps the child at parent 50..75, which is child 0..25.
    ASSERT_TRUE(GetUpdateRect(child, &update, FALSE));
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.right, 25);
    EXPECT_EQ(update.bottom, 25);
    // No painter is installed, so DefWindowProc's paint validates both windows and the next step
    // starts clean.
    pump_messages();

    SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) | WS_CLIPCHILDREN);
    InvalidateRect(parent, &area, TRUE);
    // With WS_CLIPCHILDREN the invalidation stops at the parent.
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
    // RDW_ALLCHILDREN reaches them anyway; RDW_NOCHILDREN never does.
    RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    EXPECT_TRUE(GetUpdateRect(child, &update, FALSE));
    // The child is cleared so the RDW_NOCHILDREN check below starts from an empty region.
    ValidateRect(child, nullptr);
    SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) & ~WS_CLIPCHILDREN);
    RedrawWindow(parent, &area, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
    EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
}

TEST_F(PaintUpdateTest, RedrawWindowUpdateNowPaintsWithoutTheQueue) {
    install_painter();
    HWND hwnd = painted_window();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // RDW_UPDATENOW sends WM_PAINT before RedrawWindow returns, so no pumping is needed.
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(count_of(messages_of(hwnd, true), WM_ERASEBKGND), 1u);
}

TEST_F(PaintUpdateTest, EraseNowErasesButLeavesThePaint) {
    install_painter();
    HWND hwnd = painted_window();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_TRUE(paints.empty());
    EXPECT_EQ(count_of(messages_of(hwnd, true), WM_ERASEBKGND), 1u);
    pump_messages();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_FALSE(paints[0].ps.fErase);
    // The log was not cleared, so a count still at 1 after the pump means the paint asked for no
    // second erase.
    EXPECT_EQ(count_of(messages_of(hwnd, true), WM_ERASEBKGND), 1u);
}

TEST_F(PaintUpdateTest, InternalPaintWithoutUpdateRegion) {
    install_painter();
    HWND hwnd = painted_window();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INTERNALPAINT);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    pump_messages();
    ASSERT_EQ(paints.size(), 1u);
    // RDW_INTERNALPAINT yields a WM_PAINT with no update region, so rcPaint is empty.
    EXPECT_TRUE(IsRectEmpty(&paints[0].ps.rcPaint));
}

TEST_F(PaintUpdateTest, FramePaintsBeforeTheBackground) {
    HWND hwnd = create_popup(10, 10, 100, 80, WS_VISIBLE | WS_BORDER);
    pump_messages();
    std::vector<Message> painting;
    for (const Message& m : messages_of(hwnd, true)) {
        if (m.message == WM_PAINT || m.message == WM_NCPAINT || m.message == WM_ERASEBKGND)
            painting.push_back(m);
    }
    // BeginPaint, inside WM_PAINT, sends the frame paint before the background erase; the entry
    // also requires wParam 1, the value for the whole frame.
    EXPECT_TRUE(matches(painting, {{WM_PAINT}, {WM_NCPAINT, CheckWParam, 1}, {WM_ERASEBKGND}}));
    // Changing the text repaints the frame only: the client area has nothing to update.
    message_log().clear();
    SetWindowTextA(hwnd, "new title");
    pump_messages();
    // EXPECT_LE accepts either no frame repaint or one.
    EXPECT_LE(count_of(messages_of(hwnd, true), WM_NCPAINT), 1u);
    EXPECT_EQ(count_of(messages_of(hwnd, true), WM_ERASEBKGND), 0u);
}

TEST_F(PaintUpdateTest, DefaultPaintValidates) {
    // No painter hook: DefWindowProc's WM_PAINT runs BeginPaint/EndPaint.
    HWND hwnd = painted_window();
    InvalidateRect(hwnd, nullptr, TRUE);
    pump_messages();
    EXPECT_EQ(count_of(messages_of(hwnd, true), WM_PAINT), 1u);
    RECT update;
    // DefWindowProc's paint emptied the region.
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
}

} // namespace
