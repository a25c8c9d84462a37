#pragma once

#include "windows.h"

#include <algorithm>

namespace mullion {

// Rectangle arithmetic shared by the drawing code. A rectangle covers left <= x < right and
// top <= y < bottom, so one with no width or no height covers nothing.

inline bool rect_is_empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// The part two rectangles share; the empty rectangle {0, 0, 0, 0} when they share none.
inline RECT rect_intersection(const RECT& a, const RECT& b) {
    const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    return rect_is_empty(r) ? RECT{0, 0, 0, 0} : r;
}

// The rectangle with corners a and b, whichever way round they are given.
inline RECT rect_between(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

inline RECT rect_offset(const RECT& r, POINT by) {
    return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

} // namespace mullion
