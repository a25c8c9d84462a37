// Dialogs created from the test program's templates: placement in dialog units, the modal loop
// (owner disabled and given back, Enter, Esc, closing, EndDialog during WM_INITDIALOG,
// WM_QUIT), and the keyboard interface (tab order, groups, mnemonics, the default button).
#include "tests/user/resource.h"
#include "tests/user/window_test_support.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using window_test::WindowTest;

// A message id above WM_APP that recording_proc posts to itself during WM_INITDIALOG, so that the
// step runs from the message loop once creation has finished.
constexpr UINT WM_TEST_STEP = WM_APP + 1;

// The documented formula: the average width of the 52 letters, rounded, and the font height.
SIZE base_units_of_font(HFONT font) {
    // The previous object is selected back before the DC is released, so the caller's font is no
    // longer selected into it when base_units_of deletes it.
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    // Halving cx/26 and then rounding gives the average over 52 letters, rounded to the nearest
    // pixel: cx = 390 gives 390/26 = 15, then (15+1)/2 = 8, which matches 7.5 rounded up.
    return {(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

SIZE base_units_of(LPCSTR face, int points) {
    // A negative height asks for the character height rather than the cell height, converted from
    // points at 96 pixels per inch: 8 points gives -MulDiv(8, 96, 72) = -11.
    HFONT font = CreateFontA(-MulDiv(points, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
    const SIZE units = base_units_of_font(font);
    DeleteObject(font);
    return units;
}

// Everything a dialog procedure saw, for the tests to look at afterwards.
struct DialogRecord {
    // Every message the procedure sees once the record is attached, WM_INITDIALOG included.
    std::vector<UINT> messages;
    // The wparam of each WM_COMMAND: the control id in LOWORD and the notification code in HIWORD.
    std::vector<WPARAM> commands;
    HWND dialog = nullptr;
    // Set by run before the dialog starts, because WM_TEST_STEP reads it; it stays null for
    // modeless dialogs.
    HWND owner = nullptr;
    // Starts true, so it keeps that value when there is no owner to check.
    bool owner_enabled_while_running = true;
    // Turns true at the first WM_SHOWWINDOW with a nonzero wparam, and a later hide never turns it
    // back.
    bool shown = false;
    // What WM_INITDIALOG does: post these keys to the focus, or end the dialog at once.
    std::vector<std::pair<UINT, WPARAM>> keys;
    bool end_in_init = false;
    // Makes WM_TEST_STEP post WM_CLOSE to the dialog.
    bool post_close = false;
    // Makes WM_TEST_STEP post a quit message with exit code 7.
    bool post_quit = false;
};

// Returns null for messages that arrive before WM_INITDIALOG has stored the pointer in DWLP_USER.
DialogRecord* record_of(HWND dialog) {
    return reinterpret_cast<DialogRecord*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

INT_PTR CALLBACK recording_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_INITDIALOG) {
        // lparam is the record pointer handed to DialogBoxParamA or CreateDialogParamA.
        auto* record = reinterpret_cast<DialogRecord*>(lparam);
        SetWindowLongPtrA(dialog, DWLP_USER, lparam);
        record->dialog = dialog;
        record->messages.push_back(message);
        // Ending here skips the post of WM_TEST_STEP, and the dialog is destroyed before it is
        // ever shown, with 42 as the result.
        if (record->end_in_init) {
            EndDialog(dialog, 42);
            return TRUE;
        }
        PostMessageA(dialog, WM_TEST_STEP, 0, 0);
        return TRUE;
    }
    DialogRecord* record = record_of(dialog);
    // Messages such as those sent during creation, before WM_INITDIALOG, get default dialog
    // handling and are not recorded.
    if (!record)
        return FALSE;
    record->messages.push_back(message);
    switch (message) {
    case WM_SHOWWINDOW:
        record->shown = record->shown || wparam;
        return FALSE;
    case WM_TEST_STEP:
        // Runs inside the modal loop, once the dialog is up.
        if (record->owner)
            record->owner_enabled_while_running = IsWindowEnabled(record->owner) != FALSE;
        if (record->post_close)
            PostMessageA(dialog, WM_CLOSE, 0, 0);
        if (record->post_quit)
            PostQuitMessage(7);
        for (const auto& [key_message, key] : record->keys)
            PostMessageA(GetFocus() ? GetFocus() : dialog, key_message, key, 0);
        return TRUE;
    case WM_COMMAND:
        record->commands.push_back(wparam);
        // Only OK and Cancel end the dialog, with the id as DialogBoxParamA's result; other
        // commands, such as the push button, are only recorded.
        if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wparam));
        return TRUE;
    default:
        return FALSE;
    }
}

// The window procedure of both classes that SetUp registers.
LRESULT CALLBACK field_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

class DialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WNDCLASSA field{};
        field.lpfnWndProc = field_proc;
        field.lpszClassName = "TestField";
        // The class is registered only if it is not found, so each test's SetUp can run in the
        // same process without registering it twice.
        if (!GetClassInfoA(nullptr, "TestField", &field))
            RegisterClassA(&field);
        // CustomClass copies the TestField class and changes only its name, so both classes share
        // field_proc.
        WNDCLASSA custom = field;
        custom.lpszClassName = "CustomClass";
        if (!GetClassInfoA(nullptr, "CustomClass", &custom))
            RegisterClassA(&custom);
    }

    HWND create_owner() {
        HWND owner = CreateWindowExA(0, window_test::logging_class(), "Owner",
                                     WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 400, 300, nullptr,
                                     nullptr, nullptr, nullptr);
        // An active owner is needed for the modal tests to check that activation comes back to it.
        SetActiveWindow(owner);
        return owner;
    }

    // DialogBoxParamA blocks until EndDialog and returns its value, or -1 when the template cannot
    // be loaded.
    INT_PTR run(int template_id, DialogRecord& record, HWND parent = nullptr) {
        record.owner = parent;
        return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(template_id), parent,
                               recording_proc, reinterpret_cast<LPARAM>(&record));
    }

    // Modeless dialogs outlive the test body (the fixture destroys them), so their records
    // live in the fixture.
    DialogRecord& new_record() { return m_records.emplace_back(); }

    HWND modeless(int template_id, DialogRecord& record) {
        HWND dialog =
            CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(template_id), nullptr,
                               recording_proc, reinterpret_cast<LPARAM>(&record));
        window_test::pump_messages();
        return dialog;
    }

