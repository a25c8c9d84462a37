// CPhoneEdit: which typed characters reach the edit control, and that text arriving otherwise
// (pasted, set by the program) is left alone.
#include "phone_edit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every byte value from 0 to 255 is checked against both predicates, so any extra or missing
// accepted character fails with its code printed.
TEST(PhoneEditTest, AcceptsPhoneCharactersAndTheEditingKeysOnly) {
    const std::string phone = "0123456789 ()-";
    // Backspace, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
    const std::string editing = "\b\x03\x16\x18\x1A";
    for (UINT c = 0; c < 256; ++c) {
        EXPECT_EQ(CPhoneEdit::IsPhoneCharacter(c) != FALSE,
                  phone.find(char(c)) != std::string::npos)
            << "character " << c;
        EXPECT_EQ(CPhoneEdit::IsEditingKey(c) != FALSE,
                  c != 0 && editing.find(char(c)) != std::string::npos)
            << "character " << c;
    }
    // Characters beyond one byte are dropped too.
    EXPECT_FALSE(CPhoneEdit::IsPhoneCharacter(0x660)); // ARABIC-INDIC DIGIT ZERO
}

// A plain system EDIT control, placed in a hidden popup parent, is subclassed by the CPhoneEdit so
// that its handlers see messages sent to the control.
class PhoneEditWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Leaving out WS_VISIBLE keeps the parent off screen; it exists because the edit is
        // created with WS_CHILD.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "Edit parent", WS_POPUP, 0, 0, 300,
                                      100, nullptr, nullptr));
        const HWND edit =
            ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 200, 24,
                              m_parent.m_hWnd, nullptr, nullptr, nullptr);
        ASSERT_TRUE(m_edit.SubclassWindow(edit));
    }
    // Destroying the parent also destroys its child edit.
    void TearDown() override { m_parent.DestroyWindow(); }

    // Each character is sent as WM_CHAR with a repeat count of 1, as a keystroke would arrive; the
    // cast keeps bytes above 127 from turning into negative WPARAM values.
    void Type(const std::string& text) {
        for (const char c : text)
            m_edit.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    CString Text() const {
        CString text;
        m_edit.GetWindowText(text);
        return text;
    }

    CWnd m_parent;
    CPhoneEdit m_edit;
};

TEST_F(PhoneEditWindowTest, TypedPhoneNumberIsAcceptedWhole) {
    Type("(555) 010-0000");
    EXPECT_STREQ(Text(), "(555) 010-0000");
}

TEST_F(PhoneEditWindowTest, LettersAndOtherPunctuationAreDropped) {
    // Only '5', '5', '5', '0' and '1' pass; 'a', 'B', '.', '+', '#' and 'x' are dropped, leaving
    // 55501.
    Type("5a5B5.+0#1x");
    EXPECT_STREQ(Text(), "55501");
}

TEST_F(PhoneEditWindowTest, BackspaceStillCorrects) {
    // The final backspace removes the typed '9', so the filter must let '\b' reach the control.
    Type("555-01009\b");
    EXPECT_STREQ(Text(), "555-0100");
}

TEST_F(PhoneEditWindowTest, ClipboardAndUndoKeysEditTheText) {
    m_edit.SetWindowText("ext. 9");
    m_edit.SetSel(0, -1);
    Type("\x18"); // Ctrl+X
    EXPECT_STREQ(Text(), "");
    // Typing "ext. 9" would lose its letters and its period, so the doubled text shows that
    // pasting skips the character check.
    Type("\x16\x16"); // Ctrl+V twice: pasted text is not filtered
    EXPECT_STREQ(Text(), "ext. 9ext. 9");
    // The edit control's undo reverts only the latest change, so just the second paste is removed.
    Type("\x1A"); // Ctrl+Z undoes the last paste
    EXPECT_STREQ(Text(), "ext. 9");
    m_edit.SetSel(0, 3);
    Type("\x03"); // Ctrl+C
    // Position 6 is the end of "ext. 9"; pasting the copied "ext" there gives "ext. 9ext".
    m_edit.SetSel(6, 6);
    Type("\x16");
    EXPECT_STREQ(Text(), "ext. 9ext");
}

TEST_F(PhoneEditWindowTest, TextThatIsNotTypedIsNotFiltered) {
    // EM_REPLACESEL and SetWindowText change the text without any WM_CHAR, so letters and spaces
    // stay.
    m_edit.SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("call 555"));
    EXPECT_STREQ(Text(), "call 555");
    m_edit.SetWindowText("ext. 12");
    EXPECT_STREQ(Text(), "ext. 12");
}

} // namespace
