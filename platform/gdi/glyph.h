#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace mullion {

// A stretch of one row of a glyph's bitmap that has ink, columns left .. right - 1: solid when
// every pixel of it is fully covered, partial when every pixel is covered in part.
struct InkRun {
    int left = 0;
    int right = 0;
    bool solid = false;

    bool operator==(const InkRun&) const = default;
};

// One rendered character of a realized font: its coverage bitmap placed relative to the pen
// position on the baseline, and how far the pen moves after it. Coverage is 0 or 255 for
// monochrome rendering, 0..255 when the font asked for anti-aliasing.
struct Glyph {
    int width = 0;
    int height = 0;
    // Offset of the bitmap's top-left pixel from the pen position (y grows downward).
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> coverage;

    uint8_t at(int x, int y) const { return coverage[size_t(y) * size_t(width) + size_t(x)]; }

    // Finds the ink runs of every row; called once the coverage is final, so that drawing
    // fills runs instead of looking at every pixel of the bitmap.
    void find_ink();
    // The ink runs of row y, left to right.
    std::span<const InkRun> ink_of_row(int y) const {
        return std::span<const InkRun>(m_ink).subspan(
            m_ink_rows[size_t(y)], m_ink_rows[size_t(y) + 1] - m_ink_rows[size_t(y)]);
    }

private:
    std::vector<InkRun> m_ink;
    // Row y's runs are m_ink[m_ink_rows[y]] .. m_ink[m_ink_rows[y + 1] - 1].
    std::vector<uint32_t> m_ink_rows;
};

} // namespace mullion
