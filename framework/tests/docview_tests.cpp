// The single-document architecture end to end: start-up through the command line, the frame,
// view and document a template makes, command routing, Save As and Open through the file
// dialog, the save prompt, a damaged file, and the recent-file list kept in the registry.
#include "docview_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

// Each test makes a fresh, unstarted application. SetUp clears the trace and the recent-file key,
// because the scratch settings persist across tests in this process.
class DocViewTest : public ::testing::Test {
protected:
    CItemApp m_app;
    CStepRunner m_steps;

    void SetUp() override {
        g_docviewTrace.clear();
        ClearRecentFiles();
    }

    void TearDown() override {
        // m_pMainWnd is null when the test has already closed the frame.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        DrainDialogTestQueue();
    }

    static void ClearRecentFiles() {
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Tellurion\\DocTest\\Recent File List");
    }

    // Starts the application with this command line.
    BOOL Start(const char* commandLine = "") {
        // Kept in a member because m_lpCmdLine points into this string after Start returns.
        m_commandLine = commandLine;
        m_app.m_lpCmdLine = m_commandLine.data();
        return m_app.InitInstance();
    }

    // dynamic_cast gives null if the main window is not an item frame. View and Doc dereference
    // Frame(), so they need a started application.
    CItemFrame* Frame() const { return dynamic_cast<CItemFrame*>(m_app.m_pMainWnd); }
    CItemView* View() const { return dynamic_cast<CItemView*>(Frame()->GetActiveView()); }
    CItemDoc* Doc() const { return dynamic_cast<CItemDoc*>(Frame()->GetActiveDocument()); }

    std::string Caption() const {
        char buffer[256] = {};
        ::GetWindowTextA(Frame()->m_hWnd, buffer, sizeof buffer);
        return buffer;
    }

    // Sends a menu command to the main frame, running the steps added so far inside whatever
    // modal loop the command opens.
    void Command(UINT nID) {
        // Steps a test has already started are not started again. A step still pending after the
        // send means the modal loop it was written for never ran.
        if (!m_steps.Done())
            m_steps.Start();
        Frame()->SendMessage(WM_COMMAND, nID, 0);
        EXPECT_TRUE(m_steps.Done()) << "a step expected a modal loop that never ran";
    }

    // Saves the current document under the name through Save As.
    void SaveAs(const std::string& typed) {
        // typed is captured by value because the step runs later, inside the file dialog's loop.
        m_steps.Add([typed] { ChooseFileInDialog(typed); });
        Command(ID_FILE_SAVE_AS);
    }

    // n counts from 1, and File1 is the newest entry. A missing key, a missing value or a value
    // that is not a string all give an empty string.
    std::string RecentFile(int n) const {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tellurion\\DocTest\\Recent File List", 0,
                            KEY_READ, &key) != ERROR_SUCCESS)
            return std::string();
        char value[MAX_PATH] = {};
        DWORD size = sizeof value;
        DWORD type = 0;
        const std::string entry = "File" + std::to_string(n);
        const LONG result = ::RegQueryValueExA(key, entry.c_str(), nullptr, &type,
                                               reinterpret_cast<LPBYTE>(value), &size);
        ::RegCloseKey(key);
        return result == ERROR_SUCCESS && type == REG_SZ ? value : std::string();
    }

    std::string m_commandLine;
};

// The bytes the document's array writes for items of these values: the count, the class record
// ("CDocItem", schema 1) on the first item and class references (0x8001) after it, each
// item's LONG.
std::string ItemFileBytes(const std::vector<LONG>& values) {
    std::string bytes;
    // The count goes in as a low byte followed by zero, so the helper covers arrays of at most 255
    // items.
    bytes += char(values.size());
    bytes += char(0);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i == 0)
            bytes += std::string("\xFF\xFF\x01\x00\x08\x00", 6) + "CDocItem";
        else
            bytes += std::string("\x01\x80", 2);
        // Each LONG is written low byte first. For example, 7 gives 07 00 00 00 and -1 gives FF FF
        // FF FF.
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((DWORD(values[i]) >> shift) & 0xFF);
    }
    return bytes;
}

