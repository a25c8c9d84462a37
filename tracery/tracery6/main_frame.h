// CMainFrame: Tracery6's main window. A static splitter divides it into the text pane on the
// left and, on the right, a dynamic splitter whose drawing pane the user can split into two
// rows; the frame draws the owner-drawn colour items of its menus.
#pragma once

#include "view_splitter.h"

#include <framework.h>

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)

public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

protected:
    // The colour items of the menu bar become swatches.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    CSplitterWnd m_wndMainSplitter;
    CViewSplitter m_wndPaintSplitter;

    DECLARE_MESSAGE_MAP()
};
