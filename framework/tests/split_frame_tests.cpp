// A frame split into a view and an edit view of one document: the first pane, not the
// splitter, becomes the active view and names the document in the caption; a click makes a
// view active and gives it the focus; commands go to the active view, the document, the frame
// and the application in that order; the edit view marks the document modified on every change
// and takes texts longer than an edit control's default limit.
#include "docview_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kFrameCommand = 320;

class CItemEditView : public CEditView {
    DECLARE_DYNCREATE(CItemEditView)

public:
    // Without automatic scrolling the control would take only what fits its window.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        cs.style |= WS_VSCROLL | ES_AUTOVSCROLL;
        return CEditView::PreCreateWindow(cs);
    }
    afx_msg void OnSharedCommand() { g_docviewTrace += "E"; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CItemEditView, CEditView)
BEGIN_MESSAGE_MAP(CItemEditView, CEditView)
ON_COMMAND(IDM_SHARED_COMMAND, OnSharedCommand)
END_MESSAGE_MAP()

class CSplitItemFrame : public CItemFrame {
public:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
        return m_wndSplitter.CreateStatic(this, 1, 2) &&
               m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CItemView), CSize(100, 0), pContext) &&
               m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CItemEditView), CSize(0, 0), pContext);
    }
    afx_msg void OnFrameCommand() { g_docviewTrace += "F"; }

    CSplitterWnd m_wndSplitter;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSplitItemFrame, CItemFrame)
ON_COMMAND(kFrameCommand, OnFrameCommand)
END_MESSAGE_MAP()

class SplitFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_docviewTrace.clear();
        m_pDoc = new CItemDoc;
        m_pDoc->SetTitle("Sketch");
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc;
        m_pFrame = new CSplitItemFrame;
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Router", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                                     CRect(0, 0, 400, 300), nullptr, nullptr, 0, &context));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->InitialUpdateFrame(m_pDoc, TRUE);
    }
    void TearDown() override {
        // The document goes with its last view.
        if (::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        DrainDialogTestQueue();
    }
    void Commands(std::initializer_list<UINT> ids) {
        for (UINT id : ids)
            m_pFrame->SendMessage(WM_COMMAND, id, 0);
    }
    CWnd* Pane(int col) const { return m_pFrame->m_wndSplitter.GetPane(0, col); }
    CItemEditView* EditView() const { return static_cast<CItemEditView*>(Pane(1)); }

    CItemApp m_app;
    CItemDoc* m_pDoc = nullptr;
    CSplitItemFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

TEST_F(SplitFrameTest, FirstPaneIsActiveAndAClickMovesCommandsAndFocusToAnotherView) {
    EXPECT_EQ(Pane(0), m_pFrame->GetActiveView());
    EXPECT_EQ(m_pDoc, m_pFrame->GetActiveDocument());
    char caption[64] = {};
    ::GetWindowTextA(m_hFrame, caption, sizeof caption);
    EXPECT_STREQ("Sketch - Router", caption);

    Commands({IDM_SHARED_COMMAND, IDM_DOC_COMMAND, kFrameCommand, IDM_APP_COMMAND});
    EXPECT_EQ("vDFA", g_docviewTrace);

    g_docviewTrace.clear();
    const LRESULT answer = EditView()->SendMessage(
        WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_hFrame), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(MA_ACTIVATE, answer);
    EXPECT_EQ(Pane(1), m_pFrame->GetActiveView());
    EXPECT_EQ(Pane(1)->m_hWnd, ::GetFocus());
    // The other view's own command now finds no handler.
    Commands({IDM_SHARED_COMMAND, IDM_VIEW_COMMAND, IDM_DOC_COMMAND});
    EXPECT_EQ("ED", g_docviewTrace);

    int col = -1;
    EXPECT_EQ(Pane(1), m_pFrame->m_wndSplitter.GetActivePane(nullptr, &col));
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
    EditView()->GetEditCtrl().ReplaceSel(text.c_str());
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(text.size() + 1, EditView()->GetBufferLength());
}

} // namespace