TEST_F(DocViewTest, StartUpMakesAnUntitledDocumentInItsFrame) {
    ASSERT_TRUE(Start());
    ASSERT_NE(nullptr, Frame());
    EXPECT_EQ("Untitled - DocTest", Caption());
    CItemDoc* pDoc = Doc();
    ASSERT_NE(nullptr, pDoc);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(0, pDoc->GetItemCount());

    // One view, the frame's first pane, covering the client area; initial update ran once.
    POSITION pos = pDoc->GetFirstViewPosition();
    ASSERT_NE(nullptr, pos);
    CView* pView = pDoc->GetNextView(pos);
    EXPECT_EQ(nullptr, pos);
    EXPECT_EQ(View(), pView);
    // Must be the first-pane identifier, the one the frame sizes to fill its client area.
    EXPECT_EQ(AFX_IDW_PANE_FIRST, pView->GetDlgCtrlID());
    EXPECT_EQ(Frame(), pView->GetParentFrame());
    EXPECT_EQ(pDoc, pView->GetDocument());
    EXPECT_EQ(1, View()->m_nInitialUpdates);
    CRect client;
    CRect viewRect;
    Frame()->GetClientRect(&client);
    pView->GetWindowRect(&viewRect);
    EXPECT_EQ(client.Width(), viewRect.Width());
    EXPECT_EQ(client.Height(), viewRect.Height());
    EXPECT_TRUE(Frame()->IsWindowVisible());
    // The template's menu is the frame's.
    ASSERT_NE(nullptr, ::GetMenu(Frame()->m_hWnd));
    EXPECT_EQ(IDM_DOC_COMMAND,
              int(::GetMenuItemID(::GetSubMenu(::GetMenu(Frame()->m_hWnd), 1), 0)));
}