private:
    // A list keeps each record at a fixed address while more are added, and the dialogs hold those
    // addresses in DWLP_USER.
    std::list<DialogRecord> m_records;
};

TEST_F(DialogTest, BaseUnitsComeFromTheDialogFont) {
    DialogRecord& record = new_record();
    HWND dialog = modeless(IDD_BUTTONS, record);
    ASSERT_NE(dialog, nullptr);
    const SIZE units = base_units_of("MS Sans Serif", 8);
    // Four horizontal and eight vertical dialog units map to exactly one base unit each.
    RECT rect{0, 0, 4, 8};
    // The base units must come from the dialog's own font: they are computed here from the same
    // face and size.
    ASSERT_TRUE(MapDialogRect(dialog, &rect));
    EXPECT_EQ(rect.right, units.cx);
    EXPECT_EQ(rect.bottom, units.cy);

    // The template's size is the client area's.
    RECT client;
    GetClientRect(dialog, &client);
    // The template is 200 by 120 dialog units; with cx = 7 its width is 200*7/4 = 350 pixels, and
    // with cy = 13 its height is 120*13/8 = 195.
    EXPECT_EQ(client.right, MulDiv(200, units.cx, 4));
    EXPECT_EQ(client.bottom, MulDiv(120, units.cy, 8));

    // Controls sit at their template positions in the client area.
    HWND ok = GetDlgItem(dialog, IDOK);
    ASSERT_NE(ok, nullptr);
    RECT ok_rect;
    GetWindowRect(ok, &ok_rect);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // Offsets are measured from the client origin in screen coordinates; 95 vertical units with cy
    // = 13 give MulDiv(95, 13, 8) = 154.
    EXPECT_EQ(ok_rect.left - origin.x, MulDiv(80, units.cx, 4));
    EXPECT_EQ(ok_rect.top - origin.y, MulDiv(95, units.cy, 8));
    EXPECT_EQ(ok_rect.right - ok_rect.left, MulDiv(50, units.cx, 4));
    EXPECT_EQ(ok_rect.bottom - ok_rect.top, MulDiv(14, units.cy, 8));

    const SIZE system = base_units_of_font(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    // GetDialogBaseUnits packs the system font's width in the low word and its height in the high
    // word.
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(system.cx, system.cy));
}

