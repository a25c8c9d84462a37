// What windows may draw on the screen: visible regions of overlapping windows and children,
// and the repainting of what a move or hide uncovers.
#include "tests/user/window_test_support.h"

using namespace window_test;

namespace {

// The three colours the fixture keeps brushes for; brush() hands out the blue brush for any colour
// that is neither red nor green.
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 160, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// Fixture that owns one solid brush per colour for the whole test, so every window in a test can
// name its class brush by colour alone.
class PaintClipTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The order matters: brush() reads index 0 as red, 1 as green and 2 as blue.
        m_brushes = {CreateSolidBrush(red), CreateSolidBrush(green), CreateSolidBrush(blue)};
    }
    void TearDown() override {
        WindowTest::TearDown();
        // The brushes are deleted only after WindowTest::TearDown has run.
        for (HBRUSH brush : m_brushes)
            DeleteObject(brush);
    }
    HBRUSH brush(COLORREF colour) {
        // Example: brush(blue) fails both comparisons and falls through to m_brushes[2]; an
        // unknown colour lands there too.
        return colour == red ? m_brushes[0] : colour == green ? m_brushes[1] : m_brushes[2];
    }
    // A window erased in one colour by its class brush, fully painted.
    HWND coloured_popup(COLORREF colour, int x, int y, int width, int height) {
        HWND hwnd =
            create_popup(x, y, width, height, WS_VISIBLE, nullptr, logging_class(0, brush(colour)));
        // Pumping delivers the pending erase and paint, so the screen already shows the colour
        // when the caller samples it.
        pump_messages();
        return hwnd;
    }
    void fill_client(HWND hwnd, COLORREF colour) {
        // Draws through a GetDC common DC rather than BeginPaint, so no update region limits the
        // fill and only the window's visible region clips it; the tests use this to see what
        // clipping keeps off the screen.
        HDC dc = GetDC(hwnd);
        RECT r;
        // For these borderless popups the client rectangle is the whole window, from 0,0 to
        // width,height.
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, brush(colour));
        ReleaseDC(hwnd, dc);
    }

private:
    // Filled in SetUp as red, green, blue.
    std::vector<HBRUSH> m_brushes;
};

TEST_F(PaintClipTest, BackgroundsAreErasedWithTheClassBrush) {
    coloured_popup(green, 100, 100, 50, 50);
    // A 50-pixel window at 100 spans screen pixels 100 through 149, so these are its first and
    // last pixels.
    EXPECT_EQ(screen_pixel(100, 100), green);
    EXPECT_EQ(screen_pixel(149, 149), green);
}

TEST_F(PaintClipTest, DrawingIntoACoveredWindowLeavesTheCoverAlone) {
    HWND under = coloured_popup(green, 100, 100, 100, 100);
    coloured_popup(blue, 150, 150, 100, 100);
    fill_client(under, red);
    // under spans 100..199 and over starts at 150, so (199,120) is under's last column, still
    // above the cover.
    EXPECT_EQ(screen_pixel(120, 120), red);
    EXPECT_EQ(screen_pixel(199, 120), red);
    // Every pixel of the covering window keeps its colour.
    for (int y = 150; y < 250; y += 7) {
        // The 7-pixel grid runs from 150 to 248, sampling the overlap with under (150..199) as
        // well as the rest of the cover; ASSERT stops at the first wrong pixel and prints where it
        // was.
        for (int x = 150; x < 250; x += 7)
            ASSERT_EQ(screen_pixel(x, y), blue) << x << "," << y;
    }
}

TEST_F(PaintClipTest, ClipChildrenKeepsParentDrawingOffChildren) {
    HWND parent = create_popup(100, 100, 200, 200, WS_VISIBLE | WS_CLIPCHILDREN, nullptr,
                               logging_class(0, brush(green)));
    create_child(parent, 50, 50, 50, 50, 1, WS_VISIBLE, logging_class(0, brush(blue)));
    pump_messages();
    fill_client(parent, red);
    // The child sits at parent client 50..99, which is screen 150..199; WS_CLIPCHILDREN removes
    // that area from the parent's DC, so 175 stays blue while 140 belongs to the parent alone.
    EXPECT_EQ(screen_pixel(175, 175), blue);
    EXPECT_EQ(screen_pixel(140, 140), red);
}

TEST_F(PaintClipTest, WithoutClipChildrenParentDrawsOverChildren) {
    HWND parent = coloured_popup(green, 100, 100, 200, 200);
    create_child(parent, 50, 50, 50, 50, 1, WS_VISIBLE, logging_class(0, brush(blue)));
    pump_messages();
    EXPECT_EQ(screen_pixel(175, 175), blue);
    fill_client(parent, red);
    // The same fill now covers the child, because without WS_CLIPCHILDREN the parent's visible
    // region includes it.
    EXPECT_EQ(screen_pixel(175, 175), red);
}

TEST_F(PaintClipTest, ClipSiblingsKeepsSiblingsApart) {
    HWND parent = coloured_popup(green, 100, 100, 200, 200);
    HWND top = create_child(parent, 0, 0, 100, 100, 1, WS_VISIBLE | WS_CLIPSIBLINGS,
                            logging_class(0, brush(blue)));
    HWND lower = create_child(parent, 50, 50, 100, 100, 2, WS_VISIBLE | WS_CLIPSIBLINGS,
                              logging_class(0, brush(green)));
    pump_messages();
    // GW_CHILD returns the topmost child, which confirms that the first child created lies above
    // the second.
    ASSERT_EQ(GetWindow(parent, GW_CHILD), top);
    fill_client(lower, red);
    EXPECT_EQ(screen_pixel(175, 175), blue); // overlap: the upper sibling's
    // lower spans screen 150..249; 225 is outside top, so lower's own fill shows there, while
    // WS_CLIPSIBLINGS keeps it off the overlap.
    EXPECT_EQ(screen_pixel(225, 225), red);
}

