// Modeless and modal dialogs with data exchange: start-up loads the controls, the default OK
// and Cancel close each kind as it must be closed, the application's message pump gives a
// modeless dialog its keyboard interface, and a self-deleting dialog goes with its owner.
#include "dialog_test_support.h"
#include "framework.h"
#include "framework_tests.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Teardown record of the self-deleting dialog. SetUp clears it, so each test compares only its own
// sequence: "[post][deleted]" means the window went first and the object after.
std::string g_trace;

// A heap dialog that deletes itself after its window is gone and tells its owner, as
// modeless dialogs do.
class CSelfDeletingDialog : public CExchangeDialog {
public:
    // Address of the owner's pointer to this dialog. PostNcDestroy nulls it only while it still
    // points at this object.
    CSelfDeletingDialog** m_ppOwnerPointer = nullptr;

    // Because this runs after PostNcDestroy has added its entry, the trace shows the window torn
    // down before the object was freed.
    ~CSelfDeletingDialog() override { g_trace += "[deleted]"; }

protected:
    void PostNcDestroy() override {
        // "[post attached]" would mean m_hWnd was still set. The tests expect "[post]", which
        // shows the handle is detached before this runs.
        g_trace += m_hWnd ? "[post attached]" : "[post]";
        // Clearing the pointer before the delete lets TearDown and the tests see nullptr instead
        // of a pointer to freed memory.
        if (m_ppOwnerPointer && *m_ppOwnerPointer == this)
            *m_ppOwnerPointer = nullptr;
        // No member may be used after this line.
        delete this;
    }
};

// Each test gets an application, a visible owner window and a modeless dialog created over it with
// its exchange members preset, so loading and every closing path can be checked against known
// values.
class ModelessDialogTest : public ::testing::Test {
protected:
    CWinApp m_app{"Modeless test"};
    CWnd m_owner;
    CSelfDeletingDialog* m_pDialog = nullptr;
    HWND m_hDialog = nullptr;

    void SetUp() override {
        g_trace.clear();
        // The owner has to exist before Create, because the dialog is created owned by it.
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                     300, 200, nullptr, nullptr));
        m_pDialog = new CSelfDeletingDialog;
        // Set before Create, so the owner's pointer is cleared however the dialog later ends.
        m_pDialog->m_ppOwnerPointer = &m_pDialog;
        m_pDialog->m_nChoice = 1;
        m_pDialog->m_strText = "start";
        // 12 lies in the range 8 to 144. The tests use 145 and 500 as values above it and 8 and
        // 144 as the bounds themselves.
        m_pDialog->m_nNumber = 12;
        m_pDialog->m_nMin = 8;
        m_pDialog->m_nMax = 144;
        ASSERT_TRUE(m_pDialog->Create(IDD_EXCHANGEDLG, &m_owner));
        m_hDialog = m_pDialog->m_hWnd;
    }
    void TearDown() override {
        // m_pDialog is already null if the dialog ended itself, so DestroyWindow is called only on
        // a dialog that is still alive.
        if (m_pDialog)
            m_pDialog->DestroyWindow();
        m_owner.DestroyWindow();
        // Delivers anything still posted, such as a Cancel, before the next test's windows exist.
        DrainDialogTestQueue();
    }

    HWND Item(int id) const { return ::GetDlgItem(m_hDialog, id); }
    std::string Text(int id) const {
        char buffer[64] = {};
        ::GetDlgItemTextA(m_hDialog, id, buffer, sizeof buffer);
        return buffer;
    }
    // Hands a key to the application's message pump as if it had just been retrieved.
    BOOL PumpKey(HWND target, UINT vk) {
        // The message is built with the target window and the key code. PreTranslateMessage
        // returns TRUE when the dialog takes the key as a dialog key and FALSE when the key should
        // go on to normal dispatch.
        MSG msg{target, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        return m_app.PreTranslateMessage(&msg);
    }
};

TEST_F(ModelessDialogTest, CreateShowsTheDialogOwnedByTheParentWithTheMembersLoaded) {
    EXPECT_TRUE(::IsWindowVisible(m_hDialog)) << "the template's WS_VISIBLE shows it at once";
    EXPECT_EQ(m_owner.m_hWnd, ::GetWindow(m_hDialog, GW_OWNER));
    // Getting the dialog object back from FromHandlePermanent shows the handle is attached to it
    // permanently, not wrapped in a temporary object.
    EXPECT_EQ(m_pDialog, CWnd::FromHandlePermanent(m_hDialog));
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(Item(IDC_RADIO_SECOND), BM_GETCHECK, 0, 0));
    EXPECT_EQ("start", Text(IDC_TEXT));
    EXPECT_EQ("12", Text(IDC_NUMBER));
    EXPECT_TRUE(::IsWindowEnabled(m_owner.m_hWnd)) << "a modeless dialog leaves its owner usable";
}