TEST_F(DocViewTest, CommandsReachTheViewThenTheDocumentThenTheFrameThenTheApplication) {
    ASSERT_TRUE(Start());
    Command(IDM_VIEW_COMMAND);
    Command(IDM_DOC_COMMAND);
    Command(IDM_APP_COMMAND);
    Command(IDM_SHARED_COMMAND); // the view comes first
    // Each command is handled by the first target in the route that has a handler. The shared
    // command stops at the view, so the lowercase d, f and a never appear.
    EXPECT_EQ("VDAv", g_docviewTrace);

    // The update handler of a document command found through the frame's route.
    g_docviewTrace.clear();
    CMenu* pTestMenu = CMenu::FromHandle(::GetSubMenu(::GetMenu(Frame()->m_hWnd), 1));
    // Popup index 1 is passed so the frame runs update handlers for that menu. The "u" shows the
    // frame's own handler was found, and the view command is not grayed because the view handles
    // it.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pTestMenu->m_hMenu), 1);
    EXPECT_EQ("u", g_docviewTrace);
    EXPECT_EQ(UINT(MF_CHECKED),
              pTestMenu->GetMenuState(IDM_DOC_COMMAND, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(0u, pTestMenu->GetMenuState(IDM_VIEW_COMMAND, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DocViewTest, UpdateAllViewsSkipsTheSenderAndPassesTheHint) {
    ASSERT_TRUE(Start());
    // The initial update's own OnUpdate call carries no hint.
    ASSERT_EQ(1u, View()->m_hints.size());
    EXPECT_EQ(nullptr, View()->m_hints[0]);
    View()->m_hints.clear();
    CDocItem* pItem = Doc()->AddItem(5);
    ASSERT_EQ(1u, View()->m_hints.size());
    EXPECT_EQ(pItem, View()->m_hints[0]);
    // The view is passed as sender, so it gets no OnUpdate and its hint count stays at 1.
    Doc()->AddItem(6, View());
    EXPECT_EQ(1u, View()->m_hints.size()) << "the sender is not told";
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(DocViewTest, SaveAsWritesTheArchiveAndRenamesTheDocument) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(7);
    Doc()->AddItem(-1);
    // Typed without an extension: the template's ".itm" is added.
    SaveAs(DocviewWindowsPath("first"));
    EXPECT_EQ(ItemFileBytes({7, -1}), DocviewHostContents("first.itm"));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(CString(DocviewWindowsPath("first.itm").c_str()), Doc()->GetPathName());
    EXPECT_EQ("first.itm", std::string(Doc()->GetTitle()));
    EXPECT_EQ("first.itm - DocTest", Caption());
    // A successful Save As puts the new path at the top of the recent list.
    EXPECT_EQ(DocviewWindowsPath("first.itm"), RecentFile(1));

    // Save writes to the same file without asking.
    Doc()->AddItem(3);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ItemFileBytes({7, -1, 3}), DocviewHostContents("first.itm"));
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(DocViewTest, SaveAsOverAnExistingFileAsksFirst) {
    ASSERT_TRUE(Start());
    { std::ofstream(DocviewHostDir() + "/existing.itm") << "keep"; }
    Doc()->AddItem(1);
    MessageBoxSeen seen;
    // The steps choose an existing name, refuse to overwrite it, and then cancel the file dialog
    // that is still open. After that the file, the modified flag and the title must all be
    // unchanged.
    m_steps.Add([] { ChooseFileInDialog(DocviewWindowsPath("existing.itm")); });
    m_steps.Add([&seen] { seen = AnswerMessageBox(IDNO); });
    m_steps.Add([] { PressDialogButton(::GetActiveWindow(), IDCANCEL); });
    Command(ID_FILE_SAVE_AS);
    EXPECT_NE(std::string::npos, seen.text.find("already exists")) << seen.text;
    EXPECT_EQ("keep", DocviewHostContents("existing.itm"));
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ("Untitled - DocTest", Caption());

    m_steps.Add([] { ChooseFileInDialog(DocviewWindowsPath("existing.itm")); });
    // Yes allows the overwrite, so the file is replaced by the archive.
    m_steps.Add([] { AnswerMessageBox(IDYES); });
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ItemFileBytes({1}), DocviewHostContents("existing.itm"));
}

TEST_F(DocViewTest, ASaveThatFailsPartWayLeavesTheOldFileAsItWas) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(7);
    SaveAs(DocviewWindowsPath("kept.itm"));
    Doc()->AddItem(8);
    // Storing this item throws partway through the save, after 7 and 8 have already gone to the
    // archive.
    Doc()->AddItem(kItemThatFillsTheDisk);
    MessageBoxSeen seen;
    m_steps.Add([&seen] { seen = AnswerMessageBox(IDOK); });
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(seen.text.empty()) << "the failure is reported";
    // The file still holds only the earlier save, and the document stays modified.
    EXPECT_EQ(ItemFileBytes({7}), DocviewHostContents("kept.itm"));
    EXPECT_TRUE(Doc()->IsModified());
    for (const auto& entry : std::filesystem::directory_iterator(DocviewHostDir()))
        EXPECT_NE(0, entry.path().filename().string().rfind("sav", 0)) << "a partial file is left";
}

TEST_F(DocViewTest, OpenLoadsTheFileIntoTheOneDocument) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(11);
    Doc()->AddItem(12);
    SaveAs(DocviewWindowsPath("pair.itm"));
    CItemDoc* pDoc = Doc();

    // New in a single-document program empties the same document and runs initial update again,
    // which makes the count 2.
    Command(ID_FILE_NEW);
    EXPECT_EQ(pDoc, Doc()) << "a single-document program reuses its document";
    EXPECT_EQ(0, Doc()->GetItemCount());
    EXPECT_EQ("Untitled - DocTest", Caption());
    EXPECT_EQ(2, View()->m_nInitialUpdates);

    m_steps.Add([] { ChooseFileInDialog(DocviewWindowsPath("pair.itm")); });
    Command(ID_FILE_OPEN);
    ASSERT_EQ(2, Doc()->GetItemCount());
    EXPECT_EQ(11, Doc()->GetItem(0)->m_nValue);
    EXPECT_EQ(12, Doc()->GetItem(1)->m_nValue);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ("pair.itm - DocTest", Caption());
    // Open brings a third initial update on that same view.
    EXPECT_EQ(3, View()->m_nInitialUpdates);
}

TEST_F(DocViewTest, OpenRefusesAMissingFileInTheDialog) {
    ASSERT_TRUE(Start());
    MessageBoxSeen seen;
    m_steps.Add([] { ChooseFileInDialog(DocviewWindowsPath("missing.itm")); });
    m_steps.Add([&seen] { seen = AcknowledgeMessageBox(); });
    // Once the not-found box is dismissed the file dialog is still open, so it is cancelled.
    m_steps.Add([] { PressDialogButton(::GetActiveWindow(), IDCANCEL); });
    Command(ID_FILE_OPEN);
    EXPECT_NE(std::string::npos, seen.text.find("File not found")) << seen.text;
    EXPECT_EQ("Untitled - DocTest", Caption());
}

TEST_F(DocViewTest, ModifiedDocumentAsksBeforeItIsReplaced) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(1);

    // Cancel: nothing happens.
    MessageBoxSeen seen;
    m_steps.Add([&seen] { seen = AnswerMessageBox(IDCANCEL); });
    Command(ID_FILE_NEW);
    // The prompt names the document's title and uses the application's name as its caption.
    EXPECT_EQ("Save changes to Untitled?", seen.text);
    EXPECT_EQ("DocTest", seen.caption);
    EXPECT_EQ(1, Doc()->GetItemCount());
    EXPECT_TRUE(Doc()->IsModified());

    // Yes: Save As first (no file yet), then the new document.
    m_steps.Add([] { AnswerMessageBox(IDYES); });
    m_steps.Add([] { ChooseFileInDialog(DocviewWindowsPath("asked.itm")); });
    Command(ID_FILE_NEW);
    EXPECT_EQ(ItemFileBytes({1}), DocviewHostContents("asked.itm"));
    EXPECT_EQ(0, Doc()->GetItemCount());

    // No: the changes are dropped.
    Doc()->AddItem(2);
    // No drops the changes, and the file saved under Yes keeps its contents.
    m_steps.Add([] { AnswerMessageBox(IDNO); });
    Command(ID_FILE_NEW);
    EXPECT_EQ(0, Doc()->GetItemCount());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(ItemFileBytes({1}), DocviewHostContents("asked.itm"));
}

