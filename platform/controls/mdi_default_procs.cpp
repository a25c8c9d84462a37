// DefFrameProcA, DefMDIChildProcA and TranslateMDISysAccel: the default handling of an MDI
// frame and its children, which keeps the frame's MDI client informed.
#include "controls/mdi_client.h"

namespace mullion {

namespace {

// The client is found through the parent window; a window whose parent is no MDI client yields
// null, and DefMDIChildProcA then acts as DefWindowProcA alone.
MdiClient* client_of_child(HWND child) {
    return find_mdi_client(GetParent(child));
}

// Only direct children with WS_EX_MDICHILD count, and the first whose control identifier equals id
// is returned; window-list commands carry these identifiers.
HWND child_with_id(HWND client, UINT id) {
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD) &&
            UINT(GetDlgCtrlID(child)) == id)
            return child;
    return nullptr;
}

// A window-list choice activates its child (restored when it was an icon); a system command
// from the maximized child's items on the menu bar goes to that child.
bool frame_command(HWND client, WPARAM wparam) {
    // The low word of wParam holds the command identifier.
    const UINT id = LOWORD(wparam);
    if (const HWND child = child_with_id(client, id)) {
        if (IsIconic(child))
            ShowWindow(child, SW_RESTORE);
        SendMessageA(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
        return true;
    }
    // WM_MDIGETACTIVE writes the active child's maximized state through the pointer in lParam.
    BOOL maximized = FALSE;
    const auto active = reinterpret_cast<HWND>(
        SendMessageA(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
    // System commands start at SC_SIZE, so identifiers at or above it are taken as the maximized
    // child's bar buttons and forwarded to it; without a maximized child they fall through to
    // DefWindowProcA.
    if (active && maximized && id >= SC_SIZE) {
        SendMessageA(active, WM_SYSCOMMAND, id, 0);
        return true;
    }
    return false;
}

} // namespace

} // namespace mullion

using namespace mullion;

LRESULT WINAPI DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam,
                             LPARAM lParam) {
    MdiClient* client = find_mdi_client(hWndMDIClient);
    if (!client)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_COMMAND:
        if (frame_command(hWndMDIClient, wParam))
            return 0;
        break;
    case WM_SETTEXT:
        // The caption adds a maximized child's title to the frame's own.
        client->set_frame_title(reinterpret_cast<LPCSTR>(lParam));
        // DefWindowProcA is not reached, so the frame's title is held by the client, which derives
        // the caption from it and any maximized child's title.
        return TRUE;
    case WM_NCACTIVATE:
        // The state is passed on as well, so DefWindowProcA still draws the frame's own caption.
        client->set_frame_active(wParam != 0);
        break;
    case WM_SETFOCUS:
        SetFocus(hWndMDIClient);
        return 0;
    case WM_SIZE:
        // The client fills the frame's whole client area; lParam carries the new client width and
        // height.
        MoveWindow(hWndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        break;
    case WM_MENUCHAR: {
        // Alt+- opens a maximized child's system menu, the first item on the bar.
        BOOL maximized = FALSE;
        SendMessageA(hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
        // MNC_EXECUTE with item 0 chooses the bar's first item, which add_child_items makes the
        // child's system menu.
        if (LOWORD(wParam) == '-' && maximized)
            return MAKELRESULT(0, MNC_EXECUTE);
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// WM_SETTEXT and WM_SIZE run DefWindowProcA first, so the client sees the new title or size when
// told of it.
LRESULT WINAPI DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    MdiClient* client = client_of_child(hWnd);
    if (!client)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const HWND client_window = GetParent(hWnd);
    switch (uMsg) {
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        client->child_renamed(hWnd);
        return result;
    }
    case WM_SIZE: {
        const LRESULT result = DefWindowProcA(hWnd, uMsg, wParam, lParam);
        client->child_sized(hWnd, wParam);
        return result;
    }
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const RECT maximized = client->maximized_rect(hWnd);
        info->ptMaxPosition = {maximized.left, maximized.top};
        info->ptMaxSize = {maximized.right - maximized.left, maximized.bottom - maximized.top};
        return 0;
    }
    case WM_CHILDACTIVATE:
        client->activate(hWnd);
        return 0;
    case WM_SETFOCUS:
        // The check keeps focus moving inside the already active child from activating it again.
        if (client->active() != hWnd)
            client->activate(hWnd);
        break;
    case WM_CLOSE:
        // The close becomes WM_MDIDESTROY to the client instead of DefWindowProcA destroying the
        // window.
        SendMessageA(client_window, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case WM_MENUCHAR:
        // Mnemonics typed in a child go to the frame, where DefFrameProcA handles Alt+- for the
        // maximized child.
        return SendMessageA(GetParent(client_window), WM_MENUCHAR, wParam, lParam);
    case WM_SYSCOMMAND:
        // The low four bits of a system command belong to the system, so only the masked value is
        // compared.
        switch (wParam & 0xFFF0) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            // lParam is nonzero for SC_PREVWINDOW, asking the client for the previous child
            // instead of the next.
            SendMessageA(client_window, WM_MDINEXT, reinterpret_cast<WPARAM>(hWnd),
                         (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        case SC_MOVE:
        case SC_SIZE:
            // A maximized child has no frame of its own to move or size.
            if (IsZoomed(hWnd))
                return 0;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Only Ctrl+F4 and Ctrl+F6 (with Shift for the previous child), without Alt, become a system
// command to the active enabled child; TRUE means the key was consumed and should not be
// dispatched.
BOOL WINAPI TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg) {
    if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN) ||
        !find_mdi_client(hWndClient))
        return FALSE;
    // Bit 0x8000 of GetKeyState is set while the key is held down.
    if (!(GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000))
        return FALSE;
    UINT command;
    if (lpMsg->wParam == VK_F4)
        command = SC_CLOSE;
    else if (lpMsg->wParam == VK_F6)
        command = (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW;
    else
        return FALSE;
    const auto active = reinterpret_cast<HWND>(SendMessageA(hWndClient, WM_MDIGETACTIVE, 0, 0));
    if (!active || !IsWindowEnabled(active))
        return FALSE;
    // lParam carries the key's virtual-key code.
    SendMessageA(active, WM_SYSCOMMAND, command, LPARAM(lpMsg->wParam));
    return TRUE;
}
