/*
 * Path helpers for the installer. There are two existence checks that differ on a missing parent
 * directory, a top-down directory creator, and size and time lookups that read the first match of
 * a FindFirstFileA search.
 */
#include "path_operations.h"

#include <cstring>

namespace {

// Position after the root: one leading backslash, or a drive letter with its colon and an
// optional backslash.
int RootLength(LPCSTR lpszPath) {
    // Examples: "\a" gives 1, "C:\a" gives 3 and "C:a" gives 2. Creation starts after the root, so
    // the root itself is never passed to CreateDirectoryA.
    if (lpszPath[0] == '\\')
        return 1;
    if (lpszPath[0] != '\0' && lpszPath[1] == ':')
        return lpszPath[2] == '\\' ? 3 : 2;
    return 0;
}

bool FindFirstMatch(LPCSTR lpszPath, WIN32_FIND_DATAA& findData) {
    const HANDLE hFind = FindFirstFileA(lpszPath, &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return false;
    // The search handle is closed at once; only the first record is kept.
    FindClose(hFind);
    return true;
}

} // namespace

BOOL PathExists(LPCSTR lpszPath) {
    // GetLastError is read only when the attribute query has failed, because the || stops at the
    // first true operand.
    return GetFileAttributesA(lpszPath) != INVALID_FILE_ATTRIBUTES ||
           GetLastError() != ERROR_FILE_NOT_FOUND;
}

void CreateDirectoryPath(LPCSTR lpszPath) {
    const int nLength = static_cast<int>(std::strlen(lpszPath));
    // This bound keeps i, at most nLength, inside szPrefix, which holds MAX_PATH chars with its
    // terminator.
    if (nLength > kMaxDirectoryPath)
        return;
    if (lpszPath[0] == '\\' && lpszPath[1] == '\\')
        return;
    char szPrefix[MAX_PATH];
    // Trace for "C:\a\b" (length 6): i starts at 3, the backslash at i=4 creates "C:\a", and i=6
    // creates "C:\a\b". A trailing backslash only repeats the last directory, and that failure is
    // ignored.
    for (int i = RootLength(lpszPath); i <= nLength; ++i) {
        if (i == nLength || lpszPath[i] == '\\') {
            std::memcpy(szPrefix, lpszPath, static_cast<size_t>(i));
            szPrefix[i] = '\0';
            CreateDirectoryA(szPrefix, nullptr);
        }
    }
}

LONGLONG GetFileSize64(LPCSTR lpszPath) {
    WIN32_FIND_DATAA findData;
    return FindFirstMatch(lpszPath, findData) ? FileSizeOf(findData) : 0;
}

LONGLONG FileSizeOf(const WIN32_FIND_DATAA& findData) {
    // The high half is shifted over the low one. For example, high 1 and low 5 give 4294967301.
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(findData.nFileSizeHigh) << 32) |
                                 findData.nFileSizeLow);
}

BOOL IsPresent(LPCSTR lpszPath) {
    return GetFileAttributesA(lpszPath) != INVALID_FILE_ATTRIBUTES;
}

FILETIME GetFileWriteTime(LPCSTR lpszPath) {
    WIN32_FIND_DATAA findData;
    return FindFirstMatch(lpszPath, findData) ? findData.ftLastWriteTime : FILETIME{0, 0};
}