TEST_F(DocViewTest, ClosingTheFrameAsksAndCancelKeepsItOpen) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(1);
    m_steps.Add([] { AnswerMessageBox(IDCANCEL); });
    // Started here because WM_CLOSE is sent directly and not through Command.
    m_steps.Start();
    Frame()->SendMessage(WM_CLOSE);
    ASSERT_NE(nullptr, m_app.m_pMainWnd);
    EXPECT_TRUE(::IsWindow(Frame()->m_hWnd));

    m_steps.Add([] { AnswerMessageBox(IDNO); });
    m_steps.Start();
    // The handle is taken first because Frame() returns null once the main window has gone.
    const HWND frame = Frame()->m_hWnd;
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
    EXPECT_FALSE(::IsWindow(frame));
}

TEST_F(DocViewTest, ExitCommandClosesTheMainFrameAfterAsking) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(1);
    MessageBoxSeen seen;
    m_steps.Add([&seen] { seen = AnswerMessageBox(IDNO); });
    const HWND frame = Frame()->m_hWnd;
    Command(ID_APP_EXIT);
    EXPECT_EQ("Save changes to Untitled?", seen.text);
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
    EXPECT_FALSE(::IsWindow(frame));
}

TEST_F(DocViewTest, DamagedFileIsReportedAndLeavesAnEmptyDocument) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(4);
    SaveAs(DocviewWindowsPath("good.itm"));
    // A class name the program does not know.
    {
        std::ofstream(DocviewHostDir() + "/bad.itm", std::ios::binary)
            << std::string("\x01\x00\xFF\xFF\x01\x00\x03\x00"
                           "CXy",
                           11);
    }
    MessageBoxSeen seen;
    m_steps.Add([&seen] { seen = AcknowledgeMessageBox(); });
    m_steps.Start();
    // The unknown class makes the load fail. The document is then emptied, left unmodified and
    // untitled, and the recent list is unchanged.
    EXPECT_EQ(nullptr, m_app.OpenDocumentFile(DocviewWindowsPath("bad.itm").c_str()));
    EXPECT_TRUE(m_steps.Done());
    EXPECT_NE(std::string::npos, seen.text.find("bad.itm")) << seen.text;
    EXPECT_EQ(0, Doc()->GetItemCount());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ("Untitled - DocTest", Caption());
    EXPECT_EQ(DocviewWindowsPath("good.itm"), RecentFile(1)) << "a failed open is not recent";
}

