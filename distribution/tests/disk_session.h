// Support for the distribution disk's end-to-end tests: the two disks the build assembled,
// their configuration entries, Setup run from a disk into a scratch drive C:, and programs run
// from where Setup installed them.
#pragma once

#include "testing/dump.h"
#include "testing/program_run.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace disk_tests {

using mullion::testing::Dump;
using mullion::testing::ProgramResult;
using mullion::testing::ProgramRun;

enum class DiskKind { Plain, Compressed };

std::string KindName(DiskKind kind);
// The disk the build assembled for that kind.
std::filesystem::path DiskDirectory(DiskKind kind);

// The entries of a Setup.ini or Setup.txt as Setup numbers them: a line ends at a carriage
// return, the line ends after it are skipped, and a line that begins with ';' is a comment.
class ConfigEntries {
public:
    static ConfigEntries Load(const std::filesystem::path& path);
    // Entry n, counted from 1.
    const std::string& operator[](size_t n) const { return m_entries.at(n - 1); }

private:
    std::vector<std::string> m_entries;
};

// The name under which Setup installs a file when Setup.ini entry 8 asks for the underscore
// conversion: lower case with a capital first letter, each underscore a space followed by a
// capital.
std::string ConvertedName(const std::string& name);

std::string ReadFile(const std::filesystem::path& path);
// Every file and directory below root (dot folders included), as paths relative to it.
std::vector<std::filesystem::path> EntriesBelow(const std::filesystem::path& root);
// The regular files among them, sorted.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& root);
// Whether a file starts the way the host's programs do: the ELF magic or a "#!" line.
bool IsHostExecutable(const std::filesystem::path& path);
// What a command printed on its standard output and error.
std::string CommandOutput(const std::string& command);

// One user's machine with a scratch drive C: and home, onto which Setup installs from a disk.
class InstallSession {
public:
    explicit InstallSession(DiskKind kind);

    const std::filesystem::path& Disk() const { return m_disk; }
    const ConfigEntries& Ini() const { return m_ini; }
    const ConfigEntries& Texts() const { return m_texts; }
    std::filesystem::path Home() const { return m_setup.directory(); }
    std::filesystem::path DriveC() const { return Home() / "drive_c"; }
    // The host directory of the default install directory (Setup.ini entry 2).
    std::filesystem::path InstallDirectory() const;
    // The installed name of a file of the disk's samples folder, relative to both.
    std::filesystem::path InstalledName(const std::filesystem::path& relative) const;

    // Script steps for Setup's next run; Capture adds a dump and a snapshot under that name.
    InstallSession& Step(const std::string& step);
    InstallSession& Capture(const std::string& name);
    // Welcome OK, then OK in the location dialog.
    InstallSession& StartCopy();
    // Waits for the window that the copy leads to.
    InstallSession& WaitAfterCopy(const std::string& title);
    // Runs Setup from the disk with the steps added since the last run; it must end by itself.
    ProgramResult RunSetup();
    // Installs through the dialogs, accepting every default.
    void InstallWithDefaults();
    Dump DumpOf(const std::string& name) const;

    // An installed program, started from the install directory on this machine's drives.
    ProgramRun InstalledProgram(const std::string& name) const;

private:
    std::filesystem::path m_disk;
    ConfigEntries m_ini;
    ConfigEntries m_texts;
    ProgramRun m_setup;
    std::string m_script;
};

} // namespace disk_tests
