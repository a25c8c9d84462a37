// The shortcut to the install directory: folder mapping, file name, and the written link as
// the shell link reader tool sees it.
#include "scratch_drive.h"
#include "setup_globals.h"
#include "shortcut_placement.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// The entry is matched without regard to letter case. The returned names are Shell Folders
// registry value names, which Windows looks up without regard to case, so "DESKTOP" still finds a
// value written as "Desktop".
TEST(ShortcutFolderValueName, MapsEntryFourInAnyLetterCase) {
    EXPECT_STREQ(ShortcutFolderValueName("Desktop"), "DESKTOP");
    EXPECT_STREQ(ShortcutFolderValueName("desktop"), "DESKTOP");
    EXPECT_STREQ(ShortcutFolderValueName("My Documents"), "Personal");
    EXPECT_STREQ(ShortcutFolderValueName("my dOCUMENTS"), "Personal");
    EXPECT_STREQ(ShortcutFolderValueName("favorites"), "FAVORITES");
}

// Only the three known names map to a value. "Personal" is the value name, not an accepted entry,
// so it also gives an empty result.
TEST(ShortcutFolderValueName, NullAndAnythingElsePlaceNoShortcut) {
    for (const char* entry : {"NULL", "null", "Desk top", "", "Personal", "Start Menu"})
        EXPECT_TRUE(ShortcutFolderValueName(entry).IsEmpty()) << entry;
}

// A separator is added only when the folder does not already end in a backslash, and ".Lnk" is
// appended to the name unchanged.
TEST(BuildShortcutPath, AddsOneBackslashAndTheExtension) {
    EXPECT_STREQ(BuildShortcutPath("C:\\Users\\Desktop", "Vantrel"),
                 "C:\\Users\\Desktop\\Vantrel.Lnk");
    EXPECT_STREQ(BuildShortcutPath("C:\\Users\\Desktop\\", "Vantrel"),
                 "C:\\Users\\Desktop\\Vantrel.Lnk");
    EXPECT_STREQ(BuildShortcutPath("C:\\", "Samples Folder"), "C:\\Samples Folder.Lnk");
}

