// The multiple-document architecture: command routing through the active child, the menu and
// titles that follow the active child, numbered titles of several windows on one document, the
// save prompts of closing windows and of the main frame, and a file opened twice.
#include "docview_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CMdiChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CMdiChild)

public:
    afx_msg void OnDocCommand() { g_docviewTrace += "c"; }
    afx_msg void OnChildCommand() { g_docviewTrace += "C"; }

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CMdiChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CMdiChild, CMDIChildWnd)
ON_COMMAND(IDM_DOC_COMMAND, OnDocCommand)
ON_COMMAND(IDM_CHILD_COMMAND, OnChildCommand)
END_MESSAGE_MAP()

class CMdiMainFrame : public CMDIFrameWnd {
public:
    afx_msg void OnLowerCommand() { g_docviewTrace += "m"; }
    afx_msg void OnMainCommand() { g_docviewTrace += "M"; }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMdiMainFrame, CMDIFrameWnd)
ON_COMMAND(IDM_DOC_COMMAND, OnLowerCommand)
ON_COMMAND(IDM_CHILD_COMMAND, OnLowerCommand)
ON_COMMAND(IDM_MAIN_COMMAND, OnMainCommand)
END_MESSAGE_MAP()

class CMdiApp : public CWinApp {
public:
    CMdiApp() : CWinApp("MdiTest") {}

