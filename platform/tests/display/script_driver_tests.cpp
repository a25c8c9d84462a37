/*
 * Checks how ScriptDriver ends the process once a parsed script runs. program_ended compares the
 * program's status with each exit-code step. A matching code returns normally, and a mismatch
 * exits with status 3, naming the step's line. After the program ends, later input steps are
 * skipped but exit-code checks still run. A quit step ends the process with status 0.
 */
#include "display/script_driver.h"

#include <gtest/gtest.h>

namespace mullion {
namespace {

Script parsed(std::string_view text) {
    ScriptParseResult result = parse_script(text, "t.script");
    // Every script here is expected to parse; a failure shows up as an expectation, not an exit.
    EXPECT_FALSE(result.error);
    return result.script;
}

TEST(ScriptDriverExitCode, AMatchingExitCodeLetsTheProgramEndNormally) {
    ScriptDriver driver(parsed("exit-code 7"));
    driver.start();
    // Matching status: program_ended returns, and the test ends normally.
    driver.program_ended(7);
}

TEST(ScriptDriverExitCode, AMismatchEndsTheProcessWithStatusThreeNamingTheLine) {
    EXPECT_EXIT(
        {
            ScriptDriver driver(parsed("# check\nexit-code 7"));
            driver.start();
            driver.program_ended(6);
        },
        ::testing::ExitedWithCode(3), "script t.script:2: .*ended with 6, expected 7");
}

TEST(ScriptDriverExitCode, StepsAfterTheEndAreSkippedButExitCodesStillChecked) {
    // Once the program has ended there is nothing to click or type into.
    EXPECT_EXIT(
        {
            ScriptDriver driver(parsed("sleep 600000\nclick 5 5\nexit-code 1\nexit-code 2"));
            driver.start();
            driver.program_ended(1);
        },
        ::testing::ExitedWithCode(3), "t.script:4: .*ended with 1, expected 2");
}

TEST(ScriptDriverQuit, EndsTheProcessWithStatusZero) {
    EXPECT_EXIT(
        {
            {
                // Leaving the scope joins the driver, which ends the process first.
                ScriptDriver driver(parsed("sleep 0\nquit"));
                driver.start();
            }
            std::_Exit(9);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace mullion
