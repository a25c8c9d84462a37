/*
 * Tests for parse_script, which turns script text and a file name into either a Script of
 * ScriptSteps or a ScriptError naming a line, and for snapshot_script. Pointer positions come in
 * three forms: screen pixels, client coordinates of a window named by a quoted title, and a
 * control id after "#" that follows such a title. The helpers only_step and error_of wrap
 * parse_script so that each check reads one line and one expectation. Steps are also sorted by
 * is_input and needs_window, which these tests pin down kind by kind.
 */
#include "display/script.h"

#include <gtest/gtest.h>

namespace mullion {
namespace {

using Kind = ScriptStep::Kind;
using Form = ScriptPosition::Form;

// Expects a clean parse into exactly one step. It returns a default ScriptStep when nothing was
// parsed, so a failing case is reported instead of reading from an empty vector.
ScriptStep only_step(std::string_view line) {
    ScriptParseResult result = parse_script(line, "test.script");
    EXPECT_FALSE(result.error) << line << ": " << (result.error ? result.error->message : "");
    EXPECT_EQ(result.script.steps.size(), 1u) << line;
    return result.script.steps.empty() ? ScriptStep{} : result.script.steps.front();
}

// value_or yields a default ScriptError when the text parsed cleanly, so callers can still read
// .line or .message after the EXPECT_TRUE has failed.
ScriptError error_of(std::string_view text) {
    ScriptParseResult result = parse_script(text, "test.script");
    EXPECT_TRUE(result.error) << text;
    return result.error.value_or(ScriptError{});
}

// Screen coordinates may be negative, as the -20 shows.
TEST(ScriptPositions, ScreenPixels) {
    ScriptStep step = only_step("move 10 -20");
    EXPECT_EQ(step.kind, Kind::Move);
    EXPECT_EQ(step.position.form, Form::Screen);
    EXPECT_EQ(step.position.point.x, 10);
    EXPECT_EQ(step.position.point.y, -20);
}

// A quoted title followed by two numbers selects the Client form: the point is relative to that
// window's client area.
TEST(ScriptPositions, ClientCoordinatesOfATitledWindow) {
    ScriptStep step = only_step("click \"Pen Box\" 40 50");
    EXPECT_EQ(step.position.form, Form::Client);
    EXPECT_EQ(step.position.title, "Pen Box");
    EXPECT_EQ(step.position.point.x, 40);
    EXPECT_EQ(step.position.point.y, 50);
}

// A title, then "#", then a number selects the Control form, which names the control by its id and
// carries no point.
TEST(ScriptPositions, ControlOfATitledWindow) {
    ScriptStep step = only_step("click \"Open\"#1");
    EXPECT_EQ(step.position.form, Form::Control);
    EXPECT_EQ(step.position.title, "Open");
    EXPECT_EQ(step.position.control_id, 1);
}

TEST(ScriptPositions, TitlesMayHoldEscapedQuotesAndBackslashes) {
    ScriptStep step = only_step(R"(move "Say \"hi\" C:\\" 1 2)");
    EXPECT_EQ(step.position.title, R"(Say "hi" C:\)");
}

// Left is the button when none is written; a trailing "right" or "left" overrides it in every
// position form. The dblclick check only confirms that it parses without a button.
TEST(ScriptSteps, PointerStepsTakeAnOptionalButton) {
    EXPECT_EQ(only_step("down 1 2").button, InputEvent::Button::Left);
    EXPECT_EQ(only_step("down 1 2 right").kind, Kind::Down);
    EXPECT_EQ(only_step("down 1 2 right").button, InputEvent::Button::Right);
    EXPECT_EQ(only_step("up 1 2 left").kind, Kind::Up);
    EXPECT_EQ(only_step("click \"W\" 3 4 right").button, InputEvent::Button::Right);
    EXPECT_EQ(only_step("click \"W\"#7 right").button, InputEvent::Button::Right);
    EXPECT_EQ(only_step("dblclick 5 6").kind, Kind::DoubleClick);
}

// The modifier name Ctrl maps to virtual key 0x11, and the letter N maps to 0x4E, its upper-case
// character code.
TEST(ScriptSteps, KeyStepCarriesItsStroke) {
    ScriptStep step = only_step("key Ctrl+N");
    EXPECT_EQ(step.kind, Kind::Key);
    EXPECT_EQ(step.key.modifiers, std::vector<UINT>{0x11});
    EXPECT_EQ(step.key.virtual_key, 0x4Eu);
}

// The text starts after the single blank that follows "type", so any further blanks are kept. A
// leading "#" is not treated as a comment, and a trailing carriage return from a CRLF file is
// dropped.
TEST(ScriptSteps, TypeKeepsTheRestOfTheLineAsWritten) {
    EXPECT_EQ(only_step("type Hello, world!").text, "Hello, world!");
    EXPECT_EQ(only_step("type  two  blanks ").text, " two  blanks ");
    EXPECT_EQ(only_step("type # not a comment\r").text, "# not a comment");
}

// For wait-window, an unquoted title takes the whole rest of the line, digits included, as "Copy 2
// of 3" shows. A trailing number is split off as the wait only after a quoted title. The shot file
// name keeps its inner blank.
TEST(ScriptSteps, StepsWithFilesTitlesAndNumbers) {
    EXPECT_EQ(only_step("idle").kind, Kind::Idle);
    EXPECT_EQ(only_step("sleep 250").number, 250);
    ScriptStep shot = only_step("shot out/first shot.png");
    EXPECT_EQ(shot.kind, Kind::Shot);
    EXPECT_EQ(shot.text, "out/first shot.png");
    EXPECT_EQ(only_step("dump state.json").kind, Kind::Dump);
    EXPECT_EQ(only_step("clip some text").text, "some text");
    ScriptStep wait = only_step("wait-window Save As");
    EXPECT_EQ(wait.kind, Kind::WaitWindow);
    EXPECT_EQ(wait.text, "Save As");
    EXPECT_EQ(only_step("wait-window \"Quoted Title\"").text, "Quoted Title");
    ScriptStep longer_wait = only_step("wait-window \"Setup Complete\" 120");
    EXPECT_EQ(longer_wait.text, "Setup Complete");
    EXPECT_EQ(longer_wait.number, 120);
    EXPECT_EQ(only_step("wait-window Copy 2 of 3").text, "Copy 2 of 3");
    EXPECT_EQ(only_step("exit-code -1").number, -1);
    EXPECT_EQ(only_step("quit").kind, Kind::Quit);
}

// The file comes first and may be quoted; an optional position of any form follows it.
// has_position stays false when the position is absent.
TEST(ScriptSteps, DropTakesAFileAndAnOptionalPosition) {
    ScriptStep plain = only_step("drop C:\\file.txt");
    EXPECT_EQ(plain.kind, Kind::Drop);
    EXPECT_EQ(plain.text, "C:\\file.txt");
    EXPECT_FALSE(plain.has_position);

    ScriptStep quoted = only_step(R"(drop "two words.bmp" "Graymill" 30 40)");
    EXPECT_EQ(quoted.text, "two words.bmp");
    ASSERT_TRUE(quoted.has_position);
    EXPECT_EQ(quoted.position.form, Form::Client);
    EXPECT_EQ(quoted.position.title, "Graymill");
    EXPECT_EQ(quoted.position.point.x, 30);
    EXPECT_EQ(quoted.position.point.y, 40);
    EXPECT_EQ(only_step("drop pictures/a.bmp 5 6").text, "pictures/a.bmp");
    EXPECT_TRUE(only_step("drop a.bmp 1 2").is_input());
}

// is_input and needs_window are separate properties: clip counts as input, while wait-window,
// sleep, exit-code and quit can run without a window.
TEST(ScriptSteps, WhichStepsAreInputAndWhichNeedAWindow) {
    EXPECT_TRUE(only_step("click 1 1").is_input());
    EXPECT_TRUE(only_step("type x").is_input());
    EXPECT_TRUE(only_step("clip x").is_input());
    EXPECT_FALSE(only_step("shot a.png").is_input());
    EXPECT_FALSE(only_step("idle").is_input());
    EXPECT_TRUE(only_step("key A").needs_window());
    EXPECT_TRUE(only_step("dump a.json").needs_window());
    EXPECT_FALSE(only_step("sleep 1").needs_window());
    EXPECT_FALSE(only_step("wait-window X").needs_window());
    EXPECT_FALSE(only_step("exit-code 0").needs_window());
    EXPECT_FALSE(only_step("quit").needs_window());
}

TEST(ScriptFile, BlankLinesAndCommentsAreSkippedAndLinesNumbered) {
    ScriptParseResult result =
        parse_script("# a script\n\n   \nmove 1 2\r\n  # indented comment\nidle\nquit", "s");
    ASSERT_FALSE(result.error);
    ASSERT_EQ(result.script.steps.size(), 3u);
    EXPECT_EQ(result.script.steps[0].line, 4);
    EXPECT_EQ(result.script.steps[1].line, 6);
    EXPECT_EQ(result.script.steps[2].line, 7);
    EXPECT_EQ(result.script.file_name, "s");
}

TEST(ScriptErrors, NameTheLineOfTheFirstFault) {
    EXPECT_EQ(error_of("idle\nfrobnicate 1\nidle junk").line, 2);
    EXPECT_EQ(error_of("\n\nmove 1").line, 3);
}

// Among the refusals: "type " with nothing after the blank, a negative sleep, a zero wait-window
// timeout, a stray word after idle or quit, and "Move", because keywords are case-sensitive.
TEST(ScriptErrors, EveryMalformedStepIsRefused) {
    for (const char* line : {"move",
                             "move 1",
                             "move a 2",
                             "move 1 2 3",
                             "click 1 2 middle",
                             "click \"W\" 1",
                             "click \"W\"#",
                             "click \"W\"#x",
                             "click \"unterminated 1 2",
                             "dblclick 1 2 right",
                             "key",
                             "key Ctrl+",
                             "key Hyper+X",
                             "type",
                             "type ",
                             "idle now",
                             "sleep",
                             "sleep -5",
                             "sleep soon",
                             "shot",
                             "dump",
                             "clip",
                             "drop",
                             "drop a.bmp 1",
                             "drop \"unterminated.bmp",
                             "wait-window",
                             "wait-window \"Setup\" soon",
                             "wait-window \"Setup\" 0",
                             "wait-window \"Setup",
                             "exit-code",
                             "exit-code zero",
                             "quit now",
                             "Move 1 2"})
        EXPECT_EQ(error_of(line).line, 1) << line;
}

// Each message quotes the offending word, whether that is an unknown step, an unknown key name or
// a bad number.
TEST(ScriptErrors, MessagesSayWhatIsWrong) {
    EXPECT_NE(error_of("jump 1 2").message.find("jump"), std::string::npos);
    EXPECT_NE(error_of("key Hyper").message.find("Hyper"), std::string::npos);
    EXPECT_NE(error_of("sleep soon").message.find("soon"), std::string::npos);
}

// The snapshot script waits for idle, writes the shot to the given file, then closes the main
// window, always as exactly three steps.
TEST(SnapshotScript, WaitsWritesAndCloses) {
    Script script = snapshot_script("out.png");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].kind, Kind::Idle);
    EXPECT_EQ(script.steps[1].kind, Kind::Shot);
    EXPECT_EQ(script.steps[1].text, "out.png");
    EXPECT_EQ(script.steps[2].kind, Kind::CloseMainWindow);
}

} // namespace
} // namespace mullion
