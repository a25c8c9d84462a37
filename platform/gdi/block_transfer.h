#pragma once

#include "windows.h"

namespace mullion {

// How a block transfer is carried out: by its fast paths (the transfers between extents of
// one size, the common raster operations), or by the reference that evaluates every pixel
// from the operation's truth table through the general stretching loop. The reference exists
// so that the fast paths can be checked against it.
enum class RasterPath { Fast, Reference };

// StretchBlt, and with no source PatBlt, by the chosen path.
BOOL block_transfer(HDC destination, int x, int y, int width, int height, HDC source, int source_x,
                    int source_y, int source_width, int source_height, DWORD rop, RasterPath path);

} // namespace mullion
