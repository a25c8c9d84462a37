#include "copy_worker.h"

#include "copy_tree.h"
#include "path_operations.h"
#include "setup_globals.h"

// Runs the copy on its own thread. CopyWorker blocks on g_startEvent, creates the install
// directory, makes the Setup.ini entry 1 directory current and hands the tree to CopyTree, or else
// reports a missing source through the feedback. In both cases it then posts WM_COPYDONE.
// CreateCopyEvents has to run before the thread starts, because the start wait and every cancel
// check use its handles.
void CreateCopyEvents() {
    g_startEvent = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    g_cancelEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

void CloseCopyEvents() {
    // Each handle is set to null after closing, so a second call closes nothing and a later
    // CreateCopyEvents starts from a clean state.
    for (HANDLE* phEvent : {&g_startEvent, &g_cancelEvent}) {
        if (*phEvent)
            CloseHandle(*phEvent);
        *phEvent = nullptr;
    }
}

UINT CopyWorker(LPVOID pParam) {
    const CopyThreadParams& params = *static_cast<CopyThreadParams*>(pParam);
    const CString strInstallDir = params.strInstallDir;
    WaitForSingleObject(g_startEvent, INFINITE);
    // The install directory is created even when the source turns out to be missing.
    CreateDirectoryPath(strInstallDir);
    const CString strSource = IniEntry(1);
    // A source that exists but cannot be entered (its parent is missing, say) is reported as
    // missing instead of copying whatever the current directory holds.
    if (PathExists(strSource) && SetCurrentDirectoryA(strSource)) {
        CopyTree(strInstallDir, *params.pFeedback);
    } else {
        CString strMessage;
        strMessage.Format("The book's files are supposed to be in a directory named '%s'. Setup "
                          "can't find this directory so it's exiting.",
                          static_cast<LPCSTR>(strSource));
        params.pFeedback->ShowMissingSource(strMessage);
    }
    if (params.hwndProgress)
        PostMessageA(params.hwndProgress, WM_COPYDONE, 0, 0);
    return 0;
}
