// Programs the host runs. Win32's file attributes have no mark for them and a name says nothing
// on the host, so when the platform writes a whole file (CopyFileA, LZCopy) it decides from the
// file's first bytes: the ELF signature or a "#!" line make a host program, which may be run by
// whoever may read it; any other file may be run by no one.
#pragma once

#include <filesystem>
#include <string_view>
#include <sys/types.h>

namespace mullion {

// How many first bytes tell a host program apart.
constexpr size_t host_program_signature_size = 4;

// `permissions` with the execute bits set for every class with read permission when `head`
// begins a host program, and cleared otherwise.
mode_t permissions_for_contents(mode_t permissions, std::string_view head);

// The first bytes of an open file that can be read, without moving its offset; empty when
// it cannot be read.
std::string first_bytes(int descriptor);

// Sets the execute bits of the open file `descriptor`, whose contents are the file at `host`,
// from those contents. Returns false when its permissions cannot be read or changed.
bool set_execute_permission_from_contents(int descriptor, const std::filesystem::path& host);

} // namespace mullion
