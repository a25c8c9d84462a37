/*
 * Builds the frame's client area from nested splitters and passes owner-drawn menu measuring and
 * drawing to the colour-menu helpers. OnCreateClient makes a static splitter with one row and two
 * columns, and puts the text view in the left column. It then creates the drawing pane's splitter
 * as the right column's child, under the id the static splitter gives row 0, column 1. OnCreate
 * makes the menu's colour items owner-drawn, so WM_MEASUREITEM and WM_DRAWITEM then arrive for
 * them.
 */
#include "main_frame.h"

#include "text_view.h"

#include <color_menu.h>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

// The text pane's width.
const int kTextPaneWidth = 160;

} // namespace

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (!m_wndMainSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    if (!m_wndMainSplitter.CreateView(0, 0, RUNTIME_CLASS(CTextView), CSize(kTextPaneWidth, 0),
                                      pContext))
        return FALSE;
    // The drawing pane's first view is of the context's class, the template's CPaintView.
    return m_wndPaintSplitter.Create(&m_wndMainSplitter, 2, 1, CSize(1, 1), pContext,
                                     WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL |
                                         SPLS_DYNAMIC_SPLIT,
                                     UINT(m_wndMainSplitter.IdFromRowCol(0, 1)));
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    MakeColorItemsOwnerDrawn(GetMenu());
    return 0;
}

void CMainFrame::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // Only menu items are handled here; other owner-drawn controls get nothing from this frame.
    if (lpMeasureItemStruct->CtlType == ODT_MENU)
        MeasureColorItem(lpMeasureItemStruct);
}

void CMainFrame::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (lpDrawItemStruct->CtlType == ODT_MENU)
        DrawColorItem(lpDrawItemStruct);
}