// Runs the shell link reader tool on a file and returns what it printed.
std::string LinkInfoOutput(const std::filesystem::path& link) {
    // 2>&1 sends the tool's errors into the captured text too, so a failure message appears in the
    // assertion output.
    const std::string command = "lnkinfo '" + link.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 512> buffer;
    // If popen fails the loop never runs and the result is empty. Output is read in chunks of up
    // to 511 characters.
    while (pipe && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

class PlaceShortcutTest : public testing::Test {
protected:
    static constexpr LPCSTR kShellFolders =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

    void SetUp() override {
        // Any non-negative HRESULT, S_OK or S_FALSE, counts as a successful initialisation.
        ASSERT_EQ(CoInitialize(nullptr) >= 0, true);
        // Each test gets a directory named after itself. remove_all clears what an earlier run
        // left there before the install directory is made.
        m_base = std::string("C:\\shortcut_") +
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(scratch::host_path(m_base));
        std::filesystem::create_directories(scratch::host_path(m_base + "\\Install"));
        m_installDir = m_base + "\\Install";
    }
    void TearDown() override {
        // Frees the lines held in g_iniLines so that no parsed entries are carried into the next
        // test.
        FreeConfigLines(g_iniLines);
        CoUninitialize();
    }

    void SetShellFolder(LPCSTR lpszValue, const std::string& folder) {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        // The size includes the terminating NUL that a REG_SZ value stores.
        RegSetValueExA(hKey, lpszValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                       static_cast<DWORD>(folder.size() + 1));
        RegCloseKey(hKey);
        // The folder is also created on the host, so the link has somewhere to be written.
        std::filesystem::create_directories(scratch::host_path(folder));
    }

    void UseEntries(const std::string& folder, const std::string& name) {
        // The fourth line is the shortcut folder and the fifth the link name; the lines end with a
        // carriage return and line feed, as in Setup.ini.
        const std::string ini =
            "src\r\nC:\\Vantrel\r\nProduct\r\n" + folder + "\r\n" + name + "\r\n70000\r\n";
        ParseLines(kIniFile, ini.c_str());
    }

    std::string m_base;
    std::string m_installDir;
};

TEST_F(PlaceShortcutTest, DesktopShortcutPointsAtTheInstallDirectory) {
    SetShellFolder("Desktop", m_base + "\\Desk");
    UseEntries("desktop", "Vantrel Samples");

    PlaceShortcut(m_installDir.c_str());

    const std::filesystem::path link = scratch::host_path(m_base + "\\Desk\\Vantrel Samples.Lnk");
    ASSERT_TRUE(std::filesystem::exists(link));
    const std::string info = LinkInfoOutput(link);
    // The full "Local path" line, ending in a newline, has to match, so a target that only starts
    // with the install path would not pass.
    EXPECT_NE(info.find("Local path\t\t\t: " + m_base + "\\Install\n"), std::string::npos) << info;
    // The word "Directory" is searched for in the tool's output, as a check that the link
    // describes a directory.
    EXPECT_NE(info.find("Directory"), std::string::npos) << info;
}

TEST_F(PlaceShortcutTest, MyDocumentsUsesThePersonalFolder) {
    SetShellFolder("Personal", m_base + "\\Docs");
    UseEntries("My Documents", "Samples");

    PlaceShortcut(m_installDir.c_str());

    EXPECT_TRUE(std::filesystem::exists(scratch::host_path(m_base + "\\Docs\\Samples.Lnk")));
}

TEST_F(PlaceShortcutTest, AFolderEndingInABackslashGetsNoSecondOne) {
    // The registry folder already ends in a backslash; the link must still land directly inside
    // it.
    SetShellFolder("Favorites", m_base + "\\Fav\\");
    UseEntries("FAVORITES", "Samples");

    PlaceShortcut(m_installDir.c_str());

    EXPECT_TRUE(std::filesystem::exists(scratch::host_path(m_base + "\\Fav\\Samples.Lnk")));
}

TEST_F(PlaceShortcutTest, AnExistingShortcutIsReplaced) {
    SetShellFolder("Desktop", m_base + "\\Desk");
    UseEntries("Desktop", "Samples");
    const std::filesystem::path link = scratch::host_path(m_base + "\\Desk\\Samples.Lnk");
    // 4096 bytes of filler. A smaller file afterwards shows it was overwritten, not appended to,
    // and the tool must read a valid link from it.
    scratch::write_file(link, std::string(4096, '\x7f'));

    PlaceShortcut(m_installDir.c_str());

    const std::string info = LinkInfoOutput(link);
    EXPECT_NE(info.find("Local path\t\t\t: " + m_base + "\\Install\n"), std::string::npos) << info;
    EXPECT_LT(std::filesystem::file_size(link), 4096u);
}

TEST_F(PlaceShortcutTest, NullPlacesNoShortcut) {
    SetShellFolder("Desktop", m_base + "\\Desk");
    UseEntries("NULL", "Samples");

    PlaceShortcut(m_installDir.c_str());

    // NULL places nothing, even though a valid Desktop folder is registered.
    EXPECT_TRUE(std::filesystem::is_empty(scratch::host_path(m_base + "\\Desk")));
}

TEST_F(PlaceShortcutTest, AMissingFolderValueMeansNoShortcut) {
    HKEY hKey = nullptr;
    // The Favorites value is deleted when the key exists, so the lookup finds no folder.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, KEY_ALL_ACCESS, &hKey) ==
        ERROR_SUCCESS) {
        RegDeleteValueA(hKey, "Favorites");
        RegCloseKey(hKey);
    }
    UseEntries("Favorites", "Samples");

    // With no folder value, the link path would reduce to the bare name at the drive's root.
    PlaceShortcut(m_installDir.c_str());

    // An empty folder would have put the link at the root of the drive.
    EXPECT_FALSE(std::filesystem::exists(scratch::host_path("C:\\Samples.Lnk")));
}

TEST(CreateShortcut, FailsWithoutTheComponentLibrary) {
    // Without CoInitialize, CreateShortcut reports CO_E_NOTINITIALIZED rather than writing
    // anything.
    EXPECT_EQ(CreateShortcut("C:\\Target", "C:\\link.Lnk", ""), CO_E_NOTINITIALIZED);
}

TEST(CreateShortcut, ReportsAnUnwritableLinkPath) {
    ASSERT_GE(CoInitialize(nullptr), 0);
    // The link's directory does not exist, so saving fails, and the failure comes back as a
    // negative HRESULT.
    EXPECT_LT(CreateShortcut("C:\\Target", "C:\\NoSuchFolder\\Deeper\\link.Lnk", ""), 0);
    CoUninitialize();
}

} // namespace
