/*
 * Checks parse_key_spec, key_stroke_for_character and split_utf8_characters by turning their
 * events into a compact trace. A spec is modifiers joined by + before one key name or printable
 * character. Names ignore case, modifiers go down in the order written and come up in reverse, and
 * shifted punctuation adds Shift on its own. A printable key sends a text event between its down
 * and up unless Ctrl or Alt is held. Typed text is split into UTF-8 characters, and each is mapped
 * to a stroke, or to a text event alone when it has no key.
 */
#include "display/key_stroke.h"

#include <gtest/gtest.h>

namespace mullion {
namespace {

using Type = InputEvent::Type;

// A compact form of an event sequence: "v41" key down, "^41" key up, "'a" text.
std::string trace(const std::vector<InputEvent>& events) {
    std::string text;
    // Each part is a prefix, two hex digits and a blank; snprintf cuts longer text to fit the 16
    // bytes.
    char part[16];
    for (const InputEvent& event : events) {
        // Every event type other than KeyDown and KeyUp is printed as text.
        if (event.type == Type::KeyDown)
            std::snprintf(part, sizeof part, "v%02X ", event.virtual_key);
        else if (event.type == Type::KeyUp)
            std::snprintf(part, sizeof part, "^%02X ", event.virtual_key);
        else
            std::snprintf(part, sizeof part, "'%s ", event.text);
        // Every part ends with a blank, so each expected trace below ends with one too.
        text += part;
    }
    return text;
}

std::string spec_trace(const char* spec) {
    auto stroke = parse_key_spec(spec);
    // A spec that fails to parse gives the word invalid, so a refusal compares as a plain string.
    return stroke ? trace(stroke->events()) : "invalid";
}

TEST(KeySpec, NamedKeysGiveTheirVirtualKeyCodes) {
    // Virtual-key codes as Win32 documents them.
    EXPECT_EQ(spec_trace("F5"), "v74 ^74 ");
    EXPECT_EQ(spec_trace("F12"), "v7B ^7B ");
    EXPECT_EQ(spec_trace("Enter"), "v0D ^0D ");
    EXPECT_EQ(spec_trace("Esc"), "v1B ^1B ");
    EXPECT_EQ(spec_trace("Tab"), "v09 ^09 ");
    EXPECT_EQ(spec_trace("Backspace"), "v08 ^08 ");
    EXPECT_EQ(spec_trace("Del"), "v2E ^2E ");
    EXPECT_EQ(spec_trace("Insert"), "v2D ^2D ");
    EXPECT_EQ(spec_trace("Home"), "v24 ^24 ");
    EXPECT_EQ(spec_trace("End"), "v23 ^23 ");
    EXPECT_EQ(spec_trace("PgUp"), "v21 ^21 ");
    EXPECT_EQ(spec_trace("PgDn"), "v22 ^22 ");
    EXPECT_EQ(spec_trace("Left"), "v25 ^25 ");
    EXPECT_EQ(spec_trace("Up"), "v26 ^26 ");
    EXPECT_EQ(spec_trace("Right"), "v27 ^27 ");
    EXPECT_EQ(spec_trace("Down"), "v28 ^28 ");
}

TEST(KeySpec, NamesIgnoreCase) {
    EXPECT_EQ(spec_trace("enter"), spec_trace("ENTER"));
    EXPECT_EQ(spec_trace("ctrl+n"), spec_trace("Ctrl+N"));
    // Lower-case f1 still gives 0x70.
    EXPECT_EQ(spec_trace("f1"), "v70 ^70 ");
}

TEST(KeySpec, PrintableKeysTypeTheirCharacter) {
    // The letter A types a lower-case a, since no Shift is held.
    EXPECT_EQ(spec_trace("A"), "v41 'a ^41 ");
    EXPECT_EQ(spec_trace("5"), "v35 '5 ^35 ");
    // Space types a blank, so the trace shows the quote, the blank and then the separating blank.
    EXPECT_EQ(spec_trace("Space"), "v20 '  ^20 ");
    // US-layout punctuation keys have codes above 0xB0: ; is 0xBA and / is 0xBF.
    EXPECT_EQ(spec_trace(";"), "vBA '; ^BA ");
    EXPECT_EQ(spec_trace("/"), "vBF '/ ^BF ");
}

TEST(KeySpec, ModifiersGoDownInOrderAndComeUpInReverse) {
    EXPECT_EQ(spec_trace("Ctrl+N"), "v11 v4E ^4E ^11 ");
    EXPECT_EQ(spec_trace("Alt+S"), "v12 v53 ^53 ^12 ");
    EXPECT_EQ(spec_trace("Shift+Tab"), "v10 v09 ^09 ^10 ");
    // With two modifiers, Ctrl goes down before Shift and comes up after it.
    EXPECT_EQ(spec_trace("Ctrl+Shift+F5"), "v11 v10 v74 ^74 ^10 ^11 ");
}

TEST(KeySpec, ShiftChangesTheCharacterButCtrlAndAltTypeNone) {
    // Shift picks the shifted character: A instead of a, and ! on the 1 key.
    EXPECT_EQ(spec_trace("Shift+A"), "v10 v41 'A ^41 ^10 ");
    EXPECT_EQ(spec_trace("Shift+1"), "v10 v31 '! ^31 ^10 ");
    // Ctrl and Alt keep the key presses but drop the text event.
    EXPECT_EQ(spec_trace("Ctrl+A"), "v11 v41 ^41 ^11 ");
    EXPECT_EQ(spec_trace("Alt+5"), "v12 v35 ^35 ^12 ");
}

TEST(KeySpec, ShiftedPunctuationPressesShift) {
    // ? is Shift plus the / key (0xBF), so Shift goes down though the spec names none.
    EXPECT_EQ(spec_trace("?"), "v10 vBF '? ^BF ^10 ");
    EXPECT_EQ(spec_trace("+"), "v10 vBB '+ ^BB ^10 ");
    // In Ctrl++ the last + is the key, not a separator; its own Shift goes down after the written
    // Ctrl.
    EXPECT_EQ(spec_trace("Ctrl++"), "v11 v10 vBB ^BB ^10 ^11 ");
}

TEST(KeySpec, MalformedSpecsAreRefused) {
    EXPECT_EQ(spec_trace(""), "invalid");
    EXPECT_EQ(spec_trace("Ctrl+"), "invalid");
    EXPECT_EQ(spec_trace("Hyper"), "invalid");
    // A printable key may not act as a modifier before a +.
    EXPECT_EQ(spec_trace("A+B"), "invalid");
    // F0 and F25 lie outside the accepted function-key numbers.
    EXPECT_EQ(spec_trace("F0"), "invalid");
    EXPECT_EQ(spec_trace("F25"), "invalid");
    // Trailing characters after a key name make the whole spec invalid.
    EXPECT_EQ(spec_trace("F5x"), "invalid");
}

std::string typed(std::string_view text) {
    std::string result;
    // Each character is mapped on its own, and the traces are joined.
    for (std::string_view character : split_utf8_characters(text))
        result += trace(key_stroke_for_character(character).events());
    return result;
}

TEST(TypeText, LowercaseLettersAndDigitsPressOneKey) {
    EXPECT_EQ(typed("a1"), "v41 'a ^41 v31 '1 ^31 ");
}

TEST(TypeText, CapitalsAndShiftedPunctuationHoldShift) {
    EXPECT_EQ(typed("H"), "v10 v48 'H ^48 ^10 ");
    EXPECT_EQ(typed(":"), "v10 vBA ': ^BA ^10 ");
    EXPECT_EQ(typed("\""), "v10 vDE '\" ^DE ^10 ");
}

TEST(TypeText, LineBreaksAndTabsPressTheirKeysOnly) {
    // A line break presses Enter and a tab presses Tab, with no text event for either.
    EXPECT_EQ(typed("\n"), "v0D ^0D ");
    EXPECT_EQ(typed("\t"), "v09 ^09 ");
}

TEST(TypeText, CharactersWithoutAKeyAreTextAlone) {
    EXPECT_EQ(typed("é"), "'é ");
    // The € between two keyed letters shows that the text-only fallback applies per character.
    EXPECT_EQ(typed("a€b"), "v41 'a ^41 '€ v42 'b ^42 ");
}

TEST(Utf8, SplitsMultiByteCharactersAndKeepsStrayBytesAlone) {
    // The six pieces are x, é, €, the four-byte emoji, the stray continuation byte 0x80 on its
    // own, and y.
    auto characters = split_utf8_characters("x\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80y");
    ASSERT_EQ(characters.size(), 6u);
    EXPECT_EQ(characters[1], "\xC3\xA9");
    EXPECT_EQ(characters[2], "\xE2\x82\xAC");
    EXPECT_EQ(characters[3], "\xF0\x9F\x98\x80");
    EXPECT_EQ(characters[4], "\x80");
    EXPECT_EQ(characters[5], "y");
}

} // namespace
} // namespace mullion
