/*
 * Computes where an MDI client puts its children, from the client area's size and system metrics
 * only. Cascading and the default place of a new child both move in units of cascade_step, tiling
 * lays windows out through the grid helper, and icon slots are counted from the bottom-left
 * corner. The results are plain rectangles; nothing here moves a window.
 */
#include "controls/mdi_layout.h"

#include <algorithm>
#include <cmath>

namespace mullion {

namespace {

int icon_width() {
    return GetSystemMetrics(SM_CXMINIMIZED);
}

int icon_height() {
    return GetSystemMetrics(SM_CYMINIMIZED);
}

// At least one icon fits per row even in an area narrower than one icon, so icon_slot_rect and
// icon_rows_height never divide by zero.
int icons_per_row(SIZE area) {
    return std::max(1, int(area.cx) / icon_width());
}

// Cells of count windows in lines of equal thickness across `across` pixels, each line split
// along `along` pixels; transposed for the other direction.
std::vector<RECT> grid(int across, int along, int count, bool lines_are_rows) {
    const int per_line = std::max(1, int(std::sqrt(double(count))));
    const int lines = (count + per_line - 1) / per_line;
    std::vector<RECT> cells;
    int placed = 0;
    for (int line = 0; line < lines; ++line) {
        // The last (count % lines) lines take one window more.
        const int in_line = count / lines + (line >= lines - count % lines ? 1 : 0);
        // Edges come from integer division of a product, so neighbouring lines share an edge and
        // the last ends exactly at across: 100 pixels over 3 lines give 0-33, 33-66 and 66-100.
        const int line_start = across * line / lines;
        const int line_end = across * (line + 1) / lines;
        for (int i = 0; i < in_line && placed < count; ++i, ++placed) {
            const int start = along * i / in_line;
            const int end = along * (i + 1) / in_line;
            cells.push_back(lines_are_rows ? RECT{start, line_start, end, line_end}
                                           : RECT{line_start, start, line_end, end});
        }
    }
    return cells;
}

} // namespace

int cascade_step() {
    return GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
}

std::vector<RECT> cascade_rects(SIZE area, int count) {
    const int step = cascade_step();
    // With an 800x600 area and a step of 30: 1 + 300 / 30 = 11 slots, clamped to the count; 4
    // windows then give 4 slots and a size of 710x510. The upper bound of at least 1 keeps the
    // clamp valid when count is 0.
    const int slots =
        std::clamp(1 + int(std::min(area.cx, area.cy) / 2) / step, 1, std::max(count, 1));
    const int width = area.cx - (slots - 1) * step;
    const int height = area.cy - (slots - 1) * step;
    std::vector<RECT> rects;
    for (int i = 0; i < count; ++i) {
        // Windows past the last slot start again at the top-left corner.
        const int offset = (i % slots) * step;
        rects.push_back(RECT{offset, offset, offset + width, offset + height});
    }
    return rects;
}

std::vector<RECT> tile_rects(SIZE area, int count, bool horizontal) {
    if (count <= 0)
        return {};
    return horizontal ? grid(area.cy, area.cx, count, true) : grid(area.cx, area.cy, count, false);
}

RECT icon_slot_rect(SIZE area, int slot) {
    const int per_row = icons_per_row(area);
    const int left = (slot % per_row) * icon_width();
    const int bottom = area.cy - (slot / per_row) * icon_height();
    return RECT{left, bottom - icon_height(), left + icon_width(), bottom};
}

int icon_rows_height(SIZE area, int icon_count) {
    const int per_row = icons_per_row(area);
    // The count is rounded up to whole rows; no icons take no height.
    return (icon_count + per_row - 1) / per_row * icon_height();
}

RECT default_child_rect(SIZE area, int existing_children) {
    const int step = cascade_step();
    // With an 800x600 area and a step of 30: 1 + 150 / 30 = 6 slots, so a seventh child
    // (existing_children 6) is placed back at offset 0, sized 600x450.
    const int slots = 1 + int(std::min(area.cx, area.cy) / 4) / step;
    const int offset = (existing_children % slots) * step;
    return RECT{offset, offset, offset + area.cx * 3 / 4, offset + area.cy * 3 / 4};
}

} // namespace mullion
