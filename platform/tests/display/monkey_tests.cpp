/*
 * Checks Monkey, which turns a seed and a MonkeyScene into a stream of script-step lines, one per
 * next_event call. Each test parses the lines with parse_script and inspects the steps. The tests
 * check that the same seed gives the same stream and that each event is a single input step. A
 * pressed button must come up before anything but moves, and pointer positions must stay on the
 * scene's screen. A long stream must also include each kind in a fixed list, located on the
 * scene's windows: the menu bar, the resize corner and the dialog's client area.
 */
#include "display/monkey.h"
#include "display/script.h"

#include <gtest/gtest.h>

#include <set>

namespace mullion {
namespace {

using Kind = ScriptStep::Kind;

// A main window with a menu bar and a dialog in front of it on a 1024 x 768 screen.
MonkeyScene two_windows() {
    MonkeyScene scene;
    scene.screen = SIZE{1024, 768};
    // The first entry's second rectangle, 303..597 by 222..397, is the area the dialog-click check
    // looks for below.
    scene.windows.push_back({RECT{300, 200, 600, 400}, RECT{303, 222, 597, 397}, false, false});
    // The main window ends at 800, 600; the resize check looks for a down at 798, 598, two pixels
    // inside that corner.
    scene.windows.push_back({RECT{0, 0, 800, 600}, RECT{4, 42, 796, 596}, true, true});
    return scene;
}

std::vector<std::string> events_of(uint64_t seed, const MonkeyScene& scene, int count) {
    // A new Monkey for each call, so equal seeds start from the same state.
    Monkey monkey(seed);
    std::vector<std::string> events;
    for (int i = 0; i < count; ++i)
        events.push_back(monkey.next_event(scene));
    return events;
}

ScriptStep parsed_step(const std::string& event) {
    ScriptParseResult parsed = parse_script(event, "monkey");
    EXPECT_FALSE(parsed.error) << event;
    EXPECT_EQ(parsed.script.steps.size(), 1u) << event;
    // Returns a default step when parsing gave none, so the caller keeps running after the
    // expectations above have failed.
    return parsed.script.steps.empty() ? ScriptStep{} : parsed.script.steps.front();
}

TEST(Monkey, TheSeedAloneDecidesTheEvents) {
    const MonkeyScene scene = two_windows();
    EXPECT_EQ(events_of(5, scene, 500), events_of(5, scene, 500));
    // Different seeds must differ somewhere within their first 500 events.
    EXPECT_NE(events_of(5, scene, 500), events_of(6, scene, 500));
}

TEST(Monkey, EveryEventIsOneInputStepAndDragsEndBeforeAnythingElse) {
    const MonkeyScene scene = two_windows();
    // Holds the button of a down that has not yet come up.
    std::optional<InputEvent::Button> held;
    int pointer_steps_on_screen = 0, pointer_steps = 0;
    for (const std::string& event : events_of(11, scene, 20000)) {
        const ScriptStep step = parsed_step(event);
        EXPECT_TRUE(step.is_input()) << event;
        if (step.kind == Kind::Down) {
            EXPECT_FALSE(held) << "a second button went down before the first came up";
            held = step.button;
        } else if (step.kind == Kind::Up) {
            ASSERT_TRUE(held) << event;
            EXPECT_EQ(*held, step.button) << event;
            held.reset();
        } else if (step.kind != Kind::Move) {
            EXPECT_FALSE(held) << event << " came in the middle of a drag";
        }
        // Key, Type and Clip steps are left out, so only pointer steps with a screen position are
        // counted.
        if (step.position.form == ScriptPosition::Form::Screen && step.kind != Kind::Key &&
            step.kind != Kind::Type && step.kind != Kind::Clip) {
            ++pointer_steps;
            const POINT p = step.position.point;
            // The bounds are the 1024 x 768 screen from two_windows.
            pointer_steps_on_screen += p.x >= 0 && p.y >= 0 && p.x < 1024 && p.y < 768;
        }
    }
    // Requiring over 5000 pointer steps in 20000 events keeps the on-screen check from passing on
    // a handful.
    EXPECT_GT(pointer_steps, 5000);
    EXPECT_EQ(pointer_steps_on_screen, pointer_steps);
}

// What a person's hands do: each kind of input turns up in a few thousand events.
TEST(Monkey, TheStreamMixesEveryKindOfInput) {
    std::set<std::string> seen;
    const MonkeyScene scene = two_windows();
    for (const std::string& event : events_of(3, scene, 5000)) {
        const ScriptStep step = parsed_step(event);
        const POINT p = step.position.point;
        // The branches are tried in order and each event counts as one kind at most, so a right
        // click on the menu bar counts only as a right click.
        if (event.starts_with("click") && event.ends_with("right"))
            seen.insert("right click");
        else if (event.starts_with("click") && p.y >= 28 && p.y < 38 && p.x < 324)
            seen.insert("menu bar");
        else if (event.starts_with("down") && p.x == 798 && p.y == 598)
            seen.insert("resize");
        else if (event.starts_with("key Alt+F4"))
            seen.insert("close");
        else if (event.starts_with("key Alt+"))
            seen.insert("Alt+letter");
        else if (event.starts_with("key Ctrl+") && event.size() == 10)
            seen.insert("Ctrl+letter");
        else if (step.kind == Kind::Key && step.key.virtual_key >= VK_F1 &&
                 step.key.virtual_key <= VK_F12)
            seen.insert("function key");
        else if (step.kind == Kind::Key && step.key.virtual_key == VK_TAB)
            seen.insert("Tab");
        else if (step.kind == Kind::Key && step.key.virtual_key == VK_RETURN)
            seen.insert("Enter");
        else if (step.kind == Kind::Key && step.key.virtual_key == VK_ESCAPE)
            seen.insert("Esc");
        else if (step.kind == Kind::DoubleClick)
            seen.insert("double click");
        else if (step.kind == Kind::Type)
            seen.insert("typed text");
        else if (step.kind == Kind::Click && p.x >= 303 && p.x < 597 && p.y >= 222 && p.y < 397)
            seen.insert("click in the dialog");
    }
    // Each of the thirteen kinds must appear at least once in 5000 events with seed 3.
    const std::set<std::string> expected{
        "right click",        "menu bar", "resize", "close", "Alt+letter",   "Ctrl+letter",
        "function key",       "Tab",      "Enter",  "Esc",   "double click", "typed text",
        "click in the dialog"};
    EXPECT_EQ(seen, expected);
}

TEST(Monkey, WithNothingShownThePointerStaysOnTheScreen) {
    // A scene with no windows and only a 640 x 480 screen.
    MonkeyScene empty;
    empty.screen = SIZE{640, 480};
    for (const std::string& event : events_of(9, empty, 3000)) {
        const ScriptStep step = parsed_step(event);
        // Steps without a pointer position are skipped.
        if (step.kind == Kind::Key || step.kind == Kind::Type || step.kind == Kind::Clip)
            continue;
        EXPECT_GE(step.position.point.x, 0) << event;
        EXPECT_GE(step.position.point.y, 0) << event;
        EXPECT_LT(step.position.point.x, 640) << event;
        EXPECT_LT(step.position.point.y, 480) << event;
    }
}

} // namespace
} // namespace mullion
