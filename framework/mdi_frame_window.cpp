#include "mdi_frame_window.h"

#include "command_ids.h"
#include "doc_template.h"
#include "document.h"
#include "mdi_child_window.h"
#include "menu.h"
#include "message_thunks.h"
#include "win_app.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_COMMAND(ID_WINDOW_NEW, OnWindowNew)
ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
ON_UPDATE_COMMAND_UI_RANGE(ID_WINDOW_NEW, ID_WINDOW_TILE_HORZ, OnUpdateMDIWindowCmd)
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*) {
    m_hMenuDefault = ::GetMenu(m_hWnd);
    const HMENU hWindowMenu = m_hMenuDefault ? GetWindowMenuPopup(m_hMenuDefault) : nullptr;
    return CreateClient(lpcs, hWindowMenu ? CMenu::FromHandle(hWindowMenu) : nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu) {
    CLIENTCREATESTRUCT settings{pWindowMenu ? pWindowMenu->m_hMenu : nullptr,
                                AFX_IDM_FIRST_MDICHILD};
    // The children keep the styles their frames ask for (they are made hidden and shown once
    // their views are ready).
    m_hWndMDIClient = ::CreateWindowExA(
        WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES, 0, 0, 0, 0, m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), AfxGetInstanceHandle(),
        &settings);
    return m_hWndMDIClient != nullptr;
}

HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar) {
    const int count = ::GetMenuItemCount(hMenuBar);
    for (int i = 0; i < count; ++i) {
        const HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        for (int j = 0; hPopup && j < ::GetMenuItemCount(hPopup); ++j) {
            const UINT nID = ::GetMenuItemID(hPopup, j);
            if (nID >= ID_WINDOW_NEW && nID <= ID_WINDOW_TILE_HORZ)
                return hPopup;
        }
    }
    for (int i = 0; i < count; ++i) {
        char text[32] = {};
        ::GetMenuStringA(hMenuBar, UINT(i), text, sizeof text, MF_BYPOSITION);
        if (std::strcmp(text, "&Window") == 0)
            return ::GetSubMenu(hMenuBar, i);
    }
    return nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const {
    const auto hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pbMaximized)));
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(hWnd));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->m_hWnd),
                   0);
}

void CMDIFrameWnd::MDICascade(int nType) {
    ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, WPARAM(nType), 0);
}

void CMDIFrameWnd::MDITile(int nType) {
    ::SendMessageA(m_hWndMDIClient, WM_MDITILE, WPARAM(nType), 0);
}

void CMDIFrameWnd::MDIIconArrange() {
    ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDINext() {
    ::SendMessageA(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd) {
    ::SendMessageA(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->m_hWnd), 0);
}

CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu) {
    const auto hPrevious = reinterpret_cast<HMENU>(
        ::SendMessageA(m_hWndMDIClient, WM_MDISETMENU,
                       reinterpret_cast<WPARAM>(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                       reinterpret_cast<LPARAM>(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
    return CMenu::FromHandle(hPrevious);
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    const HMENU hMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    if (!hMenu)
        return;
    const HMENU hWindowMenu = GetWindowMenuPopup(hMenu);
    MDISetMenu(CMenu::FromHandle(hMenu), hWindowMenu ? CMenu::FromHandle(hWindowMenu) : nullptr);
    DrawMenuBar();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CFrameWnd* pFrame = GetActiveFrame();
    return pFrame == this ? CFrameWnd::GetActiveDocument() : pFrame->GetActiveDocument();
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!m_hWnd || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    BOOL bMaximized = FALSE;
    CMDIChildWnd* pChild = MDIGetActive(&bMaximized);
    CDocument* pDocument = pChild ? pChild->GetActiveDocument() : nullptr;
    // A maximized child's title is added to the caption by the MDI client.
    UpdateFrameTitleForDocument(bAddToTitle && pDocument && !bMaximized
                                    ? static_cast<LPCTSTR>(pDocument->GetTitle())
                                    : nullptr);
}

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // "Title - Document", as the caption of a maximized child reads.
    cs.style &= ~FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // Keys inside the active child have passed through it already.
    CMDIChildWnd* pChild = MDIGetActive();
    if (pChild && pMsg->hwnd != pChild->m_hWnd && !::IsChild(pChild->m_hWnd, pMsg->hwnd) &&
        pChild->PreTranslateMessage(pMsg))
        return TRUE;
    if (CFrameWnd::PreTranslateMessage(pMsg))
        return TRUE;
    return pChild && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    if (CMDIChildWnd* pChild = MDIGetActive();
        pChild && pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The window list's entries belong to the MDI client: enabled here, chosen by DefFrameProc.
    if (nID >= AFX_IDM_FIRST_MDICHILD && nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnWindowNew() {
    CMDIChildWnd* pActiveChild = MDIGetActive();
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
    if (!pTemplate)
        return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild);
    if (!pFrame) {
        AfxMessageBox("Failed to create a new window.", MB_ICONEXCLAMATION);
        return;
    }
    pTemplate->InitialUpdateFrame(pFrame, pDocument);
}

void CMDIFrameWnd::OnWindowArrange() {
    MDIIconArrange();
}

void CMDIFrameWnd::OnWindowCascade() {
    MDICascade();
}

void CMDIFrameWnd::OnWindowTile() {
    MDITile(MDITILE_HORIZONTAL);
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI) {
    CMDIChildWnd* pChild = MDIGetActive();
    pCmdUI->Enable(pChild && (pCmdUI->m_nID != ID_WINDOW_NEW || pChild->GetActiveDocument()));
}

void CMDIFrameWnd::OnClose() {
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
    }
    DestroyWindow();
}

void CMDIFrameWnd::OnSize(UINT nType, int, int) {
    // The frame lays out the MDI client itself (beside a status bar), so DefFrameProc's
    // stretching of the client is not wanted.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CMDIFrameWnd::OnDestroy() {
    // A shared menu belongs to its template and must not go with the window.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault)
        ::SetMenu(m_hWnd, m_hMenuDefault);
    CFrameWnd::OnDestroy();
}
