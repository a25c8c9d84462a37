// CopyFileA, MoveFileA, MoveFileExA and DeleteFileA. A copy takes over the source's permission bits
// (so its read-only attribute) and last-write time, as Windows copies attributes and times; a copy
// that fails part way removes what it wrote.
#include "kernel/descriptor_io.h"
#include "kernel/file_info.h"
#include "kernel/host_executable.h"
#include "kernel/host_path.h"

#include "windows.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mullion {
namespace {

constexpr size_t copy_buffer_size = 1 << 16;

// Copies through a buffer to the source's end.
bool copy_by_reading(int from, int to) {
    char buffer[copy_buffer_size];
    for (;;) {
        const ssize_t got = read_up_to(from, buffer, sizeof buffer);
        if (got <= 0)
            return got == 0;
        if (!write_all(to, buffer, size_t(got)))
            return false;
    }
}

// Whether copy_file_range refused a pair of files it cannot copy between (other file
// systems on older kernels, special files), rather than failed.
bool refused_in_kernel(int error) {
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP ||
           error == EBADF;
}

// Copies `size` bytes (the source's size when it was opened) within the kernel where the host
// can, else through a buffer. A refusal comes before anything is copied. Files the host
// reports as empty (those of /proc) are read to their end.
bool copy_contents(int from, int to, off_t size) {
    off_t copied = 0;
    while (copied < size) {
        const ssize_t count = copy_file_range(from, nullptr, to, nullptr, size_t(size - copied), 0);
        if (count > 0) {
            copied += count;
            continue;
        }
        if (count == 0) // the file shrank meanwhile
            return true;
        if (errno == EINTR)
            continue;
        if (copied > 0 || !refused_in_kernel(errno))
            return false;
        break;
    }
    return (copied == size && size > 0) || copy_by_reading(from, to);
}

// Resolves a source that must be an existing file; sets the last error otherwise.
bool existing_file(LPCSTR name, HostPath& path) {
    path = HostPath::resolve(name ? name : "");
    if (!path.exists()) {
        SetLastError(path.error());
        return false;
    }
    if (path.mode == 0 || S_ISDIR(path.mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

// Resolves a destination whose directory must exist; sets the last error otherwise.
bool destination(LPCSTR name, HostPath& path) {
    path = HostPath::resolve(name ? name : "");
    if (!path.exists() && path.status != PathStatus::MissingLeaf) {
        SetLastError(path.error());
        return false;
    }
    return true;
}

} // namespace
} // namespace mullion

using namespace mullion;

BOOL WINAPI CopyFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
    HostPath source, target;
    if (!existing_file(lpExistingFileName, source) || !destination(lpNewFileName, target))
        return FALSE;
    if (target.exists()) {
        if (bFailIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        // An existing read-only or directory target is not replaced.
        const DWORD attributes = host_attributes(target.mode, target.leaf());
        if (target.mode == 0 ||
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        if (source.host == target.host) {
            SetLastError(ERROR_SHARING_VIOLATION);
            return FALSE;
        }
    }
    const int from = open(source.host.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    struct stat status;
    fstat(from, &status);
    // The copy is made with its final permissions, which its first bytes decide
    // (host_executable.h): a file that fits in the buffer is read whole before, at once (the
    // host's copy within the kernel sets up more than that costs), a larger one is copied after.
    char buffer[copy_buffer_size];
    const bool read_whole = status.st_size > 0 && size_t(status.st_size) <= sizeof buffer;
    const ssize_t read_size = read_whole ? read_up_to(from, buffer, size_t(status.st_size)) : 0;
    if (read_size < 0) {
        close(from);
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    const std::string head =
        read_whole ? std::string(buffer, std::min(size_t(read_size), host_program_signature_size))
                   : first_bytes(from);
    const mode_t permissions = permissions_for_contents(status.st_mode & 07777, head);
    const int to = open(target.host.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    if (to < 0) {
        close(from);
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    bool copied = read_whole ? write_all(to, buffer, size_t(read_size))
                             : copy_contents(from, to, status.st_size);
    const int copy_errno = errno;
    const timespec times[2] = {status.st_atim, status.st_mtim};
    // A file made new has the permissions asked for unless the process's file mode mask or the
    // directory's default access list took some away; a file truncated keeps its own.
    struct stat made;
    copied = copied && futimens(to, times) == 0 && fstat(to, &made) == 0 &&
             ((made.st_mode & 07777) == permissions || fchmod(to, permissions) == 0);
    copied = close(to) == 0 && copied;
    close(from);
    if (!copied) {
        unlink(target.host.c_str());
        SetLastError(copy_errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
    if (dwFlags & ~DWORD(MOVEFILE_REPLACE_EXISTING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HostPath source = HostPath::resolve(lpExistingFileName ? lpExistingFileName : "");
    if (!source.exists()) {
        SetLastError(source.error());
        return FALSE;
    }
    HostPath target;
    if (!destination(lpNewFileName, target))
        return FALSE;
    // Renaming to the same name with another case is allowed; any other existing target only
    // when it may be replaced: a file that is not read-only, by a file.
    const bool replacing = target.exists() && target.host != source.host;
    if (replacing) {
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        const DWORD refused = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY;
        if (target.mode == 0 || source.mode == 0 ||
            (host_attributes(target.mode, target.leaf()) & refused) || S_ISDIR(source.mode)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // A replaced file keeps the name it has on the host, so that no second file differing
    // only in case appears beside it.
    const std::filesystem::path new_host =
        replacing ? target.host : target.host.parent_path() / target.leaf();
    if (rename(source.host.c_str(), new_host.c_str()) != 0) {
        SetLastError(errno == EXDEV ? ERROR_NOT_SAME_DEVICE : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI MoveFileA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
    return MoveFileExA(lpExistingFileName, lpNewFileName, 0);
}

BOOL WINAPI DeleteFileA(LPCSTR lpFileName) {
    HostPath path;
    if (!existing_file(lpFileName, path))
        return FALSE;
    if (host_attributes(path.mode, path.leaf()) & FILE_ATTRIBUTE_READONLY) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path.host.c_str()) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}
