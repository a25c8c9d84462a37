// Accelerator tables: creation and copying, the resource layout, and TranslateAcceleratorA's
// matching (virtual keys with exact modifiers, characters) and its menu rule.
#include "tests/user/menu_test_window.h"
#include "user/accelerator_table.h"
#include "user/host_link.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mullion {
namespace {

using testing::MenuTestWindow;

// The copy call without a buffer returns the full count of 3, and with a buffer of 2 it copies
// only the first two entries. Once the table is destroyed, a second destroy fails and copying
// returns 0. Zero entries yield no table.
TEST(AcceleratorTable, CreateCopyDestroy) {
    ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 100}, {FVIRTKEY, VK_F5, 101}, {0, 'a', 102}};
    HACCEL table = CreateAcceleratorTableA(entries, 3);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 3) << "count without a buffer";
    ACCEL copy[2] = {};
    EXPECT_EQ(CopyAcceleratorTableA(table, copy, 2), 2);
    EXPECT_EQ(copy[0].fVirt, BYTE(FVIRTKEY | FCONTROL));
    EXPECT_EQ(copy[0].key, 'N');
    EXPECT_EQ(copy[1].cmd, 101);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 0);
    EXPECT_EQ(CreateAcceleratorTableA(entries, 0), nullptr);
}

TEST(AcceleratorResource, EightByteEntriesEndAtTheMarkedOne) {
    // fVirt, key, cmd, padding; 0x80 in the flags marks the last entry.
    const WORD words[] = {FVIRTKEY | FCONTROL,
                          'O',
                          200,
                          0,
                          0x80 | FVIRTKEY | FSHIFT,
                          VK_DELETE,
                          201,
                          0,
                          FVIRTKEY,
                          VK_F1,
                          999,
                          0};
    // The size is given in bytes. Parsing stops after the second entry because its flags carry
    // 0x80, so the F1 entry with command 999 is never returned.
    std::vector<ACCEL> entries = parse_accelerator_resource(words, sizeof words);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].fVirt, BYTE(FVIRTKEY | FCONTROL));
    EXPECT_EQ(entries[0].key, 'O');
    EXPECT_EQ(entries[0].cmd, 200);
    EXPECT_EQ(entries[1].fVirt, BYTE(FVIRTKEY | FSHIFT)) << "the end marker is not a flag";
    EXPECT_EQ(entries[1].key, VK_DELETE);
    EXPECT_EQ(entries[1].cmd, 201);
    // Seven bytes fall short of one eight-byte entry.
    EXPECT_EQ(parse_accelerator_resource(words, 7).size(), 0u) << "a partial entry is ignored";
}

// The default lParam of 1 is a key message's repeat count of one.
MSG key_message(HWND hwnd, UINT message, WPARAM key, LPARAM lparam = 1) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = key;
    msg.lParam = lparam;
    return msg;
}

// Sets a modifier key's state the way the keyboard does, through injected input.
void set_key(UINT virtual_key, bool down) {
    InputEvent event;
    event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    event.virtual_key = virtual_key;
    inject_input(event);
    MenuTestWindow::pump(); // the key state changes as this thread retrieves the key
}

class Accelerators : public ::testing::Test {
protected:
    // Ctrl+N and plain N map to different commands, 100 and 101, so the log shows which entry
    // matched.
    Accelerators() : window(nullptr) {
        SetFocus(window.hwnd);
        ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 100},
                           {FVIRTKEY, 'N', 101},
                           {FVIRTKEY | FSHIFT | FCONTROL, 'S', 102},
                           {0, 'a', 103},
                           {FVIRTKEY | FALT, VK_RETURN, 104}};
        table = CreateAcceleratorTableA(entries, int(std::size(entries)));
    }
    ~Accelerators() override { DestroyAcceleratorTable(table); }

    int translate(UINT message, WPARAM key, LPARAM lparam = 1) {
        MSG msg = key_message(window.hwnd, message, key, lparam);
        int translated = TranslateAcceleratorA(window.hwnd, table, &msg);
        // Pumping lets the window handle whatever the translation produced before a test reads its
        // log.
        MenuTestWindow::pump();
        return translated;
    }

    MenuTestWindow window;
    HACCEL table = nullptr;
};

