#pragma once

#include "windows.h"

#include <vector>

namespace mullion {

// Where an MDI client puts its children. All rectangles are window rectangles in the client's
// client coordinates; `area` is the client's client size.
//
// Cascade: each window sits one step (SM_CYCAPTION + SM_CYSIZEFRAME) right of and below the one
// beneath it in z-order, so every caption stays visible. The slots repeat after as many steps as
// keep every window at least half the area in both directions: slots = 1 + (min(width, height) /
// 2) / step, at most the number of windows. All windows have the size of the area less (slots -
// 1) steps in each direction.
//
// Tile: n windows in a grid of g = floor(sqrt(n)) lines per column (MDITILE_VERTICAL) or per row
// (MDITILE_HORIZONTAL). Vertical tiling makes ceil(n / g) columns, side by side, of equal width
// (the area's width split at width * i / columns); the first columns hold n / columns windows
// each and the last (n % columns) columns one more, stacked at equal heights. Horizontal tiling
// is the same grid turned by a quarter: rows of windows side by side.
//
// Icons: minimized children are bars of SM_CXMINIMIZED x SM_CYMINIMIZED laid left to right in
// rows along the bottom, the first row lowest; as many fit in a row as the width allows (at
// least one). Tiling and cascading leave the rows of icons free.
//
// A new child given CW_USEDEFAULT takes three quarters of the area's width and height, placed
// at cascade slot (number of children) modulo the slots a window of that size has before it
// would leave the area: 1 + (min(width, height) / 4) / step.

int cascade_step();

std::vector<RECT> cascade_rects(SIZE area, int count);
std::vector<RECT> tile_rects(SIZE area, int count, bool horizontal);
// The slot-th place of an icon, and the height the icons' rows take from the bottom.
RECT icon_slot_rect(SIZE area, int slot);
int icon_rows_height(SIZE area, int icon_count);
RECT default_child_rect(SIZE area, int existing_children);

} // namespace mullion
