/*
 * Picks the presentation scale from the MULLION_SCALE text or, failing that, from the host's dots
 * per inch.
 */
#include "display/presentation_scale.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace mullion {

int choose_presentation_scale(const char* setting, float dots_per_inch, bool fits_doubled) {
    if (setting && *setting) {
        int scale = 0;
        const char* end = setting + std::strlen(setting);
        const auto [stop, error] = std::from_chars(setting, end, scale);
        // Only a full match counts: "3" gives 3, while "3x", "0" or "9" are reported and ignored.
        // Then 96 or 0 dots per inch gives 1.
        if (error == std::errc() && stop == end && scale >= 1 && scale <= max_presentation_scale)
            return scale;
        std::fprintf(stderr, "MULLION_SCALE=%s is not a whole number from 1 to %d; ignored\n",
                     setting, max_presentation_scale);
    }
    return dots_per_inch >= 144.0f && fits_doubled ? 2 : 1;
}

} // namespace mullion
