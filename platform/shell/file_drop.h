#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mullion {

// Files dropped on the screen from outside the programs: the host's file manager through a
// presenter, or a script's drop step.

// The Windows path under which a program sees a dropped file named `name`: a drive path
// ("X:\dir\file", on a drive that exists), or a host path, relative ones taken from
// `base_directory`, through the drive that holds it most closely. Empty when no drive holds it.
std::string dropped_file_path(std::string_view name, const std::filesystem::path& base_directory);

// Hands the files to the window at the screen point that accepts dropped files (that window
// or its nearest ancestor with WS_EX_ACCEPTFILES), else to the foreground window when it
// accepts them, by posting it WM_DROPFILES with a new drop handle. Returns that window, or null
// when there are no files or no enabled window takes them.
HWND drop_files(std::vector<std::string> windows_paths, POINT screen_point);

} // namespace mullion
