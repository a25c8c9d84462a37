/*
 * The application object is published through g_app, which AfxGetApp, AfxGetMainWnd, the message
 * box and WinMain read; WinMain calls SetStartup, then InitInstance, then Run. Run pumps messages,
 * lets OnIdle free temporary objects while the queue is empty, and calls ExitInstance when
 * GetMessage sees WM_QUIT. The same object owns the document templates and opens a path through
 * the template that matches it best. It also keeps the recent file list and reads and writes
 * settings under HKEY_CURRENT_USER\Software\<registry key>\<profile name>. It parses the command
 * line and registers shell file types for its templates.
 */
#include "win_app.h"

#include "cmd_ui.h"
#include "command_ids.h"
#include "command_line_info.h"
#include "doc_template.h"
#include "document.h"
#include "file_dialog.h"
#include "frame_window.h"
#include "message_thunks.h"
#include "recent_file_list.h"
#include "temporary_objects.h"
#include "view.h"
#include "window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

// Set by every CWinApp constructor, so the last one constructed wins; the destructor clears it
// only if it still points at that object.
CWinApp* g_app = nullptr;

// The program's file name without directory and extension.
CString module_title() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    CString title(path);
    // Either kind of slash ends the directory part; with none, ReverseFind gives -1 and Mid(0)
    // keeps the whole path. For example, C:\apps\edit.exe becomes edit.exe, then edit.
    const int slash = std::max(title.ReverseFind('\\'), title.ReverseFind('/'));
    title = title.Mid(slash + 1);
    const int dot = title.ReverseFind('.');
    // dot > 0 keeps a name that starts with its only dot whole.
    return dot > 0 ? title.Left(dot) : title;
}

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // m_pszAppName points into m_strAppName, so the two must always change together.
        m_pszAppName = m_strAppName;
    }
    g_app = this;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::~CWinApp() {
    for (CDocTemplate* pTemplate : m_templateList)
        delete pTemplate;
    delete m_pRecentFileList;
    if (g_app == this)
        g_app = nullptr;
}

