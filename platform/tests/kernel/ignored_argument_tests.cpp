// The diagnostic for arguments a call accepts but does not act on.
#include "kernel/ignored_argument.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Counts newline characters, so each complete diagnostic line counts once, and a last line without
// a newline is not counted.
size_t lines_in(const std::string& text) {
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

TEST(IgnoredArgument, SaidOnceForEachFunctionAndArgumentOnlyUnderDebug) {
    unsetenv("MULLION_DEBUG");
    testing::internal::CaptureStderr();
    mullion::note_ignored_argument("QuietFunction", "lpReserved");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setenv("MULLION_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    // Three notes for one function and argument plus one for another argument must give two lines:
    // repeats of a pair are dropped, but a new argument is said.
    for (int i = 0; i < 3; ++i)
        mullion::note_ignored_argument("LoudFunction", "prcRect");
    mullion::note_ignored_argument("LoudFunction", "nReserved");
    const std::string said = testing::internal::GetCapturedStderr();
    // Cleared before the checks run, so the variable does not outlive this test whatever the
    // checks find.
    unsetenv("MULLION_DEBUG");
    EXPECT_EQ(lines_in(said), 2u) << said;
    EXPECT_NE(said.find("LoudFunction ignores its prcRect argument"), std::string::npos);
    EXPECT_NE(said.find("LoudFunction ignores its nReserved argument"), std::string::npos);
}

} // namespace
