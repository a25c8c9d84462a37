// Splitter windows: where the panes, shared bars and split boxes lie for a given size, what a
// point hits, splitting and removing panes by dragging, the minimum sizes, and scrolling with
// the bars a column or row of panes shares.
#include "framework.h"

#include <gtest/gtest.h>

namespace {

constexpr int E = CSplitterWnd::kPaneEdge;
constexpr int D = CSplitterWnd::kDividerWidth;
constexpr int B = CSplitterWnd::kSplitBoxLength;

class CSplitTestScrollPane : public CScrollView {
    DECLARE_DYNCREATE(CSplitTestScrollPane)

public:
    void OnInitialUpdate() override { SetScrollSizes(MM_TEXT, CSize(2000, 2000)); }
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSplitTestScrollPane, CScrollView)

void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

class SplitterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Split", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        m_hFrame = m_pFrame->m_hWnd;
    }
    void TearDown() override {
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        Pump();
    }
    // A dynamic splitter over the frame's client area whose panes are views of pViewClass.
    void CreateDynamic(int nMaxRows, int nMaxCols, CRuntimeClass* pViewClass) {
        CCreateContext context;
        context.m_pNewViewClass = pViewClass;
        ASSERT_TRUE(m_splitter.Create(m_pFrame, nMaxRows, nMaxCols, CSize(10, 10), &context));
        m_pFrame->RecalcLayout();
        for (int row = 0; row < m_splitter.GetRowCount(); ++row)
            static_cast<CView*>(m_splitter.GetPane(row, 0))->OnInitialUpdate();
    }
    CSize Client() const {
        CRect rect;
        m_splitter.GetClientRect(&rect);
        return rect.Size();
    }
    CRect ChildRect(HWND hWnd) const {
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        m_splitter.ScreenToClient(&rect);
        return rect;
    }
    CRect PaneRect(int row, int col) const { return ChildRect(*m_splitter.GetPane(row, col)); }
    HWND Bar(UINT nID) const { return ::GetDlgItem(m_splitter, int(nID)); }
    // Drags with the left button inside the splitter, as the mouse would.
    void Drag(CPoint from, CPoint to) {
        m_splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        m_splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        m_splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }

    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    CSplitterWnd m_splitter;
};

TEST_F(SplitterTest, StaticPanesTakeTheirIdealSizesAndTheLastTheRest) {
    ASSERT_TRUE(m_splitter.CreateStatic(m_pFrame, 1, 2));
    ASSERT_TRUE(
        m_splitter.CreateView(0, 0, RUNTIME_CLASS(CSplitTestScrollPane), CSize(160, 0), nullptr));
    ASSERT_TRUE(
        m_splitter.CreateView(0, 1, RUNTIME_CLASS(CSplitTestScrollPane), CSize(0, 0), nullptr));
    m_pFrame->RecalcLayout();
    const CSize client = Client();
    CRect frameClient;
    m_pFrame->GetClientRect(&frameClient);
    EXPECT_EQ(frameClient.Size(), client);
    EXPECT_EQ(CRect(E, E, E + 160, client.cy - E), PaneRect(0, 0));
    EXPECT_EQ(CRect(2 * E + 160 + D + E, E, client.cx - E, client.cy - E), PaneRect(0, 1));
    EXPECT_EQ(AFX_IDW_PANE_FIRST + 1, m_splitter.GetPane(0, 1)->GetDlgCtrlID());
    // No shared bars without the scroll styles, and a static splitter has no split boxes.
    EXPECT_EQ(nullptr, Bar(AFX_IDW_HSCROLL_FIRST));
    EXPECT_TRUE(m_splitter.GetRowSplitBoxRect().IsRectEmpty());
    EXPECT_EQ(CSplitterWnd::hitColumnDivider + 0, m_splitter.HitTest(CPoint(2 * E + 160, 50)));
    EXPECT_EQ(CSplitterWnd::hitNothing, m_splitter.HitTest(CPoint(2 * E + 159, 50)));

    // A column whose ideal width is under its minimum is not shown.
    m_splitter.SetColumnInfo(0, 30, 50);
    m_splitter.RecalcLayout();
    EXPECT_EQ(0, PaneRect(0, 0).Width());
    EXPECT_EQ(2 * E + D + E, PaneRect(0, 1).left);
}

