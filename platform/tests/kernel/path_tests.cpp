// Windows paths on the drive map: full paths, case-insensitive lookup, attributes and their
// error codes, directories and the current directory.
#include "tests/kernel/scratch_drives.h"

#include "kernel/host_path.h"

#include "windows.h"

#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <sys/stat.h>

namespace {

using PathTest = ScratchDrives;

std::string full_path(const char* name) {
    char buffer[MAX_PATH];
    LPSTR file_part = nullptr;
    const DWORD length = GetFullPathNameA(name, sizeof buffer, buffer, &file_part);
    return length && length < sizeof buffer ? std::string(buffer) : std::string("<failed>");
}

TEST_F(PathTest, FullPathsResolveAgainstTheCurrentDirectory) {
    std::filesystem::create_directories(on_c("Work/Deep"));
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\Work"));
    EXPECT_EQ(full_path("file.txt"), "C:\\Work\\file.txt");
    EXPECT_EQ(full_path("..\\x"), "C:\\x");
    EXPECT_EQ(full_path("..\\..\\..\\x"), "C:\\x"); // ".." stops at the root
    EXPECT_EQ(full_path("\\Other\\.\\a"), "C:\\Other\\a");
    EXPECT_EQ(full_path("Deep/./y"), "C:\\Work\\Deep\\y");
    EXPECT_EQ(full_path("e:\\a\\\\b"), "E:\\a\\b");
    EXPECT_EQ(full_path("E:rel"), "E:\\rel"); // another drive: relative to its root
    EXPECT_EQ(full_path("C:rel"), "C:\\Work\\rel");
    EXPECT_EQ(full_path("name. . "), "C:\\Work\\name"); // trailing dots and spaces go
}

TEST_F(PathTest, FullPathReportsTheFilePartAndNeededSize) {
    char buffer[MAX_PATH];
    LPSTR file_part = nullptr;
    EXPECT_EQ(GetFullPathNameA("C:\\dir\\name.ext", sizeof buffer, buffer, &file_part), 15u);
    EXPECT_STREQ(file_part, "name.ext");
    char small[4];
    // Too small: the size needed, NUL included.
    EXPECT_EQ(GetFullPathNameA("C:\\dir\\name.ext", sizeof small, small, nullptr), 16u);
}

TEST_F(PathTest, CurrentDirectoryFollowsSetAndReportsSizes) {
    std::filesystem::create_directories(on_c("Alpha"));
    EXPECT_TRUE(SetCurrentDirectoryA("c:\\alpha")); // found without regard to case
    char buffer[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), 8u);
    EXPECT_STREQ(buffer, "C:\\alpha");
    char small[3];
    EXPECT_EQ(GetCurrentDirectoryA(sizeof small, small), 9u);
    EXPECT_TRUE(SetCurrentDirectoryA(".."));
    GetCurrentDirectoryA(sizeof buffer, buffer);
    EXPECT_STREQ(buffer, "C:\\");
}

TEST_F(PathTest, SetCurrentDirectoryRefusesMissingDirectoriesAndFiles) {
    write_host_file(on_c("plain.txt"), "x");
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\missing"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\missing\\deeper"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(SetCurrentDirectoryA("C:\\plain.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
    char buffer[MAX_PATH];
    GetCurrentDirectoryA(sizeof buffer, buffer);
    EXPECT_STREQ(buffer, "C:\\"); // unchanged by the failures
}

TEST_F(PathTest, LookupIgnoresCaseOfEveryComponent) {
    write_host_file(on_c("Program Files/Vantrel/ReadMe.TXT"), "hello");
    EXPECT_EQ(GetFileAttributesA("C:\\PROGRAM FILES\\vantrel\\readme.txt"),
              DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA("c:/program files/VANTREL"), DWORD(FILE_ATTRIBUTE_DIRECTORY));
}

// A directory once searched is remembered; changes made to it from outside, after that,
// still count: entries made, removed and renamed, and the directory replaced by another.
TEST_F(PathTest, LookupWithoutCaseSeesLaterChangesOnTheHost) {
    std::filesystem::create_directories(on_c("dir"));
    const char* name = "C:\\dir\\NOTES.TXT";
    EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);
    write_host_file(on_c("dir/notes.txt"), "x");
    EXPECT_EQ(GetFileAttributesA(name), DWORD(FILE_ATTRIBUTE_NORMAL));
    std::filesystem::rename(on_c("dir/notes.txt"), on_c("dir/other.txt"));
    EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);
    std::filesystem::rename(on_c("dir/other.txt"), on_c("dir/Notes.txt"));
    EXPECT_EQ(GetFileAttributesA(name), DWORD(FILE_ATTRIBUTE_NORMAL));
    std::filesystem::remove(on_c("dir/Notes.txt"));
    EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES);
    std::filesystem::rename(on_c("dir"), on_c("old"));
    write_host_file(on_c("dir/nOtEs.txt"), "x");
    EXPECT_EQ(GetFileAttributesA(name), DWORD(FILE_ATTRIBUTE_NORMAL));
}

