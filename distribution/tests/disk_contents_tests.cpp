// The two disks as the build assembled them: every sample program the build made is on them,
// Setup.ini states each disk's mode, and the compressed disk holds each file of the plain one
// either SZDD-compressed and smaller, or unchanged.
#include "disk_session.h"

#include <gtest/gtest.h>

namespace disk_tests {
namespace {

// A stored file whose bytes begin with this signature counts as compressed. Every other file must
// be an exact copy.
const std::string kSzddSignature = "SZDD\x88\xf0\x27\x33";

// Setup.ini entry 1 names the samples folder relative to the disk's directory. Each disk is read
// through its own Setup.ini.
std::filesystem::path SamplesOf(DiskKind kind) {
    return DiskDirectory(kind) / ConfigEntries::Load(DiskDirectory(kind) / "Setup.ini")[1];
}

TEST(DiskContents, EverySampleProgramOfTheBuildIsInTheSamplesFolder) {
    int samples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramRun::program_directory())) {
        const bool executable =
            (entry.status().permissions() & std::filesystem::perms::owner_exec) !=
            std::filesystem::perms::none;
        const std::string name = entry.path().filename().string();
        // Setup itself sits beside the samples folder rather than in it, so it is not counted as a
        // sample.
        if (!entry.is_regular_file() || !executable || name == "Setup")
            continue;
        ++samples;
        for (const DiskKind kind : {DiskKind::Plain, DiskKind::Compressed})
            EXPECT_TRUE(std::filesystem::is_regular_file(SamplesOf(kind) / name))
                << name << " is missing from the " << KindName(kind) << " disk";
    }
    // Without this check, an empty program directory would let the test pass without checking
    // anything.
    EXPECT_GT(samples, 0);
}

TEST(DiskContents, SetupIniStatesEachDisksMode) {
    // Entry 7 is compared exactly, so a difference in case fails.
    EXPECT_EQ("UNCOMPRESSED", ConfigEntries::Load(DiskDirectory(DiskKind::Plain) / "Setup.ini")[7]);
    EXPECT_EQ("COMPRESSED",
              ConfigEntries::Load(DiskDirectory(DiskKind::Compressed) / "Setup.ini")[7]);
}

TEST(DiskContents, CompressedDiskHoldsEachFileCompressedAndSmallerOrUnchanged) {
    const std::filesystem::path plain = SamplesOf(DiskKind::Plain);
    const std::filesystem::path compressed = SamplesOf(DiskKind::Compressed);
    const auto files = FilesBelow(plain);
    // FilesBelow returns sorted relative paths, so equality means both folders have the same names
    // in the same layout.
    ASSERT_EQ(files, FilesBelow(compressed));
    for (const auto& relative : files) {
        const std::string original = ReadFile(plain / relative);
        const std::string stored = ReadFile(compressed / relative);
        // Host executables must be compressed, while other files may be stored either way.
        if (IsHostExecutable(plain / relative)) {
            EXPECT_TRUE(stored.starts_with(kSzddSignature)) << relative << " is not compressed";
        }
        if (stored.starts_with(kSzddSignature)) {
            EXPECT_LT(stored.size(), original.size()) << relative;
        } else {
            EXPECT_EQ(original, stored) << relative;
        }
    }
    // These files sit beside the samples folder and must be byte-identical on both disks, so they
    // are never compressed.
    for (const char* beside : {"Setup", "Mullion.so", "Setup.txt"})
        EXPECT_EQ(ReadFile(DiskDirectory(DiskKind::Plain) / beside),
                  ReadFile(DiskDirectory(DiskKind::Compressed) / beside))
            << beside << " is the same on both disks";
}

} // namespace
} // namespace disk_tests
