#pragma once

#include <cstddef>
#include <sys/types.h>

namespace mullion {

// Whole reads and writes on a host file descriptor, resumed after an interrupted call.

// Reads up to `size` bytes, fewer only where the file ends; -1 when reading fails.
ssize_t read_up_to(int descriptor, void* buffer, size_t size);

// Writes all `size` bytes; false when writing fails (or makes no progress).
bool write_all(int descriptor, const void* data, size_t size);

} // namespace mullion