TEST_F(DocViewTest, CommandLineFileIsOpenedAtStartUp) {
    {
        std::ofstream(DocviewHostDir() + "/start.itm", std::ios::binary)
            << ItemFileBytes({9, 8, 7});
    }
    // Quoted so the command-line parser takes the whole path as one argument.
    const std::string commandLine = "\"" + DocviewWindowsPath("start.itm") + "\"";
    ASSERT_TRUE(Start(commandLine.c_str()));
    ASSERT_EQ(3, Doc()->GetItemCount());
    EXPECT_EQ(8, Doc()->GetItem(1)->m_nValue);
    EXPECT_EQ("start.itm - DocTest", Caption());
    EXPECT_EQ(DocviewWindowsPath("start.itm"), RecentFile(1));
}

TEST_F(DocViewTest, CommandLineFileThatCannotBeOpenedFailsStartUp) {
    MessageBoxSeen seen;
    m_steps.Add([&seen] { seen = AcknowledgeMessageBox(); });
    m_steps.Start();
    // Unquoted, and the file does not exist, so opening it at start-up fails and no frame is left.
    const std::string commandLine = DocviewWindowsPath("absent.itm");
    EXPECT_FALSE(Start(commandLine.c_str()));
    EXPECT_TRUE(m_steps.Done());
    EXPECT_NE(std::string::npos, seen.text.find("absent.itm")) << seen.text;
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
}

TEST_F(DocViewTest, RecentFilesAreKeptNewestFirstAndShownInTheMenu) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(1);
    SaveAs(DocviewWindowsPath("one.itm"));
    Doc()->AddItem(2);
    SaveAs(DocviewWindowsPath("two.itm"));
    EXPECT_EQ(DocviewWindowsPath("two.itm"), RecentFile(1));
    EXPECT_EQ(DocviewWindowsPath("one.itm"), RecentFile(2));
    EXPECT_EQ("", RecentFile(3));

    // The menu lists them by name when they lie in the current directory.
    ::SetCurrentDirectoryA(DocviewWindowsPath("").c_str());
    CMenu* pFileMenu = CMenu::FromHandle(::GetSubMenu(::GetMenu(Frame()->m_hWnd), 0));
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFileMenu->m_hMenu), 0);
    CString first;
    CString second;
    pFileMenu->GetMenuString(ID_FILE_MRU_FILE1, first, MF_BYCOMMAND);
    pFileMenu->GetMenuString(ID_FILE_MRU_FILE2, second, MF_BYCOMMAND);
    EXPECT_EQ("&1 two.itm", std::string(first));
    EXPECT_EQ("&2 one.itm", std::string(second));
    EXPECT_EQ(0u, pFileMenu->GetMenuState(ID_FILE_MRU_FILE2, MF_BYCOMMAND) & MF_GRAYED);
    // GetMenuState returns -1 for an item that does not exist, so there is no third entry.
    EXPECT_EQ(UINT(-1), pFileMenu->GetMenuState(ID_FILE_MRU_FILE3, MF_BYCOMMAND));

    // The second entry opens its file, which becomes the first.
    Command(ID_FILE_MRU_FILE2);
    EXPECT_EQ("one.itm - DocTest", Caption());
    ASSERT_EQ(1, Doc()->GetItemCount());
    EXPECT_EQ(DocviewWindowsPath("one.itm"), RecentFile(1));
    EXPECT_EQ(DocviewWindowsPath("two.itm"), RecentFile(2));

    // The settings file holds the list.
    const std::string settings = [] {
        std::ifstream file(DocviewHostDir() + "/config/mullion/user.reg");
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    EXPECT_NE(std::string::npos, settings.find("Tellurion\\DocTest\\Recent File List"));
}

