/*
 * Implements the frame window that holds a document's views. It creates the window from a resource
 * identifier (title, icon, menu and accelerators) and lays out the view and an optional status bar
 * in the client area. Commands pass from the active view through the frame to the application, and
 * the caption is built from the active document's title. The active view is kept as a window
 * handle and looked up each time it is needed. Before a popup menu opens, each item is updated
 * through CCmdUI. Closing asks the document, or for the main window the application, before the
 * window is destroyed, and the object deletes itself once the window is gone.
 */
#include "frame_window.h"

#include "cmd_ui.h"
#include "document.h"
#include "command_ids.h"
#include "menu.h"
#include "message_thunks.h"
#include "status_bar.h"
#include "view.h"
#include "win_app.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The resource identifier of the icon registered with the shared frame class.
const int kFrameIconResource = 31234;

// The first view (depth first) with the first pane's identifier: the frame's own view, or in a
// split frame the first pane of its splitter, whose identifier the splitter itself carries.
CView* find_first_pane_view(HWND parent) {
    // Siblings are searched in z-order, and each child's whole subtree is searched before the next
    // sibling.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child));
        if (pView && ::GetDlgCtrlID(child) == AFX_IDW_PANE_FIRST)
            return pView;
        if (CView* pFound = find_first_pane_view(child))
            return pFound;
    }
    return nullptr;
}

// Runs the initial update of every view below parent, parents before their children.
void initial_update_descendants(HWND parent) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // A view's own child windows are updated after the view itself.
        if (auto* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(child)))
            pView->OnInitialUpdate();
        initial_update_descendants(child);
    }
}

} // namespace

// Create treats this exact rectangle as "let the system choose both position and size".
const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// Registers the shared frame class on the first call only, through call_once, and returns its name
// on every call.
LPCTSTR AfxFrameWindowClass() {
    static const char name[] = "MullionFrameWindow";
    static std::once_flag registered;
    std::call_once(registered, [] {
        const HINSTANCE instance = AfxGetInstanceHandle();
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = instance;
        wc.hIcon = ::LoadIconA(instance, MAKEINTRESOURCEA(kFrameIconResource));
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        // The class background uses the system window colour (COLOR_WINDOW + 1).
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    });
    return name;
}

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_INITMENUPOPUP()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_DROPFILES()
ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
ON_MESSAGE(WM_EXITMENULOOP, OnExitMenuLoop)
ON_COMMAND(ID_VIEW_STATUS_BAR, OnViewStatusBar)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateViewStatusBar)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() {
    // The frame frees only the accelerator table stored in m_hAccelTable.
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

// The named menu, if any, is loaded from the resource handle and destroyed again if the window
// cannot be created; once the window exists, the window owns it.
BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle,
                       CCreateContext* pContext) {
    HMENU menu = nullptr;
    if (lpszMenuName)
        menu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
    // Any rectangle other than rectDefault is used as given, converted to width and height: (10,
    // 20, 410, 320) gives 400 by 300 at (10, 20).
    const bool use_default = CRect(rect) == rectDefault;
    const int x = use_default ? CW_USEDEFAULT : rect.left;
    const int y = use_default ? CW_USEDEFAULT : rect.top;
    const int width = use_default ? CW_USEDEFAULT : rect.right - rect.left;
    const int height = use_default ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (lpszWindowName)
        m_strTitle = lpszWindowName;
    // The context reaches OnCreate as the creation parameter.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, width, height,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, menu, pContext)) {
        if (menu)
            ::DestroyMenu(menu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    // Create receives m_strTitle, so the title just read from the string resource becomes the
    // first caption. A null class, caused by a missing icon, lets PreCreateWindow choose the
    // shared frame class.
    if (!Create(LoadTitleAndIconClass(nIDResource), m_strTitle, dwDefaultStyle, rectDefault,
                pParentWnd, MAKEINTRESOURCEA(nIDResource), 0, pContext))
        return FALSE;
    if (!m_hAccelTable)
        LoadAccelTable(nIDResource);
    return TRUE;
}

// The title is the first "\n"-separated part of the string resource, so "Paint\n\nPicture" gives
// "Paint". If there is no such string, the title stays as it was.
LPCTSTR CFrameWnd::LoadTitleAndIconClass(UINT nIDResource) {
    CString strings;
    if (strings.LoadString(nIDResource)) {
        const int end = strings.Find('\n');
        m_strTitle = end < 0 ? strings : strings.Left(end);
    }
    HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    // Without an icon of that identifier the caller gets null.
    if (!icon)
        return nullptr;
    return AfxRegisterWndClass(
        CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
        reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)), icon);
}

