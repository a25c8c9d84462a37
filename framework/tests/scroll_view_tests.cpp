// CView and CScrollView inside a frame: the frame's layout of its first pane, scroll sizes
// and their defaults, bars that appear only when needed, scrolling by line, page and to a
// position, the viewport origin OnPrepareDC sets, and the view's self-deletion.
#include "framework.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Collects events in order, so a test can check what ran and when, for example the view's
// destructor.
std::string g_trace;
const COLORREF kLineColor = RGB(255, 0, 0);

// Draws one red row at logical y = 100, across the whole width.
class CTestScrollView : public CScrollView {
public:
    // Writes to the trace so the last test can see that destroying the window deleted the object.
    ~CTestScrollView() override { g_trace += "[view deleted]"; }
    void OnDraw(CDC* pDC) override {
        // The row is one pixel high at logical y = 100; the pixel tests look for it at different
        // screen heights as the view scrolls.
        CRect row(0, 100, 2000, 101);
        pDC->FillSolidRect(&row, kLineColor);
    }
};

// Dispatches every queued message until the queue is empty, so paints and layout finish before the
// next check.
void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Reads one pixel from the screen device context, so the check sees what was actually drawn on
// screen.
COLORREF ScreenPixel(int x, int y) {
    HDC dc = ::GetDC(nullptr);
    const COLORREF c = ::GetPixel(dc, x, y);
    ::ReleaseDC(nullptr, dc);
    return c;
}

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "Scrolling", WS_OVERLAPPEDWINDOW, CRect(40, 40, 440, 340)));
        m_pView = new CTestScrollView;
        // The zero rectangle is sized by the frame, which places the child with the first-pane ID
        // over its whole client area.
        ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                                    m_pFrame, AFX_IDW_PANE_FIRST));
        // The handle is kept apart from the object because destroying the frame deletes the
        // CFrameWnd.
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        m_pFrame->UpdateWindow();
        Pump();
    }
    // A test may have destroyed the frame, which deletes its object: only the handle is safe.
    void TearDown() override {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        Pump();
    }
    CSize ViewClient() const {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return rc.Size();
    }
    // Only the two scroll-bar style bits are kept, so tests can tell which bars are showing.
    DWORD Bars() const { return m_pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL); }

    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CTestScrollView* m_pView = nullptr;
};

TEST_F(ScrollViewTest, FrameKeepsTheFirstPaneOverItsWholeClientArea) {
    CRect rcFrameClient, rcView;
    m_pFrame->GetClientRect(&rcFrameClient);
    m_pFrame->ClientToScreen(&rcFrameClient);
    m_pView->GetWindowRect(&rcView);
    EXPECT_EQ(rcView, rcFrameClient);
    // After the move, the pane must follow the frame's new client area.
    m_pFrame->MoveWindow(40, 40, 300, 250);
    m_pFrame->GetClientRect(&rcFrameClient);
    m_pFrame->ClientToScreen(&rcFrameClient);
    m_pView->GetWindowRect(&rcView);
    EXPECT_EQ(rcView, rcFrameClient);
}

TEST_F(ScrollViewTest, PageDefaultsToATenthOfTheTotalAndLineToATenthOfThePage) {
    // With no page or line size given, page = total / 10 (100 and 200) and line = page / 10 (10
    // and 20).
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 2000));
    EXPECT_EQ(m_pView->GetPageSize(), CSize(100, 200));
    EXPECT_EQ(m_pView->GetLineSize(), CSize(10, 20));
    // A zero part takes its default: page cx becomes 1000 / 10 = 100, and line cy becomes the 300
    // page height / 10 = 30.
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(0, 300), CSize(7, 0));
    EXPECT_EQ(m_pView->GetPageSize(), CSize(100, 300));
    EXPECT_EQ(m_pView->GetLineSize(), CSize(7, 30));
    EXPECT_EQ(m_pView->GetTotalSize(), CSize(1000, 2000));
}

TEST_F(ScrollViewTest, BarsAppearOnlyWhenTheTotalDoesNotFit) {
    const CSize client = ViewClient();
    const int bar = ::GetSystemMetrics(SM_CXVSCROLL);
    // A total exactly the height of the client still fits, so no bar appears.
    m_pView->SetScrollSizes(MM_TEXT, CSize(0, client.cy));
    EXPECT_EQ(Bars(), 0u);
    m_pView->SetScrollSizes(MM_TEXT, CSize(0, client.cy + 1));
    EXPECT_EQ(Bars(), static_cast<DWORD>(WS_VSCROLL));
    EXPECT_EQ(ViewClient(), CSize(client.cx - bar, client.cy));
    // Wide enough without the vertical bar, too wide beside it: both bars.
    m_pView->SetScrollSizes(MM_TEXT, CSize(client.cx - bar / 2, client.cy + 1));
    EXPECT_EQ(Bars(), static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL));
    m_pView->SetScrollSizes(MM_TEXT, CSize(10, 10));
    EXPECT_EQ(Bars(), 0u);
    // With both bars gone, the client area returns to its first size.
    EXPECT_EQ(ViewClient(), client);
}

