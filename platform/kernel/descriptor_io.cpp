/*
 * Loops read and write until the whole size is moved, retrying calls interrupted by a signal.
 */
#include "kernel/descriptor_io.h"

#include <cerrno>
#include <unistd.h>

namespace mullion {

ssize_t read_up_to(int descriptor, void* buffer, size_t size) {
    char* bytes = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = read(descriptor, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        // End of file returns the short count: 10 bytes left in a 16-byte request gives 10.
        if (got == 0)
            break;
        done += size_t(got);
    }
    return ssize_t(done);
}

bool write_all(int descriptor, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        const ssize_t put = write(descriptor, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A zero-byte write counts as failure, so the loop cannot spin forever.
        if (put <= 0)
            return false;
        done += size_t(put);
    }
    return true;
}

} // namespace mullion
