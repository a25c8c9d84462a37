/*
 * Builds the process-wide table of drive letters from two defaults and the MULLION_DRIVES
 * variable, and translates between letters, host directories and Windows paths. Each public query
 * takes the mutex and calls load_locked, which fills the table only while m_loaded is false, so a
 * changed environment is seen only after reload clears that flag. apply_overrides replaces, adds
 * or removes entries by letter and leaves the list sorted by letter. windows_path picks, among the
 * drives whose root holds the path, the one whose root has the most components.
 */
#include "kernel/drive_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace mullion {
namespace {

// Only an absolute XDG_DATA_HOME is taken; otherwise HOME/.local/share is used, with /tmp in place
// of HOME when HOME is unset or empty.
std::filesystem::path xdg_data_home() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return data;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share";
}

// An empty name, as when an entry has no type field, means fixed; an unknown name yields nothing,
// so the caller drops the entry.
std::optional<UINT> parse_drive_type(std::string_view name) {
    if (name.empty() || name == "fixed")
        return 3; // DRIVE_FIXED
    if (name == "removable")
        return 2;
    if (name == "remote")
        return 4;
    if (name == "cdrom")
        return 5;
    if (name == "ramdisk")
        return 6;
    return std::nullopt;
}

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part, so
// callers can index fields and see which are empty.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

DriveMap& DriveMap::instance() {
    static DriveMap map;
    return map;
}

void DriveMap::reload() {
    std::lock_guard lock(m_mutex);
    m_loaded = false;
}

void DriveMap::apply_overrides(std::vector<Drive>& drives, const std::string& spec) {
    for (const std::string& entry : split(spec, ';')) {
        // An entry must start with a letter and '=', so "d=/mnt" passes while "=x" or "dd=/x" is
        // skipped.
        if (entry.size() < 2 || entry[1] != '=' || !std::isalpha((unsigned char)entry[0]))
            continue;
        Drive drive;
        drive.letter = char(std::toupper((unsigned char)entry[0]));
        std::vector<std::string> fields = split(entry.substr(2), ':');
        // fields[0] is the directory, fields[1] the type and fields[2] the free bytes;
        // "D=/media/cd:cdrom" gives type 5 and no free-space override.
        auto type = parse_drive_type(fields.size() > 1 ? fields[1] : "");
        if (!type)
            continue;
        drive.type = *type;
        if (fields.size() > 2) {
            char* end = nullptr;
            unsigned long long bytes = std::strtoull(fields[2].c_str(), &end, 10);
            // The free-space field must be non-empty and parse to its end; "12k" stops strtoull at
            // 'k', and the whole entry is dropped, leaving any earlier drive of that letter in
            // place.
            if (fields[2].empty() || *end)
                continue;
            drive.free_bytes = bytes;
        }
        // The earlier drive of the letter, default or from a prior entry, is removed first, so the
        // last entry for a letter wins, and "Z=" with no directory only removes Z:.
        std::erase_if(drives, [&](const Drive& d) { return d.letter == drive.letter; });
        if (fields[0].empty())
            continue;
        drive.root = std::filesystem::path(fields[0]).lexically_normal();
        drives.push_back(std::move(drive));
    }
    // windows_path keeps the first drive among those of equal depth, so after this sort the lower
    // letter wins a tie.
    std::sort(drives.begin(), drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
}

void DriveMap::load_locked() {
    if (m_loaded)
        return;
    m_drives.clear();
    // The defaults go in before the overrides so that MULLION_DRIVES can replace or remove them.
    m_drives.push_back(Drive{'C', xdg_data_home() / "mullion" / "drive_c", 3, std::nullopt});
    m_drives.push_back(Drive{'Z', "/", 3, std::nullopt});
    if (const char* spec = std::getenv("MULLION_DRIVES"))
        apply_overrides(m_drives, spec);
    m_loaded = true;
}

std::optional<DriveMap::Drive> DriveMap::drive(char letter) {
    // Lower-case letters are accepted; stored letters are upper case.
    letter = char(std::toupper((unsigned char)letter));
    std::lock_guard lock(m_mutex);
    load_locked();
    for (const Drive& drive : m_drives) {
        if (drive.letter != letter)
            continue;
        // A fixed drive's directory exists from its first use on; removable and CD-ROM
        // drives without their directory are drives without a medium.
        if (drive.type == 3 || drive.type == 6) {
            std::error_code error;
            std::filesystem::create_directories(drive.root, error);
        }
        return drive;
    }
    return std::nullopt;
}

std::optional<std::string> DriveMap::host_root(char letter) {
    letter = char(std::toupper((unsigned char)letter));
    std::lock_guard lock(m_mutex);
    load_locked();
    for (const Drive& drive : m_drives)
        if (drive.letter == letter)
            return drive.root.native();
    return std::nullopt;
}

DWORD DriveMap::mask() {
    std::lock_guard lock(m_mutex);
    load_locked();
    DWORD bits = 0;
    for (const Drive& drive : m_drives)
        bits |= DWORD(1) << (drive.letter - 'A');
    return bits;
}

namespace {

// The part of `path` below `root`, or none when `root` does not hold it.
std::optional<std::filesystem::path> relative_below(const std::filesystem::path& root,
                                                    const std::filesystem::path& path) {
    auto root_it = root.begin();
    auto path_it = path.begin();
    // Both paths are compared component by component; root "/home/u/drive_c" with path
    // "/home/u/drive_c/x/y" matches all four root components and leaves "x/y".
    for (; root_it != root.end(); ++root_it, ++path_it) {
        if (root_it->empty()) // a trailing separator of the root
            continue;
        if (path_it == path.end() || *root_it != *path_it)
            return std::nullopt;
    }
    std::filesystem::path rest;
    // Empty components from a trailing separator are skipped, so "/r/x/" under root "/r" gives
    // "x".
    for (; path_it != path.end(); ++path_it)
        if (!path_it->empty())
            rest /= *path_it;
    return rest;
}

std::string join_windows(char letter, const std::filesystem::path& rest) {
    std::string result{letter, ':', '\\'};
    for (const auto& part : rest) {
        if (part == "/")
            continue;
        if (result.back() != '\\')
            result += '\\';
        result += part.string();
    }
    return result;
}

} // namespace

std::string DriveMap::windows_path(const std::filesystem::path& host_path) {
    const std::filesystem::path path = host_path.lexically_normal();
    std::lock_guard lock(m_mutex);
    load_locked();
    const Drive* best = nullptr;
    std::filesystem::path best_rest;
    size_t best_depth = 0;
    for (const Drive& drive : m_drives) {
        auto rest = relative_below(drive.root, path);
        if (!rest)
            continue;
        // Depth counts root components: "/" is 1 and "/home/u/drive_c" is 4, so C: wins over Z:
        // for paths under its directory.
        size_t depth = size_t(std::distance(drive.root.begin(), drive.root.end()));
        if (!best || depth > best_depth) {
            best = &drive;
            best_rest = *rest;
            best_depth = depth;
        }
    }
    return best ? join_windows(best->letter, best_rest) : std::string();
}

std::string DriveMap::windows_path_on(char letter, const std::filesystem::path& host_path) {
    // Going through drive() creates a fixed drive's directory as a side effect.
    auto chosen = drive(letter);
    if (!chosen)
        return {};
    auto rest = relative_below(chosen->root, host_path.lexically_normal());
    return rest ? join_windows(chosen->letter, *rest) : std::string();
}

} // namespace mullion
