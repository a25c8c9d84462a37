// The monkey runner against stand-in programs (shell scripts that act on the driver's
// environment as a program would): restarts, the scratch folders, and each kind of finding.
#include "testing/monkey_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

namespace mullion::testing {
namespace {

namespace fs = std::filesystem;

// Logs what the driver would: one step a line, up to `most` of the events asked for.
const std::string log_events = R"(events=${MULLION_MONKEY#*:}
most=$1
[ "$most" -lt "$events" ] || most=$events
i=0
while [ $i -lt $most ]; do echo "click 1 1" >> "$MULLION_MONKEY_LOG"; i=$((i+1)); done
)";

class MonkeyRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed and the process id in the name keep repeated or concurrent test processes from
        // sharing one directory.
        m_programs = fs::temp_directory_path() /
                     ("mullion-monkey-programs-" +
                      std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      std::to_string(getpid()));
        // These are the data files that belong beside the programs. Quitter exits early unless
        // they turn up in its working directory.
        fs::create_directories(m_programs / "Samples");
        std::ofstream(m_programs / "Setup.ini") << "data\n";
        std::ofstream(m_programs / "Samples" / "a.txt") << "a\n";
        // This overwrites the variable for the rest of the process, and each test's SetUp sets it
        // again for its own directory.
        setenv("MULLION_PROGRAM_DIR", m_programs.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_programs); }

    // A stand-in program: a shell function logging events, then `body`.
    void program(const std::string& name, const std::string& body) {
        const fs::path path = m_programs / name;
        // log_events is pasted in as a shell function, so its $1 is the function's argument, the
        // most events this start logs. The events still wanted come from MULLION_MONKEY after its
        // first colon.
        std::ofstream(path) << "#!/bin/sh\nlog_events() {\n" << log_events << "}\n" << body;
        // The script must be executable so that MonkeyRun can start it directly.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    }

    fs::path m_programs;
};

TEST_F(MonkeyRunTest, AProgramThatEndsEarlyIsStartedAgainForTheRestOfTheStream) {
    // It checks its surroundings first: the data files on drive C:, no drive for the host's
    // root, the scratch configuration folder.
    program("Quitter", R"(test -f Setup.ini && test -f Samples/a.txt || exit 0
case "$MULLION_DRIVES" in "C=$PWD;Z=") ;; *) exit 0 ;; esac
case "$XDG_CONFIG_HOME" in "${PWD%/c}"/*) ;; *) exit 0 ;; esac
log_events 40
)");
    MonkeyRun run("Quitter", 42);
    const fs::path scratch = run.directory();
    // Each start logs at most 40 events, so 100 events take 40, 40 and then the remaining 20:
    // three starts.
    const MonkeyReport report = run.run(100);
    EXPECT_TRUE(report.passed) << report.text;
    EXPECT_EQ(report.events, 100);
    EXPECT_EQ(report.starts, 3);
    EXPECT_EQ(report.text, "monkey Quitter: seed 42: 100 events in 3 starts: passed\n");
    EXPECT_FALSE(fs::exists(scratch)) << "a passed run leaves nothing behind";
}

TEST_F(MonkeyRunTest, EachStartHasItsOwnSeedAndTheFirstIsTheRunsSeed) {
    EXPECT_EQ(monkey_start_seed(42, 0), 42u);
    std::set<uint64_t> seeds{42};
    for (int start = 1; start <= 1000; ++start)
        seeds.insert(monkey_start_seed(42, start));
    // 1001 entries means no start from 1 to 1000 repeats 42 or any other start's seed.
    EXPECT_EQ(seeds.size(), 1001u);
}

TEST_F(MonkeyRunTest, ACrashReportsTheSeedAndTheLastEventsAndKeepsTheScratchFolders) {
    // The script logs 30 events, writes a line to standard error, then kills itself with SIGSEGV,
    // so the runner sees a signal death after 30 of the 100 events.
    program("Crasher", "log_events 30\necho 'drawing the last line' >&2\nkill -SEGV $$\n");
    MonkeyRun run("Crasher", 7);
    const MonkeyReport report = run.run(100);
    EXPECT_FALSE(report.passed);
    EXPECT_EQ(report.events, 30);
    EXPECT_NE(report.text.find("monkey Crasher: seed 7: crash"), std::string::npos) << report.text;
    // The report names the kept event script of the first start, quotes its steps indented by two
    // spaces, and repeats the program's last output.
    EXPECT_NE(report.text.find("events-1.script"), std::string::npos) << report.text;
    EXPECT_NE(report.text.find("  click 1 1\n"), std::string::npos) << report.text;
    EXPECT_NE(report.text.find("drawing the last line"), std::string::npos) << report.text;
    EXPECT_TRUE(fs::exists(run.directory() / "events-1.script"));
    // A failed run keeps its scratch folders, so the test removes them itself.
    fs::remove_all(run.directory());
}

TEST_F(MonkeyRunTest, SanitizerReportsHangsWritesBesideTheProgramsAndSilenceAreFindings) {
    program("Reporter", "log_events 5\necho '==1==ERROR: AddressSanitizer: heap-use-after-free' "
                        ">&2\nexit 1\n");
    program("Hanger", "log_events 5\nexit 4\n");
    // This writes into the program directory itself, which lies outside the scratch folders the
    // run gave it.
    program("Scribbler", "log_events 5\necho x > \"$MULLION_PROGRAM_DIR/notes.ini\"\n");
    // This exits without logging a single step.
    program("Silent", "exit 0\n");
    const std::pair<const char*, const char*> cases[] = {
        {"Reporter", "sanitizer finding"},
        {"Hanger", "hang"},
        {"Scribbler", "wrote outside its scratch folders: "},
        {"Silent", "the program ends before taking input"},
    };
    for (const auto& [name, finding] : cases) {
        // The seed is 3 each time, so every report's text contains "seed 3: " followed directly by
        // its finding.
        MonkeyRun run(name, 3);
        const MonkeyReport report = run.run(50);
        EXPECT_FALSE(report.passed) << name;
        EXPECT_NE(report.text.find(std::string("seed 3: ") + finding), std::string::npos)
            << report.text;
        fs::remove_all(run.directory());
    }
}

} // namespace
} // namespace mullion::testing
