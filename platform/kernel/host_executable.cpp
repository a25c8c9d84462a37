/*
 * Sets a written file's execute bits from what it holds. set_execute_permission_from_contents
 * reads the head through the file's name with first_bytes, hands it and the current mode to
 * permissions_for_contents, and applies the result with fchmod.
 */
#include "kernel/host_executable.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace mullion {

mode_t permissions_for_contents(mode_t permissions, std::string_view head) {
    const bool program = head.starts_with("\x7f"
                                          "ELF") ||
                         head.starts_with("#!");
    permissions &= ~mode_t(S_IXUSR | S_IXGRP | S_IXOTH);
    if (program)
        permissions |= (permissions & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2;
    return permissions;
}

std::string first_bytes(int descriptor) {
    char head[host_program_signature_size];
    const ssize_t got = pread(descriptor, head, sizeof head, 0);
    // A failed read (-1) or an empty file gives an empty head, which counts as no program.
    return got > 0 ? std::string(head, size_t(got)) : std::string();
}

bool set_execute_permission_from_contents(int descriptor, const std::filesystem::path& host) {
    // The descriptor may be open for writing only: the contents are read through the name.
    const int reader = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    const std::string head = reader >= 0 ? first_bytes(reader) : std::string();
    if (reader >= 0)
        close(reader);
    struct stat status;
    return fstat(descriptor, &status) == 0 &&
           fchmod(descriptor, permissions_for_contents(status.st_mode & 07777, head)) == 0;
}

} // namespace mullion
