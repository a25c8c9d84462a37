// CMDIFrameWnd: the main frame of a multiple-document program. Its client area is the MDI client
// window, in which each document window is a CMDIChildWnd. Commands go to the active child (its
// view, the view's document, the child frame) before the frame and the application; the menu
// bar shows the active child's shared menu, or the frame's own when no child is open. With
// FWS_ADDTOTITLE the caption reads "Title - Document" for the active document.
//
// The window list goes into the popup of a menu bar that holds one of the Window commands
// (ID_WINDOW_NEW to ID_WINDOW_TILE_HORZ), else into the popup named "&Window"; a bar with
// neither gets no list.
#pragma once

#include "frame_window.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)

public:
    HWND m_hWndMDIClient = nullptr;

    CMDIFrameWnd() = default;

    // Creates the MDI client, listing the children in pWindowMenu's popup.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The popup of the bar that takes the window list, or null.
    static HMENU GetWindowMenuPopup(HMENU hMenuBar);

    // The active child (and whether it is maximized), or null.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDICascade(int nType = 0);
    void MDITile(int nType = MDITILE_HORIZONTAL);
    void MDIIconArrange();
    void MDINext();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    // Sets the bar and the popup that takes the window list; returns the previous bar.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);
    // Shows hMenuAlt (a child's shared menu), or the frame's own menu when it is null.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Keys: the active child's accelerators, the frame's, then Ctrl+F4 and Ctrl+F6.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Unhandled messages go to DefFrameProcA.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnWindowNew();
    afx_msg void OnWindowArrange();
    afx_msg void OnWindowCascade();
    afx_msg void OnWindowTile();
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    // Asks to save every modified document, then closes them all and the frame.
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

protected:
    // The menu the frame was created with, shown while no child is open.
    HMENU m_hMenuDefault = nullptr;

    DECLARE_MESSAGE_MAP()
};
