// The functions of dropped files: DragAcceptFiles, DragQueryFileA, DragQueryPoint and
// DragFinish.
#include "shell/dropped_files.h"

#include <cstring>

using mullion::DroppedFiles;
using mullion::HandleTable;

void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept) {
    // Only the WS_EX_ACCEPTFILES bit changes; the window's other extended style bits are kept.
    const LONG_PTR style = GetWindowLongPtrA(hWnd, GWL_EXSTYLE);
    SetWindowLongPtrA(hWnd, GWL_EXSTYLE,
                      fAccept ? style | WS_EX_ACCEPTFILES : style & ~LONG_PTR(WS_EX_ACCEPTFILES));
}

UINT WINAPI DragQueryFileA(HDROP hDrop, UINT iFile, LPSTR lpszFile, UINT cch) {
    const auto drop = HandleTable::instance().get<DroppedFiles>(hDrop);
    if (!drop)
        return 0;
    // 0xFFFFFFFF asks for the number of files rather than a path.
    if (iFile == 0xFFFFFFFF)
        return UINT(drop->paths.size());
    if (iFile >= drop->paths.size())
        return 0;
    const std::string& path = drop->paths[iFile];
    // With no buffer, the path's length without its terminator is returned so the caller can size
    // one.
    if (!lpszFile)
        return UINT(path.size());
    if (cch == 0)
        return 0;
    // Example: a 10-character path copied into cch 5 gives 4 characters and a terminator, and the
    // call returns 4.
    const size_t copied = std::min<size_t>(path.size(), cch - 1);
    std::memcpy(lpszFile, path.data(), copied);
    lpszFile[copied] = '\0';
    return UINT(copied);
}

BOOL WINAPI DragQueryPoint(HDROP hDrop, POINT* ppt) {
    const auto drop = HandleTable::instance().get<DroppedFiles>(hDrop);
    if (!drop || !ppt)
        return FALSE;
    *ppt = drop->point;
    // The point is filled in either way; the result says whether it lay inside the client area.
    return drop->in_client_area;
}

void WINAPI DragFinish(HDROP hDrop) {
    // Only a drop handle is removed, so a handle naming another kind of object is left alone.
    if (HandleTable::instance().get<DroppedFiles>(hDrop))
        HandleTable::instance().remove(hDrop);
}
