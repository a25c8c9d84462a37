#pragma once

#include "kernel/handle_table.h"

#include <windows.h>

#include <string>
#include <vector>

namespace mullion {

// What a drop handle (HDROP) names: the Windows paths of the files dropped on a window, and
// where they were dropped in that window's client coordinates. WM_DROPFILES hands the handle
// to the window, which frees it with DragFinish.
class DroppedFiles : public Object {
public:
    static constexpr ObjectKind object_kind = ObjectKind::DroppedFiles;
    ObjectKind kind() const override { return object_kind; }

    DroppedFiles(std::vector<std::string> paths, POINT point, bool in_client_area)
        : paths(std::move(paths)), point(point), in_client_area(in_client_area) {}

    const std::vector<std::string> paths;
    const POINT point;
    const bool in_client_area;
};

} // namespace mullion