TEST_F(DocViewTest, OnlyARecentFileThatIsGoneLeavesTheList) {
    ASSERT_TRUE(Start());
    Doc()->AddItem(1);
    // Three Save As calls on one document leave last, gone, damaged as entries 1 to 3. damaged.itm
    // is then cut to one byte and gone.itm is deleted.
    SaveAs(DocviewWindowsPath("damaged.itm"));
    SaveAs(DocviewWindowsPath("gone.itm"));
    SaveAs(DocviewWindowsPath("last.itm"));
    { std::ofstream(DocviewHostDir() + "/damaged.itm", std::ios::binary) << "\x01"; }
    std::filesystem::remove(DocviewHostDir() + "/gone.itm");

    // The damaged file is refused but still there: its entry stays.
    m_steps.Add([] { AcknowledgeMessageBox(); });
    Command(ID_FILE_MRU_FILE3);
    EXPECT_EQ(DocviewWindowsPath("last.itm"), RecentFile(1));
    EXPECT_EQ(DocviewWindowsPath("gone.itm"), RecentFile(2));
    EXPECT_EQ(DocviewWindowsPath("damaged.itm"), RecentFile(3));

    m_steps.Add([] { AcknowledgeMessageBox(); });
    // This file no longer exists, so its entry is removed and damaged.itm moves up to entry 2.
    Command(ID_FILE_MRU_FILE2);
    EXPECT_EQ(DocviewWindowsPath("last.itm"), RecentFile(1));
    EXPECT_EQ(DocviewWindowsPath("damaged.itm"), RecentFile(2));
    EXPECT_EQ("", RecentFile(3));
}

TEST_F(DocViewTest, RecentFileListIsReadBackAndLimitedToItsSize) {
    ASSERT_TRUE(Start());
    for (const char* name : {"r1.itm", "r2.itm", "r3.itm", "r4.itm", "r5.itm"})
        SaveAs(DocviewWindowsPath(name));
    EXPECT_EQ(DocviewWindowsPath("r5.itm"), RecentFile(1));
    EXPECT_EQ(DocviewWindowsPath("r2.itm"), RecentFile(4));
    EXPECT_EQ("", RecentFile(5)) << "four entries at most";

    // Another run of the program reads the same list.
    CRecentFileList list(0, "Recent File List", "File%d", 4);
    list.ReadList();
    EXPECT_EQ(CString(DocviewWindowsPath("r5.itm").c_str()), list[0]);
    EXPECT_EQ(CString(DocviewWindowsPath("r2.itm").c_str()), list[3]);
}

TEST_F(DocViewTest, EmptyRecentFileListKeepsItsItemDisabled) {
    ASSERT_TRUE(Start());
    CMenu* pFileMenu = CMenu::FromHandle(::GetSubMenu(::GetMenu(Frame()->m_hWnd), 0));
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFileMenu->m_hMenu), 0);
    CString text;
    pFileMenu->GetMenuString(ID_FILE_MRU_FILE1, text, MF_BYCOMMAND);
    // With no entries the first item keeps its placeholder text and stays grayed.
    EXPECT_EQ("Recent File", std::string(text));
    EXPECT_EQ(UINT(MF_GRAYED),
              pFileMenu->GetMenuState(ID_FILE_MRU_FILE1, MF_BYCOMMAND) & MF_GRAYED);
}

