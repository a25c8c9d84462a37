// The installer's small path operations.
#pragma once

#include "cstring.h"

// The longest path CreateDirectoryPath works on; longer paths create nothing.
constexpr int kMaxDirectoryPath = MAX_PATH - 1;
// The longest directory path that can be created: CreateDirectoryA keeps room for an 8.3 file
// name within MAX_PATH.
constexpr int kMaxCreatableDirectory = MAX_PATH - 12;

// True unless the attribute query fails because the file is not found; any other failure
// (a missing parent directory among them) counts as present.
BOOL PathExists(LPCSTR lpszPath);
// Creates every directory along the path, from the top down; failures are ignored. A network
// path (starting with two backslashes) is left alone.
void CreateDirectoryPath(LPCSTR lpszPath);
// Size of the first match of the path, 0 when nothing matches.
LONGLONG GetFileSize64(LPCSTR lpszPath);
// The size an enumeration record gives, both halves.
LONGLONG FileSizeOf(const WIN32_FIND_DATAA& findData);
// True when something is there by that name (its attributes can be read); unlike PathExists,
// a path whose directory is missing is not.
BOOL IsPresent(LPCSTR lpszPath);
// Last-write time of the first match of the path, zero when nothing matches.
FILETIME GetFileWriteTime(LPCSTR lpszPath);
