// Keyboard input: routing to the focus window, key message parameters, the key state and
// the characters TranslateMessage makes.
#include "tests/user/input_test_support.h"
#include "user/keyboard_layout.h"
#include "user/keyboard_state.h"

#include <gtest/gtest.h>

namespace {

using mullion::KeyboardLayout;
using mullion::KeyboardState;

class KeyboardInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drains first so the messages from earlier tests do not reach this test's log.
        drain_messages();
        // System keys would open the (missing) window menu: the test window keeps them.
        for (UINT message : {WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR})
            m_window.on(message, [](HWND, WPARAM, LPARAM) { return static_cast<LRESULT>(0); });
        // Activation comes before focus so that SetFocus targets a window of the active top-level
        // window.
        SetActiveWindow(m_window.hwnd());
        SetFocus(m_window.hwnd());
        drain_messages();
        // The log is cleared after the focus messages, so each test sees only the input it
        // injected.
        m_window.clear_log();
    }
    void TearDown() override { drain_messages(); }

    // The characters the window received with WM_CHAR (or WM_SYSCHAR).
    std::string typed(UINT message = WM_CHAR) const {
        std::string text;
        for (const auto& logged : m_window.received({message}))
            text += static_cast<char>(logged.wparam);
        return text;
    }
    // Presses the modifiers, taps the key, then releases the modifiers in the same order, and
    // returns only the characters made by this call, since the log is cleared first.
    std::string type_keys(std::initializer_list<UINT> held, UINT key) {
        m_window.clear_log();
        for (UINT modifier : held)
            inject_key(modifier, true);
        inject_tap(key);
        for (UINT modifier : held)
            inject_key(modifier, false);
        // The pump runs TranslateMessage; without it no WM_CHAR would be made.
        pump_translated();
        return typed();
    }

    MessageTestWindow m_window;
};

