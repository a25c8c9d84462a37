/*
 * Checks join_command_line, with_drive_paths and the process startup calls. Joining puts double
 * quotes around an argument that is empty or holds a blank, tab or quote, escaping under the Win32
 * splitting rules. with_drive_paths rewrites arguments that are host paths of existing files or
 * directories under a mapped drive and leaves all others unchanged. The process tests check
 * GetCommandLineA, GetStartupInfoA and that ExitProcess passes its status through the exit hook.
 */
#include "kernel/drive_map.h"
#include "kernel/process.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace mullion {
namespace {

TEST(CommandLine, PlainArgumentsAreJoinedByBlanks) {
    EXPECT_EQ(join_command_line({"setup", "/q", "C:\\dir"}), "setup /q C:\\dir");
}

TEST(CommandLine, ArgumentsWithBlanksOrNothingAreQuoted) {
    // An empty argument becomes a pair of quotes, so it still counts as an argument.
    EXPECT_EQ(join_command_line({"prog", "two words", ""}), "prog \"two words\" \"\"");
    EXPECT_EQ(join_command_line({"a\tb"}), "\"a\tb\"");
}

TEST(CommandLine, QuotesAndTheBackslashesBeforeThemAreEscaped) {
    // Splitting rules of the Win32 command line: 2n backslashes before a quote stand for n,
    // 2n+1 for n and a literal quote; other backslashes are literal.
    EXPECT_EQ(join_command_line({"say \"hi\""}), R"("say \"hi\"")");
    // The trailing backslash is doubled so that it does not escape the closing quote; the inner
    // one stays single.
    EXPECT_EQ(join_command_line({"C:\\my dir\\"}), R"("C:\my dir\\")");
    // A backslash before a quote becomes three: 2*1 for the backslash and one more for the quote.
    EXPECT_EQ(join_command_line({"a\\\"b"}), R"("a\\\"b")");
}

TEST(CommandLine, HostPathsOfExistingFilesBecomeDrivePaths) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("mullion-args-" + std::to_string(getpid()));
    // A blank in the directory name is kept in the drive path.
    std::filesystem::create_directories(root / "my pictures");
    std::ofstream(root / "my pictures" / "a.bmp") << "BM";
    // Maps drive D to the scratch root; reload makes the DriveMap singleton read the new setting.
    setenv("MULLION_DRIVES", ("D=" + root.string()).c_str(), 1);
    DriveMap::instance().reload();

    const std::string file = (root / "my pictures" / "a.bmp").string();
    const std::string absent = (root / "absent.bmp").string();
    // The missing file stays a host path, the flags and the relative b.bmp stay as they are, and
    // an existing directory maps too.
    EXPECT_EQ(with_drive_paths({"/usr/bin/Graymill", file, "/dde", "-p", absent, "b.bmp",
                                (root / "my pictures").string()}),
              (std::vector<std::string>{"/usr/bin/Graymill", "D:\\my pictures\\a.bmp", "/dde", "-p",
                                        absent, "b.bmp", "D:\\my pictures"}));

    unsetenv("MULLION_DRIVES");
    // Reloading after the unset leaves no drive D for later tests.
    DriveMap::instance().reload();
    std::filesystem::remove_all(root);
}

TEST(Process, GetCommandLineAStartsWithTheProgram) {
    // Until main() records its arguments they come from the system: this test program's.
    std::string line = GetCommandLineA();
    std::string invoked = program_invocation_name;
    // Only the start is compared, since the arguments follow the program.
    EXPECT_EQ(line.substr(0, invoked.size()), invoked);
    EXPECT_EQ(Process::instance().program_name(), program_invocation_short_name);
}

TEST(Process, StartupInfoAsksForANormalWindow) {
    STARTUPINFOA info;
    // Filling with 0xAB makes any field the call leaves unset show up as wrong.
    std::memset(&info, 0xAB, sizeof info);
    GetStartupInfoA(&info);
    EXPECT_EQ(info.cb, sizeof(STARTUPINFOA));
    EXPECT_TRUE(info.dwFlags & STARTF_USESHOWWINDOW);
    EXPECT_EQ(info.wShowWindow, SW_SHOWNORMAL);
}

TEST(Process, ExitProcessRunsTheExitHookAndEndsWithItsStatus) {
    // Runs in a child process; the hook turns 41 into 42, and the child must exit with 42.
    EXPECT_EXIT(
        {
            Process::instance().set_exit_hook([](int code) { return code + 1; });
            ExitProcess(41);
        },
        ::testing::ExitedWithCode(42), "");
}

} // namespace
} // namespace mullion
