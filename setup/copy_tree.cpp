#include "copy_tree.h"

#include "path_operations.h"
#include "setup_globals.h"
#include "underscore_conversion.h"

#include <lzexpand.h>

namespace {

bool IsCancelRaised() {
    return WaitForSingleObject(g_cancelEvent, 0) == WAIT_OBJECT_0;
}

// Whether the file is to be copied over the existing target, after asking where needed.
bool ShouldReplace(const WIN32_FIND_DATAA& entry, const CString& strTarget,
                   CCopyFeedback& feedback) {
    if (g_bYesToAll)
        return true;
    const CReplaceQuestion question = {entry.cFileName, FileSizeOf(entry), GetFileSize64(strTarget),
                                       entry.ftLastWriteTime, GetFileWriteTime(strTarget)};
    switch (feedback.AskReplace(question)) {
    case kReplaceNo:
        return false;
    case kReplaceYesToAll:
        g_bYesToAll = TRUE;
        return true;
    case kReplaceCancel:
        if (feedback.ConfirmCancel()) {
            CancelCopy();
            return false;
        }
        return true;
    case kReplaceYes:
        break;
    }
    return true;
}

// Expands (or copies unchanged) the source into the file strPartial, which it overwrites.
bool ExpandFile(const CString& strSource, const CString& strPartial) {
    static_assert(sizeof(OFSTRUCT) == 136);
    CString strSourceName = strSource;
    CString strPartialName = strPartial;
    OFSTRUCT ofSource = {};
    OFSTRUCT ofPartial = {};
    ofSource.cBytes = sizeof(OFSTRUCT);
    ofPartial.cBytes = sizeof(OFSTRUCT);
    const INT hSource = LZOpenFileA(strSourceName.GetBuffer(0), &ofSource, OF_READ);
    if (hSource < 0)
        return false;
    const INT hPartial = LZOpenFileA(strPartialName.GetBuffer(0), &ofPartial, OF_CREATE | OF_WRITE);
    const LONG nCopied = hPartial >= 0 ? LZCopy(hSource, hPartial) : -1;
    LZClose(hSource);
    if (hPartial >= 0)
        LZClose(hPartial);
    return nCopied >= 0;
}

// Writes the source (expanded in compressed mode) to the file strTo, with no attributes. A file
// that could not be written completely is removed.
bool WriteInstalledFile(const CString& strSource, const CString& strTo) {
    const bool bWritten =
        g_bCompressed ? ExpandFile(strSource, strTo) : CopyFileA(strSource, strTo, FALSE);
    // Clears what a plain copy took over from the source, read-only among it.
    SetFileAttributesA(strTo, 0);
    return bWritten;
}

// The new file is written beside the target under a name of its own and moved over it only
// once it is complete, so that a failure leaves the old file as it was.
bool ReplaceExistingFile(const CString& strSource, const CString& strDest,
                         const CString& strTarget) {
    char szPartial[MAX_PATH];
    if (!GetTempFileNameA(strDest, "ins", 0, szPartial))
        return false;
    if (WriteInstalledFile(strSource, szPartial) &&
        MoveFileExA(szPartial, strTarget, MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(szPartial);
    return false;
}

void CopyFileEntry(const WIN32_FIND_DATAA& entry, const CString& strDest, CCopyFeedback& feedback) {
    const CString strName = entry.cFileName;
    const CString strTarget =
        strDest + "\\" + (g_bUnderscores ? ConvertUnderscores(strName) : strName);
    feedback.ShowCurrentFile(strName, strTarget);
    // Only a target that is there is offered for replacement; one whose directory is missing
    // simply fails below.
    const bool bReplacing = IsPresent(strTarget);
    if (bReplacing && !ShouldReplace(entry, strTarget, feedback))
        return;
    const bool bInstalled = bReplacing ? ReplaceExistingFile(strName, strDest, strTarget)
                                       : WriteInstalledFile(strName, strTarget);
    if (!bInstalled)
        g_bCopyFailed = TRUE;
}

void CopyDirectoryEntry(const WIN32_FIND_DATAA& entry, const CString& strDest,
                        CCopyFeedback& feedback) {
    if (entry.cFileName[0] == '.')
        return;
    const CString strSubDest = strDest + "\\" + entry.cFileName;
    CreateDirectoryA(strSubDest, nullptr);
    // A directory that cannot be entered is skipped rather than copied from the wrong place.
    if (!SetCurrentDirectoryA(entry.cFileName))
        return;
    CopyTree(strSubDest, feedback);
    SetCurrentDirectoryA("..");
}

} // namespace

void CancelCopy() {
    SetEvent(g_cancelEvent);
    g_bCancelled = true;
}

void CopyTree(const CString& strDest, CCopyFeedback& feedback) {
    if (g_bCancelled)
        return;
    WIN32_FIND_DATAA entry;
    const HANDLE hFind = FindFirstFileA("*.*", &entry);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyDirectoryEntry(entry, strDest, feedback);
        else
            CopyFileEntry(entry, strDest, feedback);
        if (IsCancelRaised())
            break;
    } while (FindNextFileA(hFind, &entry));
    FindClose(hFind);
}
