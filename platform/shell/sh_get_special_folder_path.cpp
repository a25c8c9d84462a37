// SHGetSpecialFolderPathA: the user's special folders, as the per-user Shell Folders key
// lists them.
#include "kernel/ignored_argument.h"

#include <shlobj.h>
#include <windows.h>

namespace {

constexpr LPCSTR shell_folders_key =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

LPCSTR folder_value_name(int csidl) {
    // Only the low byte selects the folder; any flag bits above it are ignored.
    switch (csidl & 0xFF) {
    // Both desktop ids read the same Desktop value.
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        return "Desktop";
    case CSIDL_PERSONAL:
        return "Personal";
    case CSIDL_FAVORITES:
        return "Favorites";
    default:
        return nullptr;
    }
}

} // namespace

BOOL WINAPI SHGetSpecialFolderPathA(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate) {
    // FIXME: a reserved argument, which callers must leave null.
    mullion::note_ignored_argument("SHGetSpecialFolderPathA", "hwnd", hwnd);
    const LPCSTR value_name = folder_value_name(csidl);
    if (!pszPath || !value_name)
        return FALSE;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, shell_folders_key, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    char folder[MAX_PATH] = {};
    DWORD type = REG_NONE;
    // One byte less than the buffer, so the zero-filled last byte still ends the text when the
    // stored value fills the buffer.
    DWORD size = MAX_PATH - 1;
    const LONG result =
        RegQueryValueExA(key, value_name, nullptr, &type, reinterpret_cast<LPBYTE>(folder), &size);
    RegCloseKey(key);
    // Only a non-empty REG_SZ value counts as a folder.
    if (result != ERROR_SUCCESS || type != REG_SZ || folder[0] == '\0')
        return FALSE;
    // With fCreate, a missing folder is created, and a failure to create it fails the call; an
    // existing folder is left alone.
    if (fCreate && GetFileAttributesA(folder) == INVALID_FILE_ATTRIBUTES &&
        !CreateDirectoryA(folder, nullptr))
        return FALSE;
    // Copies at most MAX_PATH characters, terminator included, into the caller's buffer.
    lstrcpynA(pszPath, folder, MAX_PATH);
    return TRUE;
}
