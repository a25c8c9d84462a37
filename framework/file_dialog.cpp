/*
 * Wraps the common Open and Save dialogs. The constructor fills an OPENFILENAME whose buffers are
 * the object's own members, DoModal shows the dialog, and the getters take the chosen path apart
 * at the offsets the dialog stored.
 */
#include "file_dialog.h"

#include "win_app.h"

#include <cstring>

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                         DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt) {
    m_pParentWnd = pParentWnd;
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    // These are char buffers, so their sizes in bytes equal their sizes in characters.
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    // OFN_EXPLORER is always added to the caller's flags.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszDefExt)
        m_ofn.lpstrDefExt = m_strDefExt;
    if (lpszFileName)
        lstrcpynA(m_szFileName, lpszFileName, sizeof m_szFileName);
    // Example: "Text (*.txt)|*.txt" becomes "Text (*.txt)\0*.txt\0\0".
    if (lpszFilter) {
        // "|" separates the strings; the list ends with two zero bytes.
        m_filter.assign(lpszFilter, lpszFilter + std::strlen(lpszFilter));
        for (char& c : m_filter) {
            if (c == '|')
                c = '\0';
        }
        m_filter.push_back('\0');
        m_filter.push_back('\0');
        m_ofn.lpstrFilter = m_filter.data();
    }
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.hwndOwner = ModalOwnerHandle();
    m_ofn.hInstance = AfxGetInstanceHandle();
    // A cancel and a failure of the dialog both give IDCANCEL.
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const {
    const CString path = GetPathName();
    // An nFileOffset beyond the end of the text gives an empty name.
    return m_ofn.nFileOffset <= path.GetLength() ? path.Mid(m_ofn.nFileOffset) : CString();
}

CString CFileDialog::GetFileExt() const {
    const CString path = GetPathName();
    // Returns an empty string when there is no extension or its offset lies past the text.
    // Otherwise returns what follows the offset the dialog stored.
    if (m_ofn.nFileExtension == 0 || m_ofn.nFileExtension > path.GetLength())
        return CString();
    return path.Mid(m_ofn.nFileExtension);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    // Drops everything from the last dot, so "a.b.txt" gives "a.b".
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}
