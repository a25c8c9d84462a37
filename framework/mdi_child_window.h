// CMDIChildWnd: a document window inside a CMDIFrameWnd's MDI client, made through the client's
// WM_MDICREATE. It shows its template's shared menu (and uses its accelerators) in the main
// frame while it is the active child, and titles itself after its document ("Name", or
// "Name:1", "Name:2"... when the document has several windows). Closing the last window of a
// modified document asks to save it; closing one of several just closes that window.
#pragma once

#include "frame_window.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)

public:
    CMDIChildWnd() = default;

    // A null parent means the application's main window.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                CCreateContext* pContext = nullptr);
    // Title and icon from the resources nIDResource; the menu and accelerators are the
    // template's shared ones (pContext's template).
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Closes the window through the MDI client.
    BOOL DestroyWindow() override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();

    // Shows the window (maximized like the other children when they are) and activates it.
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The shared accelerators, sent to the main frame.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active view (and its document), then this frame; the MDI frame comes after.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
    // Unhandled messages go to DefMDIChildProcA.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // Becoming the active child shows the shared menu; the last child going shows the frame's.
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    HMENU m_hMenuShared = nullptr;

protected:
    HACCEL m_hAccelShared = nullptr;

    DECLARE_MESSAGE_MAP()
};