TEST_F(ScrollViewTest, ScrollsByLinePageAndToTheEndsWithinTheRange) {
    const int height = ViewClient().cy;
    m_pView->SetScrollSizes(MM_TEXT, CSize(0, 1000), CSize(0, 150), CSize(0, 16));
    auto scroll = [&](UINT code) {
        m_pView->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        return m_pView->GetScrollPosition().y;
    };
    EXPECT_EQ(scroll(SB_LINEDOWN), 16);
    EXPECT_EQ(scroll(SB_LINEDOWN), 32);
    // A page adds 150 to the position: 32 + 150 = 182.
    EXPECT_EQ(scroll(SB_PAGEDOWN), 182);
    EXPECT_EQ(scroll(SB_LINEUP), 166);
    // The largest position is the total minus the client height, which keeps the last screenful
    // fully in view.
    EXPECT_EQ(scroll(SB_BOTTOM), 1000 - height);
    EXPECT_EQ(scroll(SB_LINEDOWN), 1000 - height) << "never past the end";
    EXPECT_EQ(scroll(SB_TOP), 0);
    EXPECT_EQ(scroll(SB_PAGEUP), 0);
    // The window's own scroll-bar position follows the view's position back to 0.
    EXPECT_EQ(::GetScrollPos(m_pView->m_hWnd, SB_VERT), 0);
}

TEST_F(ScrollViewTest, PrepareDcShiftsTheViewportByTheScrollPosition) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(0, 1000));
    m_pView->ScrollToPosition(CPoint(0, 37));
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 37));
    EXPECT_EQ(m_pView->GetDeviceScrollPosition(), CPoint(0, 37));
    CClientDC dc(m_pView);
    m_pView->OnPrepareDC(&dc);
    // Preparing the DC moves the viewport origin by minus the scroll position, so logical y 37
    // draws at device y 0.
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, -37));
    CPoint pt(5, 100);
    dc.LPtoDP(&pt);
    // Logical y 100 maps to 100 - 37 = 63 in device units.
    EXPECT_EQ(pt, CPoint(5, 63));
}

TEST_F(ScrollViewTest, ThePictureMovesWithTheScrollPosition) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(0, 1000), CSize(0, 100), CSize(0, 10));
    m_pView->UpdateWindow();
    CPoint origin(0, 0);
    m_pView->ClientToScreen(&origin);
    EXPECT_EQ(ScreenPixel(origin.x + 20, origin.y + 100), kLineColor);
    m_pView->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    m_pView->UpdateWindow();
    // One line down scrolls by 10, so the row at logical 100 now shows at client y 90.
    EXPECT_EQ(ScreenPixel(origin.x + 20, origin.y + 90), kLineColor);
    EXPECT_NE(ScreenPixel(origin.x + 20, origin.y + 100), kLineColor);
    m_pView->ScrollToPosition(CPoint(0, 95));
    m_pView->UpdateWindow();
    // At position 95 the row appears at 100 - 95 = 5.
    EXPECT_EQ(ScreenPixel(origin.x + 20, origin.y + 5), kLineColor);
}

TEST_F(ScrollViewTest, GrowingTheWindowPastTheTotalScrollsBackAndHidesTheBar) {
    m_pView->SetScrollSizes(MM_TEXT, CSize(0, 400));
    m_pView->ScrollToPosition(CPoint(0, 300));
    EXPECT_GT(m_pView->GetScrollPosition().y, 0);
    // The client area grows taller than the 400 total, so the bar goes away and the position snaps
    // back to 0.
    m_pFrame->MoveWindow(40, 40, 400, 600);
    EXPECT_EQ(Bars(), 0u);
    EXPECT_EQ(m_pView->GetScrollPosition(), CPoint(0, 0));
    m_pView->UpdateWindow();
    CPoint origin(0, 0);
    m_pView->ClientToScreen(&origin);
    EXPECT_EQ(ScreenPixel(origin.x + 20, origin.y + 100), kLineColor);
}

TEST_F(ScrollViewTest, ViewDeletesItselfWithItsWindow) {
    m_pFrame->DestroyWindow();
    // Destroying the frame destroys its child view, and the view's object deletes itself.
    EXPECT_EQ(g_trace, "[view deleted]");
}

} // namespace
