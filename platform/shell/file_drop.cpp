/*
 * Turns dropped file names into Windows paths and delivers them to a window. dropped_file_path
 * maps a drive path or a host path through DriveMap. drop_files chooses the window with
 * drop_target, stores a DroppedFiles object in the handle table, and posts that object's handle
 * with WM_DROPFILES. From then on, the receiving window is responsible for the handle.
 */
#include "shell/file_drop.h"

#include "shell/dropped_files.h"
#include "kernel/drive_map.h"
#include "kernel/host_path.h"

namespace mullion {

namespace {

bool accepts_files(HWND window) {
    return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

// The window itself or its nearest ancestor that accepts files; the search ends at the
// top-level window.
HWND accepting_window(HWND window) {
    while (window && !accepts_files(window))
        window = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
    return window;
}

HWND drop_target(POINT screen_point) {
    HWND target = accepting_window(WindowFromPoint(screen_point));
    // The foreground window is tried only when nothing under the point accepts files.
    if (!target) {
        const HWND foreground = GetForegroundWindow();
        if (foreground && accepts_files(foreground))
            target = foreground;
    }
    // A window that takes no input now (behind a modal dialog, or disabled) takes no drop.
    if (!target || !IsWindowEnabled(target) || !IsWindowEnabled(GetAncestor(target, GA_ROOT)))
        return nullptr;
    return target;
}

bool is_drive_path(std::string_view name) {
    // Example: "c:\x" is a drive path; "/home" and "1:" are not.
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

} // namespace

std::string dropped_file_path(std::string_view name, const std::filesystem::path& base_directory) {
    if (name.empty())
        return {};
    if (is_drive_path(name)) {
        std::string full;
        // full[0] is the drive letter of the normalised path; a path on an unmapped drive gives an
        // empty result.
        if (!full_windows_path(name, full) || !DriveMap::instance().drive(full[0]))
            return {};
        return full;
    }
    std::filesystem::path host(name);
    // A relative host name is taken from base_directory before it is mapped to a drive.
    if (host.is_relative())
        host = base_directory / host;
    return DriveMap::instance().windows_path(host);
}

HWND drop_files(std::vector<std::string> windows_paths, POINT screen_point) {
    if (windows_paths.empty())
        return nullptr;
    const HWND target = drop_target(screen_point);
    if (!target)
        return nullptr;
    POINT client_point = screen_point;
    ScreenToClient(target, &client_point);
    RECT client{};
    GetClientRect(target, &client);
    // A point outside the client rectangle is still delivered, with in_client_area false.
    const bool in_client_area = PtInRect(&client, client_point) != FALSE;
    void* handle = HandleTable::instance().insert(
        std::make_shared<DroppedFiles>(std::move(windows_paths), client_point, in_client_area));
    // When the post fails, no window will ever free the handle, so it is removed here.
    if (!PostMessageA(target, WM_DROPFILES, WPARAM(handle), 0)) {
        HandleTable::instance().remove(handle);
        return nullptr;
    }
    return target;
}

} // namespace mullion