// More changes than one read of the notifications takes (long names make few events fill
// it); the last one made is looked for first, so that every one must have been taken in.
TEST_F(PathTest, LookupWithoutCaseSeesEveryChangeOfALongBurst) {
    std::filesystem::create_directories(on_c("dir"));
    EXPECT_EQ(GetFileAttributesA("C:\\dir\\ABSENT"), INVALID_FILE_ATTRIBUTES);
    const auto long_name = [](int index) {
        return std::string(200, 'n') + std::to_string(index) + ".txt";
    };
    constexpr int files = 120;
    for (int index = 0; index < files; ++index)
        write_host_file(on_c("dir/" + long_name(index)), "x");
    for (int index = files - 1; index >= 0; --index) {
        std::string upper = long_name(index);
        for (char& c : upper)
            c = char(std::toupper((unsigned char)c));
        EXPECT_EQ(GetFileAttributesA(("C:\\DIR\\" + upper).c_str()), DWORD(FILE_ATTRIBUTE_NORMAL))
            << index;
    }
}

// A directory searched once is found again by its path; whatever later happens to a directory
// on that path (renamed, removed, replaced, swapped with another, or a link retargeted) makes
// the path name what is there now. Each step asks for a name the old directory lacks, in a case
// only the new one has, right after it was first asked for in vain.
TEST_F(PathTest, LookupWithoutCaseFollowsEveryDirectoryOnThePath) {
    const char* name = "C:\\top\\mid\\dir\\NOTES.TXT";
    const auto expect_found_after = [&](const std::string& step, const auto& change) {
        std::filesystem::remove_all(on_c("top/mid/dir"));
        std::filesystem::create_directories(on_c("top/mid/dir"));
        EXPECT_EQ(GetFileAttributesA(name), INVALID_FILE_ATTRIBUTES) << step;
        change();
        EXPECT_EQ(GetFileAttributesA(name), DWORD(FILE_ATTRIBUTE_NORMAL)) << step;
    };
    expect_found_after("ancestor renamed", [&] {
        std::filesystem::rename(on_c("top"), on_c("gone"));
        write_host_file(on_c("top/mid/dir/notes.txt"), "x");
    });
    expect_found_after("ancestor renamed, a directory below made again", [&] {
        std::filesystem::rename(on_c("top/mid"), on_c("top/old"));
        write_host_file(on_c("top/mid/dir/Notes.txt"), "x");
    });
    // Held open, a removed directory lives on; only its name is gone.
    expect_found_after("directory removed while open and made again", [&] {
        const int held = open(on_c("top/mid/dir").c_str(), O_RDONLY | O_DIRECTORY);
        std::filesystem::remove(on_c("top/mid/dir"));
        write_host_file(on_c("top/mid/dir/nOtes.txt"), "x");
        EXPECT_EQ(GetFileAttributesA(name), DWORD(FILE_ATTRIBUTE_NORMAL));
        close(held);
    });
    expect_found_after("ancestor replaced by a renamed directory", [&] {
        std::filesystem::remove_all(on_c("top/mid"));
        std::filesystem::create_directories(on_c("top/mid"));
        write_host_file(on_c("other/dir/noTes.txt"), "x");
        std::filesystem::rename(on_c("other"), on_c("top/mid"));
    });
    expect_found_after("ancestor swapped with another", [&] {
        write_host_file(on_c("swap/mid/dir/notEs.txt"), "x");
        ASSERT_EQ(renameat2(AT_FDCWD, on_c("swap").c_str(), AT_FDCWD, on_c("top").c_str(),
                            RENAME_EXCHANGE),
                  0);
    });
}

