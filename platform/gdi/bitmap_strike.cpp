/*
 * Chooses the bitmap strike of a raster font that serves a requested height, and rewrites a
 * glyph's coverage grid to synthesize bold or italic. choose_strike measures every strike by em or
 * cell height, by the request's sign. Each glyph function builds a wider row-major coverage buffer
 * and replaces the glyph's width and coverage with it.
 */
#include "gdi/bitmap_strike.h"

#include "gdi/glyph.h"

#include <algorithm>
#include <cmath>

namespace mullion {

namespace {
// A request for height 0 gets the system font's cell height.
constexpr int default_cell_height = 16;
} // namespace

std::optional<BitmapStrike> choose_strike(const std::vector<BitmapStrike>& strikes, double height) {
    if (strikes.empty())
        return std::nullopt;
    const bool by_em = height < 0;
    // Clamped so that absurd requests stay representable; any of them is beyond every strike.
    const int requested =
        height == 0 ? default_cell_height : int(std::lround(std::min(std::fabs(height), 1e6)));
    const auto size_of = [by_em](const BitmapStrike& strike) {
        return by_em ? strike.em_height() : strike.cell_height;
    };
    const BitmapStrike* smallest = nullptr;
    const BitmapStrike* fitting = nullptr;
    for (const BitmapStrike& strike : strikes) {
        if (!smallest || size_of(strike) < size_of(*smallest))
            smallest = &strike;
        if (size_of(strike) <= requested && (!fitting || size_of(strike) > size_of(*fitting)))
            fitting = &strike;
    }
    if (!fitting)
        return *smallest;
    const bool is_largest = std::none_of(strikes.begin(), strikes.end(), [&](const auto& strike) {
        return size_of(strike) > size_of(*fitting);
    });
    // Example: the largest strike is 16, so the limit is 16 + 2; a request of 18 gets it, and 19
    // gets nothing.
    if (is_largest && requested > size_of(*fitting) + size_of(*fitting) / 8)
        return std::nullopt;
    return *fitting;
}

void embolden_bitmap_glyph(Glyph& glyph) {
    // Blank glyphs, such as a space, still widen by the pixel.
    ++glyph.advance;
    if (glyph.width == 0)
        return;
    const int width = glyph.width + 1;
    std::vector<uint8_t> coverage(size_t(width) * size_t(glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y) {
        uint8_t* row = coverage.data() + size_t(y) * size_t(width);
        for (int x = 0; x < glyph.width; ++x) {
            // Each output pixel ends up as the larger of the pixel and its left neighbour; the
            // shifted copy written into row[x + 1] is merged on the next step.
            row[x] = std::max(row[x], glyph.at(x, y));
            row[x + 1] = glyph.at(x, y);
        }
    }
    glyph.width = width;
    glyph.coverage = std::move(coverage);
}

void slant_bitmap_glyph(Glyph& glyph, int cell_bottom) {
    // Example: cell_bottom 3, glyph.top -5, row 0 gives 8 / 2 = 4 pixels; rows at or below the
    // cell bottom get none.
    const auto shift_of = [&](int y) { return std::max(0, cell_bottom - (glyph.top + y)) / 2; };
    if (glyph.width == 0 || glyph.height == 0)
        return;
    // Row 0 has the largest shift, so this width holds every row.
    const int width = glyph.width + shift_of(0);
    std::vector<uint8_t> coverage(size_t(width) * size_t(glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y) {
        uint8_t* row = coverage.data() + size_t(y) * size_t(width) + shift_of(y);
        for (int x = 0; x < glyph.width; ++x)
            row[x] = glyph.at(x, y);
    }
    glyph.width = width;
    glyph.coverage = std::move(coverage);
}

} // namespace mullion
