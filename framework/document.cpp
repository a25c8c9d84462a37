/*
 * Implements the document side of the document/view model: the document's list of views, its path
 * and title, its modified flag, and its load, save, close and mail commands. Loading and saving
 * open the file through GetFile and wrap it in a CArchive that the virtual Serialize reads or
 * writes; ReportSaveLoadException reports failures using texts built by prompt_text. A save writes
 * a temporary file in the target's folder and moves it over the target only after Serialize has
 * finished. AddView and RemoveView call OnChangedViewList, which closes an auto-deleting document
 * that has lost its last view and otherwise renumbers and retitles the frames. Commands the
 * document does not handle go on to its template.
 */
#include "document.h"

#include "archive.h"
#include "cmd_ui.h"
#include "command_ids.h"
#include "doc_template.h"
#include "file.h"
#include "frame_window.h"
#include "message_thunks.h"
#include "view.h"
#include "win_app.h"

#include <algorithm>
#include <string>

#include <mapi.h>

namespace {

// Prompt texts; a program can give its own in its string table under the same identifiers.
const UINT kIdpAskToSave = 0xF103;
const UINT kIdpFailedToOpen = 0xF101;
const UINT kIdpFailedToSave = 0xF102;
const UINT kIdpInvalidFormat = 0xF180;
const UINT kIdpFailedToSendMail = 0xF1C1;

// Loads prompt nID from the string table, or uses a built-in English text when the table has none.
// Identifiers not listed in the switch, kIdpFailedToOpen among them, get the open-failure text.
// Every "%1" is then replaced by the argument, or removed when the argument is null. For example,
// "Save changes to %1?" with "report.txt" gives "Save changes to report.txt?".
CString prompt_text(UINT nID, LPCTSTR lpszArgument) {
    CString text;
    if (!text.LoadString(nID)) {
        switch (nID) {
        case kIdpAskToSave:
            text = "Save changes to %1?";
            break;
        case kIdpFailedToSave:
            text = "Failed to save document %1.";
            break;
        case kIdpInvalidFormat:
            text = "%1\nThis file does not have the expected format.";
            break;
        case kIdpFailedToSendMail:
            text = "Failed to send %1 by mail.";
            break;
        default:
            text = "Failed to open document %1.";
            break;
        }
    }
    text.Replace("%1", lpszArgument ? lpszArgument : "");
    return text;
}

// Stores a view index as a POSITION offset by one, so index 0 is not the null POSITION that means
// "no more views". Index 0 becomes 1 and index 2 becomes 3.
POSITION to_position(size_t index) {
    return reinterpret_cast<POSITION>(index + 1);
}

// The inverse of to_position. The position must be non-null, as returned by GetFirstViewPosition
// or GetNextView.
size_t from_position(POSITION position) {
    return reinterpret_cast<size_t>(position) - 1;
}

} // namespace

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
ON_COMMAND(ID_FILE_SEND_MAIL, OnFileSendMail)
ON_UPDATE_COMMAND_UI(ID_FILE_SEND_MAIL, OnUpdateFileSendMail)
END_MESSAGE_MAP()

CDocument::~CDocument() {
    // Views that outlive their document must not reach it.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    // Removes the document from its template's list so the list holds no pointer to the deleted
    // object.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// Every title change refreshes the captions of all frames showing the document, through
// UpdateFrameCounts.
void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

// The stored path is the full path when GetFullPathNameA succeeds; otherwise it is the given text,
// cut to fit MAX_PATH. The title is the part after the last separator, so C:\docs\plan.txt gives
// the title plan.txt.
void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU) {
    char full[MAX_PATH] = {};
    LPSTR filePart = nullptr;
    if (::GetFullPathNameA(lpszPathName, MAX_PATH, full, &filePart) == 0)
        lstrcpynA(full, lpszPathName, MAX_PATH);
    m_strPathName = full;
    // When the path has neither separator, both searches give -1, so Mid(0) keeps the whole path
    // as the title.
    const int slash = std::max(m_strPathName.ReverseFind('\\'), m_strPathName.ReverseFind('/'));
    SetTitle(m_strPathName.Mid(slash + 1));
    if (bAddToMRU)
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
}