TEST_F(PathTest, LookupWithoutCaseFollowsALinkOnThePath) {
    write_host_file(on_c("first/plain.txt"), "x");
    write_host_file(on_c("second/LINKED.TXT"), "x");
    std::filesystem::create_directory_symlink(on_c("first"), on_c("link"));
    EXPECT_EQ(GetFileAttributesA("C:\\link\\linked.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA("C:\\link\\linked.txt"), INVALID_FILE_ATTRIBUTES);
    std::filesystem::remove(on_c("link"));
    std::filesystem::create_directory_symlink(on_c("second"), on_c("link"));
    EXPECT_EQ(GetFileAttributesA("C:\\link\\linked.txt"), DWORD(FILE_ATTRIBUTE_NORMAL));
    // The directory a link names, renamed and replaced behind the link.
    EXPECT_EQ(GetFileAttributesA("C:\\link\\plain.txt"), INVALID_FILE_ATTRIBUTES);
    std::filesystem::rename(on_c("second"), on_c("third"));
    std::filesystem::rename(on_c("first"), on_c("second"));
    EXPECT_EQ(GetFileAttributesA("C:\\link\\PLAIN.txt"), DWORD(FILE_ATTRIBUTE_NORMAL));
}

// A name there in two cases is found in the case asked for, whichever was made first, and in
// the other once it is the only one left.
TEST_F(PathTest, LookupPrefersTheNameInItsOwnCase) {
    write_host_file(on_c("dir/README"), "upper");
    write_host_file(on_c("dir/readme"), "lower");
    EXPECT_EQ(GetFileAttributesA("C:\\dir\\absent"), INVALID_FILE_ATTRIBUTES);
    for (const char* leaf : {"README", "readme"}) {
        const mullion::HostPath path = mullion::HostPath::resolve(std::string("C:\\dir\\") + leaf);
        ASSERT_TRUE(path.exists()) << leaf;
        EXPECT_EQ(path.host.filename(), leaf);
    }
    EXPECT_TRUE(mullion::HostPath::resolve("C:\\dir\\ReadMe").exists());
    std::filesystem::remove(on_c("dir/README"));
    EXPECT_EQ(mullion::HostPath::resolve("C:\\dir\\README").host.filename(), "readme");
    std::filesystem::remove(on_c("dir/readme"));
    EXPECT_FALSE(mullion::HostPath::resolve("C:\\dir\\README").exists());
}

// However a path is found (at once, through its directory's listing, or component by
// component from the drive's root), its mode is the host's.
TEST_F(PathTest, ResolvedPathsCarryTheHostMode) {
    write_host_file(on_c("Tools/Run.sh"), "#!/bin/sh\n");
    std::filesystem::permissions(on_c("Tools/Run.sh"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::owner_exec);
    write_host_file(on_c("Tools/notes.txt"), "x");
    for (const char* name : {"C:\\Tools\\Run.sh", "C:\\Tools\\RUN.SH", "C:\\tools\\run.sh",
                             "C:\\Tools", "C:\\TOOLS", "C:\\", "C:\\tools\\Notes.txt"}) {
        const mullion::HostPath path = mullion::HostPath::resolve(name);
        ASSERT_TRUE(path.exists()) << name;
        struct stat status;
        ASSERT_EQ(stat(path.host.c_str(), &status), 0) << name;
        EXPECT_EQ(path.mode, status.st_mode) << name;
    }
    EXPECT_EQ(mullion::HostPath::resolve("C:\\tools\\absent.txt").mode, mode_t(0));
}

// A fixed drive's directory is made at its first use, whichever way a path on it is found.
TEST_F(PathTest, AFixedDriveWithoutItsDirectoryGetsItBack) {
    const struct {
        const char* name;
        DWORD attributes;
        DWORD error;
    } cases[] = {{"C:\\", FILE_ATTRIBUTE_DIRECTORY, ERROR_SUCCESS},
                 {"C:\\file.txt", INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
                 {"C:\\dir\\file.txt", INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND}};
    for (const auto& lookup : cases) {
        std::filesystem::remove_all(on_c(""));
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetFileAttributesA(lookup.name), lookup.attributes) << lookup.name;
        EXPECT_EQ(GetLastError(), lookup.error) << lookup.name;
        EXPECT_TRUE(std::filesystem::is_directory(on_c(""))) << lookup.name;
    }
    // A removable drive without its directory has no medium and is left so.
    std::filesystem::remove_all(m_root / "e");
    EXPECT_EQ(GetFileAttributesA("E:\\dir\\file.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_READY));
    EXPECT_FALSE(std::filesystem::exists(m_root / "e"));
}

TEST_F(PathTest, AttributeErrorsTellMissingFileFromMissingDirectory) {
    std::filesystem::create_directories(on_c("dir"));
    EXPECT_EQ(GetFileAttributesA("C:\\dir\\absent.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA("C:\\nodir\\absent.txt"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA("Q:\\anything"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(GetFileAttributesA("C:\\A?B"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_NAME));
    // A drive without its medium.
    EXPECT_EQ(GetFileAttributesA("D:\\setup.exe"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_READY));
}

TEST_F(PathTest, PathsThatDoNotFitMaxPathFail) {
    const std::string name(MAX_PATH, 'n');
    EXPECT_EQ(GetFileAttributesA(("C:\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILENAME_EXCED_RANGE));
    // CreateDirectoryA leaves room for an 8.3 name: 248 characters at most.
    const std::string longest = "C:\\" + std::string(MAX_PATH - 12 - 3, 'd');
    EXPECT_FALSE(CreateDirectoryA((longest + "x").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_TRUE(CreateDirectoryA(longest.c_str(), nullptr));
}

TEST_F(PathTest, HiddenAndReadOnlyAttributesComeFromTheHost) {
    write_host_file(on_c(".profile"), "x");
    write_host_file(on_c("locked.txt"), "x");
    std::filesystem::permissions(on_c("locked.txt"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read);
    EXPECT_EQ(GetFileAttributesA("C:\\.profile"), DWORD(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(GetFileAttributesA("C:\\locked.txt"), DWORD(FILE_ATTRIBUTE_READONLY));
}

TEST_F(PathTest, SetFileAttributesMapsReadOnlyToWriteBits) {
    write_host_file(on_c("file.txt"), "x");
    EXPECT_TRUE(SetFileAttributesA("C:\\FILE.TXT", FILE_ATTRIBUTE_READONLY));
    const auto perms = std::filesystem::status(on_c("file.txt")).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                       std::filesystem::perms::others_write),
              std::filesystem::perms::none);
    EXPECT_EQ(GetFileAttributesA("C:\\file.txt"), DWORD(FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(SetFileAttributesA("C:\\file.txt", 0)); // 0 clears every attribute
    EXPECT_EQ(GetFileAttributesA("C:\\file.txt"), DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(SetFileAttributesA("C:\\absent.txt", 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(PathTest, CreateAndRemoveDirectoryErrors) {
    EXPECT_TRUE(CreateDirectoryA("C:\\New", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(on_c("New")));
    EXPECT_FALSE(CreateDirectoryA("c:\\new", nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryA("C:\\a\\b", nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    write_host_file(on_c("New/inside.txt"), "x");
    EXPECT_FALSE(RemoveDirectoryA("C:\\New"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(RemoveDirectoryA("C:\\New\\inside.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DIRECTORY));
    std::filesystem::remove(on_c("New/inside.txt"));
    EXPECT_TRUE(RemoveDirectoryA("C:\\NEW"));
    EXPECT_FALSE(std::filesystem::exists(on_c("New")));
}

TEST_F(PathTest, DrivesComeFromTheMap) {
    const DWORD mask = GetLogicalDrives();
    EXPECT_EQ(mask & (1u << 2 | 1u << 3 | 1u << 4), 1u << 2 | 1u << 3 | 1u << 4);
    EXPECT_EQ(GetDriveTypeA("C:\\"), UINT(DRIVE_FIXED));
    EXPECT_EQ(GetDriveTypeA("d:\\"), UINT(DRIVE_CDROM));
    EXPECT_EQ(GetDriveTypeA("E:\\"), UINT(DRIVE_REMOVABLE));
    EXPECT_EQ(GetDriveTypeA(nullptr), UINT(DRIVE_FIXED)); // the current directory's drive
    EXPECT_EQ(GetDriveTypeA("Q:\\"), UINT(DRIVE_NO_ROOT_DIR));
    EXPECT_EQ(GetDriveTypeA("C:\\dir\\"), UINT(DRIVE_NO_ROOT_DIR));
}

TEST_F(PathTest, DriveStringsListEveryRootThenAnEmptyString) {
    char buffer[128];
    const DWORD length = GetLogicalDriveStringsA(sizeof buffer, buffer);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, sizeof buffer);
    std::string roots;
    for (const char* root = buffer; *root; root += std::strlen(root) + 1)
        roots += std::string(root) + ";";
    EXPECT_NE(roots.find("C:\\;D:\\;E:\\;"), std::string::npos);
    EXPECT_EQ(buffer[length], '\0');
}

TEST_F(PathTest, FreeSpaceIsReportedInClassicUnits) {
    DWORD sectors = 0, bytes = 0, free_clusters = 0, total = 0;
    ASSERT_TRUE(GetDiskFreeSpaceA("E:\\", &sectors, &bytes, &free_clusters, &total));
    EXPECT_EQ(uint64_t(sectors) * bytes * free_clusters, 1048576u);
    ASSERT_TRUE(GetDiskFreeSpaceA("C:\\", &sectors, &bytes, &free_clusters, &total));
    // Never more than 2 GB, so the product fits in 32 bits unsigned.
    EXPECT_LE(uint64_t(sectors) * bytes * free_clusters, 0x80000000u);
    EXPECT_LE(uint64_t(sectors) * bytes * total, 0x80000000u);
    EXPECT_LE(sectors, 64u);
    EXPECT_FALSE(GetDiskFreeSpaceA("D:\\", &sectors, &bytes, &free_clusters, &total));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_READY));
}

TEST(DriveMapTest, OverridesReplaceAddAndRemoveDrives) {
    std::vector<mullion::DriveMap::Drive> drives = {{'C', "/c", DRIVE_FIXED, {}},
                                                    {'Z', "/", DRIVE_FIXED, {}}};
    mullion::DriveMap::apply_overrides(drives, "c=/data/c;D=/media/cd:cdrom;Z=;X=/x:bogus;junk");
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'C');
    EXPECT_EQ(drives[0].root, "/data/c");
    EXPECT_EQ(drives[1].letter, 'D');
    EXPECT_EQ(drives[1].type, UINT(DRIVE_CDROM));
}

TEST_F(PathTest, HostPathsMapBackThroughTheClosestDrive) {
    auto& map = mullion::DriveMap::instance();
    EXPECT_EQ(map.windows_path(m_root / "c" / "Dir" / "f.txt"), "C:\\Dir\\f.txt");
    EXPECT_EQ(map.windows_path(m_root / "c"), "C:\\");
    // A sibling is not inside C:; the root drive Z: holds it.
    EXPECT_EQ(map.windows_path(m_root / "cc").substr(0, 3), "Z:\\");
}

} // namespace