TEST_F(DialogTest, TemplatePositionIsRelativeToTheScreenWithoutOwner) {
    // The template sits at (10, 20) dialog units and its client area starts there.
    DialogRecord& record = new_record();
    HWND dialog = modeless(IDD_BUTTONS, record);
    ASSERT_NE(dialog, nullptr);
    const SIZE units = base_units_of("MS Sans Serif", 8);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // With no owner, the template's (10, 20) is converted to pixels and used as screen coordinates
    // for the client origin.
    EXPECT_EQ(origin.x, MulDiv(10, units.cx, 4));
    EXPECT_EQ(origin.y, MulDiv(20, units.cy, 8));
    EXPECT_EQ(GetWindowTextLengthA(dialog), 7);
    char class_name[16];
    GetClassNameA(dialog, class_name, sizeof class_name);
    // #32770 is the predefined dialog window class.
    EXPECT_STREQ(class_name, "#32770");
}

TEST_F(DialogTest, CenteredDialogIsCentredOnTheScreenAndShownWhenVisible) {
    DialogRecord& record = new_record();
    HWND dialog = modeless(IDD_CENTERED, record);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(dialog));
    RECT rect;
    GetWindowRect(dialog, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Integer halving of the space left over on each axis; for example, 1024 - 350 gives 337.
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
}

TEST_F(DialogTest, ModalDialogDisablesItsOwnerAndGivesActivationBack) {
    HWND owner = create_owner();
    DialogRecord record;
    // Enter presses the default button, which sends IDOK, so the dialog ends with IDOK.
    record.keys = {{WM_KEYDOWN, VK_RETURN}};
    EXPECT_EQ(run(IDD_EXTENDED, record, owner), IDOK);
    // The owner was disabled while the dialog ran, enabled again afterwards, and given activation
    // back.
    EXPECT_FALSE(record.owner_enabled_while_running);
    EXPECT_TRUE(record.shown);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    // The dialog window no longer exists once DialogBoxParamA returns.
    EXPECT_FALSE(IsWindow(record.dialog));
}

TEST_F(DialogTest, EnterEscapeAndCloseEndTheModalLoop) {
    HWND owner = create_owner();
    {
        DialogRecord record;
        record.keys = {{WM_KEYDOWN, VK_RETURN}};
        EXPECT_EQ(run(IDD_EXTENDED, record, owner), IDOK);
        ASSERT_FALSE(record.commands.empty());
        EXPECT_EQ(record.commands.back(), MAKEWPARAM(IDOK, BN_CLICKED));
    }
    {
        DialogRecord record;
        record.keys = {{WM_KEYDOWN, VK_ESCAPE}};
        EXPECT_EQ(run(IDD_EXTENDED, record, owner), IDCANCEL);
    }
    {
        DialogRecord record;
        record.post_close = true;
        // WM_CLOSE reaches the procedure as an IDCANCEL command, which ends the dialog.
        EXPECT_EQ(run(IDD_EXTENDED, record, owner), IDCANCEL);
        ASSERT_FALSE(record.commands.empty());
        EXPECT_EQ(LOWORD(record.commands.back()), IDCANCEL);
    }
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogTest, EndDialogDuringInitDialogNeverShowsTheDialog) {
    HWND owner = create_owner();
    DialogRecord record;
    record.end_in_init = true;
    // 42 is the value EndDialog got during WM_INITDIALOG; the owner is enabled again even though
    // the loop never ran.
    EXPECT_EQ(run(IDD_EXTENDED, record, owner), 42);
    EXPECT_FALSE(record.shown);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(record.dialog));
}

