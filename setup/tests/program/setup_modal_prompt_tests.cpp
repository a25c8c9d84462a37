// Setup end to end: while a prompt is open over the location dialog (the directory browser,
// the cancel confirmation, the question whether to create a new directory), the location
// dialog takes no clicks; once the prompt is answered it works again.
#include "setup_session.h"

namespace setup_tests {
namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

class LocationDialogIgnoresClicksWhile : public testing::Test {
protected:
    void SetUp() override {
        m_session.Step("click \"" + kWelcomeTitle + "\"#1").Step("wait-window " + kLocationTitle);
    }

    SetupSession& Click(const std::string& title, int id) {
        return m_session.Step("click \"" + title + "\"#" + std::to_string(id));
    }

    // Clicks the location dialog's OK while the prompt is open and captures what follows.
    void ClickLocationOk() { Click(kLocationTitle, kOk).Capture("clicked"); }

    // After the prompt has been answered, OK installs into C:\Vantrel as usual.
    void InstallAndEnd() {
        Click(kLocationTitle, kOk).Step("wait-window " + kFinishTitle).Step("key Enter");
        m_session.Step("exit-code 1");
        const ProgramResult result = m_session.Finish(false);
        EXPECT_EQ(1, result.exit_status) << result.output;

        const Dump& clicked = m_session.DumpOf("clicked");
        EXPECT_EQ(clicked.top_level(kProgressTitle), nullptr) << "the click started no copy";
        EXPECT_FALSE(Window(clicked, kLocationTitle)["enabled"].get<bool>());
        EXPECT_EQ("Read me first.\n", ReadHostFile(m_session.DriveC() / "Vantrel" / "readme.txt"));
    }

    SetupSession m_session;
};

TEST_F(LocationDialogIgnoresClicksWhile, TheBrowserIsOpen) {
    Click(kLocationTitle, kChange).Step("wait-window " + kBrowseTitle);
    // The browser covers the location dialog's OK: its caption is dragged up out of the way.
    m_session.Step("down \"" + kBrowseTitle + "\" 60 -10").Step("move 420 30").Step("up 420 30");
    ClickLocationOk();
    m_session.Step("key Esc");
    InstallAndEnd();
}

TEST_F(LocationDialogIgnoresClicksWhile, TheCancelConfirmationIsOpen) {
    Click(kLocationTitle, kCancel).Step("wait-window " + kCancelTitle);
    ClickLocationOk();
    Click(kCancelTitle, kCancel);
    InstallAndEnd();
}

TEST_F(LocationDialogIgnoresClicksWhile, TheCreateDirectoryQuestionIsOpen) {
    Click(kLocationTitle, kChange).Step("wait-window " + kBrowseTitle);
    Click(kBrowseTitle, kNewDir).Step("type Elsewhere");
    Click(kBrowseTitle, kOk).Step("idle");
    ClickLocationOk();
    m_session.Step("key N");
    InstallAndEnd();
    const json* question = MessageBoxWindow(m_session.DumpOf("clicked"), "Setup");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ("Create this directory?", MessageBoxText(*question));
}

} // namespace
} // namespace setup_tests
