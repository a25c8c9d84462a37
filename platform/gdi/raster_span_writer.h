#pragma once

#include "gdi/brush_pattern.h"
#include "gdi/raster_operation.h"
#include "gdi/surface.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace mullion {

// Writes the result of one ternary raster operation into spans of a surface's rows, with the
// brush's pattern where the operation uses one. Where a pattern brush leaves gaps (a hatched
// brush's background in TRANSPARENT mode), the pixels under the gaps keep their value.
class RasterSpanWriter {
public:
    using SpanFunction = decltype(&rop3_span);

    // `span`: rop3_span, or rop3_span_reference to evaluate every pixel from the truth table.
    RasterSpanWriter(Surface& surface, const BrushPattern& brush, uint8_t rop3,
                     SpanFunction span = rop3_span)
        : m_surface(surface), m_brush(brush), m_rop3(rop3),
          m_uses_pattern(rop3_uses_pattern(rop3) && !brush.is_solid()), m_span(span) {}

    // `count` pixels of row `row` from column `first` on; `source` (or null) has as many.
    void write(int row, int first, int count, const uint32_t* source);
    // `rows` rows of `count` pixels from column `first` of row `row` on, from source rows
    // `source.stride` pixels apart, each source pixel converted first: in one call for a
    // solid or unused pattern with the fast span function (rop3_rows), a row at a time
    // otherwise. The source does not overlap the surface.
    void write_rows(int row, int first, int count, int rows, ConstPixelRows source,
                    const SourceConversion& conversion) {
        // Here, as it runs for every transfer of the commonest kinds.
        if (!m_uses_pattern && m_span == &rop3_span) {
            rop3_rows(m_rop3, m_brush.solid_pixel(), source, conversion,
                      PixelRows{m_surface.row(row) + first, m_surface.width()}, count, rows);
            return;
        }
        write_rows_converted(row, first, count, rows, source, conversion);
    }

private:
    // write_rows() a row at a time, each converted into a buffer first.
    void write_rows_converted(int row, int first, int count, int rows, ConstPixelRows source,
                              const SourceConversion& conversion);

    Surface& m_surface;
    const BrushPattern& m_brush;
    uint8_t m_rop3;
    bool m_uses_pattern;
    SpanFunction m_span;
    // Rows of pattern, result and converted source, made by the first call that needs them:
    // the commonest transfers need none.
    struct Buffers {
        std::vector<uint32_t> pattern, result, converted;
        std::vector<uint8_t> drawn;
    };
    Buffers& buffers() { return m_buffers ? *m_buffers : m_buffers.emplace(); }
    std::optional<Buffers> m_buffers;
};

} // namespace mullion