TEST_F(KeyboardInputTest, KeysGoToTheFocusWindowWithKeyDownAndKeyUp) {
    inject_tap('A');
    pump_translated();
    EXPECT_EQ(m_window.received_numbers({WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    const auto keys = m_window.received({WM_KEYDOWN, WM_KEYUP});
    ASSERT_EQ(keys.size(), 2u);
    // For a letter the virtual-key code equals the uppercase ASCII code, 'A'.
    EXPECT_EQ(keys[0].wparam, static_cast<WPARAM>('A'));
    // Repeat count 1 and the scan code of A (0x1E); key-up sets the previous-state and
    // transition bits.
    EXPECT_EQ(static_cast<DWORD>(keys[0].lparam), 0x001E0001u);
    EXPECT_EQ(static_cast<DWORD>(keys[1].lparam), 0xC01E0001u);
}

TEST_F(KeyboardInputTest, SecondFocusWindowGetsTheKeysOnceFocused) {
    MessageTestWindow other(RECT{400, 100, 500, 200});
    // Moving the focus to the second window sends focus messages, and they are drained before the
    // key is injected.
    SetFocus(other.hwnd());
    drain_messages();
    inject_tap(VK_F5);
    pump_translated();
    EXPECT_EQ(other.received_numbers({WM_KEYDOWN, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    // The first window keeps no keys once it has lost the focus.
    EXPECT_TRUE(m_window.received_numbers({WM_KEYDOWN, WM_KEYUP}).empty());
}

TEST_F(KeyboardInputTest, AutoRepeatSetsThePreviousStateBit) {
    inject_key(VK_RIGHT, true);
    // A second press without a release is an auto-repeat rather than a new press.
    inject_key(VK_RIGHT, true);
    inject_key(VK_RIGHT, false);
    pump_translated();
    const auto downs = m_window.received({WM_KEYDOWN});
    ASSERT_EQ(downs.size(), 2u);
    // The arrow keys are extended keys (bit 24); the repeat has bit 30.
    EXPECT_EQ(static_cast<DWORD>(downs[0].lparam), 0x014D0001u);
    EXPECT_EQ(static_cast<DWORD>(downs[1].lparam), 0x414D0001u);
}

TEST_F(KeyboardInputTest, AltMakesSystemKeysWithTheContextBit) {
    inject_key(VK_MENU, true);
    inject_tap('F');
    inject_key(VK_MENU, false);
    pump_translated();
    EXPECT_EQ(m_window.received_numbers({WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYDOWN, WM_KEYUP}),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP}));
    const auto keys = m_window.received({WM_SYSKEYDOWN, WM_SYSKEYUP});
    // 0x20 in the top byte is bit 29, the context code for Alt; 0x38 is Alt's scan code and 0x21
    // is F's.
    EXPECT_EQ(static_cast<DWORD>(keys[0].lparam), 0x20380001u); // Alt down
    EXPECT_EQ(static_cast<DWORD>(keys[1].lparam), 0x20210001u); // F with Alt held
    // keys[2], the release of F, is not checked here; the release of Alt adds bits 30 and 31 and
    // clears the context bit.
    EXPECT_EQ(static_cast<DWORD>(keys[3].lparam), 0xC0380001u); // Alt up
    // The character is lowercase because Shift is not held, and it arrives only as WM_SYSCHAR.
    EXPECT_EQ(typed(WM_SYSCHAR), "f");
    EXPECT_EQ(typed(), "");
}

TEST_F(KeyboardInputTest, F10AloneIsASystemKey) {
    inject_tap(VK_F10);
    pump_translated();
    // F10 makes system-key messages even with no Alt held.
    EXPECT_EQ(m_window.received_numbers({WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYDOWN, WM_KEYUP}),
              (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

TEST_F(KeyboardInputTest, TranslateMessageMakesTheCharactersOfAUsLayout) {
    EXPECT_EQ(type_keys({}, 'A'), "a");
    EXPECT_EQ(type_keys({VK_SHIFT}, 'A'), "A");
    EXPECT_EQ(type_keys({}, '7'), "7");
    EXPECT_EQ(type_keys({VK_SHIFT}, '1'), "!");
    EXPECT_EQ(type_keys({VK_SHIFT}, VK_OEM_2), "?");
    EXPECT_EQ(type_keys({}, VK_OEM_1), ";");
    EXPECT_EQ(type_keys({}, VK_SPACE), " ");
    EXPECT_EQ(type_keys({}, VK_RETURN), "\r");
    EXPECT_EQ(type_keys({}, VK_TAB), "\t");
    EXPECT_EQ(type_keys({}, VK_BACK), "\b");
    EXPECT_EQ(type_keys({}, VK_ESCAPE), "\x1b");
    // Control with a letter gives that letter's place in the alphabet: C is third, giving 0x03,
    // and Z is twenty-sixth, giving 0x1a.
    EXPECT_EQ(type_keys({VK_CONTROL}, 'C'), "\x03");
    EXPECT_EQ(type_keys({VK_CONTROL}, 'Z'), "\x1a");
    // Keys that type no character still make key messages, but TranslateMessage adds no WM_CHAR
    // for them.
    EXPECT_EQ(type_keys({}, VK_LEFT), "");
    EXPECT_EQ(type_keys({}, VK_F5), "");
}

TEST_F(KeyboardInputTest, CapsLockTogglesTheCaseOfLetters) {
    inject_tap(VK_CAPITAL);
    pump_translated();
    // Bit 0 of GetKeyState is the toggle; a tap of Caps Lock sets it and a second tap clears it.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
    EXPECT_EQ(type_keys({}, 'Q'), "Q");
    // Shift reverses Caps Lock for letters, and digits are left unaffected by Caps Lock.
    EXPECT_EQ(type_keys({VK_SHIFT}, 'Q'), "q");
    EXPECT_EQ(type_keys({}, '5'), "5");
    inject_tap(VK_CAPITAL);
    pump_translated();
    // Caps Lock is tapped off again so that later tests start with the toggle cleared.
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
}

TEST_F(KeyboardInputTest, TextThatFollowsAKeyDownIsWhatThatKeyTypes) {
    // A layout where the key in Z's place types 'y'.
    inject_key('Z', true);
    // The text injected while Z is held is taken as what that key types, in place of the US
    // layout's 'z'.
    inject_text("y");
    inject_key('Z', false);
    pump_translated();
    EXPECT_EQ(typed(), "y");
}

TEST_F(KeyboardInputTest, TextWithoutAKeyArrivesAsCharactersOneBytePerMessage) {
    inject_text("\xc3\xa9"); // U+00E9 in UTF-8
    pump_translated();
    EXPECT_EQ(typed(), "\xc3\xa9");
    // Text with no key makes characters only, with no WM_KEYDOWN.
    EXPECT_TRUE(m_window.received_numbers({WM_KEYDOWN}).empty());
}

TEST_F(KeyboardInputTest, KeyStateFollowsTheMessagesTheThreadRetrieved) {
    bool shift_down_during_a = false;
    m_window.on(WM_KEYDOWN, [&](HWND, WPARAM wparam, LPARAM) {
        if (wparam == 'A')
            shift_down_during_a = GetKeyState(VK_SHIFT) < 0;
        return static_cast<LRESULT>(0);
    });
    // All injected before the thread looks: the state as of each message still counts.
    inject_key(VK_LSHIFT, true);
    inject_tap('A');
    inject_key(VK_LSHIFT, false);
    // GetAsyncKeyState reports the current state, in which Shift is already released, while
    // GetKeyState follows the messages the thread has taken so far.
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0); // released by now
    pump_translated();
    EXPECT_TRUE(shift_down_during_a);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    // The uppercase A shows that the translation also saw Shift held as of the key-down.
    EXPECT_EQ(typed(), "A");
}

TEST(KeyboardState, PressSetsDownAndFlipsTheToggleOncePerPress) {
    KeyboardState keys;
    EXPECT_EQ(keys.key_state('X'), 0);
    keys.press('X');
    // 0x8000 marks the key as down and 0x0001 is the toggle, which the first press flips to 1.
    EXPECT_EQ(static_cast<unsigned short>(keys.key_state('X')), 0x8001u);
    keys.press('X'); // a repeat does not toggle again
    EXPECT_EQ(static_cast<unsigned short>(keys.key_state('X')), 0x8001u);
    keys.release('X');
    // Release clears only the down bit; the toggle stays at 1 until the next press.
    EXPECT_EQ(keys.key_state('X'), 1);
    keys.press('X');
    keys.release('X');
    // The second press flips the toggle back, so after its release the state is 0.
    EXPECT_EQ(keys.key_state('X'), 0);
}

TEST(KeyboardState, EitherSideOfAPairCountsForTheGenericKey) {
    KeyboardState keys;
    keys.press(VK_LCONTROL);
    keys.press(VK_RCONTROL);
    // With the right key still held, the generic VK_CONTROL stays down.
    keys.release(VK_LCONTROL);
    EXPECT_TRUE(keys.is_down(VK_CONTROL));
    keys.release(VK_RCONTROL);
    EXPECT_FALSE(keys.is_down(VK_CONTROL));
    keys.press(VK_SHIFT);
    keys.press(VK_LBUTTON);
    // The flags combine the held Shift and left button into the wparam form used by mouse
    // messages.
    EXPECT_EQ(keys.mouse_key_flags(), static_cast<WPARAM>(MK_SHIFT | MK_LBUTTON));
}

TEST(KeyboardLayout, ScanCodesOfTheUsLayout) {
    EXPECT_EQ(KeyboardLayout::scan_code(VK_ESCAPE), 0x01u);
    EXPECT_EQ(KeyboardLayout::scan_code('1'), 0x02u);
    EXPECT_EQ(KeyboardLayout::scan_code('0'), 0x0Bu);
    EXPECT_EQ(KeyboardLayout::scan_code('Q'), 0x10u);
    EXPECT_EQ(KeyboardLayout::scan_code('P'), 0x19u);
    EXPECT_EQ(KeyboardLayout::scan_code('L'), 0x26u);
    EXPECT_EQ(KeyboardLayout::scan_code('M'), 0x32u);
    EXPECT_EQ(KeyboardLayout::scan_code(VK_F1), 0x3Bu);
    EXPECT_EQ(KeyboardLayout::scan_code(VK_F10), 0x44u);
    EXPECT_EQ(KeyboardLayout::scan_code(VK_DELETE), 0x53u);
    // VK_DELETE shares scan code 0x53 with the keypad's VK_DECIMAL, so only the extended flag
    // tells them apart.
    EXPECT_TRUE(KeyboardLayout::is_extended(VK_DELETE));
    EXPECT_FALSE(KeyboardLayout::is_extended(VK_DECIMAL));
}

} // namespace
