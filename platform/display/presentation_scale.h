// How many host pixels show one screen pixel: each screen pixel is drawn as a block of N x N
// host pixels, and the host's pointer positions are divided by N on the way in.
#pragma once

namespace mullion {

// `setting` is MULLION_SCALE (null when unset): a whole number from 1 to max_presentation_scale
// is taken as it stands. Otherwise the host display decides: 2 from 144 dots per inch up (a
// display made for twice the classic 96), when the doubled screen fits in `fits_doubled`; else
// 1. `dots_per_inch` is 0 when the host does not tell.
int choose_presentation_scale(const char* setting, float dots_per_inch, bool fits_doubled);

inline constexpr int max_presentation_scale = 8;

// A host distance in screen pixels, rounded down (towards minus infinity, so that positions
// left of or above the screen's origin stay there).
inline int scaled_down(int host_distance, int scale) {
    return (host_distance >= 0 ? host_distance : host_distance - scale + 1) / scale;
}

} // namespace mullion
