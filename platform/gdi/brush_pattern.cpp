/*
 * Turns a brush and a device context into the pixel values one drawing operation needs, then hands
 * them out span by span. The constructor settles solid brushes itself and passes hatched and
 * pattern brushes to resolve_pattern. resolve_pattern builds one tile in target pixel values, plus
 * a per-pixel drawn mask for transparent hatches. fetch reads that tile, wrapping coordinates
 * relative to the brush origin so that neighbouring spans line up. Context colours are fixed at
 * resolution, so later SetTextColor or SetBkColor calls do not change an existing BrushPattern.
 */
#include "gdi/brush_pattern.h"
#include "gdi/bitmap.h"

namespace mullion {

namespace {

// Folds negative remainders into 0..size-1: wrap(-3, 8) gives 5, where % alone gives -3.
int wrap(int value, int size) {
    const int r = value % size;
    return r < 0 ? r + size : r;
}

} // namespace

void BrushPattern::resolve_pattern(const DeviceContext& dc, const Brush* brush) {
    if (!brush || brush->style() == BS_NULL)
        return;
    // The tile is anchored in surface coordinates. With brush origin (2, 0) and device origin (10,
    // 5), tile pixel (0, 0) falls on surface pixel (12, 5).
    const POINT device_origin = dc.device_origin();
    m_origin =
        POINT{dc.state.brush_origin.x + device_origin.x, dc.state.brush_origin.y + device_origin.y};
    m_kind = Kind::Pattern;
    m_cells = std::make_unique<Cells>();
    Surface& cells = m_cells->pixels;
    if (brush->style() == BS_HATCHED) {
        const int size = Brush::hatch_size;
        const uint32_t foreground = dc.pixel_for(brush->color());
        const uint32_t background = dc.pixel_for(dc.state.background_color);
        const bool transparent = dc.state.background_mode == TRANSPARENT;
        cells.resize(size, size);
        // In transparent mode every cell starts drawn and the loop clears the gaps. In opaque mode
        // `drawn` stays empty, which fetch reads as all drawn and has_gaps as no gaps.
        if (transparent)
            m_cells->drawn.assign(size_t(size * size), 1);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool on = Brush::hatch_bit(brush->hatch(), x, y);
                cells.set_pixel(x, y, on ? foreground : background);
                if (transparent && !on)
                    m_cells->drawn[size_t(y * size + x)] = 0;
            }
        }
        return;
    }
    // The copy keeps the colour mapping below from altering the brush's own pattern.
    cells = brush->pattern();
    // An empty pattern turns into a null brush, so fetch reports every pixel as undrawn.
    if (cells.width() == 0 || cells.height() == 0) {
        m_kind = Kind::Null;
        return;
    }
    // In a monochrome pattern, any nonzero pixel is a 1 bit and takes the background colour, and a
    // zero pixel takes the text colour. Other patterns are converted from RGB to the target's
    // pixel values.
    const uint32_t zero = dc.pixel_for(dc.state.text_color);
    const uint32_t one = dc.pixel_for(dc.state.background_color);
    for (int y = 0; y < cells.height(); ++y) {
        uint32_t* row = cells.row(y);
        for (int x = 0; x < cells.width(); ++x) {
            if (brush->monochrome_pattern())
                row[x] = row[x] ? one : zero;
            else
                row[x] = dc.pixel_from_rgb(row[x]);
        }
    }
}

void BrushPattern::fetch(int x, int y, int count, uint32_t* out, uint8_t* drawn) const {
    // Solid and null brushes fill with m_solid; `drawn` becomes 1 for solid and 0 for null.
    if (m_kind != Kind::Pattern) {
        std::fill(out, out + count, m_solid);
        if (drawn)
            std::fill(drawn, drawn + count, uint8_t(m_kind != Kind::Null));
        return;
    }
    const Surface& cells = m_cells->pixels;
    const std::vector<uint8_t>& cells_drawn = m_cells->drawn;
    const int width = cells.width();
    // Row and starting column are wrapped once, and then the column is reset at the tile width
    // rather than wrapped per pixel. For example, with width 8, origin x 12 and x = 10, px starts
    // at wrap(-2, 8) = 6 and runs 6, 7, 0, 1.
    const int py = wrap(y - m_origin.y, cells.height());
    const uint32_t* row = cells.row(py);
    int px = wrap(x - m_origin.x, width);
    for (int i = 0; i < count; ++i) {
        out[i] = row[px];
        if (drawn)
            drawn[i] = cells_drawn.empty() ? 1 : cells_drawn[size_t(py * width + px)];
        if (++px == width)
            px = 0;
    }
}

} // namespace mullion
