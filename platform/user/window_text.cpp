// A window's text goes through WM_SETTEXT / WM_GETTEXT, so that controls can keep their own.
#include "user/window.h"

BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString) {
    // An invalid handle fails without sending; otherwise the window's own WM_SETTEXT handling
    // decides the result.
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageA(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) != 0;
}

int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0)
        return 0;
    // The buffer is emptied before the handle check, so a failed call still leaves a terminated
    // string; a null buffer or non-positive size returns 0 untouched.
    lpString[0] = 0;
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return int(
        SendMessageA(hWnd, WM_GETTEXT, WPARAM(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthA(HWND hWnd) {
    if (!IsWindow(hWnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return int(SendMessageA(hWnd, WM_GETTEXTLENGTH, 0, 0));
}
