/*
 * Applies one ternary operation to spans of surface rows: write_rows_converted converts each
 * source row into a reused buffer and passes it to write, which fetches the brush pattern when the
 * operation uses one and runs the span function in place or, for a brush with gaps, on a copy.
 */
#include "gdi/raster_span_writer.h"
#include "gdi/brush_pattern.h"
#include "gdi/surface.h"

namespace mullion {

void RasterSpanWriter::write(int row, int first, int count, const uint32_t* source) {
    uint32_t* destination = m_surface.row(row) + first;
    const uint32_t* pattern = nullptr;
    if (m_uses_pattern) {
        Buffers& buffers = this->buffers();
        buffers.pattern.resize(size_t(count));
        buffers.drawn.resize(size_t(count));
        m_brush.fetch(first, row, count, buffers.pattern.data(), buffers.drawn.data());
        pattern = buffers.pattern.data();
    }
    // With no gaps every pixel takes the result, so the span runs straight on the surface row.
    if (!m_uses_pattern || !m_brush.has_gaps()) {
        m_span(m_rop3, pattern, m_brush.solid_pixel(), source, destination, count);
        return;
    }
    // Evaluated on a copy, then kept only where the pattern draws.
    std::vector<uint32_t>& result = m_buffers->result;
    // m_buffers exists here, since gaps are checked only when m_uses_pattern, which made the
    // buffers above.
    result.assign(destination, destination + count);
    m_span(m_rop3, pattern, 0, source, result.data(), count);
    for (int i = 0; i < count; ++i)
        if (m_buffers->drawn[size_t(i)])
            destination[i] = result[size_t(i)];
}

void RasterSpanWriter::write_rows_converted(int row, int first, int count, int rows,
                                            ConstPixelRows source,
                                            const SourceConversion& conversion) {
    std::vector<uint32_t>& converted = buffers().converted;
    converted.resize(size_t(count));
    for (int y = 0; y < rows; ++y) {
        const uint32_t* from = source.first + y * source.stride;
        for (int i = 0; i < count; ++i)
            converted[size_t(i)] = conversion(from[i]);
        write(row + y, first, count, converted.data());
    }
}

} // namespace mullion
