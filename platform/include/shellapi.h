// The shell's dropped files: a window that accepts files receives WM_DROPFILES with a drop
// handle, reads the files' paths and the drop point from it, and frees it.
#pragma once

#include "windef.h"

#ifndef RC_INVOKED
DECLARE_HANDLE(HDROP);

// Sets or clears the window's WS_EX_ACCEPTFILES style.
WINBASEAPI void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept);
// iFile 0xFFFFFFFF: the number of files. Otherwise the path of file iFile: its length without
// the terminator when lpszFile is null, else the number of characters copied into lpszFile
// (at most cch - 1, always terminated). 0 for an index past the last file.
WINBASEAPI UINT WINAPI DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch);
// The drop point in client coordinates of the window that received WM_DROPFILES; TRUE when
// it lies in that window's client area.
WINBASEAPI BOOL WINAPI DragQueryPoint(HDROP hDrop, POINT* ppt);
// Frees the drop handle.
WINBASEAPI void WINAPI DragFinish(HDROP hDrop);
#endif
