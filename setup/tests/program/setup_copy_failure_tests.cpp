// Setup end to end: files that could not be installed are reported at the end instead of the
// completion text, and a replace that fails keeps the file it was to replace.
#include "setup_session.h"

namespace setup_tests {
namespace {

using namespace std::string_literals;

const std::string kFailureNotice = "A file could not be expanded.";

// Welcome OK, location OK, and the steps the test adds until the copy has ended; then the
// notice is captured and closed.
class SetupCopyFailure : public testing::Test {
protected:
    SetupSession& StartCopy() {
        return m_session.Step("click \"" + kWelcomeTitle + "\"#1")
            .Step("wait-window " + kLocationTitle)
            .Step("click \"" + kLocationTitle + "\"#1");
    }

    // The end of the run, captured without a snapshot (a file-size limit may be in force).
    void CaptureEndAndFinish() {
        m_session.Step("idle").Step("dump end.json").Step("key Enter").Step("exit-code 1");
        const ProgramResult result = m_session.Finish(false);
        EXPECT_EQ(1, result.exit_status) << result.output;
        const Dump& end = m_session.DumpOf("end");
        const json* notice = MessageBoxWindow(end, "Setup");
        ASSERT_NE(notice, nullptr) << end.json().dump();
        EXPECT_EQ(kFailureNotice, MessageBoxText(*notice));
        EXPECT_EQ(end.top_level(kFinishTitle), nullptr);
    }

    SetupSession m_session;
};

TEST_F(SetupCopyFailure, AnInstallDirectoryThatCannotBeCreatedAsksNothingAndEndsWithTheNotice) {
    // A file stands where the install directory's parent would be.
    std::ofstream(m_session.DriveC() / "Blocked") << "a file";
    std::vector<std::string> ini = DefaultIniEntries();
    ini[1] = "C:\\Blocked\\Vantrel";
    m_session.WriteIni(ini);
    StartCopy();
    CaptureEndAndFinish();
    EXPECT_EQ(m_session.DumpOf("end").top_level(kReplaceTitle), nullptr);
}

// A replace whose new file cannot be written completely (the disk fills up part way), in the
// plain and the compressed mode.
class SetupFailedReplace : public SetupCopyFailure,
                           public testing::WithParamInterface<const char*> {};

TEST_P(SetupFailedReplace, KeepsTheOldFileByteForByte) {
    constexpr std::uintmax_t kLimit = 1 << 20;
    const std::string oldContents = "old\0file\r\n\xff contents"s;
    m_session.WriteSource("Files/big.bin", std::string(2 * kLimit, 'n'));
    const auto target = m_session.DriveC() / "Vantrel" / "big.bin";
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << oldContents;
    std::vector<std::string> ini = DefaultIniEntries();
    ini[6] = GetParam();
    m_session.WriteIni(ini);
    m_session.LimitFileSize(kLimit);

    StartCopy().Step("wait-window " + kReplaceTitle).Step("click \"" + kReplaceTitle + "\"#1");
    CaptureEndAndFinish();

    EXPECT_EQ(oldContents, ReadHostFile(target));
    EXPECT_EQ("Read me first.\n", ReadHostFile(target.parent_path() / "readme.txt"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"big.bin", "readme.txt", "sub"}), names)
        << "nothing partial is left beside the target";
}

INSTANTIATE_TEST_SUITE_P(BothModes, SetupFailedReplace,
                         testing::Values("UNCOMPRESSED", "COMPRESSED"));

} // namespace
} // namespace setup_tests