TEST_F(SplitterTest, DynamicSplitterSharesBarsAndOffersItsSplitBox) {
    CreateDynamic(2, 1, RUNTIME_CLASS(CSplitTestScrollPane));
    const CSize client = Client();
    const int cxBar = ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = ::GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(0u, m_splitter.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(CRect(E, E, client.cx - cxBar - E, client.cy - cyBar - E), PaneRect(0, 0));
    EXPECT_EQ(CRect(client.cx - cxBar, 0, client.cx, B), m_splitter.GetRowSplitBoxRect());
    EXPECT_EQ(CRect(client.cx - cxBar, B, client.cx, client.cy - cyBar),
              ChildRect(Bar(AFX_IDW_VSCROLL_FIRST)));
    EXPECT_EQ(CRect(0, client.cy - cyBar, client.cx - cxBar, client.cy),
              ChildRect(Bar(AFX_IDW_HSCROLL_FIRST)));
    // One column at most: no column split box.
    EXPECT_TRUE(m_splitter.GetColumnSplitBoxRect().IsRectEmpty());
    EXPECT_EQ(CSplitterWnd::hitRowSplitBox, m_splitter.HitTest(CPoint(client.cx - 2, 3)));
    // The view scrolls with the shared bars, not with bars of its own.
    CWnd* pPane = m_splitter.GetPane(0, 0);
    EXPECT_EQ(0u, pPane->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(::GetScrollInfo(Bar(AFX_IDW_VSCROLL_FIRST), SB_CTL, &info));
    EXPECT_EQ(1999, info.nMax);
    EXPECT_EQ(UINT(PaneRect(0, 0).Height()), info.nPage);
}

TEST_F(SplitterTest, SplitBoxDragAddsARowAndTheDividerAtTheEdgeRemovesIt) {
    CreateDynamic(2, 1, RUNTIME_CLASS(CSplitTestScrollPane));
    const CSize client = Client();
    const int cyInside = client.cy - ::GetSystemMetrics(SM_CYHSCROLL);
    const HWND hFirst = *m_splitter.GetPane(0, 0);

    // A drag that would leave a pane under the minimum (10) splits nothing.
    Drag(CPoint(client.cx - 2, 3), CPoint(client.cx - 2, 2 * E + 9 + D / 2));
    EXPECT_EQ(1, m_splitter.GetRowCount());
    // Dragged to y, the box leaves the divider at y - D / 2.
    Drag(CPoint(client.cx - 2, 3), CPoint(client.cx - 2, 120 + D / 2));
    ASSERT_EQ(2, m_splitter.GetRowCount());
    EXPECT_EQ(CRect(E, E, PaneRect(0, 0).right, 120 - E), PaneRect(0, 0));
    EXPECT_EQ(CRect(E, 120 + D + E, PaneRect(0, 0).right, cyInside - E), PaneRect(1, 0));
    CWnd* pSecond = m_splitter.GetPane(1, 0);
    EXPECT_NE(nullptr, dynamic_cast<CSplitTestScrollPane*>(pSecond));
    EXPECT_EQ(CRect(client.cx - ::GetSystemMetrics(SM_CXVSCROLL), 120 + D, client.cx, cyInside),
              ChildRect(Bar(AFX_IDW_VSCROLL_FIRST + 1)));
    EXPECT_TRUE(m_splitter.GetRowSplitBoxRect().IsRectEmpty()) << "no third row";
    EXPECT_FALSE(m_splitter.SplitRow(60));
    EXPECT_EQ(CSplitterWnd::hitRowDivider + 0, m_splitter.HitTest(CPoint(50, 120 + D - 1)));
    EXPECT_EQ(CSplitterWnd::hitNothing, m_splitter.HitTest(CPoint(50, 120 + D)));

    // A divider dragged to where both panes keep their minimum resizes them.
    Drag(CPoint(50, 121), CPoint(50, 2 * E + 12 + 1));
    ASSERT_EQ(2, m_splitter.GetRowCount());
    int cyCur = 0;
    int cyMin = 0;
    m_splitter.GetRowInfo(0, cyCur, cyMin);
    EXPECT_EQ(12, cyCur);
    EXPECT_EQ(10, cyMin);

    // Onto the top edge: the upper pane goes, the lower one moves up with its bar.
    Drag(CPoint(50, 2 * E + 12 + 1), CPoint(50, 0));
    ASSERT_EQ(1, m_splitter.GetRowCount());
    EXPECT_FALSE(::IsWindow(hFirst));
    EXPECT_EQ(pSecond, m_splitter.GetPane(0, 0));
    EXPECT_EQ(nullptr, Bar(AFX_IDW_VSCROLL_FIRST + 1));
    EXPECT_EQ(CRect(E, E, PaneRect(0, 0).right, cyInside - E), PaneRect(0, 0));
    EXPECT_FALSE(m_splitter.GetRowSplitBoxRect().IsRectEmpty());

    // A double click on the box splits in the middle.
    m_splitter.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.cx - 2, 3));
    ASSERT_EQ(2, m_splitter.GetRowCount());
    EXPECT_EQ((cyInside - D) / 2 - E, PaneRect(0, 0).bottom);
}

