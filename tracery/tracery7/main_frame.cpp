/*
 * Passes every owner-drawn measure and draw message to the colour-menu helpers, which size and
 * paint the swatch items.
 */
#include "main_frame.h"

#include "color_menu.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

void CMainFrame::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    MeasureColorItem(lpMeasureItemStruct);
}

void CMainFrame::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    DrawColorItem(lpDrawItemStruct);
}
