/*
 * Splits each row of a glyph's coverage into runs of ink, starting a new run wherever pixels
 * switch between fully covered (255) and partly covered.
 */
#include "gdi/glyph.h"

namespace mullion {

void Glyph::find_ink() {
    m_ink.clear();
    // The leading 0 plus one entry per row lets ink_of_row slice any row, empty rows included.
    m_ink_rows.assign(1, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = coverage.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width;) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const bool solid = row[x] == 255;
            const int start = x;
            while (x < width && row[x] != 0 && (row[x] == 255) == solid)
                ++x;
            m_ink.push_back(InkRun{start, x, solid});
        }
        m_ink_rows.push_back(uint32_t(m_ink.size()));
    }
}

} // namespace mullion