TEST_F(SplitterTest, FourPanesMeetAtAnIntersectionAndScrollTogetherWithTheirBars) {
    CreateDynamic(2, 2, RUNTIME_CLASS(CSplitTestScrollPane));
    EXPECT_EQ(CSplitterWnd::hitColumnSplitBox, m_splitter.HitTest(CPoint(2, Client().cy - 2)));
    // The column scrolled before the split: the new pane below takes its position.
    m_splitter.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
                           reinterpret_cast<LPARAM>(Bar(AFX_IDW_HSCROLL_FIRST)));
    ASSERT_TRUE(m_splitter.SplitRow(150));
    ASSERT_TRUE(m_splitter.SplitColumn(200));
    EXPECT_EQ(AFX_IDW_PANE_FIRST + 16 + 1, m_splitter.GetPane(1, 1)->GetDlgCtrlID());
    EXPECT_EQ(CSplitterWnd::hitIntersection + 0, m_splitter.HitTest(CPoint(201, 151)));
    EXPECT_EQ(CSplitterWnd::hitColumnDivider + 0, m_splitter.HitTest(CPoint(201, 50)));
    auto position = [this](int row, int col) {
        return static_cast<CScrollView*>(m_splitter.GetPane(row, col))->GetDeviceScrollPosition();
    };
    // A page is a tenth of the total size.
    EXPECT_EQ(CPoint(200, 0), position(1, 0));
    EXPECT_EQ(CPoint(0, 0), position(0, 1));

    m_splitter.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0),
                           reinterpret_cast<LPARAM>(Bar(AFX_IDW_HSCROLL_FIRST + 1)));
    m_splitter.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0),
                           reinterpret_cast<LPARAM>(Bar(AFX_IDW_VSCROLL_FIRST + 1)));
    EXPECT_EQ(CPoint(200, 0), position(0, 0));
    EXPECT_EQ(CPoint(20, 0), position(0, 1));
    EXPECT_EQ(CPoint(200, 200), position(1, 0));
    EXPECT_EQ(CPoint(20, 200), position(1, 1));
    EXPECT_EQ(200, ::GetScrollPos(Bar(AFX_IDW_VSCROLL_FIRST + 1), SB_CTL));
}

} // namespace
