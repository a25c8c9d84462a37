// The expected-sequence matcher the window and control tests compare their logs with.
#include "tests/message_log.h"

namespace {

using namespace message_logging;

// The handles are only compared by the log, never passed to a window function.
const HWND parent = reinterpret_cast<HWND>(0x10);
const HWND child = reinterpret_cast<HWND>(0x20);

// A parent told of a clicked button: the child's focus, then the parent's notification.
void log_clicked_button(MessageLog<>& log) {
    log.record(child, WM_SETFOCUS, 0, 0);
    log.record(parent, WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), LPARAM(child));
}

TEST(MessageLogMatcher, OptionalEntriesMayBeMissingButRequiredOnesMayNot) {
    MessageLog<> log;
    log_clicked_button(log);
    // Optional entries may sit before, between and after the required ones.
    EXPECT_TRUE(log.matches({{WM_KILLFOCUS, Optional},
                             {WM_SETFOCUS},
                             {WM_PAINT, Optional},
                             {WM_COMMAND},
                             {WM_PAINT, Optional}}));
    // The required WM_PAINT never arrived, so the match fails.
    EXPECT_FALSE(log.matches({{WM_SETFOCUS}, {WM_PAINT}, {WM_COMMAND}}));
    EXPECT_FALSE(log.matches({{WM_SETFOCUS}})) << "an unexpected message at the end";
    // A required entry must match its own message; one WM_COMMAND cannot satisfy two.
    EXPECT_FALSE(log.matches({{WM_SETFOCUS}, {WM_COMMAND}, {WM_COMMAND}}));
}

TEST(MessageLogMatcher, ChecksTheWindowAndTheNotificationCode) {
    MessageLog<> log;
    log_clicked_button(log);
    // Windows supplies the handles that the Parent and Child flags stand for.
    const Windows windows{parent, child};
    EXPECT_TRUE(log.matches(
        {{WM_SETFOCUS, Child}, {WM_COMMAND, Parent | CheckCode, 0, 0, BN_CLICKED}}, windows));
    EXPECT_FALSE(log.matches({{WM_SETFOCUS, Parent}, {WM_COMMAND}}, windows));
    EXPECT_FALSE(
        log.matches({{WM_SETFOCUS}, {WM_COMMAND, CheckCode, 0, 0, BN_DOUBLECLICKED}}, windows));
    // CheckWParam and CheckLParam compare exact values, so no Windows is needed.
    EXPECT_TRUE(log.matches(
        {{WM_SETFOCUS},
         {WM_COMMAND, CheckWParam | CheckLParam, MAKEWPARAM(7, BN_CLICKED), LPARAM(child)}}));
}

} // namespace
