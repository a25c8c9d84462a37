/*
 * Defines the document/view test classes and the helpers the tests share. CDocItem writes or reads
 * one LONG through the archive, but throws a disk-full file exception when asked to store
 * kItemThatFillsTheDisk. CItemDoc owns its items in a typed array, frees them in DeleteContents
 * and serializes them as one array. CItemView counts its initial updates and records every hint it
 * is given. CItemApp's InitInstance registers one single-document template and then acts on the
 * command line. A per-process scratch directory holds both the test files and the settings
 * location; it is made during static initialization and removed by a global test environment.
 */
#include "docview_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string g_docviewTrace;

IMPLEMENT_SERIAL(CDocItem, CObject, 1)
IMPLEMENT_DYNCREATE(CItemDoc, CDocument)
IMPLEMENT_DYNCREATE(CItemView, CView)
IMPLEMENT_DYNCREATE(CItemFrame, CFrameWnd)

void CDocItem::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    // The throw comes before any of this item's value is written, so storing stops partway through
    // the array.
    if (ar.IsStoring() && m_nValue == kItemThatFillsTheDisk)
        throw CFileException(CFileException::diskFull);
    if (ar.IsStoring())
        ar << m_nValue;
    else
        ar >> m_nValue;
}

BEGIN_MESSAGE_MAP(CItemDoc, CDocument)
ON_COMMAND(IDM_DOC_COMMAND, OnDocCommand)
ON_COMMAND(IDM_SHARED_COMMAND, OnSharedCommand)
END_MESSAGE_MAP()

CDocItem* CItemDoc::AddItem(LONG nValue, CView* pSender) {
    // The item goes into the array and the modified flag is set before UpdateAllViews, so every
    // view told about the hint already finds the item in the document; pSender is the one view not
    // told.
    auto* pItem = new CDocItem(nValue);
    m_items.Add(pItem);
    SetModifiedFlag();
    UpdateAllViews(pSender, 0, pItem);
    return pItem;
}

void CItemDoc::DeleteContents() {
    // Each item is freed and the array then emptied. The destructor also calls this, and after
    // RemoveAll a second call finds nothing to delete twice.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
}

void CItemDoc::Serialize(CArchive& ar) {
    m_items.Serialize(ar);
}

BEGIN_MESSAGE_MAP(CItemView, CView)
ON_COMMAND(IDM_VIEW_COMMAND, OnViewCommand)
ON_COMMAND(IDM_SHARED_COMMAND, OnSharedCommand)
END_MESSAGE_MAP()

void CItemView::OnInitialUpdate() {
    // Hints are cleared before the base call because the base initial update reaches OnUpdate,
    // which records its null hint. After start-up m_hints therefore holds exactly that one entry.
    ++m_nInitialUpdates;
    m_hints.clear();
    CView::OnInitialUpdate();
}

void CItemView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    m_hints.push_back(pHint);
    CView::OnUpdate(pSender, lHint, pHint);
}

BEGIN_MESSAGE_MAP(CItemFrame, CFrameWnd)
ON_COMMAND(IDM_SHARED_COMMAND, OnSharedCommand)
ON_UPDATE_COMMAND_UI(IDM_DOC_COMMAND, OnUpdateDocCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CItemApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
ON_COMMAND(IDM_APP_COMMAND, OnAppCommand)
ON_COMMAND(IDM_SHARED_COMMAND, OnSharedCommand)
END_MESSAGE_MAP()

BOOL CItemApp::InitInstance() {
    // The registry key is set before LoadStdProfileSettings, so the four-entry recent-file list is
    // read from under it.
    SetRegistryKey("Tellurion");
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(CItemDoc),
                                          RUNTIME_CLASS(CItemFrame), RUNTIME_CLASS(CItemView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // InitInstance returns what the shell command returns, so a command-line file that cannot be
    // opened makes start-up fail.
    return ProcessShellCommand(cmdInfo);
}

namespace {

// The registry and the scratch files of this test process live in one temporary directory,
// chosen before any test (and so before the registry is first read).
std::string make_scratch_dir() {
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the XXXXXX in place, and the
    // process aborts if it fails, because no test can run without the directory.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/mullion-docview-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    // Pointing the config home inside the scratch directory keeps the registry these tests write
    // out of the user's real settings.
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    return pattern;
}

class ScratchCleanup : public ::testing::Environment {
public:
    // Runs once after every test has finished and deletes the files and the settings along with
    // the directory.
    void TearDown() override { std::filesystem::remove_all(DocviewHostDir()); }
};

// Initialized during static initialization, before gtest runs any test and so before InitInstance
// first reads the registry.
const std::string g_scratchDir = make_scratch_dir();
[[maybe_unused]] ::testing::Environment* const g_cleanup =
    ::testing::AddGlobalTestEnvironment(new ScratchCleanup);

} // namespace

const std::string& DocviewHostDir() {
    return g_scratchDir;
}

std::string DocviewWindowsPath(const std::string& name) {
    // The host path gets a Z: prefix and its slashes turned into backslashes. For example,
    // directory /tmp/d with name a.itm gives Z:\tmp\d\a.itm, and an empty name gives the directory
    // with a trailing backslash.
    std::string path = "Z:" + g_scratchDir + "/" + name;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

std::string DocviewHostContents(const std::string& name) {
    // A file that does not exist leaves the stream failed, so the function returns an empty
    // string.
    std::ifstream file(g_scratchDir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ChooseFileInDialog(const std::string& text) {
    const HWND dialog = ::GetActiveWindow();
    // The file dialog's name edit (the classic identifier).
    ::SetDlgItemTextA(dialog, 1152, text.c_str());
    PressDialogButton(dialog, IDOK);
}

MessageBoxSeen AnswerMessageBox(int nButtonID) {
    MessageBoxSeen seen;
    const HWND box = ::GetActiveWindow();
    // If the active window has no child with that identifier, nothing is pressed and an empty
    // record comes back, so whatever window is open stays open.
    if (!::GetDlgItem(box, 0xFFFE))
        return seen;
    char buffer[512] = {};
    ::GetDlgItemTextA(box, 0xFFFE, buffer, sizeof buffer);
    seen.text = buffer;
    ::GetWindowTextA(box, buffer, sizeof buffer);
    seen.caption = buffer;
    seen.owner = ::GetWindow(box, GW_OWNER);
    PressDialogButton(box, nButtonID);
    return seen;
}
