// A frame split into a view and an edit view of one document: the first pane, not the
// splitter, becomes the active view and names the document in the caption; a click makes a
// view active and gives it the focus; commands go to the active view, the document, the frame
// and the application in that order; the edit view marks the document modified on every change
// and takes texts longer than an edit control's default limit.
#include "framework.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_trace;

enum : UINT { kShared = 601, kDocOnly = 602, kFrameOnly = 603, kAppOnly = 604 };

class CRouteDoc : public CDocument {
public:
    afx_msg void OnShared() { g_trace += "d"; }
    afx_msg void OnDocOnly() { g_trace += "D"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteDoc, CDocument)
ON_COMMAND(kShared, OnShared)
ON_COMMAND(kDocOnly, OnDocOnly)
END_MESSAGE_MAP()

class CRouteView : public CView {
    DECLARE_DYNCREATE(CRouteView)

public:
    void OnDraw(CDC*) override {}
    afx_msg void OnShared() { g_trace += "V"; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRouteView, CView)
BEGIN_MESSAGE_MAP(CRouteView, CView)
ON_COMMAND(kShared, OnShared)
END_MESSAGE_MAP()

class CRouteEditView : public CEditView {
    DECLARE_DYNCREATE(CRouteEditView)

public:
    // Without automatic scrolling the control would take only what fits its window.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.style |= WS_VSCROLL | ES_AUTOVSCROLL;
        return CEditView::PreCreateWindow(cs);
    }
    afx_msg void OnShared() { g_trace += "E"; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CRouteEditView, CEditView)
BEGIN_MESSAGE_MAP(CRouteEditView, CEditView)
ON_COMMAND(kShared, OnShared)
END_MESSAGE_MAP()

class CRouteFrame : public CFrameWnd {
public:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CRouteView), CSize(100, 0), pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CRouteEditView), CSize(0, 0), pContext);
    }
    afx_msg void OnShared() { g_trace += "f"; }
    afx_msg void OnFrameOnly() { g_trace += "F"; }

    CSplitterWnd m_wndSplitter;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteFrame, CFrameWnd)
ON_COMMAND(kShared, OnShared)
ON_COMMAND(kFrameOnly, OnFrameOnly)
END_MESSAGE_MAP()

class CRouteApp : public CWinApp {
public:
    afx_msg void OnShared() { g_trace += "a"; }
    afx_msg void OnAppOnly() { g_trace += "A"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRouteApp, CWinApp)
ON_COMMAND(kShared, OnShared)
ON_COMMAND(kAppOnly, OnAppOnly)
END_MESSAGE_MAP()

class SplitFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        m_pDoc = new CRouteDoc;
        m_pDoc->SetTitle("Sketch");
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        m_pFrame = new CRouteFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Router", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                                     CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
    }
    void TearDown() override {
        // The document goes with its last view.
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    void Commands(std::initializer_list<UINT> ids) {
        for (UINT id : ids)
            m_pFrame->SendMessage(WM_COMMAND, id, 0);
    }
    CWnd* Pane(int col) const { return m_pFrame->m_wndSplitter.GetPane(0, col); }
    CRouteEditView* EditView() const { return static_cast<CRouteEditView*>(Pane(1)); }

    CRouteApp m_app;
    CRouteDoc* m_pDoc = nullptr;
    CRouteFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(SplitFrameTest, FirstPaneIsActiveAndAClickMovesCommandsAndFocusToAnotherView) {
    EXPECT_EQ(Pane(0), m_pFrame->GetActiveView());
    EXPECT_EQ(m_pDoc, m_pFrame->GetActiveDocument());
    char caption[64] = {};
    ::GetWindowTextA(m_hFrame, caption, sizeof caption);
    EXPECT_STREQ("Sketch - Router", caption);

    Commands({kShared, kDocOnly, kFrameOnly, kAppOnly});
    EXPECT_EQ("VDFA", g_trace);

    g_trace.clear();
    const LRESULT answer = EditView()->SendMessage(
        WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_hFrame), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(MA_ACTIVATE, answer);
    EXPECT_EQ(Pane(1), m_pFrame->GetActiveView());
    EXPECT_EQ(Pane(1)->m_hWnd, ::GetFocus());
    Commands({kShared, kDocOnly});
    EXPECT_EQ("ED", g_trace);

    // The splitter knows the active pane; the frame's focus goes to it.
    int row = -1;
    int col = -1;
    EXPECT_EQ(Pane(1), m_pFrame->m_wndSplitter.GetActivePane(&row, &col));
    EXPECT_EQ(1, col);
    m_pFrame->m_wndSplitter.SetActivePane(0, 0);
    EXPECT_EQ(Pane(0)->m_hWnd, ::GetFocus());
}

TEST_F(SplitFrameTest, EditViewMarksTheDocumentModifiedAndHasNoSmallLimit) {
    char className[16] = {};
    ::GetClassNameA(*EditView(), className, sizeof className);
    EXPECT_STREQ("Edit", className);
    EXPECT_EQ(DWORD(ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL),
              EditView()->GetStyle() & (ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL));
    EXPECT_FALSE(m_pDoc->IsModified());

    EditView()->SendMessage(WM_CHAR, 'x', 1);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(1u, EditView()->GetBufferLength());

    m_pDoc->SetModifiedFlag(FALSE);
    const std::string text(100000, 'y');
    CEdit& edit = EditView()->GetEditCtrl();
    edit.SetSel(-1, -1);
    edit.ReplaceSel(text.c_str());
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(text.size() + 1, EditView()->GetBufferLength());
}

} // namespace
