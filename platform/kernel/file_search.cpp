// FindFirstFileA, FindNextFileA and FindClose.
#include "kernel/file_search.h"

#include "kernel/file_info.h"
#include "kernel/host_path.h"
#include "kernel/wildcard_match.h"

#include <cstring>

namespace mullion {

FileSearch::FileSearch(DIR* directory, std::string pattern, bool skip_dot_entries)
    : m_directory(directory), m_pattern(std::move(pattern)), m_skip_dot_entries(skip_dot_entries) {}

FileSearch::~FileSearch() {
    closedir(m_directory);
}

bool FileSearch::next(WIN32_FIND_DATAA& data) {
    // readdir returns null at the end of the directory. Entries that fail the checks are skipped,
    // so one call may read many entries.
    while (const dirent* entry = readdir(m_directory)) {
        const std::string_view name = entry->d_name;
        const bool dot_entry = name == "." || name == "..";
        // cFileName holds MAX_PATH characters including the terminator, so longer names cannot be
        // returned and are passed over.
        if ((dot_entry && m_skip_dot_entries) || name.size() >= MAX_PATH ||
            !wildcard_match(m_pattern, name))
            continue;
        // The entry is looked up relative to the open directory, so the parent's path is not
        // walked again.
        auto info = entry_file_info(dirfd(m_directory), entry->d_name);
        if (!info) // removed since it was listed, or a dangling link
            continue;
        // Zeroing first leaves cFileName terminated after the copy, which is at most MAX_PATH - 1
        // bytes, and leaves the alternate name empty.
        data = WIN32_FIND_DATAA{};
        data.dwFileAttributes = info->attributes;
        data.ftCreationTime = info->creation_time;
        data.ftLastAccessTime = info->last_access_time;
        data.ftLastWriteTime = info->last_write_time;
        // For a 5 GiB file (0x140000000 bytes), the high part is 1 and the low part is 0x40000000.
        data.nFileSizeHigh = DWORD(info->size >> 32);
        data.nFileSizeLow = DWORD(info->size);
        std::memcpy(data.cFileName, name.data(), name.size());
        return true;
    }
    return false;
}

} // namespace mullion

using namespace mullion;

HANDLE WINAPI FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
    if (!lpFileName || !lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const std::string_view requested = lpFileName;
    // A name ending in a separator names no file to look for.
    if (requested.empty() || requested.back() == '\\' || requested.back() == '/') {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // MissingLeaf is accepted because a pattern such as "*.txt" names no real file; only its
    // parent has to exist.
    const HostPath path = HostPath::resolve(requested, Wildcards::AllowedInLeaf);
    if (path.is_root ||
        (path.status != PathStatus::Exists && path.status != PathStatus::MissingLeaf)) {
        SetLastError(path.is_root ? DWORD(ERROR_FILE_NOT_FOUND) : path.error());
        return INVALID_HANDLE_VALUE;
    }
    const std::filesystem::path directory = path.host.parent_path();
    DIR* handle = opendir(directory.c_str());
    if (!handle) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // For "C:\*.txt" the last backslash is at index 2, so the parent is a drive root and the dot
    // entries are skipped. For "C:\dir\*" it is at 6.
    const size_t parent_end = path.windows.find_last_of('\\');
    const bool parent_is_root = parent_end == 2;
    auto search = std::make_shared<FileSearch>(handle, path.leaf(), parent_is_root);
    // The first match is read before a handle exists. When nothing matches, the search is dropped
    // here, and its destructor closes the directory.
    if (!search->next(*lpFindFileData)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return HandleTable::instance().insert(search);
}

BOOL WINAPI FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
    auto search = HandleTable::instance().get<FileSearch>(hFindFile);
    if (!search || !lpFindFileData) {
        // A valid handle with a null buffer is a parameter error; any unknown handle is a handle
        // error.
        SetLastError(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!search->next(*lpFindFileData)) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI FindClose(HANDLE hFindFile) {
    if (!HandleTable::instance().get<FileSearch>(hFindFile)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Dropping the table's reference lets the destructor close the directory once no other
    // reference remains.
    HandleTable::instance().remove(hFindFile);
    return TRUE;
}
