/*
 * Connects CWnd objects to native windows and sends each window's messages through its object's
 * message map. A per-thread table maps handles to their permanent objects. CreateEx installs a CBT
 * hook so the object being created subclasses its window before the window's first message; after
 * that, AfxWndProc finds the object and dispatch records the current message for Default. OnWndMsg
 * offers child notifications to the child's object first, then sends commands to OnCmdMsg and
 * other messages to the message map, falling back to the saved class procedure or DefWindowProc.
 * Most remaining members pass m_hWnd to the matching API call and wrap returned handles through
 * FromHandle.
 */
#include "window.h"

#include "data_exchange.h"
#include "dc.h"
#include "frame_window.h"
#include "menu.h"
#include "message_reflection.h"
#include "temporary_objects.h"
#include "win_app.h"
#include "window_creation.h"

#include <unordered_map>

namespace {

// The per-thread state of the window procedure.
struct WindowThreadState {
    // Objects attached to windows of this thread.
    std::unordered_map<HWND, CWnd*> permanent;
    // The object whose CreateEx is running; the creation hook attaches it to the first window
    // created while it waits.
    CWnd* creating = nullptr;
    // The message being handled, for CWnd::Default.
    MSG current{};
};

// The table, the creation slot and the current message are seen only by the calling thread, so
// objects attached on one thread are invisible to FromHandlePermanent on another.
WindowThreadState& thread_state() {
    thread_local WindowThreadState state;
    return state;
}

// state.current is saved and restored around the call because a message sent while another is
// being handled (WM_SIZE sent from inside OnCreate, say) would otherwise leave Default replaying
// the inner message once control returns to the outer handler.
LRESULT dispatch(CWnd* wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowThreadState& state = thread_state();
    const MSG saved = state.current;
    state.current = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
    // After WindowProc the object may already be detached by OnNcDestroy; the lookup only compares
    // pointers, so wnd is not used again unless it is still registered for hWnd.
    const LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // A class that maps WM_NCDESTROY without calling the base handler still loses its window.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd)
        wnd->Detach();
    state.current = saved;
    return result;
}

// The control a notification to its parent is about, or null.
HWND notifying_control(HWND parent, UINT message, LPARAM lParam) {
    // For WM_COMMAND from a menu or accelerator lParam is 0, which yields null. Owner-draw
    // messages about menus name no control. WM_MEASUREITEM carries only the control's ID, so the
    // handle is looked up among the parent's children.
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return item && item->CtlType != ODT_MENU ? item->hwndItem : nullptr;
    }
    case WM_MEASUREITEM: {
        const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
        return item && item->CtlType != ODT_MENU
                   ? ::GetDlgItem(parent, static_cast<int>(item->CtlID))
                   : nullptr;
    }
    default:
        // The WM_CTLCOLOR... messages form one contiguous range, from WM_CTLCOLORMSGBOX to
        // WM_CTLCOLORSTATIC, and each carries the control's handle in lParam.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            return reinterpret_cast<HWND>(lParam);
        return nullptr;
    }
}

// Runs while CreateEx creates a window, before the window's first message: the object being
// created takes the window and routes its messages through its message map, keeping the
// class's own procedure (a control's, say) as the default. Windows created meanwhile by
// others (a control's inner windows) pass untouched.
LRESULT CALLBACK creation_hook(int code, WPARAM wParam, LPARAM lParam) {
    WindowThreadState& state = thread_state();
    const auto hWnd = reinterpret_cast<HWND>(wParam);
    // HCBT_CREATEWND arrives before WM_NCCREATE, so the object sees every message of its window.
    // The slot is cleared before subclassing, so any window the new window creates during its own
    // creation is left alone. A window that already has an object is skipped.
    if (code == HCBT_CREATEWND && state.creating && !CWnd::FromHandlePermanent(hWnd)) {
        CWnd* const wnd = state.creating;
        state.creating = nullptr;
        wnd->SubclassWindow(hWnd);
    }
    // The chain's answer decides whether creation goes on; a nonzero result for HCBT_CREATEWND
    // cancels it.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

// Returns the handle, or null when creation failed. The outer pending object is saved and
// restored, so a nested call made from a handler during creation does not lose it. Restoring also
// clears the slot when the hook never took pWnd, so no later, unrelated window is attached to it.
HWND framework::CreateAttached(CWnd* pWnd, const std::function<HWND()>& create) {
    WindowThreadState& state = thread_state();
    CWnd* const outer_creation = state.creating;
    state.creating = pWnd;
    // The hook is local to this thread and lives only for the duration of create().
    const HHOOK hook = ::SetWindowsHookExA(WH_CBT, &creation_hook, nullptr, ::GetCurrentThreadId());
    const HWND hWnd = create();
    ::UnhookWindowsHookEx(hook);
    state.creating = outer_creation;
    return hWnd;
}

// Windows with no registered object, such as one already detached after WM_NCDESTROY, get plain
// DefWindowProc handling.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* const wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return dispatch(wnd, hWnd, message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CWnd::~CWnd() {
    // Only a window registered to this object is destroyed. DestroyWindow normally ends in
    // OnNcDestroy, which detaches and clears m_hWnd; the second test detaches if m_hWnd survived,
    // so the map never keeps this pointer. Because this runs in the base destructor, the virtual
    // message map is CWnd's, so a derived class's handlers do not see these last messages.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        if (m_hWnd)
            Detach();
    }
}