TEST_F(ModelessDialogTest, DefaultOkStoresTheValuesAndDestroysTheWindow) {
    ::SetDlgItemTextA(m_hDialog, IDC_NUMBER, "144");
    // 144 is exactly the upper bound, so validation passes and OK goes on to destroy the window.
    PressDialogButton(m_hDialog, IDOK);
    // Destroyed, not merely hidden as EndDialog would leave a modeless dialog.
    EXPECT_FALSE(::IsWindow(m_hDialog));
    EXPECT_EQ("[post][deleted]", g_trace);
    EXPECT_EQ(nullptr, m_pDialog) << "the owner's pointer was cleared";
}

TEST_F(ModelessDialogTest, DefaultOkWithARefusedValueKeepsTheDialogOpen) {
    CStepRunner steps;
    MessageBoxSeen seen;
    // Started before the OK press, so the step runs inside the refusal box's modal loop and
    // dismisses it.
    steps.Add([&seen] { seen = AcknowledgeMessageBox(); });
    steps.Start();
    ::SetDlgItemTextA(m_hDialog, IDC_NUMBER, "145");
    PressDialogButton(m_hDialog, IDOK);
    EXPECT_EQ("Please enter an integer between 8 and 144.", seen.text);
    EXPECT_TRUE(::IsWindowVisible(m_hDialog));
    EXPECT_EQ(Item(IDC_NUMBER), ::GetFocus());
    // An empty trace shows that neither PostNcDestroy nor the destructor ran.
    EXPECT_EQ("", g_trace);
}

TEST_F(ModelessDialogTest, OwnerClosedWhileARefusalIsShownEndsTheDialogSafely) {
    CStepRunner steps;
    bool boxShown = false;
    // Inside the message box's loop the owner is closed, which takes the dialog (and the box,
    // which the dialog owns) with it, while the refused exchange is still on the stack.
    steps.Add([&] {
        // The active window counts as the refusal box only if it has a child with that identifier.
        // Destroying the owner from inside the box's loop tears down both the dialog and the box.
        boxShown = ::GetDlgItem(::GetActiveWindow(), 0xFFFE) != nullptr;
        m_owner.DestroyWindow();
    });
    steps.Start();
    ::SetDlgItemTextA(m_hDialog, IDC_NUMBER, "500");
    PressDialogButton(m_hDialog, IDOK);
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(::IsWindow(m_hDialog));
    // A single "[post][deleted]" shows the dialog was freed once, even though its refused exchange
    // was still running when the owner went.
    EXPECT_EQ("[post][deleted]", g_trace);
    EXPECT_EQ(nullptr, m_pDialog);
}

TEST_F(ModelessDialogTest, PromptsOpenedWithoutAnOwnerDisableTheDialogTheUserWorksIn) {
    // With a main window set, the test checks that ownerless prompts are owned by the active
    // dialog rather than by the main window. The pointer is cleared at the end so the application
    // does not keep pointing at m_owner.
    m_app.m_pMainWnd = &m_owner;
    ASSERT_EQ(m_hDialog, ::GetActiveWindow());
    HWND modalOwner = nullptr;
    BOOL enabledUnderModal = TRUE;
    BOOL enabledUnderBox = TRUE;
    MessageBoxSeen seen;
    CStepRunner steps;
    steps.Add([&] {
        const HWND modal = ::GetActiveWindow();
        modalOwner = ::GetWindow(modal, GW_OWNER);
        enabledUnderModal = ::IsWindowEnabled(m_hDialog);
        ::EndDialog(modal, IDCANCEL);
    });
    steps.Add([&] {
        enabledUnderBox = ::IsWindowEnabled(m_hDialog);
        seen = AcknowledgeMessageBox();
    });
    steps.Start();
    CExchangeDialog modal(IDD_EXCHANGEDLG);
    modal.DoModal();
    AfxMessageBox("Shown over the dialog.");
    m_app.m_pMainWnd = nullptr;

    EXPECT_EQ(m_hDialog, modalOwner);
    EXPECT_FALSE(enabledUnderModal);
    EXPECT_EQ(m_hDialog, seen.owner);
    EXPECT_FALSE(enabledUnderBox);
    EXPECT_TRUE(::IsWindowEnabled(m_hDialog)) << "enabled again once the prompts have gone";
}

TEST_F(ModelessDialogTest, CancelAndTheCloseBoxDestroyWithoutStoring) {
    ::SetDlgItemTextA(m_hDialog, IDC_TEXT, "typed");
    PressDialogButton(m_hDialog, IDCANCEL);
    EXPECT_FALSE(::IsWindow(m_hDialog));
    EXPECT_EQ("[post][deleted]", g_trace);

    g_trace.clear();
    auto* second = new CSelfDeletingDialog;
    ASSERT_TRUE(second->Create(IDD_EXCHANGEDLG, &m_owner));
    const HWND hSecond = second->m_hWnd;
    // The close box posts Cancel, which the message loop then delivers.
    ::SendMessageA(hSecond, WM_CLOSE, 0, 0);
    DrainDialogTestQueue();
    EXPECT_FALSE(::IsWindow(hSecond));
    EXPECT_EQ("[post][deleted]", g_trace);
}

