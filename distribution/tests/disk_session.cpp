/*
 * Locates each assembled disk through an environment variable, reads Setup.ini and Setup.txt into
 * numbered entries, and drives Setup by building a text script. Step, Capture, StartCopy and
 * WaitAfterCopy only append lines to m_script. RunSetup then wraps the script with a leading idle
 * step and a closing exit-code step, clears it and runs Setup once under a deadline. Setup and the
 * installed programs share one scratch home and drive C:, so what Setup writes is what the
 * programs later see. InstallDirectory and InstalledName map Setup.ini entries 2 and 8 onto host
 * paths.
 */
#include "disk_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace disk_tests {

namespace {
// How long a copy of a whole disk may take at most.
constexpr int kCopySeconds = 240;
} // namespace

std::string KindName(DiskKind kind) {
    return kind == DiskKind::Plain ? "Plain" : "Compressed";
}

// Throws when the variable is unset, so a test fails with the variable's name instead of reading
// from the working directory.
std::filesystem::path DiskDirectory(DiskKind kind) {
    const char* variable =
        kind == DiskKind::Plain ? "MULLION_PLAIN_DISK" : "MULLION_COMPRESSED_DISK";
    const char* directory = std::getenv(variable);
    if (!directory)
        throw std::runtime_error(std::string(variable) + " is not set");
    return directory;
}

// Lines split only at '\r', so a file with bare '\n' line ends loads as a single entry. Example:
// "a\r\n\r\n;c\r\nb" gives "a"; the run of line ends is skipped; ";c" is dropped as a comment; "b"
// ends at the end of the text. The entries are {"a", "b"}.
ConfigEntries ConfigEntries::Load(const std::filesystem::path& path) {
    const std::string text = ReadFile(path);
    ConfigEntries entries;
    size_t position = 0;
    while (position < text.size()) {
        const size_t end = std::min(text.find('\r', position), text.size());
        const std::string line = text.substr(position, end - position);
        // Skipping every following '\r' and '\n' together means blank lines produce no entries and
        // do not shift the numbering.
        position = text.find_first_not_of("\r\n", end);
        if (position == std::string::npos)
            position = text.size();
        if (!line.starts_with(";"))
            entries.m_entries.push_back(line);
    }
    return entries;
}

// Example: "Tulips_24bit.bmp" becomes "Tulips 24bit.bmp". The '2' after the underscore takes the
// capital, so the 'b' stays lower case. The extension is lowered like the rest.
std::string ConvertedName(const std::string& name) {
    std::string converted;
    bool capital = true;
    for (const char c : name) {
        if (c == '_') {
            converted += ' ';
            capital = true;
            continue;
        }
        converted += char(capital ? std::toupper(static_cast<unsigned char>(c))
                                  : std::tolower(static_cast<unsigned char>(c)));
        capital = false;
    }
    return converted;
}

// Binary mode keeps '\r' bytes, which ConfigEntries::Load relies on to split lines.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directories are listed as well as files, and nothing is skipped for a leading dot. Sorting makes
// two trees comparable with a plain vector equality.
std::vector<std::filesystem::path> EntriesBelow(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.push_back(entry.path().lexically_relative(root));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The result keeps the sorted order of EntriesBelow.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const auto& relative : EntriesBelow(root))
        if (std::filesystem::is_regular_file(root / relative))
            files.push_back(relative);
    return files;
}

bool IsHostExecutable(const std::filesystem::path& path) {
    const std::string head = ReadFile(path).substr(0, 4);
    // The literal is split so that the hex escape cannot absorb the 'E' that follows it. A file
    // shorter than four bytes yields a shorter head and matches neither test unless it starts with
    // "#!".
    return head == "\x7f"
                   "ELF" ||
           head.starts_with("#!");
}