TEST_F(PaintClipTest, PaintingIsClippedToTheUpdateRegion) {
    HWND hwnd = coloured_popup(green, 100, 100, 100, 100);
    const RECT part{0, 0, 10, 10};
    // FALSE means no erase, so the green from the first paint stays wherever the fill does not
    // reach.
    InvalidateRect(hwnd, &part, FALSE);
    PAINTSTRUCT ps;
    // BeginPaint is called directly, outside WM_PAINT; its DC is clipped to the 10x10 update
    // rectangle, so filling the whole client changes only client 0..9, which is screen 100..109.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all{0, 0, 100, 100};
    FillRect(dc, &all, brush(red));
    EndPaint(hwnd, &ps);
    EXPECT_EQ(screen_pixel(105, 105), red);
    EXPECT_EQ(screen_pixel(115, 105), green);
}

TEST_F(PaintClipTest, MovingAWindowAwayRepaintsWhatWasBelow) {
    HWND under = coloured_popup(green, 100, 100, 100, 100);
    HWND over = coloured_popup(blue, 150, 150, 100, 100);
    EXPECT_EQ(screen_pixel(175, 175), blue);
    message_log().clear();
    MoveWindow(over, 400, 400, 100, 100, TRUE);
    pump_messages();
    // Exactly one WM_PAINT for under, for the area that over left uncovered.
    EXPECT_EQ(count_of(messages_of(under, true), WM_PAINT), 1u);
    EXPECT_EQ(screen_pixel(175, 175), green);
    EXPECT_EQ(screen_pixel(425, 425), blue);
    // The part of the old position over the bare desktop shows the desktop colour again.
    EXPECT_EQ(screen_pixel(225, 225), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(PaintClipTest, HidingAWindowRepaintsWhatWasBelow) {
    coloured_popup(green, 100, 100, 100, 100);
    HWND over = coloured_popup(blue, 120, 120, 40, 40);
    ShowWindow(over, SW_HIDE);
    pump_messages();
    // 130 lies inside both the hidden window's old rectangle and under.
    EXPECT_EQ(screen_pixel(130, 130), green);
}

TEST_F(PaintClipTest, DestroyingAChildRepaintsTheParent) {
    HWND parent = coloured_popup(green, 100, 100, 100, 100);
    HWND child = create_child(parent, 10, 10, 20, 20, 1, WS_VISIBLE, logging_class(0, brush(blue)));
    pump_messages();
    EXPECT_EQ(screen_pixel(115, 115), blue);
    DestroyWindow(child);
    pump_messages();
    // The child covered client 10..29, which is screen 110..129; destroying it must give that area
    // back to the parent's green.
    EXPECT_EQ(screen_pixel(115, 115), green);
}

TEST_F(PaintClipTest, RaisingAWindowRepaintsOnlyWhatItGained) {
    HWND a = coloured_popup(green, 100, 100, 100, 100);
    HWND b = coloured_popup(blue, 150, 150, 100, 100);
    message_log().clear();
    // Raising a uncovers only the part b overlapped: screen 150..199, which is a's client 50..100.
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(a, &update, FALSE));
    EXPECT_EQ(update.left, 50);
    EXPECT_EQ(update.top, 50);
    EXPECT_EQ(update.right, 100);
    EXPECT_EQ(update.bottom, 100);
    // b lost area rather than gaining it, so it has nothing to repaint.
    EXPECT_FALSE(GetUpdateRect(b, &update, FALSE));
    pump_messages();
    EXPECT_EQ(screen_pixel(175, 175), green);
}

TEST_F(PaintClipTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
    HWND hwnd = coloured_popup(green, 100, 100, 100, 100);
    HDC dc = GetDC(hwnd);
    const RECT stripe{0, 20, 100, 30};
    FillRect(dc, &stripe, brush(red));
    ReleaseDC(hwnd, dc);
    ScrollWindow(hwnd, 0, 15, nullptr, nullptr);
    EXPECT_EQ(screen_pixel(150, 140), red); // 20..30 moved to 35..45
    // Client row 22 now shows what was at row 7, the original green.
    EXPECT_EQ(screen_pixel(150, 122), green);
    RECT update;
    // With null rectangles the whole client scrolls; rows 0..14 have no source pixels, so they
    // become the update region.
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.bottom, 15);
    EXPECT_EQ(update.right, 100);
}

TEST_F(PaintClipTest, WindowDcCoversTheWholeWindowAndKnowsItsWindow) {
    HWND hwnd = create_popup(100, 100, 60, 60, WS_VISIBLE | WS_BORDER, nullptr,
                             logging_class(0, brush(green)));
    pump_messages();
    HDC dc = GetWindowDC(hwnd);
    // WindowFromDC maps the window DC back to its window.
    EXPECT_EQ(WindowFromDC(dc), hwnd);
    const RECT corner{0, 0, 1, 1};
    // Window-DC coordinates start at the window's outer corner, so (0,0) is the WS_BORDER pixel at
    // screen 100,100, which a client DC cannot reach.
    FillRect(dc, &corner, brush(red));
    ReleaseDC(hwnd, dc);
    EXPECT_EQ(screen_pixel(100, 100), red);
}

} // namespace
