// The document's Send command: a copy of the document handed to the mail composer that
// MULLION_MAIL_COMMAND names (here a script that records its arguments and keeps the
// attachment), the command's item enabled only when the composer can be run, and a message
// when the composer fails.
#include "docview_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

class SendMailTest : public ::testing::Test {
protected:
    CItemApp m_app;
    CStepRunner m_steps;
    std::filesystem::path m_dir;

    void SetUp() override {
        m_dir = std::filesystem::path(DocviewHostDir()) / "send";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "temp");
        setenv("TMPDIR", (m_dir / "temp").c_str(), 1);
        m_commandLine.clear();
        m_app.m_lpCmdLine = m_commandLine.data();
        ASSERT_TRUE(m_app.InitInstance());
    }

    void TearDown() override {
        unsetenv("MULLION_MAIL_COMMAND");
        unsetenv("TMPDIR");
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        DrainDialogTestQueue();
    }

    // A composer that records its arguments and copies the attachment, then ends with the
    // status given.
    void UseComposer(int nExitStatus) {
        const std::filesystem::path script = m_dir / "composer";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '"
                              << (m_dir / "arguments").string() << "'\ncp \"$2\" '"
                              << (m_dir / "attachment").string() << "'\nexit " << nExitStatus
                              << "\n";
        ::chmod(script.c_str(), 0755);
        setenv("MULLION_MAIL_COMMAND", script.c_str(), 1);
    }

    std::string HostContents(const std::filesystem::path& path) const {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    CFrameWnd* Frame() const { return dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd); }
    CItemDoc* Doc() const { return dynamic_cast<CItemDoc*>(Frame()->GetActiveDocument()); }

    void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID, 0); }

    BOOL SendEnabled() const {
        CMenu* pFileMenu = CMenu::FromHandle(::GetSubMenu(::GetMenu(Frame()->m_hWnd), 0));
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFileMenu->m_hMenu), 0);
        return !(pFileMenu->GetMenuState(ID_FILE_SEND_MAIL, MF_BYCOMMAND) & MF_GRAYED);
    }

    std::string m_commandLine;
};

TEST_F(SendMailTest, ACopyNamedAfterTheTitleGoesToTheComposer) {
    UseComposer(0);
    Doc()->AddItem(5);
    Command(ID_FILE_SEND_MAIL);
    const std::filesystem::path untitled = m_dir / "temp" / "DocTest Mail" / "Untitled.itm";
    EXPECT_EQ("--attach\n" + untitled.string() + "\n", HostContents(m_dir / "arguments"));
    EXPECT_TRUE(Doc()->IsModified()) << "sending saved only a copy";
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());

    // A saved document, changed since: the copy holds the change, the document's file and
    // its modified flag stay as they were. The copy is what Save then writes.
    ASSERT_TRUE(Doc()->DoSave(DocviewWindowsPath("send/mine.itm").c_str()));
    const std::string saved = HostContents(m_dir / "mine.itm");
    Doc()->AddItem(9);
    Command(ID_FILE_SEND_MAIL);
    const std::filesystem::path copy = m_dir / "temp" / "DocTest Mail" / "mine.itm";
    EXPECT_EQ("--attach\n" + copy.string() + "\n", HostContents(m_dir / "arguments"));
    EXPECT_EQ(saved, HostContents(m_dir / "mine.itm"));
    EXPECT_TRUE(Doc()->IsModified());
    Command(ID_FILE_SAVE);
    EXPECT_NE(saved, HostContents(m_dir / "mine.itm"));
    EXPECT_EQ(HostContents(m_dir / "mine.itm"), HostContents(m_dir / "attachment"));

    // Sending again reuses the copy's file instead of adding one.
    Command(ID_FILE_SEND_MAIL);
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(copy.parent_path()),
                               std::filesystem::directory_iterator()));

    // A title is no file name: what a file name cannot hold is replaced.
    Doc()->SetTitle("Paint1:2");
    Command(ID_FILE_SEND_MAIL);
    EXPECT_EQ("--attach\n" + (copy.parent_path() / "Paint1_2.itm").string() + "\n",
              HostContents(m_dir / "arguments"));
}

TEST_F(SendMailTest, SendIsEnabledOnlyWhenTheComposerCanBeRun) {
    UseComposer(0);
    EXPECT_TRUE(SendEnabled());
    setenv("MULLION_MAIL_COMMAND", (m_dir / "no-such-composer").c_str(), 1);
    EXPECT_FALSE(SendEnabled());
    ::chmod((m_dir / "composer").c_str(), 0644);
    setenv("MULLION_MAIL_COMMAND", (m_dir / "composer").c_str(), 1);
    EXPECT_FALSE(SendEnabled()) << "a file that cannot be run is no composer";
}

// Starts the step runner once a message box window is made, so that its steps run inside the
// box's modal loop (and not in the loop that waits for the composer).
CStepRunner* g_pBoxSteps = nullptr;
LRESULT CALLBACK StartStepsAtMessageBox(int nCode, WPARAM wParam, LPARAM lParam) {
    char className[16] = {};
    if (nCode == HCBT_CREATEWND &&
        ::GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof className) &&
        std::string(className) == "#32770" && g_pBoxSteps)
        g_pBoxSteps->Start();
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(SendMailTest, AFailingComposerIsReported) {
    UseComposer(4);
    MessageBoxSeen seen;
    m_steps.Add([&] { seen = AnswerMessageBox(IDOK); });
    g_pBoxSteps = &m_steps;
    const HHOOK hook =
        ::SetWindowsHookExA(WH_CBT, StartStepsAtMessageBox, nullptr, ::GetCurrentThreadId());
    Command(ID_FILE_SEND_MAIL);
    ::UnhookWindowsHookEx(hook);
    g_pBoxSteps = nullptr;
    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ("Failed to send Untitled by mail.", seen.text);
    EXPECT_TRUE(::IsWindowEnabled(Frame()->m_hWnd)) << "the frame takes input again";
}

} // namespace
