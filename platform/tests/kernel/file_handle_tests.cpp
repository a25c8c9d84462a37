// CreateFileA and friends, CopyFileA, MoveFileA, MoveFileExA, DeleteFileA and
// GetTempFileNameA.
#include "tests/kernel/scratch_drives.h"

#include "windows.h"

#include <cstdio>
#include <random>
#include <string>
#include <sys/stat.h>

namespace {

using FileTest = ScratchDrives;

TEST_F(FileTest, WriteThenReadBackThroughHandles) {
    HANDLE file = CreateFileA("C:\\Notes.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, "hello, world", 12, &written, nullptr));
    EXPECT_EQ(written, 12u);
    EXPECT_EQ(GetFileSize(file, nullptr), 12u);
    EXPECT_TRUE(CloseHandle(file));
    // The host file keeps the spelling given at creation, Notes.txt.
    EXPECT_EQ(read_host_file(on_c("Notes.txt")), "hello, world");

    // A different case for the drive and the name opens the same file.
    file = CreateFileA("c:\\NOTES.TXT", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[32] = {};
    DWORD read_count = 0;
    // Position 7 skips "hello, " so that the read starts at "world". SetFilePointer returns the
    // new position.
    EXPECT_EQ(SetFilePointer(file, 7, nullptr, FILE_BEGIN), 7u);
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read_count, nullptr));
    EXPECT_EQ(read_count, 5u); // the end of the file is success with fewer bytes
    EXPECT_STREQ(buffer, "world");
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read_count, nullptr));
    EXPECT_EQ(read_count, 0u);
    // FILE_END with -5 on the 12-byte file lands on 7.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 7u);
    // From 7, moving -8 would reach -1. The position is refused and left as it was.
    EXPECT_EQ(SetFilePointer(file, -8, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NEGATIVE_SEEK));
    CloseHandle(file);
}

TEST_F(FileTest, AnOverlappedOffsetPlacesASynchronousTransfer) {
    HANDLE file = CreateFileA("C:\\Placed.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    ASSERT_TRUE(WriteFile(file, "hello, world", 12, &count, nullptr));

    // Offset 7 in the OVERLAPPED picks the read position, although the write left the file pointer
    // at 12.
    OVERLAPPED placed{};
    placed.Offset = 7;
    char buffer[32] = {};
    EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &count, &placed));
    EXPECT_STREQ(buffer, "world");
    // InternalHigh holds the count transferred: 5 bytes, "world".
    EXPECT_EQ(placed.InternalHigh, 5u);
    // The placed read moves the pointer to its own end, 7 + 5 = 12.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 12u) << "after what was read";

    // At the end, a placed read fails where a plain one would succeed with nothing.
    placed.Offset = 12;
    EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &count, &placed));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HANDLE_EOF));
    // The failed placed read also sets the returned count to 0.
    EXPECT_EQ(count, 0u);

    placed.Offset = 0;
    // Five bytes placed at 0 overwrite "hello", leave ", world" intact, and move the pointer to 5.
    EXPECT_TRUE(WriteFile(file, "HELLO", 5, &count, &placed));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
    CloseHandle(file);
    EXPECT_EQ(read_host_file(on_c("Placed.txt")), "HELLO, world");
}