TEST_F(DialogTest, QuitMessageEndsTheModalLoopAndIsPostedAgain) {
    DialogRecord record;
    record.post_quit = true;
    // The result is not checked: only the end of the loop and the quit message matter.
    run(IDD_EXTENDED, record);
    EXPECT_FALSE(IsWindow(record.dialog));
    MSG message;
    // WM_QUIT posted inside the modal loop ends it and is posted again, so the caller's queue
    // still holds it with exit code 7.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

TEST_F(DialogTest, DefaultButtonIdAndMissingTemplates) {
    DialogRecord& record = new_record();
    HWND dialog = modeless(IDD_BUTTONS, record);
    ASSERT_NE(dialog, nullptr);
    // DM_GETDEFID answers with the default id in the low word and DC_HASDEFID in the high word.
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    SendMessageA(dialog, DM_SETDEFID, IDC_PUSH, 0);
    EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDC_PUSH, DC_HASDEFID));
    // The new default button says so through its dialog code, and the old one reports itself as
    // not the default.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_PUSH, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
              DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDOK, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON,
              DLGC_UNDEFPUSHBUTTON);

    // No template has id 999, so no dialog is created and the null lparam is never read.
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(999), nullptr,
                              recording_proc, 0),
              -1);
}

class DialogKeyboardTest : public DialogTest {
protected:
    // Each keyboard test gets a shown, active IDD_BUTTONS dialog whose record lives in the
    // fixture.
    void SetUp() override {
        DialogTest::SetUp();
        dialog = modeless(IDD_BUTTONS, new_record());
        ASSERT_NE(dialog, nullptr);
        ShowWindow(dialog, SW_SHOW);
        SetActiveWindow(dialog);
    }
    HWND item(int id) { return GetDlgItem(dialog, id); }
    // Feeds a keyboard message to the dialog manager as the modal loop would.
    BOOL key(UINT message, WPARAM key_code) {
        // The fields follow MSG's order: hwnd, message, wParam, lParam, time and pt; the message
        // is addressed to the focus, as a queued key would be.
        MSG msg{GetFocus() ? GetFocus() : dialog, message, key_code, 0, 0, {0, 0}};
        // Returns whether the dialog manager consumed the message.
        const BOOL handled = IsDialogMessageA(dialog, &msg);
        window_test::pump_messages();
        return handled;
    }

    // Valid for the whole test, because the record lives in the fixture's list.
    DialogRecord& record() { return *record_of(dialog); }
    HWND dialog = nullptr;
};

TEST_F(DialogKeyboardTest, TabOrderFollowsTheTemplateAndWraps) {
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDC_RADIO1), FALSE), item(IDC_CHECK));
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDC_CHECK), FALSE), item(IDC_EDIT));
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDC_EDIT), FALSE), item(IDC_PUSH));
    // Forward from the last tab stop wraps to the first, and backward from the first (next line)
    // wraps to the last.
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDCANCEL), FALSE), item(IDC_RADIO1));
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDC_RADIO1), TRUE), item(IDCANCEL));
    // Disabled controls are skipped.
    EnableWindow(item(IDC_CHECK), FALSE);
    // With the check box disabled, the search passes over it to the edit control.
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(IDC_RADIO1), FALSE), item(IDC_EDIT));
    EnableWindow(item(IDC_CHECK), TRUE);

    SetFocus(item(IDC_RADIO1));
    EXPECT_TRUE(key(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(GetFocus(), item(IDC_CHECK));
}

TEST_F(DialogKeyboardTest, GroupsRunBetweenWsGroupControls) {
    // RADIO1 to RADIO3 form one group, and moving through it wraps at both ends.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_RADIO1), FALSE), item(IDC_RADIO2));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_RADIO3), FALSE), item(IDC_RADIO1));
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_RADIO1), TRUE), item(IDC_RADIO3));
    // The check box is alone in its group: the label after it starts another.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, item(IDC_CHECK), FALSE), item(IDC_CHECK));
}

