/*
 * Checks three pieces of the screen layer: parse_screen_mode turning "WxH" or "WxHxD" text into a
 * ScreenMode, screen_mode_from_environment reading MULLION_SCREEN with a default of 1024x768x32,
 * and the process-wide Screen singleton's change tracking. Reported change rectangles are clipped
 * to the screen and merged into one bounding rectangle, which take_changes hands over and resets.
 * change_count and wait_for_change let a thread block until a new change arrives or a deadline
 * passes. The Screen is shared by every test, so its fixture drains old changes before each test
 * and drops the callback after it, and the environment fixture unsets the variable after each
 * test.
 */
#include "gdi/screen.h"
#include "gdi/screen_mode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace mullion {
namespace {

// The separator may be lower- or upper-case, and a missing depth becomes 32, as the first two
// cases show.
TEST(ScreenMode, ParsesSizeAndDepth) {
    EXPECT_EQ(parse_screen_mode("800x600"), (ScreenMode{800, 600, 32}));
    EXPECT_EQ(parse_screen_mode("640X480"), (ScreenMode{640, 480, 32}));
    EXPECT_EQ(parse_screen_mode("640x480x8"), (ScreenMode{640, 480, 8}));
    EXPECT_EQ(parse_screen_mode("1280x1024x32"), (ScreenMode{1280, 1024, 32}));
}

// Each text breaks one rule: a missing or extra part, a trailing separator, a zero or negative
// size, stray spaces, letters, another separator, a width too large (99999), or a depth of 16,
// which is refused although 8 and 32 pass. The text is streamed in quotes so that the empty case
// still shows in a failure message.
TEST(ScreenMode, RefusesMalformedValues) {
    for (const char* text :
         {"", "800", "800x", "x600", "800x600x", "800x600x16", "800x600x8x1", "0x600", "800x-1",
          "-800x600", "800 x 600", "800x600 ", "axb", "99999x600", "800*600"})
        EXPECT_FALSE(parse_screen_mode(text).has_value()) << '"' << text << '"';
}

class ScreenModeEnvironment : public ::testing::Test {
protected:
    // Unsetting after every test keeps a value set here from reaching later tests.
    void TearDown() override { unsetenv("MULLION_SCREEN"); }
};

TEST_F(ScreenModeEnvironment, UnsetGivesTheDefaultQuietly) {
    // Unset explicitly so the result does not depend on the shell that ran the tests, and stderr
    // is captured to prove that the default comes without a message.
    unsetenv("MULLION_SCREEN");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(screen_mode_from_environment(), (ScreenMode{1024, 768, 32}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ScreenModeEnvironment, ValidValueIsUsed) {
    setenv("MULLION_SCREEN", "320x200x8", 1);
    EXPECT_EQ(screen_mode_from_environment(), (ScreenMode{320, 200, 8}));
}

TEST_F(ScreenModeEnvironment, BadValueFallsBackToTheDefaultWithAMessage) {
    // "huge" does not parse, so the default is returned, and the warning must name the variable so
    // a user can tell which setting was ignored.
    setenv("MULLION_SCREEN", "huge", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(screen_mode_from_environment(), (ScreenMode{1024, 768, 32}));
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("MULLION_SCREEN"), std::string::npos) << message;
}

// The screen is one per process; each test starts from an empty change area.
class ScreenChanges : public ::testing::Test {
protected:
    // take_changes empties whatever earlier tests left behind, and clearing the callback keeps a
    // lambda from one test from firing in the next.
    void SetUp() override { screen.take_changes(); }
    void TearDown() override { screen.set_change_callback(nullptr); }
    Screen& screen = Screen::instance();
};

// Compares the four fields one by one.
bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ScreenChanges, TheScreenHasTheDefaultSizeAndGuardsItsSurfaceWithItsLock) {
    EXPECT_EQ(screen.width(), 1024);
    EXPECT_EQ(screen.height(), 768);
    EXPECT_EQ(screen.bits_per_pixel(), 32);
    // The surface's lock is the screen's own mutex, so drawing on the surface and reading the
    // screen's state serialise on the same lock.
    EXPECT_EQ(screen.surface().lock(), &screen.lock());
}

// The union of {10,20,30,40} and {100,5,110,25} takes the smaller left and top and the larger
// right and bottom: {10,5,110,40}. The second take returns an empty rectangle because the first
// one reset the area.
TEST_F(ScreenChanges, ChangesAccumulateAsTheirBoundingRectangle) {
    screen.changed(RECT{10, 20, 30, 40});
    screen.changed(RECT{100, 5, 110, 25});
    EXPECT_TRUE(same_rect(screen.take_changes(), RECT{10, 5, 110, 40}));
    EXPECT_TRUE(same_rect(screen.take_changes(), RECT{0, 0, 0, 0}));
}

// The first rectangle clips to {0,0,10,10}, the second to {1000,700,1024,768}, and the third has
// zero width and is dropped, so the union is the whole screen. A rectangle wholly off the screen
// clips to nothing and leaves no change behind.
TEST_F(ScreenChanges, ChangesAreClippedToTheScreenAndEmptyOnesIgnored) {
    screen.changed(RECT{-50, -50, 10, 10});
    screen.changed(RECT{1000, 700, 5000, 5000});
    screen.changed(RECT{300, 300, 300, 400});
    EXPECT_TRUE(same_rect(screen.take_changes(), RECT{0, 0, 1024, 768}));
    screen.changed(RECT{2000, 2000, 2100, 2100});
    EXPECT_TRUE(same_rect(screen.take_changes(), RECT{0, 0, 0, 0}));
}

// Kept at namespace scope so that the lambda passed as the callback can count without capturing
// anything.
int callback_calls = 0;

// notify_changed on the surface must reach the screen, record the rectangle and call the callback
// exactly once.
TEST_F(ScreenChanges, DrawingNotifiesThroughTheSurfaceAndCallsTheCallback) {
    callback_calls = 0;
    screen.set_change_callback([] { ++callback_calls; });
    screen.surface().notify_changed(RECT{1, 2, 3, 4});
    EXPECT_EQ(callback_calls, 1);
    EXPECT_TRUE(same_rect(screen.take_changes(), RECT{1, 2, 3, 4}));
}

TEST_F(ScreenChanges, WaitingForAChangeWakesWhenOneArrives) {
    // The count is read before the drawer thread starts, so a change made even before
    // wait_for_change begins still counts as new. The five-minute deadline means the test can only
    // pass by being woken.
    uint64_t seen = screen.change_count();
    auto far_deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    std::thread drawer([this] { screen.changed(RECT{0, 0, 1, 1}); });
    EXPECT_TRUE(screen.wait_for_change(seen, far_deadline));
    drawer.join();
    EXPECT_NE(screen.change_count(), seen);
}

TEST_F(ScreenChanges, WaitingWithoutAChangeEndsAtTheDeadline) {
    uint64_t seen = screen.change_count();
    // A deadline of now with no change returns false straight away. After wake_change_waiters the
    // same call with the same count returns true, so waking changes state the wait checks, not
    // just a signal.
    EXPECT_FALSE(screen.wait_for_change(seen, std::chrono::steady_clock::now()));
    screen.wake_change_waiters();
    EXPECT_TRUE(screen.wait_for_change(seen, std::chrono::steady_clock::now()));
}

} // namespace
} // namespace mullion