void CWinApp::SetStartup(HINSTANCE hInstance, LPTSTR lpCmdLine, int nCmdShow) {
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    // The module's name is used only when the constructor was given no name.
    if (!m_pszAppName) {
        m_strAppName = module_title();
        m_pszAppName = m_strAppName;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    for (;;) {
        MSG peeked;
        // The count restarts at 0 each time the queue empties; OnIdle answers TRUE for 0 and 1 and
        // FALSE for 2, so an idle period makes at most three calls and ends early as soon as a
        // message arrives.
        for (LONG count = 0; !::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE);) {
            if (!OnIdle(count++))
                break;
        }
        // Messages are pumped until the queue is empty again, and then idle processing starts
        // over.
        do {
            if (!PumpMessage())
                return ExitInstance();
        } while (::PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage() {
    // GetMessage returns 0 for WM_QUIT and -1 on error; both end the loop.
    if (::GetMessageA(&m_msgCur, nullptr, 0, 0) <= 0)
        return FALSE;
    // Accelerators and other translations get the message first; only a message they leave goes
    // through TranslateMessage and dispatch.
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Temporary objects are freed once per idle period, on the second call only.
    if (lCount == 1)
        framework::DeleteTemporaryObjects();
    return lCount < 2;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    // m_msgCur then holds WM_QUIT, whose wParam is the exit code passed to PostQuitMessage.
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    const HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // Walks from the target window up through its parents, letting each framework window
    // translate; the walk stops after the main window has had its turn. For example, for F5 on a
    // child of the main frame, the child declines and the frame's accelerator consumes the key.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd); wnd && wnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == main)
            return FALSE;
    }
    // A window outside the main window's tree still gives the main window a chance.
    return m_pMainWnd && m_pMainWnd->PreTranslateMessage(pMsg);
}

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const {
    return ::LoadIconA(AfxGetResourceHandle(), lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return LoadIcon(MAKEINTRESOURCEA(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const {
    // A null instance loads the platform's predefined icons.
    return ::LoadIconA(nullptr, lpszIconName);
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const {
    return ::LoadCursorA(AfxGetResourceHandle(), lpszResourceName);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
    return LoadCursor(MAKEINTRESOURCEA(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const {
    return ::LoadCursorA(nullptr, lpszCursorName);
}

void CWinApp::OnAppExit() {
    // WM_CLOSE makes the main window go through its usual close handling, as when the user closes
    // it.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    if (g_app && g_app->m_hInstance)
        return g_app->m_hInstance;
    // Before SetStartup, or with no application object, the executable's own module handle is
    // used.
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

HWND AfxGetModalOwner() {
    CWnd* main = AfxGetMainWnd();
    if (!main || !::IsWindow(main->m_hWnd))
        return nullptr;
    // The most recently active popup owned by the main window, or the main window itself.
    return ::GetLastActivePopup(main->m_hWnd);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    // The box disables the window the user is working in and gives activation back to it;
    // without a main window that is the active window.
    HWND owner = AfxGetModalOwner();
    if (!owner)
        owner = ::GetActiveWindow();
    // With no application the caption is null, and the platform uses its default.
    return ::MessageBoxA(owner, lpszText, g_app ? g_app->m_pszAppName : nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    // A failed load leaves the text empty.
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp);
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    static std::mutex lock;
    // One window class for each distinct (style, cursor, brush, icon) tuple, registered once per
    // process; the lock makes lookup and registration a single step across threads.
    static std::map<std::tuple<UINT, HCURSOR, HBRUSH, HICON>, CString> names;
    const std::lock_guard guard(lock);
    const auto key = std::make_tuple(nClassStyle, hCursor, hbrBackground, hIcon);
    if (auto found = names.find(key); found != names.end())
        return found->second;

    CString name;
    // The name is built from all four key parts, so distinct keys get distinct class names.
    name.Format("MullionWindow:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
    // The pointer returned refers to the CString stored in the map, whose nodes stay put, so it
    // stays valid for the life of the process.
    return names.emplace(key, name).first->second;
}

// The program's entry point: the application object was constructed before the program
// started; InitInstance creates the main window, Run runs until the main window is gone.
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nShowCmd) {
    // Null when no CWinApp was constructed before WinMain began.
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "The program defines no application object.\n");
        return 1;
    }
    app->SetStartup(hInstance, lpCmdLine, nShowCmd);
    if (!app->InitInstance()) {
        // A main window that InitInstance created before it failed is destroyed before exiting.
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The template loads its resources before it is listed; from here on the application deletes
    // it.
    pTemplate->LoadTemplate();
    m_templateList.push_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    // A POSITION holds a 1-based index into the list, and null marks the end. With three templates
    // the first position is 1; GetNextDocTemplate at 1 returns template 0 and moves to 2, and at 3
    // returns template 2 and moves to null.
    return m_templateList.empty() ? nullptr : reinterpret_cast<POSITION>(size_t{1});
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    // pos must be a non-null position produced by these two methods.
    const size_t index = reinterpret_cast<size_t>(pos) - 1;
    pos = index + 1 < m_templateList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_templateList[index];
}

void CWinApp::OnFileNew() {
    // With several templates the first one makes the new document.
    if (!m_templateList.empty())
        m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString newName;
    // TRUE asks for an open dialog; a null template puts the filters of all templates in it.
    if (!DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(newName);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    // An empty name or an application without templates asks no template at all.
    if (!lpszFileName || !*lpszFileName || m_templateList.empty())
        return nullptr;
    char full[MAX_PATH] = {};
    LPSTR filePart = nullptr;
    // When the platform cannot expand the path, the name is used as given, cut to MAX_PATH.
    if (::GetFullPathNameA(lpszFileName, MAX_PATH, full, &filePart) == 0)
        lstrcpynA(full, lpszFileName, MAX_PATH);

    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* pTemplate : m_templateList) {
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence match = pTemplate->MatchDocType(full, pMatch);
        // The comparison is strict, so on a tie the earlier template stays the best one.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
            // pOpenDocument always follows the best template's pMatch, so only that template's
            // open document is shown.
            pOpenDocument = pMatch;
        }
        // An already open document ends the search, since no template can do better.
        if (match == CDocTemplate::yesAlreadyOpen)
            break;
    }
    if (pOpenDocument) {
        // Already open: show its frame instead of reading the file again.
        POSITION pos = pOpenDocument->GetFirstViewPosition();
        // A document without views is returned without activating any frame.
        if (pos) {
            CView* pView = pOpenDocument->GetNextView(pos);
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }
    // Null when no template rated the path above noAttempt.
    return pBestTemplate ? pBestTemplate->OpenDocumentFile(full) : nullptr;
}

namespace {

// One "name|pattern|" pair of the file dialog's filter for the template, with its pattern as
// the default extension when none is chosen yet.
void append_filter(CString& filter, CDocTemplate* pTemplate, CString* pstrDefaultExt) {
    CString filterName;
    CString filterExt;
    if (!pTemplate->GetDocString(filterName, CDocTemplate::filterName) ||
        !pTemplate->GetDocString(filterExt, CDocTemplate::filterExt))
        return;
    // The first template with both strings sets the default extension, with its leading character
    // dropped: .txt gives txt. The pair then becomes "Text Files (*.txt)|*.txt|".
    if (pstrDefaultExt && pstrDefaultExt->IsEmpty())
        *pstrDefaultExt = filterExt.Mid(1);
    filter += filterName + "|*" + filterExt + "|";
}

} // namespace

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                               BOOL bOpenFileDialog, CDocTemplate* pTemplate) {
    CString filter;
    CString defaultExt;
    if (pTemplate) {
        append_filter(filter, pTemplate, &defaultExt);
    } else {
        for (CDocTemplate* pEach : m_templateList)
            append_filter(filter, pEach, &defaultExt);
    }
    // The catch-all pair always comes last, and the extra bar ends the filter string.
    filter += "All Files (*.*)|*.*||";

    CString title;
    // A title id of 0, or one that fails to load, falls back to "Open" or "Save As".
    if (nIDSTitle == 0 || !title.LoadString(nIDSTitle))
        title = bOpenFileDialog ? "Open" : "Save As";

    CFileDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : (LPCTSTR)defaultExt,
                       fileName, lFlags, filter);
    // lpstrTitle points into title's buffer, which lives until this method returns, past DoModal.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

BOOL CWinApp::SaveAllModified() {
    for (CDocTemplate* pTemplate : m_templateList) {
        // The first template that refuses stops the loop; templates after it are not asked.
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    // The list exists only after LoadStdProfileSettings was called with a nonzero count.
    if (!m_pRecentFileList)
        return;
    m_pRecentFileList->Add(lpszPathName);
    // Kept at once, so that the list survives a program that does not end normally.
    m_pRecentFileList->WriteList();
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return;
    // The ids form one range, so the offset is the list index: ID_FILE_MRU_FILE1 + 2 gives 2.
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize())
        return;
    const CString path = (*m_pRecentFileList)[nIndex];
    // An empty slot opens nothing.
    if (path.IsEmpty())
        return;
    if (OpenDocumentFile(path))
        return;
    // Only a file that is gone leaves the list: one refused for now (the document was busy, or
    // the file was damaged or locked) may open another time.
    if (::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        // Other errors, such as denied access, keep the entry.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            m_pRecentFileList->Remove(nIndex);
            m_pRecentFileList->WriteList();
        }
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
    else
        pCmdUI->Enable(FALSE);
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    // The profile name is the application name at the time of this call, or empty when there is
    // none.
    m_strProfileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // Any earlier list is dropped; a count of 0 leaves the application without one.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU == 0)
        return;
    const int size =
        static_cast<int>(std::min<UINT>(nMaxMRU, ID_FILE_MRU_LAST - ID_FILE_MRU_FIRST + 1));
    m_pRecentFileList = new CRecentFileList(0, "Recent File List", "File%d", size);
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

HKEY CWinApp::GetAppRegistryKey() {
    // Before SetRegistryKey there is no key; readers then return their defaults and writers return
    // FALSE.
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    const CString path = CString("Software\\") + m_pszRegistryKey + "\\" + m_pszProfileName;
    HKEY key = nullptr;
    DWORD disposition = 0;
    // RegCreateKeyEx creates missing keys, so reading a setting also creates the path.
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return nullptr;
    // The caller must close the key.
    return key;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
    HKEY appKey = GetAppRegistryKey();
    if (!appKey)
        return nullptr;
    HKEY key = nullptr;
    DWORD disposition = 0;
    const LONG result = ::RegCreateKeyExA(appKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                          KEY_READ | KEY_WRITE, nullptr, &key, &disposition);
    ::RegCloseKey(appKey);
    return result == ERROR_SUCCESS ? key : nullptr;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return static_cast<UINT>(nDefault);
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    const LONG result =
        ::RegQueryValueExA(key, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    ::RegCloseKey(key);
    // Only a 4-byte REG_DWORD counts; a value of any other type or size gives the default.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(nDefault);
    return value;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    const CString fallback(lpszDefault);
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    CString value;
    // The first query asks only for the size; the buffer then gets one extra zero byte, so the
    // text ends in a NUL even if the stored value has none.
    LONG result = ::RegQueryValueExA(key, lpszEntry, nullptr, &type, nullptr, &size);
    if (result == ERROR_SUCCESS && type == REG_SZ) {
        std::vector<BYTE> data(size + 1, 0);
        result = ::RegQueryValueExA(key, lpszEntry, nullptr, &type, data.data(), &size);
        if (result == ERROR_SUCCESS)
            value = reinterpret_cast<LPCTSTR>(data.data());
    }
    ::RegCloseKey(key);
    // A missing value, a failed read or a type other than REG_SZ all give the default.
    return result == ERROR_SUCCESS && type == REG_SZ ? value : fallback;
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    // A negative value is stored as its DWORD bit pattern, and GetProfileInt returns that as a
    // UINT.
    const auto value = static_cast<DWORD>(nValue);
    const LONG result = ::RegSetValueExA(key, lpszEntry, 0, REG_DWORD,
                                         reinterpret_cast<const BYTE*>(&value), sizeof value);
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    // A null entry deletes the whole section; a section that is already missing counts as success.
    if (!lpszEntry) {
        HKEY appKey = GetAppRegistryKey();
        if (!appKey)
            return FALSE;
        const LONG result = ::RegDeleteKeyA(appKey, lpszSection);
        ::RegCloseKey(appKey);
        return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
    }
    HKEY key = GetSectionKey(lpszSection);
    if (!key)
        return FALSE;
    LONG result;
    // A null value deletes the entry; an entry that is already missing counts as success.
    if (!lpszValue) {
        result = ::RegDeleteValueA(key, lpszEntry);
        if (result == ERROR_FILE_NOT_FOUND)
            result = ERROR_SUCCESS;
    } else {
        result =
            ::RegSetValueExA(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                             static_cast<DWORD>(std::strlen(lpszValue) + 1));
    }
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    // Parameters are separated by blanks; double quotes keep blanks inside one.
    std::vector<CString> params;
    // A null command line counts as an empty one.
    const char* p = m_lpCmdLine ? m_lpCmdLine : "";
    while (*p) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        CString param;
        bool quoted = false;
        // Quotes toggle and are dropped, so a blank inside quotes stays in the parameter: a "b c"d
        // gives the parameters a and b cd.
        for (; *p && (quoted || (*p != ' ' && *p != '\t')); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                param += *p;
        }
        params.push_back(param);
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const CString& param = params[i];
        // Only a flag that CCommandLineInfo knows loses its - or /; an unknown /x goes on whole as
        // a plain parameter.
        const BOOL bFlag = !param.IsEmpty() && (param[0] == '-' || param[0] == '/') &&
                           CCommandLineInfo::IsKnownFlag((LPCTSTR)param + 1);
        const BOOL bLast = i + 1 == params.size();
        rCmdInfo.ParseParam(bFlag ? (LPCTSTR)param + 1 : (LPCTSTR)param, bFlag, bLast);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The program's own New command when it maps one, else the framework's.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        // An empty file name opens nothing and yields FALSE.
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FileNothing:
        return TRUE;
    default:
        // Printing, DDE and unregistering are not offered.
        return FALSE;
    }
}

namespace {

BOOL set_classes_value(const CString& keyName, const CString& value) {
    // Sets the key's default value and creates the key if needed; the length passed excludes the
    // NUL.
    return ::RegSetValueA(HKEY_CLASSES_ROOT, keyName, REG_SZ, value,
                          static_cast<DWORD>(value.GetLength())) == ERROR_SUCCESS;
}

// A verb key and its command key, left from an older registration.
void delete_verb(const CString& typeId, LPCTSTR lpszVerb) {
    const CString verbKey = typeId + "\\shell\\" + lpszVerb;
    ::RegDeleteKeyA(HKEY_CLASSES_ROOT, verbKey + "\\command");
    ::RegDeleteKeyA(HKEY_CLASSES_ROOT, verbKey);
}

} // namespace

void CWinApp::RegisterShellFileTypes(BOOL bCompat) {
    char module[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    const CString program(module);
    for (CDocTemplate* pTemplate : m_templateList) {
        CString typeId;
        // Templates without a file type id are not registered.
        if (!pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId) || typeId.IsEmpty())
            continue;
        CString typeName;
        pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
        // Every write replaces the registry's file whole; the type's keys go first and the
        // extension's last, so the extension never names a type that is not complete.
        if (!set_classes_value(typeId + "\\shell\\open\\command", "\"" + program + "\" \"%1\""))
            continue;
        if (bCompat)
            set_classes_value(typeId + "\\DefaultIcon", program + ",0");
        delete_verb(typeId, "print");
        delete_verb(typeId, "printto");
        if (!set_classes_value(typeId, typeName))
            continue;
        CString ext;
        if (!pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
            continue;
        // An extension that belongs to another type keeps it.
        char current[256] = {};
        // size is in and out: the buffer's size going in, the length of the text read coming out.
        LONG size = sizeof current;
        // The extension is claimed only when it has no key or its default value is empty.
        if (::RegQueryValueA(HKEY_CLASSES_ROOT, ext, current, &size) != ERROR_SUCCESS ||
            current[0] == '\0')
            set_classes_value(ext, typeId);
    }
}
