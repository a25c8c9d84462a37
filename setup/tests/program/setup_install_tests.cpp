// Setup end to end: the location dialog, the copy, the completion and the cancel paths.
#include "setup_session.h"

namespace setup_tests {
namespace {

// Expected text of the message box that appears when source entry 1 is set to "Missing"; the
// quoted name in it is that entry's value.
const std::string kMissingSourceMessage =
    "The book's files are supposed to be in a directory named 'Missing'. Setup can't find this "
    "directory so it's exiting.";

// Welcome OK, then the location dialog.
SetupSession& ToLocation(SetupSession& session) {
    // Control id 1 is the welcome dialog's OK. Waiting for the location dialog's title keeps later
    // clicks from reaching a window that does not exist yet.
    return session.Step("click \"" + kWelcomeTitle + "\"#1").Step("wait-window " + kLocationTitle);
}

// Setup leaves on its own after its last dialog, so Finish(false) does not tell it to quit, and
// the step makes the run expect exit code 1.
void ExpectEndedWithExitCodeOne(SetupSession& session) {
    session.Step("exit-code 1");
    const ProgramResult result = session.Finish(false);
    EXPECT_EQ(1, result.exit_status) << result.output;
}

// Captures the location dialog before its OK is pressed. The finish capture waits for the
// completion dialog, so the copy has ended by the time it is taken.
TEST(SetupInstall, LocationOkCopiesTheTreeAndShowsTheFinishDialog) {
    SetupSession session;
    ToLocation(session)
        .Capture("location")
        .Step("click \"" + kLocationTitle + "\"#1")
        .CaptureWhenShown(kFinishTitle, "finish")
        .Step("click \"" + kFinishTitle + "\"#1");
    ExpectEndedWithExitCodeOne(session);

    const Dump& location = session.DumpOf("location");
    // Window fails the test when the dump holds no window with that title, so the Text lookups
    // below always have a dialog to read from.
    const json& dialog = Window(location, kLocationTitle);
    EXPECT_EQ("Vantrel Samples will be installed here:", Text(dialog, 1000));
    EXPECT_EQ("C:\\Vantrel", Text(dialog, 1003));
    EXPECT_EQ("Okay", Text(dialog, 1));
    EXPECT_EQ("Stop", Text(dialog, 2));
    // The backdrop stays enabled here, while the welcome dialog disables it, as the start tests
    // show.
    EXPECT_TRUE(Window(location, "Setup")["enabled"].get<bool>()) << "the dialog is modeless";

    const json& finish = Window(session.DumpOf("finish"), kFinishTitle);
    EXPECT_EQ("Vantrel Samples is now installed.", Text(finish, 1000));
    EXPECT_EQ("Okay", Text(finish, 1));
    // By the time the completion dialog shows, the progress dialog has been destroyed.
    EXPECT_EQ(session.DumpOf("finish").top_level(kProgressTitle), nullptr);

    const auto target = session.DriveC() / "Vantrel";
    EXPECT_EQ("Read me first.\n", ReadHostFile(target / "readme.txt"));
    // The nested files check that subdirectories are copied recursively with their contents
    // unchanged, here a 3000-byte file.
    EXPECT_EQ(std::string(3000, 'd'), ReadHostFile(target / "sub" / "data.bin"));
    EXPECT_EQ("notes", ReadHostFile(target / "sub" / "deeper" / "notes.txt"));
    EXPECT_FALSE(std::filesystem::exists(target / ".hidden")) << "dot directories are skipped";
}

TEST(SetupInstall, UnderscoreModeRenamesTheInstalledFiles) {
    SetupSession session;
    std::vector<std::string> ini = DefaultIniEntries();
    // Index 7 is the eighth Setup.ini entry, the naming mode. "Underscores" turns
    // "my_file_name.TXT" into "My File Name.txt": underscores become spaces, words get a capital
    // and the extension is lowercased.
    ini[7] = "Underscores";
    session.WriteIni(ini);
    session.WriteSource("Files/my_file_name.TXT", "x");
    ToLocation(session)
        .Step("click \"" + kLocationTitle + "\"#1")
        .Step("wait-window " + kFinishTitle)
        .Step("key Enter");
    ExpectEndedWithExitCodeOne(session);

    EXPECT_TRUE(std::filesystem::exists(session.DriveC() / "Vantrel" / "My File Name.txt"));
    // The default source's readme.txt is renamed as well, to "Readme.txt", so the mode applies to
    // every copied file.
    EXPECT_TRUE(std::filesystem::exists(session.DriveC() / "Vantrel" / "Readme.txt"));
}

// Control id 2 on the location dialog is Stop, which opens the cancel confirmation; id 1 there
// confirms the cancel.
TEST(SetupInstall, ConfirmedLocationCancelEndsWithoutCopying) {
    SetupSession session;
    ToLocation(session)
        .Step("click \"" + kLocationTitle + "\"#2")
        .CaptureWhenShown(kCancelTitle, "confirm")
        .Step("click \"" + kCancelTitle + "\"#1");
    ExpectEndedWithExitCodeOne(session);

    const json& confirm = Window(session.DumpOf("confirm"), kCancelTitle);
    EXPECT_EQ("Do you really want to stop?", Text(confirm, 1000));
    EXPECT_EQ("Okay", Text(confirm, 1));
    EXPECT_EQ("Stop", Text(confirm, 2));
    // Cancelling from the location dialog ends Setup before any target directory is made.
    EXPECT_FALSE(std::filesystem::exists(session.DriveC() / "Vantrel"));
}

TEST(SetupInstall, DeclinedLocationCancelKeepsTheDialogUsable) {
    SetupSession session;
    // Esc on the location dialog opens the same confirmation as Stop. Id 2 declines it, and the
    // location dialog must then still accept OK and install.
    ToLocation(session)
        .Step("key Esc")
        .Step("wait-window " + kCancelTitle)
        .Step("click \"" + kCancelTitle + "\"#2")
        .Capture("declined")
        .Step("click \"" + kLocationTitle + "\"#1")
        .Step("wait-window " + kFinishTitle)
        .Step("key Enter");
    ExpectEndedWithExitCodeOne(session);

    const Dump& declined = session.DumpOf("declined");
    // After the decline, the confirmation is gone and the location dialog is back.
    EXPECT_NE(declined.top_level(kLocationTitle), nullptr);
    EXPECT_EQ(declined.top_level(kCancelTitle), nullptr);
    EXPECT_TRUE(std::filesystem::exists(session.DriveC() / "Vantrel" / "readme.txt"));
}

TEST(SetupInstall, ClosingTheBackdropDuringTheLocationDialogEnds) {
    SetupSession session;
    // The click at 200,200 brings the backdrop forward so that Alt+F4 goes to it rather than to
    // the dialog.
    ToLocation(session).Step("click \"Setup\" 200 200").Step("key Alt+F4");
    ExpectEndedWithExitCodeOne(session);
    EXPECT_FALSE(std::filesystem::exists(session.DriveC() / "Vantrel"));
}

TEST(SetupInstall, TooLittleFreeSpaceShowsTheMessageAndEnds) {
    SetupSession session;
    // 59904 is 60000 less 96, so the check fails by a small margin.
    session.SetFreeBytes(59904); // below the 60000 bytes of Setup.ini entry 6
    ToLocation(session)
        .Step("click \"" + kLocationTitle + "\"#1")
        .CaptureWhenShown("Disk Full", "full")
        .Step("key Enter");
    ExpectEndedWithExitCodeOne(session);

    // The message box is found by its own "Disk Full" caption, so CaptureWhenShown can wait for
    // it, unlike the boxes captioned "Setup".
    const json* box = MessageBoxWindow(session.DumpOf("full"), "Disk Full");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ("There is not enough room.", MessageBoxText(*box));
    // After the disk-full message the location dialog is gone, not shown again for another choice.
    EXPECT_EQ(session.DumpOf("full").top_level(kLocationTitle), nullptr);
    EXPECT_FALSE(std::filesystem::exists(session.DriveC() / "Vantrel"));
}

TEST(SetupInstall, FreeSpaceEqualToTheRequirementIsEnough) {
    SetupSession session;
    std::vector<std::string> ini = DefaultIniEntries();
    // Index 5 is entry 6, the required space. With 61440 free and 61440 required, the install goes
    // ahead, so the check accepts free space equal to the need.
    ini[5] = "61440"; // 120 sectors of 512 bytes
    session.WriteIni(ini);
    session.SetFreeBytes(61440);
    ToLocation(session)
        .Step("click \"" + kLocationTitle + "\"#1")
        .Step("wait-window " + kFinishTitle)
        .Step("key Enter");
    ExpectEndedWithExitCodeOne(session);
    EXPECT_TRUE(std::filesystem::exists(session.DriveC() / "Vantrel" / "readme.txt"));
}

TEST(SetupInstall, MissingSourceIsReportedAndTheSequenceFinishes) {
    SetupSession session;
    std::vector<std::string> ini = DefaultIniEntries();
    // Index 0 is the source directory entry. No directory of that name exists beside the program.
    ini[0] = "Missing";
    session.WriteIni(ini);
    ToLocation(session)
        .Step("click \"" + kLocationTitle + "\"#1")
        .CaptureAfterCopy("missing")
        .Step("key Enter")
        .CaptureWhenShown(kFinishTitle, "finish")
        .Step("key Enter");
    ExpectEndedWithExitCodeOne(session);

    const json* box = MessageBoxWindow(session.DumpOf("missing"), "Setup");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(kMissingSourceMessage, MessageBoxText(*box));
    EXPECT_TRUE(std::filesystem::is_directory(session.DriveC() / "Vantrel"))
        << "the install directory is made before the source is looked for";
}

TEST(SetupInstall, FailedExpansionIsReportedInsteadOfTheFinishDialog) {
    SetupSession session;
    std::vector<std::string> ini = DefaultIniEntries();
    // Index 6 is the seventh entry. "compressed" makes the files go through expansion instead of a
    // plain copy.
    ini[6] = "compressed";
    session.WriteIni(ini);
    // A directory in the place of a target file: the expansion cannot create the file.
    std::filesystem::create_directories(session.DriveC() / "Vantrel" / "readme.txt");
    ToLocation(session)
        .Step("click \"" + kLocationTitle + "\"#1")
        .Step("wait-window " + kReplaceTitle)
        .Step("click \"" + kReplaceTitle + "\"#1")
        .CaptureAfterCopy("failed")
        .Step("key Enter");
    ExpectEndedWithExitCodeOne(session);

    const json* box = MessageBoxWindow(session.DumpOf("failed"), "Setup");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ("A file could not be expanded.", MessageBoxText(*box));
    // A failed expansion replaces the completion dialog with the error box.
    EXPECT_EQ(session.DumpOf("failed").top_level(kFinishTitle), nullptr);
    // The other files are still expanded (copied unchanged: they are not compressed).
    EXPECT_EQ("notes", ReadHostFile(session.DriveC() / "Vantrel" / "sub" / "deeper" / "notes.txt"));
}

TEST(SetupInstall, DesktopShortcutPointsAtTheInstallDirectory) {
    SetupSession session;
    std::vector<std::string> ini = DefaultIniEntries();
    // Index 3 is entry 4, the shortcut folder.
    ini[3] = "Desktop";
    session.WriteIni(ini);
    std::filesystem::create_directories(session.Directory() / "config");
    std::filesystem::create_directories(session.Directory() / "desk");
    // The link is read from Directory()/desk below, so the test relies on the run resolving the
    // config directory and $HOME to the session directory.
    std::ofstream(session.Directory() / "config" / "user-dirs.dirs")
        << "XDG_DESKTOP_DIR=\"$HOME/desk\"\n";
    ToLocation(session)
        .Step("click \"" + kLocationTitle + "\"#1")
        .Step("wait-window " + kFinishTitle)
        .Step("key Enter");
    ExpectEndedWithExitCodeOne(session);

    const std::string link = ReadHostFile(session.Directory() / "desk" / "Vantrel.Lnk");
    ASSERT_FALSE(link.empty());
    // The link file is searched as raw bytes for the install path, so only the target's presence
    // is checked, not the link format.
    EXPECT_NE(std::string::npos, link.find("C:\\Vantrel")) << "the link names its target";
}

} // namespace
} // namespace setup_tests