TEST_F(FileTest, DispositionsAndTheirErrors) {
    write_host_file(on_c("exists.txt"), "old contents");
    // CREATE_NEW refuses a name that already exists.
    EXPECT_EQ(CreateFileA("C:\\exists.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    EXPECT_EQ(CreateFileA("C:\\absent.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    // OPEN_ALWAYS would create the file, but the missing directory "no" yields PATH_NOT_FOUND
    // rather than FILE_NOT_FOUND.
    EXPECT_EQ(CreateFileA("C:\\no\\absent.txt", GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

    HANDLE file =
        CreateFileA("C:\\exists.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS)); // success that reports replacing
    // Replacing truncates the 12 bytes of "old contents", so the size is 0.
    EXPECT_EQ(GetFileSize(file, nullptr), 0u);
    CloseHandle(file);
    file = CreateFileA("C:\\fresh.txt", GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // An OPEN_ALWAYS that creates a file sets ERROR_SUCCESS. The ERROR_ALREADY_EXISTS left by the
    // previous call must not survive to suggest the file existed.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    CloseHandle(file);
}

TEST_F(FileTest, ReadOnlyFilesAndDirectoriesRefuseWriting) {
    write_host_file(on_c("locked.txt"), "keep");
    // The attribute set through the API blocks both write handles and deletion on the host file.
    ASSERT_TRUE(SetFileAttributesA("C:\\locked.txt", FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(CreateFileA("C:\\locked.txt", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(DeleteFileA("C:\\locked.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_EQ(read_host_file(on_c("locked.txt")), "keep");
    std::filesystem::create_directories(on_c("dir"));
    // Opening a directory as a file is refused with ERROR_ACCESS_DENIED, not with a not-found
    // code.
    EXPECT_EQ(CreateFileA("C:\\dir", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST_F(FileTest, HandlesOfTheWrongKindAreRefused) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD count = 0;
    char byte;
    // An event handle is a live handle but not a file, so ReadFile answers ERROR_INVALID_HANDLE.
    EXPECT_FALSE(ReadFile(event, &byte, 1, &count, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    CloseHandle(event);
    // The pseudo-value INVALID_HANDLE_VALUE cannot be closed.
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST_F(FileTest, CopyKeepsContentsTimeAndReadOnlyAttribute) {
    // These are nine bytes beginning with zero bytes. The explicit length keeps the string from
    // stopping at the first NUL.
    write_host_file(on_c("src/Data.bin"), std::string("\0\1\2binary", 9));
    // A time 48 hours back cannot be mistaken for the moment of copying.
    const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(on_c("src/Data.bin"), old_time);
    // The lower-case path reaches the file stored as Data.bin.
    ASSERT_TRUE(SetFileAttributesA("C:\\src\\data.bin", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(CreateDirectoryA("C:\\dst", nullptr));
    EXPECT_TRUE(CopyFileA("C:\\src\\data.bin", "C:\\dst\\Copy.bin", FALSE));
    EXPECT_EQ(read_host_file(on_c("dst/Copy.bin")), std::string("\0\1\2binary", 9));
    EXPECT_EQ(GetFileAttributesA("C:\\dst\\Copy.bin"), DWORD(FILE_ATTRIBUTE_READONLY));
    // The copy carries the source's write time exactly.
    EXPECT_EQ(std::filesystem::last_write_time(on_c("dst/Copy.bin")), old_time);

    // The read-only copy is not replaced until its attribute is cleared.
    EXPECT_FALSE(CopyFileA("C:\\src\\data.bin", "C:\\dst\\Copy.bin", FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // Setting the attributes to 0 makes the copy writable again.
    EXPECT_TRUE(SetFileAttributesA("C:\\dst\\Copy.bin", 0));
    // With the fail-if-exists flag TRUE, a writable existing target still gives ERROR_FILE_EXISTS.
    EXPECT_FALSE(CopyFileA("C:\\src\\data.bin", "C:\\dst\\Copy.bin", TRUE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
    // With the flag FALSE, the now-writable target is replaced.
    EXPECT_TRUE(CopyFileA("C:\\src\\data.bin", "C:\\dst\\Copy.bin", FALSE));
}

// The host reports the files of /proc as empty; their contents are copied all the same.
TEST_F(FileTest, CopyOfAFileTheHostCallsEmpty) {
    std::ifstream version("/proc/version");
    // The stream reads until the data ends, whatever size the host reports, so expected holds the
    // real contents.
    const std::string expected{std::istreambuf_iterator<char>(version), {}};
    ASSERT_FALSE(expected.empty());
    // Z: reaches the host root here, so this path names /proc/version.
    EXPECT_TRUE(CopyFileA("Z:\\proc\\version", "C:\\version.txt", FALSE));
    EXPECT_EQ(read_host_file(on_c("version.txt")), expected);
}

TEST_F(FileTest, CopyErrors) {
    EXPECT_FALSE(CopyFileA("C:\\absent.txt", "C:\\x.txt", FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    write_host_file(on_c("a.txt"), "a");
    EXPECT_FALSE(CopyFileA("C:\\a.txt", "C:\\nodir\\a.txt", FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    // The failed copy does not create the missing destination directory on the way.
    EXPECT_FALSE(std::filesystem::exists(on_c("nodir")));
}

// Execute permission follows a copy's contents, whatever the names say: a host program (the ELF
// signature or a "#!" line) may be run by every class that may read it, any other file by no one.
TEST_F(FileTest, CopyMayBeRunExactlyWhenItIsAHostProgram) {
    struct Case {
        const char* name;
        std::string contents;
        mode_t source_mode;
        mode_t copy_mode;
    };
    // program.dat goes from 0640 to 0750: execute is added for each class that can read.
    // script.txt goes from 0600 to 0700. notes.sh goes from 0755 to 0644, losing execute because
    // its contents are plain text.
    const Case cases[] = {
        {"program.dat",
         std::string("\x7f"
                     "ELF\2\1\1\0",
                     8),
         0640, 0750},
        {"script.txt", "#!/bin/sh\necho copied\n", 0600, 0700},
        {"notes.sh", "plain notes", 0755, 0644},
    };
    for (const Case& c : cases) {
        write_host_file(on_c(c.name), c.contents);
        // chmod after writing makes the source mode exact, whatever the file creation set.
        ASSERT_EQ(chmod(on_c(c.name).c_str(), c.source_mode), 0);
        ASSERT_TRUE(CopyFileA((std::string("C:\\") + c.name).c_str(),
                              (std::string("C:\\copy of ") + c.name).c_str(), FALSE));
        struct stat status;
        ASSERT_EQ(stat(on_c(std::string("copy of ") + c.name).c_str(), &status), 0);
        // Masking with 0777 compares only the permission bits, not the file type bits.
        EXPECT_EQ(status.st_mode & 0777, c.copy_mode) << c.name;
    }
}

// A copy has the source's permissions, small or large, whether it is made new under a file mode
// mask that would take some away or written over an old file with permissions of its own.
TEST_F(FileTest, CopyPermissionsIgnoreTheMaskAndTheReplacedFile) {
    struct Case {
        const char* name;
        size_t size;
        mode_t source_mode;
        mode_t old_target_mode; // 0: no old target
    };
    const Case cases[] = {
        {"new small", 10, 0644, 0},       {"new large", 100000, 0664, 0},
        {"over private", 10, 0644, 0600}, {"over program", 100000, 0644, 0755},
        {"over same", 10, 0640, 0640},
    };
    // Under umask 077, a file created normally would lose every group and other bit. A copy must
    // still get, for example, 0664.
    const mode_t old_mask = umask(077);
    for (const Case& c : cases) {
        write_host_file(on_c(c.name), std::string(c.size, 'p'));
        ASSERT_EQ(chmod(on_c(c.name).c_str(), c.source_mode), 0);
        const std::string copy = std::string("copy of ") + c.name;
        if (c.old_target_mode) {
            // The old target is longer than the 10-byte sources, so a copy that did not truncate
            // would leave old bytes behind.
            write_host_file(on_c(copy), "old contents, longer than the new");
            ASSERT_EQ(chmod(on_c(copy).c_str(), c.old_target_mode), 0);
        }
        EXPECT_TRUE(
            CopyFileA((std::string("C:\\") + c.name).c_str(), ("C:\\" + copy).c_str(), FALSE))
            << c.name;
        struct stat status;
        ASSERT_EQ(stat(on_c(copy).c_str(), &status), 0);
        // 07777 also compares the setuid, setgid and sticky bits.
        EXPECT_EQ(status.st_mode & 07777, c.source_mode) << c.name;
        EXPECT_EQ(read_host_file(on_c(copy)), std::string(c.size, 'p')) << c.name;
    }
    // The earlier mask is put back so later tests create files as before.
    umask(old_mask);
}

// Small files are copied through one buffer, larger ones within the kernel: on both sides of
// the 64 KiB between them, and for heads cut short by the file's end, a copy has the source's
// bytes and time, and may be run exactly when it begins with "#!" or the ELF signature.
TEST_F(FileTest, CopiesOfEverySizeKeepContentsTimeAndProgramMark) {
    // A fixed seed gives the same filler bytes on every run.
    std::mt19937 random(20261213);
    // "\x7f" "EL" is a signature cut short and so is not a program. "#!" alone is a program.
    const std::string heads[] = {"#!", "#!/bin/sh\n",
                                 std::string("\x7f"
                                             "ELF",
                                             4),
                                 "\x7f"
                                 "EL",
                                 "plain"};
    // The sizes sit around 4096 and on both sides of 65536, the boundary between the two copy
    // paths.
    const size_t sizes[] = {2, 3, 4, 5, 4095, 65535, 65536, 65537, 200000};
    const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(30);
    int index = 0;
    for (const std::string& head : heads) {
        for (size_t size : sizes) {
            // Sizes shorter than the head are skipped. For example, the 10-byte "#!/bin/sh\n" runs
            // only from 4095 up.
            if (size < head.size())
                continue;
            std::string contents = head;
            while (contents.size() < size)
                contents += char(random());
            // A running index gives every combination its own source and copy.
            const std::string name = "file" + std::to_string(index++);
            write_host_file(on_c(name), contents);
            ASSERT_EQ(chmod(on_c(name).c_str(), 0640), 0);
            std::filesystem::last_write_time(on_c(name), old_time);
            ASSERT_TRUE(CopyFileA(("C:\\" + name).c_str(), ("C:\\copy " + name).c_str(), FALSE));
            const bool program = head.starts_with("#!") || head.starts_with("\x7f"
                                                                            "ELF");
            struct stat status;
            ASSERT_EQ(stat(on_c("copy " + name).c_str(), &status), 0);
            // A program copy of the 0640 source gains execute wherever read is set, giving 0750.
            EXPECT_EQ(status.st_mode & 0777, program ? 0750u : 0640u) << head << " " << size;
            EXPECT_EQ(read_host_file(on_c("copy " + name)), contents) << head << " " << size;
            EXPECT_EQ(std::filesystem::last_write_time(on_c("copy " + name)), old_time) << size;
        }
    }
}

TEST_F(FileTest, MoveAndDelete) {
    write_host_file(on_c("old.txt"), "moving");
    write_host_file(on_c("taken.txt"), "here");
    // MoveFileA never replaces an existing target.
    EXPECT_FALSE(MoveFileA("C:\\old.txt", "C:\\taken.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    // The source is matched without regard to case.
    EXPECT_TRUE(MoveFileA("C:\\OLD.txt", "C:\\New.txt"));
    EXPECT_EQ(read_host_file(on_c("New.txt")), "moving");
    EXPECT_TRUE(DeleteFileA("c:\\new.TXT"));
    EXPECT_FALSE(std::filesystem::exists(on_c("New.txt")));
    // Deleting again finds nothing and reports ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(DeleteFileA("C:\\New.txt"));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileTest, MoveReplacesOnlyWhenAskedAndOnlyAWritableFile) {
    write_host_file(on_c("new.txt"), "complete");
    write_host_file(on_c("Target.txt"), "old");
    // Flags of 0 refuse an existing target.
    EXPECT_FALSE(MoveFileExA("C:\\new.txt", "C:\\target.txt", 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    // The target is named in lower case, and the replaced file keeps its stored spelling,
    // Target.txt.
    EXPECT_TRUE(MoveFileExA("C:\\new.txt", "C:\\target.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(read_host_file(on_c("Target.txt")), "complete");
    EXPECT_FALSE(std::filesystem::exists(on_c("new.txt")));
    EXPECT_FALSE(std::filesystem::exists(on_c("target.txt"))) << "no second file by case";

    write_host_file(on_c("more.txt"), "more");
    ASSERT_TRUE(SetFileAttributesA("C:\\Target.txt", FILE_ATTRIBUTE_READONLY));
    // A read-only target is refused even when replacing is asked.
    EXPECT_FALSE(MoveFileExA("C:\\more.txt", "C:\\Target.txt", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    ASSERT_TRUE(CreateDirectoryA("C:\\Dir", nullptr));
    // A directory is never replaced by a moved file.
    EXPECT_FALSE(MoveFileExA("C:\\more.txt", "C:\\Dir", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    // Both refused moves leave the source and the target untouched.
    EXPECT_EQ(read_host_file(on_c("more.txt")), "more");
    EXPECT_EQ(read_host_file(on_c("Target.txt")), "complete");
}

TEST_F(FileTest, TempFileNamesAreMadeUniqueAndCreatedEmpty) {
    ASSERT_TRUE(CreateDirectoryA("C:\\Work", nullptr));
    char first[MAX_PATH] = {};
    char second[MAX_PATH] = {};
    // Only the first three characters of "install" go into the name.
    const UINT first_number = GetTempFileNameA("C:\\Work", "install", 0, first);
    // A trailing backslash on the directory gives the same form of name.
    const UINT second_number = GetTempFileNameA("C:\\Work\\", "install", 0, second);
    ASSERT_NE(first_number, 0u);
    ASSERT_NE(second_number, 0u);
    EXPECT_NE(first_number, second_number);
    char expected[MAX_PATH];
    // The number is written in upper-case hexadecimal after the prefix, so 0x1A2B with prefix "x"
    // gives x1A2B.TMP.
    std::snprintf(expected, sizeof expected, "C:\\Work\\ins%X.TMP", first_number);
    EXPECT_STREQ(first, expected);
    std::snprintf(expected, sizeof expected, "C:\\Work\\ins%X.TMP", second_number);
    EXPECT_STREQ(second, expected);
    // first + 8 skips "C:\Work\" (8 characters). With a number of 0, the file is created empty.
    EXPECT_EQ(std::filesystem::file_size(on_c("Work/" + std::string(first + 8))), 0u);

    // A number given forms the name only.
    char named[MAX_PATH] = {};
    EXPECT_EQ(GetTempFileNameA("C:\\Work", "x", 0x1A2B, named), 0x1A2Bu);
    EXPECT_STREQ(named, "C:\\Work\\x1A2B.TMP");
    // The file named by a given number is not created.
    EXPECT_FALSE(std::filesystem::exists(on_c("Work/x1A2B.TMP")));

    // A missing directory gives 0 instead of a number.
    EXPECT_EQ(GetTempFileNameA("C:\\Missing", "ins", 0, named), 0u);
    // A directory name of MAX_PATH - 16 = 244 'd' characters leaves no room for the file name, and
    // the call reports ERROR_BUFFER_OVERFLOW.
    EXPECT_EQ(GetTempFileNameA(("C:\\" + std::string(MAX_PATH - 16, 'd')).c_str(), "ins", 0, named),
              0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BUFFER_OVERFLOW));
}

} // namespace