// Standard error is merged through the shell. If popen fails, the pipe is null and the result is
// empty. Lines longer than the buffer arrive in several pieces, each appended in turn. The
// command's exit status is discarded.
std::string CommandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string output;
    std::array<char, 512> buffer;
    while (pipe && fgets(buffer.data(), int(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

// The members are initialised in declaration order, so m_disk is already set when both
// configuration files are loaded from it.
InstallSession::InstallSession(DiskKind kind)
    : m_disk(DiskDirectory(kind)), m_ini(ConfigEntries::Load(m_disk / "Setup.ini")),
      m_texts(ConfigEntries::Load(m_disk / "Setup.txt")), m_setup("Setup") {
    // DriveC depends on m_setup's directory, so it can only be created in the body, after m_setup
    // exists.
    std::filesystem::create_directories(DriveC());
    m_setup.executable(m_disk / "Setup")
        .working_directory(m_disk)
        .environment("HOME", Home().string())
        .environment("MULLION_DRIVES", "C=" + DriveC().string());
}

// Example: the entry "C:\Mullion\Samples" becomes DriveC()/"Mullion"/"Samples". The start position
// 3 skips "C:\", and a trailing backslash adds no component.
std::filesystem::path InstallSession::InstallDirectory() const {
    const std::string& entry = m_ini[2];
    if (!entry.starts_with("C:\\"))
        throw std::runtime_error("the install directory is not on drive C: " + entry);
    std::filesystem::path path = DriveC();
    size_t start = 3;
    while (start < entry.size()) {
        const size_t end = std::min(entry.find('\\', start), entry.size());
        path /= entry.substr(start, end - start);
        start = end + 1;
    }
    return path;
}

// Entry 8 is compared case-insensitively. Example: "Drawings/Mullioned_window.pnt" becomes
// "Drawings/Mullioned Window.pnt".
std::filesystem::path InstallSession::InstalledName(const std::filesystem::path& relative) const {
    std::string upper = m_ini[8];
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    if (upper != "UNDERSCORES")
        return relative;
    // Directory names are kept; only file names are converted.
    return relative.parent_path() / ConvertedName(relative.filename().string());
}

InstallSession& InstallSession::Step(const std::string& step) {
    m_script += step + "\n";
    return *this;
}

// Both files go to Setup's run directory under the given name, where DumpOf reads the dump back
// after RunSetup.
InstallSession& InstallSession::Capture(const std::string& name) {
    return Step("dump " + m_setup.file(name + ".json").string())
        .Step("shot " + m_setup.file(name + ".png").string());
}

// Entries 5 and 7 of Setup.txt are the two dialog titles. "#1" picks control 1 of the window with
// that title. The location dialog is waited for because it opens only once the welcome dialog is
// answered.
InstallSession& InstallSession::StartCopy() {
    const std::string welcome = m_texts[5], location = m_texts[7];
    return Step("click \"" + welcome + "\"#1")
        .Step("wait-window " + location)
        .Step("click \"" + location + "\"#1");
}

// The title is quoted so that a title with spaces stays one argument.
InstallSession& InstallSession::WaitAfterCopy(const std::string& title) {
    // Copying and expanding the disk's programs takes a while in the sanitizer builds.
    return Step("wait-window \"" + title + "\" " + std::to_string(kCopySeconds));
}

// The run's deadline is 60 seconds beyond the longest wait-window step, so a stuck copy fails at
// the step first. The script is cleared before running, so the next run starts empty even if this
// one fails.
ProgramResult InstallSession::RunSetup() {
    const std::string script = "idle\n" + m_script + "exit-code 1\n";
    m_script.clear();
    const ProgramResult result =
        m_setup.run_script(script, std::chrono::seconds(kCopySeconds + 60));
    EXPECT_FALSE(result.timed_out) << result.output;
    EXPECT_EQ(1, result.exit_status) << result.output;
    return result;
}

// Setup.txt entry 14 is the finish window's title, and Enter dismisses it so that Setup ends by
// itself.
void InstallSession::InstallWithDefaults() {
    const std::string finish = m_texts[14];
    StartCopy().WaitAfterCopy(finish).Step("key Enter");
    RunSetup();
}

Dump InstallSession::DumpOf(const std::string& name) const {
    return Dump::load(m_setup.file(name + ".json"));
}

// Each call makes a new run. It gets the same home and drive C: as Setup, so Windows paths taken
// from entry 2 resolve to the installed files. InstallDirectory throws if entry 2 is not on drive
// C:.
ProgramRun InstallSession::InstalledProgram(const std::string& name) const {
    ProgramRun run(name);
    run.executable(InstallDirectory() / name)
        .working_directory(InstallDirectory())
        .environment("HOME", Home().string())
        .environment("MULLION_DRIVES", "C=" + DriveC().string());
    return run;
}

} // namespace disk_tests