// Never replaces a table that is already loaded; it returns FALSE instead.
BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName) {
    if (m_hAccelTable)
        return FALSE;
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), lpszResourceName);
    return m_hAccelTable != nullptr;
}

// The view is created from the context before the first layout, so RecalcLayout can place it. If
// the view cannot be created, the whole window creation fails.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* pContext = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (!OnCreateClient(lpCreateStruct, pContext))
        return -1;
    RecalcLayout();
    return 0;
}

// Without a context or a view class the frame gets no view, and creation still succeeds.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// The view class must produce a CWnd; any other object is deleted and null is returned.
CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CWnd*>(pObject);
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    // A view whose window could not be made has deleted itself.
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID,
                       pContext))
        return nullptr;
    return pView;
}

// The stored handle is checked each time, so a view whose window is gone counts as no active view.
CView* CFrameWnd::GetActiveView() const {
    if (!m_hWndViewActive || !::IsWindow(m_hWndViewActive))
        return nullptr;
    return dynamic_cast<CView*>(CWnd::FromHandlePermanent(m_hWndViewActive));
}

// The old view is told of its deactivation before the new view of its activation. With bNotify
// FALSE, only the stored handle changes.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = GetActiveView();
    if (pViewNew == pViewOld)
        return;
    m_hWndViewActive = pViewNew ? pViewNew->m_hWnd : nullptr;
    if (!bNotify)
        return;
    if (pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (pViewNew)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

// With no active view, the first pane's view becomes active without notifications. With
// bMakeVisible, every view gets OnInitialUpdate before the frame is shown, and then the active
// view is told it is active. The frame numbers and caption are refreshed in both cases.
void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    CView* pView = GetActiveView();
    if (!pView) {
        pView = find_first_pane_view(m_hWnd);
        if (pView)
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        initial_update_descendants(m_hWnd);
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp && pApp->m_pMainWnd == this) {
            // The show state of the command line applies to the first showing only.
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

// An nCmdShow of -1 takes its state from the frame: a hidden frame is shown normally, a minimized
// one is restored, and a visible one is simply shown.
void CFrameWnd::ActivateFrame(int nCmdShow) {
    if (nCmdShow == -1)
        nCmdShow = !IsWindowVisible() ? SW_SHOWNORMAL : IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(nCmdShow);
    ::BringWindowToTop(m_hWnd);
    UpdateWindow();
}

// Only frames with FWS_ADDTOTITLE change their caption. With bAddToTitle FALSE, or no active
// document, the caption is the frame's title alone.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    if (!m_hWnd || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDoc = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && pDoc ? static_cast<LPCTSTR>(pDoc->GetTitle())
                                                    : nullptr);
}

// With FWS_PREFIXTITLE, the document "plan.txt" and the title "Paint" give "plan.txt - Paint";
// without it they give "Paint - plan.txt". An empty name gives "Paint". The text is set only when
// it differs from the current caption.
void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName) {
    CString title = m_strTitle;
    if (lpszDocName && *lpszDocName) {
        if (GetStyle() & FWS_PREFIXTITLE)
            title = CString(lpszDocName) + " - " + m_strTitle;
        else
            title = m_strTitle + " - " + lpszDocName;
    }
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AfxFrameWindowClass();
    // The document's name comes first in the caption.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

// The frame's accelerators are tried first, and a key they translate is consumed.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    return m_hAccelTable && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

// Commands go first to the active view, then to the frame's own map, then to the application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    if (CView* pView = GetActiveView(); pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Before the popup shows, each command item gets one CCmdUI pass through the frame's routing. The
// system menu is left alone.
void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        // Separators (0) and submenus (-1) carry no command.
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;
        state.DoUpdate(this, TRUE);
    }
}

// Layout is skipped while the frame is minimized.
void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

// Focus given to the frame passes on to the active view when there is one.
void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (CView* pView = GetActiveView()) {
        pView->SetFocus();
        return;
    }
    CWnd::OnSetFocus(pOldWnd);
}