TEST_F(DialogKeyboardTest, ArrowKeysMoveThroughARadioGroupCheckingAsTheyGo) {
    SetFocus(item(IDC_RADIO1));
    // An arrow key moves the focus to the next radio button in the group and checks it.
    EXPECT_TRUE(key(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(GetFocus(), item(IDC_RADIO2));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO2), BST_CHECKED);
    EXPECT_TRUE(key(WM_KEYDOWN, VK_DOWN));
    EXPECT_EQ(GetFocus(), item(IDC_RADIO3));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO3), BST_CHECKED);
    // Checking RADIO3 cleared RADIO2, so only one button in the group is checked.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO2), BST_UNCHECKED);
    EXPECT_TRUE(key(WM_KEYDOWN, VK_UP));
    EXPECT_EQ(GetFocus(), item(IDC_RADIO2));
}

TEST_F(DialogKeyboardTest, MnemonicsClickButtonsAndLabelsFocusTheirControl) {
    SetFocus(item(IDC_PUSH));
    // "&Green": the radio button gets the focus and is checked.
    EXPECT_TRUE(key(WM_CHAR, 'g'));
    EXPECT_EQ(GetFocus(), item(IDC_RADIO2));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO2), BST_CHECKED);
    // Alt+T: the label "&Text:" hands the focus to the control after it.
    EXPECT_TRUE(key(WM_SYSCHAR, 'T'));
    EXPECT_EQ(GetFocus(), item(IDC_EDIT));
    // "&Push" is clicked: the dialog hears its BN_CLICKED.
    record().commands.clear();
    EXPECT_TRUE(key(WM_CHAR, 'p'));
    ASSERT_FALSE(record().commands.empty());
    EXPECT_EQ(record().commands.back(), MAKEWPARAM(IDC_PUSH, BN_CLICKED));
}

TEST_F(DialogKeyboardTest, DefaultFrameFollowsTheFocusedPushButton) {
    SetFocus(item(IDC_RADIO1));
    // With lparam TRUE, wparam is the handle of the control to focus.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(IDC_PUSH)), TRUE);
    EXPECT_EQ(GetFocus(), item(IDC_PUSH));
    // The focused push button takes the default style, and IDOK loses it.
    EXPECT_EQ(GetWindowLongA(item(IDC_PUSH), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(item(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    // Enter presses the focused push button.
    record().commands.clear();
    EXPECT_TRUE(key(WM_KEYDOWN, VK_RETURN));
    ASSERT_FALSE(record().commands.empty());
    EXPECT_EQ(LOWORD(record().commands.back()), IDC_PUSH);
    // Away from push buttons, the default button wears the frame again.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(IDC_CHECK)), TRUE);
    EXPECT_EQ(GetWindowLongA(item(IDC_PUSH), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(item(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(DialogKeyboardTest, ItemHelpersReadAndWriteControls) {
    // With the signed flag, UINT(-123) is written as "-123", which is 4 characters.
    EXPECT_TRUE(SetDlgItemInt(dialog, IDC_LABEL, UINT(-123), TRUE));
    char text[32];
    EXPECT_EQ(GetDlgItemTextA(dialog, IDC_LABEL, text, sizeof text), 4u);
    EXPECT_STREQ(text, "-123");
    BOOL translated = FALSE;
    EXPECT_EQ(int(GetDlgItemInt(dialog, IDC_LABEL, &translated, TRUE)), -123);
    EXPECT_TRUE(translated);
    // Read as unsigned, "-123" does not convert.
    GetDlgItemInt(dialog, IDC_LABEL, &translated, FALSE);
    EXPECT_FALSE(translated);
    SetDlgItemTextA(dialog, IDC_LABEL, " 42x");
    // A trailing non-digit makes the conversion fail even though digits come first.
    GetDlgItemInt(dialog, IDC_LABEL, &translated, FALSE);
    EXPECT_FALSE(translated);

    // The last id is checked and every other button in the range from RADIO1 to RADIO3 is cleared.
    EXPECT_TRUE(CheckRadioButton(dialog, IDC_RADIO1, IDC_RADIO3, IDC_RADIO3));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO1), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RADIO3), BST_CHECKED);
    EXPECT_TRUE(CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CHECK), BST_CHECKED);
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
}

} // namespace