// Looks only in the calling thread's table; null for a null or unregistered handle.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    if (!hWnd)
        return nullptr;
    const auto& permanent = thread_state().permanent;
    const auto found = permanent.find(hWnd);
    return found == permanent.end() ? nullptr : found->second;
}

// A handle without a permanent object gets a wrapper from framework::TemporaryObject. That wrapper
// is not in the permanent table, so messages are not routed to it.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd)
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(hWnd))
        return wnd;
    return framework::TemporaryObject<CWnd, &CWnd::m_hWnd>(hWnd);
}

// Fails when the handle is null or the object already holds a window. The table entry is simply
// assigned, so SubclassWindow checks for an existing owner before calling this.
BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd)
        return FALSE;
    m_hWnd = hWndNew;
    thread_state().permanent[hWndNew] = this;
    return TRUE;
}

// The entry is erased only when it still points at this object, so an object whose handle was
// taken over leaves the new owner registered. Returns the old handle, or null when there was none.
HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    if (hWnd) {
        auto& permanent = thread_state().permanent;
        const auto found = permanent.find(hWnd);
        if (found != permanent.end() && found->second == this)
            permanent.erase(found);
    }
    m_hWnd = nullptr;
    // The original procedure belonged to the window, not to the object.
    m_pfnSuper = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attach runs before the procedure is swapped, so the first message arriving through
    // AfxWndProc already finds the object. For an edit control, previous is the edit class's
    // procedure, and DefWindowProc later forwards unhandled messages to it.
    if (!::IsWindow(hWnd) || FromHandlePermanent(hWnd) || !Attach(hWnd))
        return FALSE;
    const auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window of a framework class already runs AfxWndProc; its default is DefWindowProc.
    m_pfnSuper = previous == &AfxWndProc ? nullptr : previous;
    return TRUE;
}

// Subclasses the parent's child with this ID; FALSE when there is no parent, no such child, or
// subclassing failed.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent)
        return FALSE;
    const HWND hWnd = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWnd && SubclassWindow(hWnd);
}

// The saved procedure is restored only when there was one. A window of a framework class keeps
// AfxWndProc, which routes its messages to DefWindowProc once it is detached.
HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd)
        return nullptr;
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    return Detach();
}

