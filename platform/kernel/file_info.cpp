/*
 * Builds the Win32 view of a host file (attributes, three FILETIMEs and size) from a single statx
 * call. The three public functions differ only in how they name the file to statx: a path from the
 * current directory, an entry relative to an open directory, or the open descriptor itself through
 * AT_EMPTY_PATH. Each returns nullopt when statx fails.
 */
#include "kernel/file_info.h"

#include "kernel/file_time.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace mullion {

namespace {

std::optional<FileInfo> info_at(int directory, const char* path, int flags, std::string_view name) {
    struct statx status;
    // With flags 0 statx follows symbolic links, so a dangling link fails here. STATX_BTIME is
    // only a request, which is why stx_mask is checked below.
    if (statx(directory, path, flags, STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    FileInfo info;
    const bool is_directory = S_ISDIR(status.stx_mode);
    info.attributes = host_attributes(status.stx_mode, name);
    auto to_file_time = [](const statx_timestamp& t) {
        return file_time_from_timespec(timespec{time_t(t.tv_sec), long(t.tv_nsec)});
    };
    info.last_write_time = to_file_time(status.stx_mtime);
    info.last_access_time = to_file_time(status.stx_atime);
    // Host file systems without a birth time report the last change of the contents.
    info.creation_time =
        to_file_time((status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_mtime);
    // Directories report size 0 whatever the host gives.
    info.size = is_directory ? 0 : status.stx_size;
    return info;
}

} // namespace

DWORD host_attributes(mode_t mode, std::string_view name) {
    DWORD attributes = 0;
    if (S_ISDIR(mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // ".profile" is hidden; "." is excluded by the length test and ".." by name.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

std::optional<FileInfo> host_file_info(const std::filesystem::path& host, std::string_view name) {
    return info_at(AT_FDCWD, host.c_str(), 0, name);
}

std::optional<FileInfo> entry_file_info(int directory, const char* name) {
    return info_at(directory, name, 0, name);
}

std::optional<FileInfo> open_file_info(int descriptor) {
    // The empty name never sets the hidden bit, so an open file is never reported hidden.
    return info_at(descriptor, "", AT_EMPTY_PATH, "");
}

} // namespace mullion