// A visible status bar is placed along the bottom at full width, using CStatusBar's bar height or
// else its window height. The first pane fills the rest from the top. A client height of 500 with
// a 20-pixel bar puts the bar at 480 and makes the view 480 high.
void CFrameWnd::RecalcLayout() {
    CRect rcClient;
    GetClientRect(&rcClient);
    int bottom = rcClient.Height();
    if (CWnd* pBar = GetMessageBar(); pBar && pBar->IsWindowVisible()) {
        const auto* pStatusBar = dynamic_cast<const CStatusBar*>(pBar);
        CRect barRect;
        pBar->GetWindowRect(&barRect);
        const int height = pStatusBar ? pStatusBar->GetBarHeight() : barRect.Height();
        // Clamped at 0 so that a frame shorter than the bar never gives the view a negative
        // height.
        bottom = std::max(0, bottom - height);
        pBar->MoveWindow(0, bottom, rcClient.Width(), height);
    }
    if (HWND hWndView = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hWndView, 0, 0, rcClient.Width(), bottom, TRUE);
}

// The status bar is the child with AFX_IDW_STATUS_BAR; a child window with no permanent object
// counts as none.
CWnd* CFrameWnd::GetMessageBar() const {
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR));
}

// A CStatusBar shows the text in pane 0; any other bar shows it as its window text.
void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    if (auto* pStatusBar = dynamic_cast<CStatusBar*>(GetMessageBar()))
        pStatusBar->SetPaneText(0, lpszText);
    else if (CWnd* pBar = GetMessageBar())
        pBar->SetWindowText(lpszText);
}

// The idle prompt falls back to "Ready" when the string table has no text for it.
void CFrameWnd::SetMessageText(UINT nID) {
    CString prompt = AfxLoadPrompt(nID);
    if (prompt.IsEmpty() && nID == IDS_IDLE_MESSAGE)
        prompt = "Ready";
    SetMessageText(prompt);
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
    const UINT nItemID = LOWORD(wParam);
    const UINT nFlags = HIWORD(wParam);
    if (nFlags == 0xFFFF && lParam == 0)
        SetMessageText(IDS_IDLE_MESSAGE); // the menu closed
    else if (nFlags & (MF_POPUP | MF_SEPARATOR))
        SetMessageText("");
    else
        SetMessageText(AfxLoadPrompt(nItemID));
    // Default processing still runs after the prompt has been set.
    return Default();
}

LRESULT CFrameWnd::OnExitMenuLoop(WPARAM, LPARAM) {
    SetMessageText(IDS_IDLE_MESSAGE);
    return Default();
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
    // The paths are read first: opening a file may close this frame's document.
    const UINT nFiles = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
    std::vector<CString> files;
    for (UINT i = 0; i < nFiles; ++i) {
        const UINT nLength = ::DragQueryFileA(hDropInfo, i, nullptr, 0);
        // The buffer holds the path's length plus its terminating zero.
        std::vector<char> path(nLength + 1);
        ::DragQueryFileA(hDropInfo, i, path.data(), nLength + 1);
        files.emplace_back(path.data());
    }
    ::DragFinish(hDropInfo);

    ActivateFrame();
    // A child frame is not made the active top-level window.
    if (!(GetStyle() & WS_CHILD))
        ::SetActiveWindow(m_hWnd);
    CWinApp* pApp = AfxGetApp();
    // The dropped files are opened through the application one by one, in the order they were
    // dropped.
    for (const CString& file : files)
        if (pApp)
            pApp->OpenDocumentFile(file);
}

// Shows or hides the bar, then lays out again so the view takes or gives up the space.
void CFrameWnd::OnViewStatusBar() {
    CWnd* pBar = GetMessageBar();
    if (!pBar)
        return;
    pBar->ShowWindow(pBar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
    RecalcLayout();
}

// Without a status bar the command is disabled and unchecked.
void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
    CWnd* pBar = GetMessageBar();
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->IsWindowVisible() ? 1 : 0);
}

// The active document may refuse to close through CanCloseFrame. For the main window without a
// document, the application asks to save everything before all documents close. If that clears the
// application's main window, the frame is already destroyed and nothing more is done.
void CFrameWnd::OnClose() {
    CDocument* pDocument = GetActiveDocument();
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        if (!pDocument && !pApp->SaveAllModified())
            return;
        // Closing the documents destroys their frames, this one included.
        pApp->CloseAllDocuments(FALSE);
        if (!pApp->m_pMainWnd)
            return;
    }
    if (pDocument)
        pDocument->PreCloseFrame(this);
    // The frame may be gone already when it was a frame of a closed document.
    if (m_hWnd)
        DestroyWindow();
}

// The object deletes itself once its window is destroyed. Frames must therefore be created on the
// heap and not used after DestroyWindow.
void CFrameWnd::PostNcDestroy() {
    delete this;
}