    BOOL InitInstance() override {
        m_pTemplate = new CMultiDocTemplate(IDR_MDIDOC, RUNTIME_CLASS(CItemDoc),
                                            RUNTIME_CLASS(CMdiChild), RUNTIME_CLASS(CItemView));
        AddDocTemplate(m_pTemplate);
        auto* pFrame = new CMdiMainFrame;
        if (!pFrame->LoadFrame(IDR_MDIFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        return TRUE;
    }

    afx_msg void OnLowerCommand() { g_docviewTrace += "a"; }
    afx_msg void OnAppCommand() { g_docviewTrace += "A"; }

    CMultiDocTemplate* m_pTemplate = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMdiApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(IDM_DOC_COMMAND, OnLowerCommand)
ON_COMMAND(IDM_CHILD_COMMAND, OnLowerCommand)
ON_COMMAND(IDM_MAIN_COMMAND, OnLowerCommand)
ON_COMMAND(IDM_APP_COMMAND, OnAppCommand)
END_MESSAGE_MAP()

class MdiTest : public ::testing::Test {
protected:
    CMdiApp m_app;
    CStepRunner m_steps;

    void SetUp() override {
        g_docviewTrace.clear();
        ASSERT_TRUE(m_app.InitInstance());
    }

    void TearDown() override {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        DrainDialogTestQueue();
    }

    CMdiMainFrame* Frame() const { return static_cast<CMdiMainFrame*>(m_app.m_pMainWnd); }
    CMDIChildWnd* Active() const { return Frame()->MDIGetActive(); }

    // Sends a command to the main frame, running the steps added so far inside the modal loops
    // it opens.
    void Command(UINT nID, HWND hWnd = nullptr) {
        if (!m_steps.Done())
            m_steps.Start();
        ::SendMessageA(hWnd ? hWnd : Frame()->m_hWnd, WM_COMMAND, nID, 0);
        EXPECT_TRUE(m_steps.Done()) << "a step expected a modal loop that never ran";
    }

    void Close(CWnd* pWnd) {
        if (!m_steps.Done())
            m_steps.Start();
        pWnd->SendMessage(WM_CLOSE);
        EXPECT_TRUE(m_steps.Done()) << "a step expected a modal loop that never ran";
    }

    void AnswerPrompt(std::string expected, int nButton) {
        m_steps.Add([expected, nButton] { EXPECT_EQ(expected, AnswerMessageBox(nButton).text); });
    }

    static std::string Text(HWND hWnd) {
        char buffer[256] = {};
        ::GetWindowTextA(hWnd, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(MdiTest, CommandsReachTheViewTheDocumentTheChildTheMainFrameThenTheApplication) {
    // Without a document the frame and the application alone are asked.
    for (UINT nID : {IDM_DOC_COMMAND, IDM_CHILD_COMMAND, IDM_MAIN_COMMAND, IDM_APP_COMMAND})
        Command(nID);
    EXPECT_EQ("mmMA", g_docviewTrace);

    Command(ID_FILE_NEW);
    g_docviewTrace.clear();
    for (UINT nID : {IDM_SHARED_COMMAND, IDM_DOC_COMMAND, IDM_CHILD_COMMAND, IDM_MAIN_COMMAND,
                     IDM_APP_COMMAND})
        Command(nID);
    EXPECT_EQ("vDCMA", g_docviewTrace);

    // The shared accelerator works in the document's view and not without a document.
    g_docviewTrace.clear();
    MSG key{Active()->GetActiveView()->m_hWnd, WM_KEYDOWN, VK_F5, 0, 0, {0, 0}};
    EXPECT_TRUE(m_app.PreTranslateMessage(&key));
    EXPECT_EQ("D", g_docviewTrace);
    Close(Active());
    key.hwnd = Frame()->m_hWnd;
    EXPECT_FALSE(m_app.PreTranslateMessage(&key));
    EXPECT_EQ("D", g_docviewTrace);
}

TEST_F(MdiTest, TheMenuAndTitlesFollowTheActiveChild) {
    const HMENU hDefault = ::GetMenu(Frame()->m_hWnd);
    Command(ID_FILE_NEW);
    Command(ID_FILE_NEW);
    EXPECT_EQ(m_app.m_pTemplate->m_hMenuShared, ::GetMenu(Frame()->m_hWnd));
    EXPECT_EQ("MdiTest - Untitled2", Text(Frame()->m_hWnd));

    // A second window on the active document: both windows numbered, the new one active.
    CMDIChildWnd* pFirst = Active();
    Command(ID_WINDOW_NEW);
    CMDIChildWnd* pSecond = Active();
    ASSERT_NE(pFirst, pSecond);
    EXPECT_EQ(pFirst->GetActiveDocument(), pSecond->GetActiveDocument());
    EXPECT_EQ("Untitled2:1", Text(pFirst->m_hWnd));
    EXPECT_EQ("Untitled2:2", Text(pSecond->m_hWnd));

    // Maximized, the frame leaves the window's title to the MDI client's caption.
    pSecond->MDIMaximize();
    EXPECT_EQ("MdiTest - Untitled2:2", Text(Frame()->m_hWnd));
    pSecond->MDIRestore();
    EXPECT_EQ("MdiTest - Untitled2", Text(Frame()->m_hWnd));

    // Closing one of the two windows leaves the other unnumbered; without windows the frame
    // shows its own menu and title.
    Close(pSecond);
    EXPECT_EQ("Untitled2", Text(pFirst->m_hWnd));
    Close(pFirst);
    Close(Active());
    EXPECT_EQ(hDefault, ::GetMenu(Frame()->m_hWnd));
    EXPECT_EQ("MdiTest", Text(Frame()->m_hWnd));
}

TEST_F(MdiTest, ClosingTheLastWindowOfAModifiedDocumentOrTheFrameAsksToSave) {
    Command(ID_FILE_NEW);
    static_cast<CItemDoc*>(Active()->GetActiveDocument())->AddItem(1);
    Command(ID_WINDOW_NEW);
    // One of two windows closes without a question.
    Close(Active());
    AnswerPrompt("Save changes to Untitled1?", IDNO);
    Close(Active());
    EXPECT_EQ(nullptr, Active());

    Command(ID_FILE_NEW);
    static_cast<CItemDoc*>(Active()->GetActiveDocument())->AddItem(2);
    Command(ID_FILE_NEW);
    static_cast<CItemDoc*>(Active()->GetActiveDocument())->AddItem(3);
    // Every modified document is asked about; Cancel keeps everything open.
    AnswerPrompt("Save changes to Untitled2?", IDNO);
    AnswerPrompt("Save changes to Untitled3?", IDCANCEL);
    Close(Frame());
    ASSERT_NE(nullptr, m_app.m_pMainWnd);
    EXPECT_NE(nullptr, Active());
    AnswerPrompt("Save changes to Untitled2?", IDNO);
    AnswerPrompt("Save changes to Untitled3?", IDNO);
    Close(Frame());
    EXPECT_EQ(nullptr, m_app.m_pMainWnd);
}

TEST_F(MdiTest, OpeningAFileThatIsOpenAlreadyBringsItsWindowForward) {
    Command(ID_FILE_NEW);
    CMDIChildWnd* pSaved = Active();
    CDocument* pDocument = pSaved->GetActiveDocument();
    const std::string path = DocviewWindowsPath("mdi_open_twice.itm");
    ASSERT_TRUE(pDocument->DoSave(path.c_str()));
    Command(ID_FILE_NEW);
    ASSERT_NE(pSaved, Active());

    EXPECT_EQ(pDocument, m_app.m_pTemplate->OpenDocumentFile(path.c_str()));
    EXPECT_EQ(pSaved, Active());
    POSITION pos = m_app.m_pTemplate->GetFirstDocPosition();
    int nDocuments = 0;
    while (pos) {
        m_app.m_pTemplate->GetNextDoc(pos);
        ++nDocuments;
    }
    EXPECT_EQ(2, nDocuments);
}

} // namespace