std::string ClassesValue(const std::string& key) {
    char value[MAX_PATH] = {};
    // A missing key gives "<missing>", which keeps an absent value apart from an empty one.
    LONG size = sizeof value;
    if (::RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS)
        return "<missing>";
    return value;
}

TEST_F(DocViewTest, ShellFileTypesComeFromTheDocumentString) {
    // A print command left by an older registration, which the program cannot honour.
    ::RegSetValueA(HKEY_CLASSES_ROOT, "DocTest.Document\\shell\\print\\command", REG_SZ, "old", 3);
    ::RegSetValueA(HKEY_CLASSES_ROOT, ".itm", REG_SZ, "", 0);
    ASSERT_TRUE(Start());
    m_app.EnableShellOpen();
    m_app.RegisterShellFileTypes(TRUE);
    EXPECT_EQ("DocTest.Document", ClassesValue(".itm"));
    EXPECT_EQ("DocTest Document", ClassesValue("DocTest.Document"));

    // "PROGRAM" "%1", the program named by its drive path.
    const std::string open = ClassesValue("DocTest.Document\\shell\\open\\command");
    // The expected form is a quoted program path, a space and "%1". The program path is the text
    // between the first two quotes.
    const size_t close = open.find('"', 1);
    ASSERT_TRUE(open.size() > 1 && open[0] == '"' && close != std::string::npos) << open;
    const std::string program = open.substr(1, close - 1);
    EXPECT_EQ(" \"%1\"", open.substr(close + 1));
    EXPECT_EQ(':', program[1]) << program;
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(program.c_str())) << program;
    EXPECT_EQ(program + ",0", ClassesValue("DocTest.Document\\DefaultIcon"));
    EXPECT_EQ("<missing>", ClassesValue("DocTest.Document\\shell\\print"));
    EXPECT_EQ("<missing>", ClassesValue("DocTest.Document\\shell\\printto"));

    // The classes root is the user's classes key.
    HKEY key = nullptr;
    // Writing to the classes root must have created the key under the user's classes.
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Classes\\.itm", 0, KEY_READ, &key));
    ::RegCloseKey(key);

    // An extension another type owns keeps its owner.
    ::RegSetValueA(HKEY_CLASSES_ROOT, ".itm", REG_SZ, "Other.Type", 10);
    // With the extension's default now naming another type, a second registration leaves that
    // owner in place.
    m_app.RegisterShellFileTypes(FALSE);
    EXPECT_EQ("Other.Type", ClassesValue(".itm"));
}

// A mail composer for Send that records its arguments and keeps the attachment, then ends
// with the status given; the copies Send makes go to a scratch temporary directory.
std::string UseComposer(int nExitStatus) {
    const std::string dir = DocviewHostDir() + "/send";
    // TMPDIR is pointed under send/temp, so the copies Send makes end up where the test can count
    // them.
    std::filesystem::create_directories(dir + "/temp");
    setenv("TMPDIR", (dir + "/temp").c_str(), 1);
    // The script writes each of its arguments on its own line to arguments, copies its second
    // argument to attachment, and exits with the given status.
    std::ofstream(dir + "/composer")
        << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << dir << "/arguments\ncp \"$2\" " << dir
        << "/attachment\nexit " << nExitStatus << "\n";
    ::chmod((dir + "/composer").c_str(), 0755);
    setenv("MULLION_MAIL_COMMAND", (dir + "/composer").c_str(), 1);
    return dir;
}

