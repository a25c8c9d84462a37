/*
 * Places a shortcut to the install directory. Setup.ini entry 4 is mapped to a value name in the
 * current user's Shell Folders registry key, and that value gives the folder. Entry 5 names the
 * link inside the folder. The link is written through the shell's COM link object, so COM must be
 * initialised on the calling thread. Any step that yields nothing ends the placement quietly.
 */
#include "shortcut_placement.h"

#include "setup_globals.h"

#include <shlobj.h>

namespace {

constexpr LPCSTR kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
                                    "Shell Folders";
constexpr DWORD kFolderBufferSize = 1024;

// The folder's path from the Shell Folders key, or the empty text.
CString ReadShellFolder(const CString& strValueName) {
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kShellFoldersKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return CString();
    // The buffer is one char longer than the size handed to the query and is zero-filled, so a
    // value stored without a terminator still ends in one.
    char szFolder[kFolderBufferSize + 1] = {};
    DWORD dwType = REG_NONE;
    DWORD cbFolder = kFolderBufferSize;
    const LONG lResult = RegQueryValueExA(hKey, strValueName, nullptr, &dwType,
                                          reinterpret_cast<LPBYTE>(szFolder), &cbFolder);
    RegCloseKey(hKey);
    // Only REG_SZ is accepted; a value of any other type, REG_EXPAND_SZ among them, yields the
    // empty text.
    if (lResult != ERROR_SUCCESS || dwType != REG_SZ)
        return CString();
    return CString(szFolder);
}

} // namespace

CString ShortcutFolderValueName(const CString& strFolderEntry) {
    CString strUpper = strFolderEntry;
    strUpper.MakeUpper();
    if (strUpper == "MY DOCUMENTS")
        return "Personal";
    // The upper-case text is returned as the value name; registry value names are matched without
    // regard to case.
    if (strUpper == "DESKTOP" || strUpper == "FAVORITES")
        return strUpper;
    return CString();
}

CString BuildShortcutPath(const CString& strFolder, const CString& strName) {
    CString strPath = strFolder;
    // Example: folder "D:\Desk" and name "Book" give "D:\Desk\Book.Lnk"; folder "D:\Desk\" gives
    // the same path.
    if (strPath.IsEmpty() || strPath[strPath.GetLength() - 1] != '\\')
        strPath += '\\';
    return strPath + strName + ".Lnk";
}

HRESULT CreateShortcut(LPCSTR lpszTarget, LPCSTR lpszLinkPath, LPCSTR lpszDescription) {
    IShellLinkA* pShellLink = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<LPVOID*>(&pShellLink));
    if (FAILED(hr))
        return hr;
    IPersistFile* pPersistFile = nullptr;
    hr = pShellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pPersistFile));
    if (SUCCEEDED(hr)) {
        pShellLink->SetPath(lpszTarget);
        pShellLink->SetDescription(lpszDescription);
        WCHAR wszLinkPath[MAX_PATH] = {};
        // The conversion fails, giving E_INVALIDARG, when the path with its terminator does not
        // fit in MAX_PATH wide chars. The results of SetPath and SetDescription are not checked.
        if (MultiByteToWideChar(CP_ACP, 0, lpszLinkPath, -1, wszLinkPath, MAX_PATH) > 0)
            hr = pPersistFile->Save(wszLinkPath, TRUE);
        else
            hr = E_INVALIDARG;
        pPersistFile->Release();
    }
    pShellLink->Release();
    return hr;
}

void PlaceShortcut(LPCSTR lpszInstallDir) {
    const CString strValueName = ShortcutFolderValueName(IniEntry(4));
    if (strValueName.IsEmpty())
        return;
    const CString strFolder = ReadShellFolder(strValueName);
    if (strFolder.IsEmpty())
        return;
    // The status is dropped and the shortcut gets an empty description.
    CreateShortcut(lpszInstallDir, BuildShortcutPath(strFolder, IniEntry(5)), "");
}