// Always makes a child window: WS_CHILD is added to dwStyle and no extended style is used.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // The creation context reaches the new window's OnCreate as its creation parameter.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // The rectangle becomes an origin and a size: {10, 20, 110, 70} gives x 10, y 20, width 100,
    // height 50. The control ID travels in the menu parameter, as the API expects for child
    // windows.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    // Everything is gathered in a CREATESTRUCT so that PreCreateWindow can change any field,
    // including the class, before the window exists.
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // A refusal is treated like a destroyed window: PostNcDestroy still runs, and CreateEx returns
    // FALSE without creating anything.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // The lambda reads cs as PreCreateWindow left it; the result is TRUE only when CreateWindowExA
    // returned a handle.
    return framework::CreateAttached(this, [&cs] {
               return ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                        static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                        cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
           }) != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // With no class named, a framework class with double-click messages and the arrow cursor is
    // registered and used.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // Unhandled messages go to DefWindowProc, which means the saved class procedure or the system
    // default.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Notifications about a child control go to the control's object first.
    if (const HWND control = notifying_control(m_hWnd, message, lParam)) {
        CWnd* child = FromHandlePermanent(control);
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, pResult))
            return TRUE;
    }
    // Commands bypass the message map and go through OnCommand; a handled command answers 0, and
    // an unhandled one returns FALSE so the default procedure sees it.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    // For all other messages the map entry's thunk decodes the parameters, and its return value
    // becomes the message's result.
    const framework::MessageMapEntry* entry = framework::FindMessageEntry(GetMessageMap(), message);
    if (!entry)
        return FALSE;
    *pResult = entry->pfnThunk(this, message, wParam, lParam);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Menus and accelerators (no control window) send commands; controls send notifications.
    const UINT nID = LOWORD(wParam);
    // A BN_CLICKED from button 1001 arrives with the button's handle in lParam and becomes
    // OnCmdMsg(1001, BN_CLICKED). An accelerator has high word 1 but lParam 0, so it becomes
    // CN_COMMAND, just like a menu item.
    const int nCode = lParam == 0 ? CN_COMMAND : HIWORD(wParam);
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Returns 0 outside the handling of a message for this window, for example when a handler is
    // called directly rather than for a message.
    const MSG& current = thread_state().current;
    if (!current.hwnd || current.hwnd != m_hWnd)
        return 0;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC() {
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    return ::ReleaseDC(m_hWnd, pDC->m_hDC);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = GetWindowTextLength();
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(length), length + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
    ::DragAcceptFiles(m_hWnd, bAccept);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const {
    // The search starts at the parent, not at this window, and skips ancestors that have no
    // permanent object or are not frames; null when no ancestor is a frame.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd)) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd)))
            return pFrame;
    }
    return nullptr;
}

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}

CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(::WindowFromPoint(point));
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    ::SetDlgItemTextA(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing item gives an empty string and a length of 0.
    rString.Empty();
    if (CWnd* item = GetDlgItem(nID))
        item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    // A CUserException thrown by DoDataExchange turns into FALSE; any other exception passes to
    // the caller.
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // Without a caption the application's name is used; without an application the caption is
    // null, which leaves it to the system.
    if (!lpszCaption) {
        CWinApp* app = AfxGetApp();
        lpszCaption = app ? app->m_pszAppName : nullptr;
    }
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

// Each of these base handlers replays the message currently being handled through Default, so an
// override that calls the base passes on the original wParam and lParam, not the arguments it was
// given.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}

void CWnd::OnNcDestroy() {
    // Default runs first, while the object is still attached. When the main window goes,
    // m_pMainWnd is cleared and WM_QUIT with exit code 0 is posted, which ends Run. PostNcDestroy
    // comes after Detach, so an override that deletes the object leaves no table entry pointing at
    // it.
    Default();
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Detach();
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // By default a child handles its own notifications through reflection before its parent sees
    // them.
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // An edit control's EN_CHANGE sent to its parent is looked up in the control's own map as
    // WM_REFLECT_BASE + WM_COMMAND with code EN_CHANGE; other messages match on the message alone,
    // with code 0.
    const UINT reflected = WM_REFLECT_BASE + message;
    const UINT code = message == WM_COMMAND ? HIWORD(wParam) : 0;
    const framework::MessageMapEntry* entry =
        framework::FindReflectedEntry(GetMessageMap(), reflected, code);
    if (!entry)
        return FALSE;
    const LRESULT result = entry->pfnThunk(this, reflected, wParam, lParam);
    if (message == WM_COMMAND) {
        // A BOOL handler's FALSE lets the parent handle the notification too.
        if (entry->nLastID == framework::kReflectedBoolHandler && !result)
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    // A colour handler that returns no brush leaves the choice to the parent.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && !result)
        return FALSE;
    *pResult = result;
    return TRUE;
}

// A permanent object is returned only when it is a CScrollBar; a handle owned by an object of
// another class gets a temporary CScrollBar wrapper.
CScrollBar* CScrollBar::FromHandle(HWND hWnd) {
    if (!hWnd)
        return nullptr;
    if (auto* scrollBar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(hWnd)))
        return scrollBar;
    return framework::TemporaryObject<CScrollBar, &CScrollBar::m_hWnd>(hWnd);
}

CFont* CWnd::GetFont() const {
    // WM_GETFONT answers null for a window that uses the system font.
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

// A null font sets the system font; bRedraw goes in lParam and asks the window to repaint at once.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr),
                   bRedraw);
}