// A view already in the list is ignored, so each view appears at most once. A new view is
// appended, which keeps the order used for frame numbering, and it is made to point back at this
// document.
void CDocument::AddView(CView* pView) {
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// Removing a view that is not in the list does nothing. Taking the last view from an auto-deleting
// document closes and deletes the document inside OnChangedViewList, so the caller must not use
// the document afterwards.
void CDocument::RemoveView(CView* pView) {
    const auto found = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (found == m_viewList.end())
        return;
    m_viewList.erase(found);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

// Returns null when there are no views; otherwise returns the position of index 0.
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : to_position(0);
}

// Returns the view at rPosition and advances rPosition, which becomes null after the last view.
// With three views the positions run 1, 2, 3, then null.
CView* CDocument::GetNextView(POSITION& rPosition) const {
    const size_t index = from_position(rPosition);
    CView* pView = m_viewList[index];
    rPosition = index + 1 < m_viewList.size() ? to_position(index + 1) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A copy: a view's update may add or remove views.
    const std::vector<CView*> views = m_viewList;
    for (CView* pView : views) {
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

// A document with no views that deletes itself is closed here and UpdateFrameCounts is skipped; in
// every other case the frames are renumbered.
void CDocument::OnChangedViewList() {
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

// Collects each distinct parent frame of the views, in view order, and skips views that have no
// frame.
void CDocument::UpdateFrameCounts() {
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    // Several frames on one document are numbered in the order of their views.
    int nWindow = 1;
    for (CFrameWnd* pFrame : frames) {
        // A lone frame gets 0 and no number in its caption; two frames get 1 and 2 in the order of
        // their views.
        pFrame->m_nWindow = frames.size() > 1 ? nWindow++ : 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::DeleteContents() {}

// The base version always succeeds. Clearing the path makes a later Save ask for a name through
// DoFileSave.
BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Returns a heap CFile that the caller gives back through ReleaseFile. If the open fails, the
// object is freed, null is returned and the details are left in pError.
CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    auto* pFile = new CFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

// bAbort is used after an error. In both cases pFile is deleted and must not be used afterwards.
void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
    if (bAbort) {
        pFile->Abort();
    } else {
        pFile->Close();
    }
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName) {
    CFileException fileError;
    // shareDenyWrite lets other programs read the file but not change it while it loads.
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fileError);
    if (!pFile) {
        ReportSaveLoadException(lpszPathName, &fileError, FALSE, kIdpFailedToOpen);
        return FALSE;
    }
    // The contents are cleared only after the file has opened, so a file that cannot be opened
    // leaves the current document untouched.
    DeleteContents();
    // Modified while loading: a failure leaves a document that no longer matches any file.
    SetModifiedFlag(TRUE);
    try {
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        // An empty file skips Serialize and loads as an empty document.
        if (pFile->GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    } catch (const CArchiveException& e) {
        // On an error the file is aborted rather than closed, the partial contents are cleared,
        // and the modified flag stays TRUE.
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, kIdpFailedToOpen);
        return FALSE;
    } catch (const CFileException& e) {
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, &e, FALSE, kIdpFailedToOpen);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    // The document is written to a new file beside the old one, which it replaces only once it
    // is complete: a save that fails part way (a full disk, say) leaves the old file as it was.
    const CString strPath(lpszPathName);
    // The temporary file goes in the target's own folder. A bare name such as "notes.txt" uses
    // ".", and "C:\docs\notes.txt" uses "C:\docs\".
    const int nSlash = std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
    const CString strFolder = nSlash < 0 ? CString(".") : strPath.Left(nSlash + 1);
    char szPartial[MAX_PATH] = {};
    CFile* pFile = nullptr;
    // The shared error path for the whole save. It aborts the file if it is still open and deletes
    // the temporary file if one was named (szPartial is non-empty). It then reports the error and
    // returns FALSE, leaving the modified flag unchanged.
    const auto fail = [&](const CObject& error) {
        if (pFile)
            ReleaseFile(pFile, TRUE);
        if (szPartial[0])
            ::DeleteFileA(szPartial);
        ReportSaveLoadException(lpszPathName, &error, TRUE, kIdpFailedToSave);
        return FALSE;
    };
    try {
        // With 0 as the unique number, GetTempFileNameA creates an empty file with a "sav" prefix
        // and writes its name to szPartial, which is why it is reopened with modeCreate. A failure
        // is thrown against the target's name.
        if (!::GetTempFileNameA(strFolder, "sav", 0, szPartial))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszPathName);
        CFileException fileError;
        pFile = GetFile(szPartial, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive,
                        &fileError);
        if (!pFile) {
            // The exception is given the target's name rather than the temporary file's, so the
            // report shows the user's file.
            fileError.m_strFileName = lpszPathName;
            throw fileError;
        }
        CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        Serialize(saveArchive);
        saveArchive.Close();
        ReleaseFile(pFile, FALSE);
        // Cleared so that a failing move does not make fail release the file a second time.
        pFile = nullptr;
        // MOVEFILE_REPLACE_EXISTING lets the finished file take the place of an existing target in
        // one step.
        if (!::MoveFileExA(szPartial, lpszPathName, MOVEFILE_REPLACE_EXISTING))
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszPathName);
    } catch (const CArchiveException& e) {
        return fail(e);
    } catch (const CFileException& e) {
        return fail(e);
    }
    // The modified flag is cleared only after the move has succeeded.
    SetModifiedFlag(FALSE);
    return TRUE;
}

// A load error from an archive whose cause is not none shows the invalid-format text. Save errors
// and file errors use nIDPDefault. The message names only the path, not the exception's details.
void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CObject* e, BOOL bSaving,
                                        UINT nIDPDefault) {
    UINT nIDP = nIDPDefault;
    if (!bSaving) {
        if (const auto* archiveError = dynamic_cast<const CArchiveException*>(e)) {
            if (archiveError->m_cause != CArchiveException::none)
                nIDP = kIdpInvalidFormat;
        }
    }
    AfxMessageBox(prompt_text(nIDP, lpszPathName), MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument() {
    // The document must outlive the destruction of its views' frames.
    const BOOL bAutoDelete = m_bAutoDelete;
    // With auto-delete turned off, the RemoveView calls made as frames are destroyed cannot reach
    // OnCloseDocument again through OnChangedViewList. The saved value decides the deletion at the
    // end.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        // Each pass takes the first view. Destroying its frame may remove several views at once,
        // and the check after it makes sure the loop always moves on.
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->m_hWnd) {
            pView->DestroyWindow();
        }
        // A view whose window is already gone cannot remove itself.
        if (!m_viewList.empty() && m_viewList.front() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // After delete this the caller must not use the document.
    if (m_bAutoDelete)
        delete this;
}

// An unmodified document passes without a question. The prompt names the path, or the title for a
// document that was never saved. Yes returns the result of DoFileSave, so a failed or cancelled
// save keeps the frame open; any other answer but Cancel discards the changes.
BOOL CDocument::SaveModified() {
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName;
    if (name.IsEmpty())
        name = m_strTitle;
    switch (AfxMessageBox(prompt_text(kIdpAskToSave, name), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // Another frame still showing the document keeps it open without asking.
    for (CView* pView : m_viewList) {
        CFrameWnd* pOther = pView->GetParentFrame();
        if (pOther && pOther != pFrame)
            return TRUE;
    }
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*) {}

// Save falls back to Save As (DoSave with null) when there is no path or the existing file is
// read-only. A path that does not exist yet gives INVALID_FILE_ATTRIBUTES and is saved to
// directly.
BOOL CDocument::DoFileSave() {
    const DWORD attributes = ::GetFileAttributesA(m_strPathName);
    if (m_strPathName.IsEmpty() ||
        (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

// A given name is saved to without asking. Without one, the dialog proposes the current path, or
// for an unsaved document the title; Cancel in the dialog, or no application, returns FALSE.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            // A suggestion made of the title and the template's extension.
            newName = m_strTitle;
            newName.Remove('*');
            CString ext;
            if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !ext.IsEmpty() && newName.Find('.') < 0)
                newName += ext;
        }
        CWinApp* pApp = AfxGetApp();
        if (!pApp || !pApp->DoPromptFileName(
                         newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                         FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    // With bReplace FALSE the file is written and the modified flag cleared, but the document
    // keeps its old path and title.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

// Builds <temp>\<app name> Mail\<title><ext>. If the subfolder can neither be created nor found,
// the file goes directly into the temporary folder.
CString CDocument::GetMailAttachmentPath() const {
    char temp[MAX_PATH] = {};
    const DWORD length = ::GetTempPathA(MAX_PATH, temp);
    CString folder = length > 0 && length < MAX_PATH ? temp : "";
    CWinApp* pApp = AfxGetApp();
    const CString subfolder =
        folder + (pApp && pApp->m_pszAppName ? pApp->m_pszAppName : "") + " Mail";
    if (::CreateDirectoryA(subfolder, nullptr) ||
        ::GetFileAttributesA(subfolder) != INVALID_FILE_ATTRIBUTES)
        folder = subfolder + "\\";

    // The title is a window's caption, not a file name: characters no file name may hold go.
    CString name = m_strTitle.IsEmpty() ? CString("Untitled") : m_strTitle;
    // Example: the title "a/b:c" becomes "a_b_c".
    for (const char invalid : {'\\', '/', ':', '*', '?', '"', '<', '>', '|'})
        name.Replace(invalid, '_');
    CString ext;
    // The extension is added unless the name already ends with it, ignoring case. "Plan" with
    // ".pnt" gives "Plan.pnt", and "PLAN.PNT" stays as it is.
    if (m_pDocTemplate && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
        !ext.IsEmpty() &&
        (name.GetLength() < ext.GetLength() || name.Right(ext.GetLength()).CompareNoCase(ext) != 0))
        name += ext;
    return folder + name;
}

void CDocument::OnFileSendMail() {
    const CString path = GetMailAttachmentPath();
    // OnSaveDocument clears the modified flag on success, so the old flag is put back whether or
    // not the copy was saved. The path and title are not touched.
    const BOOL bModified = IsModified();
    const BOOL bSaved = OnSaveDocument(path);
    SetModifiedFlag(bModified);
    if (!bSaved)
        return; // OnSaveDocument has said why

    // The composer runs in a modal loop, after which only these copies are used.
    const CString title = m_strTitle;
    std::string pathName(path);
    std::string fileName(path.Mid(path.ReverseFind('\\') + 1));
    MapiFileDesc attachment{};
    // An nPosition of -1 asks the mail system not to place the attachment inside the message text.
    attachment.nPosition = static_cast<ULONG>(-1);
    attachment.lpszPathName = pathName.data();
    attachment.lpszFileName = fileName.data();
    MapiMessage message{};
    message.nFileCount = 1;
    message.lpFiles = &attachment;
    CWnd* pMainWnd = AfxGetMainWnd();
    // The flags let the mail system ask for a logon and show its composer. The main window, when
    // there is one, owns those dialogs.
    const ULONG nResult =
        ::MAPISendMail(0, reinterpret_cast<ULONG_PTR>(pMainWnd ? pMainWnd->m_hWnd : nullptr),
                       &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    // A user who closes the composer without sending gets no message.
    if (nResult != SUCCESS_SUCCESS && nResult != MAPI_USER_ABORT)
        AfxMessageBox(prompt_text(kIdpFailedToSendMail, title), MB_ICONEXCLAMATION);
}

void CDocument::OnUpdateFileSendMail(CCmdUI* pCmdUI) {
    // Reads the MAPI value in the Mail section of the user's profile; only the value 1 enables the
    // command.
    pCmdUI->Enable(::GetProfileIntA("Mail", "MAPI", 0) == 1);
}

// The template gets a command only when the document's own map has not handled it. With no
// template the command goes unhandled.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
