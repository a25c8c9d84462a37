/*
 * Views join a document on WM_CREATE when the creation context names one, and leave its view list
 * in the destructor. Painting hands a prepared paint DC to OnDraw, and a click makes the view its
 * frame's active view or gives it the focus. Commands the view does not handle go on to its
 * document, and the object deletes itself once its window is destroyed.
 */
#include "view.h"

#include "create_context.h"
#include "dc.h"
#include "document.h"
#include "frame_window.h"
#include "message_thunks.h"
#include "splitter_wnd.h"
#include "win_app.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CSplitterWnd* CView::GetParentSplitter(const CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd)
        return nullptr;
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(::GetParent(*pWnd)));
    // Only a direct parent counts, and only when it is a framework CSplitterWnd that lists pWnd as
    // one of its panes.
    return pSplitter && pSplitter->IsChildPane(pWnd, nullptr, nullptr) ? pSplitter : nullptr;
}

CScrollBar* CView::GetScrollBarCtrl(int nBar) const {
    CSplitterWnd* pSplitter = GetParentSplitter(this);
    return pSplitter ? pSplitter->GetPaneScrollBar(this, nBar) : nullptr;
}

int CView::OnMouseActivate(CWnd*, UINT, UINT) {
    // The parents answer first; a parent that eats the click keeps the view as it was.
    const int nResult = static_cast<int>(Default());
    if (nResult == MA_NOACTIVATEANDEAT || nResult == MA_ACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pFrame = GetParentFrame();
    // A view that is already active only gets the focus back if it lost it.
    if (pFrame && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    else if (::GetFocus() != m_hWnd)
        SetFocus();
    return nResult;
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // lpCreateParams may be null; then the view is created without a document.
    const auto* pContext = static_cast<const CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*) {
    if (bActivate && pActivateView == this && m_hWnd)
        SetFocus();
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(
            CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    return TRUE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The document gets a command only when the view's own map has no handler for it.
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::PostNcDestroy() {
    // Views must therefore be allocated with new.
    delete this;
}