TEST_F(Accelerators, ModifiersMustMatchExactly) {
    // With Ctrl up, plain N must match entry 101.
    ASSERT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_TRUE(translate(WM_KEYDOWN, 'N'));
    set_key(VK_CONTROL, true);
    ASSERT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0) << "the injected Ctrl must be down";
    EXPECT_TRUE(translate(WM_KEYDOWN, 'N'));
    EXPECT_FALSE(translate(WM_KEYDOWN, 'S')) << "Shift is missing";
    set_key(VK_SHIFT, true);
    EXPECT_TRUE(translate(WM_KEYDOWN, 'S'));
    EXPECT_FALSE(translate(WM_KEYDOWN, 'N')) << "Shift is one modifier too many";
    // Releasing both modifiers leaves no key held for the tests that run later.
    set_key(VK_SHIFT, false);
    set_key(VK_CONTROL, false);
    // The log holds 101 for plain N, 100 for Ctrl+N and 102 for Ctrl+Shift+S; failed translations
    // add nothing.
    std::vector<UINT> expected = {101, 100, 102};
    EXPECT_EQ(window.commands(), expected);
    for (const auto& record : window.messages_of(WM_COMMAND))
        EXPECT_EQ(HIWORD(record.wparam), 1) << "accelerator commands carry 1 in the high word";
}

TEST_F(Accelerators, CharacterEntriesMatchCharactersOnly) {
    EXPECT_TRUE(translate(WM_CHAR, 'a'));
    EXPECT_FALSE(translate(WM_CHAR, 'A')) << "character entries are case sensitive";
    EXPECT_FALSE(translate(WM_KEYDOWN, 'A')) << "a character entry is not a virtual key";
    EXPECT_FALSE(translate(WM_KEYUP, 'N'));
    EXPECT_EQ(window.commands(), std::vector<UINT>{103});
}

TEST_F(Accelerators, AltEntriesMatchSystemKeys) {
    EXPECT_FALSE(translate(WM_KEYDOWN, VK_RETURN));
    // WM_SYSKEYDOWN with the context bit: Alt is held.
    EXPECT_TRUE(translate(WM_SYSKEYDOWN, VK_RETURN, 1 | (LPARAM(1) << 29)));
    EXPECT_EQ(window.commands(), std::vector<UINT>{104});
}

TEST(AcceleratorMenuRule, UpdateHandlersRunFirstAndADisabledItemGetsNoCommand) {
    HMENU edit = CreatePopupMenu();
    AppendMenuA(edit, MF_STRING, 300, "&Copy\tF5");
    HMENU bar = CreateMenu();
    // The Go item takes bar position 0, so the Edit popup is at position 1, which the
    // WM_INITMENUPOPUP lParam low word must report.
    AppendMenuA(bar, MF_STRING, 299, "&Go");
    AppendMenuA(bar, MF_POPUP, UINT_PTR(edit), "&Edit");
    MenuTestWindow window(bar);
    ACCEL entry{FVIRTKEY, VK_F5, 300};
    HACCEL table = CreateAcceleratorTableA(&entry, 1);
    bool disable = false;
    // Runs on each WM_INITMENUPOPUP and enables or grays item 300 according to disable. The second
    // half uses it to gray the item before the accelerator's command would be sent.
    window.on_init_menu_popup = [&](HMENU popup) {
        EnableMenuItem(popup, 300, MF_BYCOMMAND | (disable ? MF_GRAYED : MF_ENABLED));
    };
    MSG msg = key_message(window.hwnd, WM_KEYDOWN, VK_F5);
    EXPECT_TRUE(TranslateAcceleratorA(window.hwnd, table, &msg));
    std::vector<UINT> expected = {WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND};
    EXPECT_EQ(window.sequence(), expected);
    auto init_popup = window.messages_of(WM_INITMENUPOPUP);
    ASSERT_EQ(init_popup.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(init_popup[0].wparam), edit);
    EXPECT_EQ(LOWORD(init_popup[0].lparam), 1);

    // Clearing the log leaves window.sequence() with only the second translation's messages.
    window.log.clear();
    disable = true;
    EXPECT_TRUE(TranslateAcceleratorA(window.hwnd, table, &msg))
        << "the keystroke is still consumed";
    expected = {WM_INITMENU, WM_INITMENUPOPUP};
    EXPECT_EQ(window.sequence(), expected);
    EXPECT_TRUE(window.commands().empty());
    DestroyAcceleratorTable(table);
}

} // namespace
} // namespace mullion
