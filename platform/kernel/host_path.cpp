#include "kernel/host_path.h"

#include "kernel/current_directory.h"
#include "kernel/directory_listings.h"
#include "kernel/drive_map.h"

#include "windows.h"

#include <cctype>
#include <sys/stat.h>
#include <vector>

namespace mullion {
namespace {

// Names are UTF-8: only the ASCII letters have a case to ignore.
char fold(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The names between separators, as views into `text`.
std::vector<std::string_view> split_components(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '\\' && text[at] != '/')
            continue;
        if (at > start)
            parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

bool is_valid_name(std::string_view name, bool wildcards_allowed) {
    for (char c : name) {
        if ((unsigned char)c < 0x20)
            return false;
        switch (c) {
        case '<':
        case '>':
        case ':':
        case '"':
        case '|':
            return false;
        case '*':
        case '?':
            if (!wildcards_allowed)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

std::optional<struct stat> host_status(const char* path) {
    struct stat status;
    if (stat(path, &status) != 0)
        return std::nullopt;
    return status;
}

bool is_directory(const std::optional<struct stat>& status) {
    return status && S_ISDIR(status->st_mode);
}

} // namespace

std::string fold_case(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = fold(c);
    return folded;
}

bool full_windows_path(std::string_view path, std::string& full) {
    if (path.empty())
        return false;
    if (path.size() >= 2 && (path[0] == '\\' || path[0] == '/') &&
        (path[1] == '\\' || path[1] == '/'))
        return false; // network paths have no drive
    const std::string current = CurrentDirectory::instance().get();
    char drive = current[0];
    std::vector<std::string_view> components;
    std::string_view rest = path;
    auto rooted = [](std::string_view text) {
        return !text.empty() && (text[0] == '\\' || text[0] == '/');
    };
    if (path.size() >= 2 && path[1] == ':' && std::isalpha((unsigned char)path[0])) {
        drive = char(std::toupper((unsigned char)path[0]));
        rest = path.substr(2);
        // "X:name" is relative to the current directory when that is on X:, else to X:'s root.
        if (!rooted(rest) && drive == std::toupper((unsigned char)current[0]))
            components = split_components(std::string_view(current).substr(2));
    } else if (!rooted(rest)) {
        components = split_components(std::string_view(current).substr(2));
    }
    for (std::string_view part : split_components(rest)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!components.empty())
                components.pop_back();
            continue;
        }
        // Windows drops trailing dots and spaces of a name ("name." is "name"); a search
        // pattern keeps them ("*." means names without an extension).
        if (part.find_first_of("*?") != std::string_view::npos) {
            components.push_back(part);
            continue;
        }
        size_t keep = part.find_last_not_of(". ");
        if (keep == std::string_view::npos)
            continue;
        components.push_back(part.substr(0, keep + 1));
    }
    full.assign({char(std::toupper((unsigned char)drive)), ':', '\\'});
    for (size_t i = 0; i < components.size(); ++i) {
        if (i > 0)
            full += '\\';
        full += components[i];
    }
    return true;
}

DWORD HostPath::error() const {
    switch (status) {
    case PathStatus::Exists:
        return ERROR_SUCCESS;
    case PathStatus::MissingLeaf:
        return ERROR_FILE_NOT_FOUND;
    case PathStatus::MissingParent:
    case PathStatus::NoDrive:
        return ERROR_PATH_NOT_FOUND;
    case PathStatus::NoMedium:
        return ERROR_NOT_READY;
    case PathStatus::TooLong:
        return ERROR_FILENAME_EXCED_RANGE;
    case PathStatus::InvalidName:
        return ERROR_INVALID_NAME;
    }
    return ERROR_PATH_NOT_FOUND;
}

std::string HostPath::leaf() const {
    size_t slash = windows.find_last_of('\\');
    return is_root || slash == std::string::npos ? std::string() : windows.substr(slash + 1);
}

HostPath HostPath::resolve(std::string_view path, Wildcards wildcards) {
    HostPath result;
    if (!full_windows_path(path, result.windows))
        return result; // NoDrive
    if (result.windows.size() >= MAX_PATH) {
        result.status = PathStatus::TooLong;
        return result;
    }
    // The drive's directory is made (where its type wants that) only when a path is looked
    // up from the root below: a path found at once lies in a directory that exists.
    auto root = DriveMap::instance().host_root(result.windows[0]);
    if (!root)
        return result;
    const std::vector<std::string_view> components =
        split_components(std::string_view(result.windows).substr(3));
    for (size_t i = 0; i < components.size(); ++i) {
        const bool leaf = i + 1 == components.size();
        if (!is_valid_name(components[i], leaf && wildcards == Wildcards::AllowedInLeaf)) {
            result.status = PathStatus::InvalidName;
            return result;
        }
    }
    result.is_root = components.empty();
    // Most paths exist with the case they are given, or all but their last component does:
    // one look at the whole path, or at its directory, then settles every component before.
    std::string whole = std::move(*root);
    size_t directory_end = 0; // where the last component's directory ends in `whole`
    for (std::string_view name : components) {
        directory_end = whole.size();
        if (whole.empty() || whole.back() != '/')
            whole += '/';
        whole += name;
    }
    const std::string directory = whole.substr(0, directory_end);
    std::optional<struct stat> status;
    // A directory kept under a trusted path answers without a look at the host, but for the
    // mode of a name that is there.
    if (components.size() > 1) {
        std::string found;
        switch (
            DirectoryListings::instance().find_in_trusted(directory, components.back(), found)) {
        case DirectoryListings::Answer::Found:
            result.host = directory + '/' + found;
            result.status = PathStatus::Exists;
            if ((status = host_status(result.host.c_str())))
                result.mode = status->st_mode;
            return result;
        case DirectoryListings::Answer::Absent:
            result.host = std::move(whole);
            result.status = PathStatus::MissingLeaf;
            return result;
        case DirectoryListings::Answer::Unknown:
            break;
        }
    }
    if (!components.empty() && (status = host_status(whole.c_str()))) {
        result.host = std::move(whole);
        result.status = PathStatus::Exists;
        result.mode = status->st_mode;
        return result;
    }
    if (components.size() > 1 && is_directory(status = host_status(directory.c_str()))) {
        auto found =
            DirectoryListings::instance().find_ignoring_case(directory, *status, components.back());
        result.host = found ? directory + '/' + *found : std::move(whole);
        result.status = found ? PathStatus::Exists : PathStatus::MissingLeaf;
        if (found && (status = host_status(result.host.c_str())))
            result.mode = status->st_mode;
        return result;
    }
    auto drive = DriveMap::instance().drive(result.windows[0]);
    if (!drive)
        return result;
    result.host = drive->root;
    status = host_status(result.host.c_str());
    if (!is_directory(status)) {
        result.status = PathStatus::NoMedium;
        return result;
    }
    result.status = PathStatus::Exists;
    for (size_t i = 0; i < components.size(); ++i) {
        const bool leaf = i + 1 == components.size();
        const std::string_view name = components[i];
        if (result.status == PathStatus::Exists) {
            if (!is_directory(status)) {
                result.status = PathStatus::MissingParent;
            } else if (auto exact = host_status((result.host / name).c_str())) {
                result.host /= name;
                status = exact;
                continue;
            } else if (auto found = DirectoryListings::instance().find_ignoring_case(
                           result.host.native(), *status, name)) {
                result.host /= *found;
                status = host_status(result.host.c_str());
                continue;
            } else {
                result.status = leaf ? PathStatus::MissingLeaf : PathStatus::MissingParent;
            }
        }
        result.host /= name;
    }
    if (result.status == PathStatus::Exists && status)
        result.mode = status->st_mode;
    return result;
}

} // namespace mullion
