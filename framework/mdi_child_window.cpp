#include "mdi_child_window.h"

#include "doc_template.h"
#include "document.h"
#include "mdi_frame_window.h"
#include "message_thunks.h"
#include "view.h"
#include "win_app.h"
#include "window_creation.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                          const RECT& rect, CMDIFrameWnd* pParentWnd, CCreateContext* pContext) {
    if (!pParentWnd)
        pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient) {
        PostNcDestroy();
        return FALSE;
    }
    if (lpszWindowName)
        m_strTitle = lpszWindowName;
    const bool use_default = CRect(rect) == rectDefault;
    CREATESTRUCT cs{};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    cs.x = use_default ? CW_USEDEFAULT : rect.left;
    cs.y = use_default ? CW_USEDEFAULT : rect.top;
    cs.cx = use_default ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = use_default ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The context reaches OnCreate inside the MDICREATESTRUCT.
    MDICREATESTRUCTA request{cs.lpszClass,
                             cs.lpszName,
                             cs.hInstance,
                             cs.x,
                             cs.y,
                             cs.cx,
                             cs.cy,
                             static_cast<DWORD>(cs.style),
                             reinterpret_cast<LPARAM>(cs.lpCreateParams)};
    const HWND hWndClient = cs.hwndParent;
    return framework::CreateAttached(this, [&] {
               return reinterpret_cast<HWND>(
                   ::SendMessageA(hWndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
           }) != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                             CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    if (pContext && pContext->m_pNewDocTemplate) {
        m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
        m_hAccelShared = pContext->m_pNewDocTemplate->m_hAccelTable;
    }
    // Shown once its view is ready (InitialUpdateFrame).
    return Create(LoadTitleAndIconClass(nIDResource), m_strTitle, dwDefaultStyle & ~WS_VISIBLE,
                  rectDefault, dynamic_cast<CMDIFrameWnd*>(pParentWnd), pContext);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The frame's creation expects the creation context where the MDI client passes its
    // MDICREATESTRUCT.
    const auto* request = static_cast<const MDICREATESTRUCTA*>(lpCreateStruct->lpCreateParams);
    CREATESTRUCT cs = *lpCreateStruct;
    cs.lpCreateParams = request ? reinterpret_cast<CCreateContext*>(request->lParam) : nullptr;
    return CFrameWnd::OnCreate(&cs);
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    MDIDestroy();
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(::GetParent(m_hWnd))));
}

void CMDIChildWnd::MDIActivate() {
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIDestroy() {
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize() {
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore() {
    ::SendMessageA(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1) {
        // A window the MDI client made maximized (the others are) stays so.
        nCmdShow = IsIconic()                                             ? SW_RESTORE
                   : IsWindowVisible() || (GetStyle() & WS_MAXIMIZE) != 0 ? SW_SHOW
                                                                          : SW_SHOWNORMAL;
    }
    ShowWindow(nCmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument && (GetStyle() & FWS_ADDTOTITLE)) {
        CString title = pDocument->GetTitle();
        if (m_nWindow > 0) {
            CString number;
            number.Format(":%d", m_nWindow);
            title += number;
        }
        CString current;
        GetWindowText(current);
        if (current != title)
            SetWindowText(title);
    }
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(bAddToTitle);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    return pFrame && m_hAccelShared &&
           ::TranslateAcceleratorA(pFrame->m_hWnd, m_hAccelShared, pMsg);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximized or not decides whether the frame's caption names the document itself.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*) {
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame)
        return;
    if (bActivate)
        pFrame->OnUpdateFrameMenu(m_hMenuShared);
    else if (!pActivateWnd)
        pFrame->OnUpdateFrameMenu(nullptr);
    if (bActivate || !pActivateWnd)
        pFrame->OnUpdateFrameTitle(TRUE);
}