TEST_F(ModelessDialogTest, MessagePumpGivesTheDialogItsKeys) {
    ::SetFocus(Item(IDC_TEXT));
    ASSERT_EQ(Item(IDC_TEXT), ::GetFocus());
    // TRUE means the pump took Tab as a dialog key and did not pass it on.
    EXPECT_TRUE(PumpKey(Item(IDC_TEXT), VK_TAB));
    EXPECT_EQ(Item(IDC_NUMBER), ::GetFocus()) << "Tab moved to the next tab stop";

    // Keys of the owner are not the dialog's.
    EXPECT_FALSE(PumpKey(m_owner.m_hWnd, VK_TAB));

    // Esc reaches the dialog only through the pump, and becomes Cancel there.
    EXPECT_TRUE(PumpKey(Item(IDC_NUMBER), VK_ESCAPE));
    EXPECT_FALSE(::IsWindow(m_hDialog)) << "Esc is Cancel, which destroys a modeless dialog";
    EXPECT_EQ(nullptr, m_pDialog);
}

TEST_F(ModelessDialogTest, EnterPressesTheDefaultButton) {
    ::SetDlgItemTextA(m_hDialog, IDC_NUMBER, "8");
    ::SetFocus(Item(IDC_TEXT));
    EXPECT_TRUE(PumpKey(Item(IDC_TEXT), VK_RETURN));
    EXPECT_FALSE(::IsWindow(m_hDialog));
    EXPECT_EQ("[post][deleted]", g_trace);
}

TEST_F(ModelessDialogTest, DestroyingTheOwnerDestroysTheDialogAndClearsThePointer) {
    // Destroying the owner also destroys every window it owns, which brings PostNcDestroy and then
    // the delete.
    m_owner.DestroyWindow();
    EXPECT_FALSE(::IsWindow(m_hDialog));
    EXPECT_EQ("[post][deleted]", g_trace);
    EXPECT_EQ(nullptr, m_pDialog);
}

TEST_F(ModelessDialogTest, CreationFromAMissingTemplateFailsWithoutAttaching) {
    CExchangeDialog dialog;
    // No template with this identifier exists, so Create fails and m_hWnd stays null.
    EXPECT_FALSE(dialog.Create(9999, &m_owner));
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

// Modal runs of the same dialog, driven from inside its loop.
class ModalExchangeTest : public ::testing::Test {
protected:
    CWinApp m_app{"Modal test"};
    CStepRunner m_steps;

    void TearDown() override { DrainDialogTestQueue(); }

    // Inside a modal loop the modal dialog is the active window, so steps can find it without
    // being given its handle.
    static HWND ActiveDialog() { return ::GetActiveWindow(); }
};

TEST_F(ModalExchangeTest, OkRefusesAnInvalidValueThenEndsWithIdOkOnceItIsValid) {
    CExchangeDialog dialog(IDD_EXCHANGEDLG);
    dialog.m_nNumber = 72;
    dialog.m_nMin = 8;
    dialog.m_nMax = 144;
    std::string loaded;
    MessageBoxSeen seen;
    HWND focusAfterRefusal = nullptr;
    HWND numberField = nullptr;
    // The first step reads the loaded value and then presses OK with 7, one below the minimum. The
    // second step dismisses the refusal, and the third enters 9 and presses OK again.
    m_steps.Add([&] {
        const HWND hDialog = ActiveDialog();
        numberField = ::GetDlgItem(hDialog, IDC_NUMBER);
        char text[16] = {};
        ::GetWindowTextA(numberField, text, sizeof text);
        loaded = text;
        ::SetWindowTextA(numberField, "7");
        PressDialogButton(hDialog, IDOK);
    });
    m_steps.Add([&] { seen = AcknowledgeMessageBox(); });
    m_steps.Add([&] {
        focusAfterRefusal = ::GetFocus();
        ::SetWindowTextA(numberField, "9");
        PressDialogButton(ActiveDialog(), IDOK);
    });
    m_steps.Start();
    EXPECT_EQ(IDOK, dialog.DoModal());
    // All steps done shows the refusal came before the OK that succeeded.
    EXPECT_TRUE(m_steps.Done());
    EXPECT_EQ("72", loaded) << "start-up loaded the controls";
    EXPECT_EQ("Please enter an integer between 8 and 144.", seen.text);
    EXPECT_EQ(numberField, focusAfterRefusal);
    EXPECT_EQ(9, dialog.m_nNumber);
}

TEST_F(ModalExchangeTest, CancelNeitherValidatesNorStores) {
    CExchangeDialog dialog(IDD_EXCHANGEDLG);
    dialog.m_strText = "kept";
    m_steps.Add([&] {
        const HWND hDialog = ActiveDialog();
        ::SetDlgItemTextA(hDialog, IDC_TEXT, "discarded");
        ::SetDlgItemTextA(hDialog, IDC_NUMBER, "no number");
        PressDialogButton(hDialog, IDCANCEL);
    });
    m_steps.Start();
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ("kept", dialog.m_strText);
}

} // namespace