TEST_F(DocViewTest, SendHandsTheComposerACopyNamedAfterTheTitle) {
    const std::string dir = UseComposer(0);
    ASSERT_TRUE(Start());
    SaveAs(DocviewWindowsPath("send/mine.itm"));
    const std::string saved = DocviewHostContents("send/mine.itm");
    Doc()->AddItem(9);
    // Save As has set the title to mine.itm, so the copy is given that name. It holds the unsaved
    // item 9.
    Command(ID_FILE_SEND_MAIL);
    EXPECT_EQ("--attach\n" + dir + "/temp/DocTest Mail/mine.itm\n",
              DocviewHostContents("send/arguments"));
    // A copy of the document as it is now; its own file and modified flag stay as they were.
    EXPECT_EQ(ItemFileBytes({9}), DocviewHostContents("send/attachment"));
    EXPECT_EQ(saved, DocviewHostContents("send/mine.itm"));
    EXPECT_TRUE(Doc()->IsModified());

    // What a file name cannot hold is replaced; each title has one copy, sent again and again.
    Doc()->SetTitle("Paint1:2");
    // The colon in "Paint1:2" becomes an underscore and .itm is added. Sending twice reuses the
    // one copy, so the directory holds mine.itm and Paint1_2.itm, which makes 2.
    Command(ID_FILE_SEND_MAIL);
    Command(ID_FILE_SEND_MAIL);
    EXPECT_EQ("--attach\n" + dir + "/temp/DocTest Mail/Paint1_2.itm\n",
              DocviewHostContents("send/arguments"));
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(dir + "/temp/DocTest Mail"),
                               std::filesystem::directory_iterator()));
    unsetenv("MULLION_MAIL_COMMAND");
}

bool SendEnabled(CFrameWnd* pFrame) {
    CMenu* pFileMenu = CMenu::FromHandle(::GetSubMenu(::GetMenu(pFrame->m_hWnd), 0));
    // Opening popup 0 runs the update handlers, which set the Send item's grayed state.
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFileMenu->m_hMenu), 0);
    return !(pFileMenu->GetMenuState(ID_FILE_SEND_MAIL, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(DocViewTest, SendIsEnabledOnlyWhenTheComposerCanBeRun) {
    const std::string dir = UseComposer(0);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(SendEnabled(Frame()));
    // A path that does not exist, and below it a file that is not executable, must both disable
    // Send.
    setenv("MULLION_MAIL_COMMAND", (dir + "/no-such-composer").c_str(), 1);
    EXPECT_FALSE(SendEnabled(Frame()));
    ::chmod((dir + "/composer").c_str(), 0644);
    setenv("MULLION_MAIL_COMMAND", (dir + "/composer").c_str(), 1);
    EXPECT_FALSE(SendEnabled(Frame())) << "a file that cannot be run is no composer";
    unsetenv("MULLION_MAIL_COMMAND");
}

// Starts the steps once a message box is made, so that they run in the box's modal loop and
// not in the loop that waits for the composer.
CStepRunner* g_pBoxSteps = nullptr;
LRESULT CALLBACK StartStepsAtMessageBox(int nCode, WPARAM wParam, LPARAM lParam) {
    char className[16] = {};
    // Only the creation of a window whose class name matches the compared string starts the steps,
    // and only while a runner is set.
    if (nCode == HCBT_CREATEWND && g_pBoxSteps &&
        ::GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className) &&
        std::string(className) == "#32770")
        g_pBoxSteps->Start();
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(DocViewTest, AFailingComposerIsReported) {
    UseComposer(4);
    ASSERT_TRUE(Start());
    MessageBoxSeen seen;
    m_steps.Add([&] { seen = AnswerMessageBox(IDOK); });
    g_pBoxSteps = &m_steps;
    // The hook watches only this thread and is removed right after the command, so later tests are
    // not affected.
    const HHOOK hook =
        ::SetWindowsHookExA(WH_CBT, StartStepsAtMessageBox, nullptr, ::GetCurrentThreadId());
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SEND_MAIL, 0);
    ::UnhookWindowsHookEx(hook);
    g_pBoxSteps = nullptr;
    EXPECT_EQ("Failed to send Untitled by mail.", seen.text);
    // The frame is checked after the failure is reported, to show it takes input again.
    EXPECT_TRUE(::IsWindowEnabled(Frame()->m_hWnd)) << "the frame takes input again";
    unsetenv("MULLION_MAIL_COMMAND");
}

} // namespace
