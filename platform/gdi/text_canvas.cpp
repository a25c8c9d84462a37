/*
 * Draws text into one drawing session on a context's target. The session's area is set at
 * construction, typically from text_area, and may be cut further by a clip rectangle. fill and
 * draw_glyph take device coordinates and shift them by the context's device origin into surface
 * coordinates. They write only where the result meets the session's clip rectangles. draw_run
 * places each glyph of a laid-out run, then draws the underline and strikeout bars through fill.
 * Partly covered glyph pixels go through blend, or through a threshold on monochrome targets.
 */
#include "gdi/text_canvas.h"
#include "gdi/rect_math.h"

#include <algorithm>

namespace mullion {

namespace {

// The optional clip is intersected in device space first, then the result is moved into surface
// coordinates with the device origin.
RECT session_area(const DeviceContext& dc, const RECT& device_area, const RECT* device_clip) {
    const RECT area = device_clip ? rect_intersection(device_area, *device_clip) : device_area;
    return rect_offset(area, dc.device_origin());
}

// Mixes the three low bytes of over and under, weighted by coverage (0..255) and rounded to
// nearest. The top byte of the result is 0. For example, channel 255 over 0 at coverage 128 gives
// (255·128 + 127) / 255 = 128.
uint32_t blend(uint32_t over, uint32_t under, uint32_t coverage) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t a = (over >> shift) & 0xff;
        const uint32_t b = (under >> shift) & 0xff;
        result |= ((a * coverage + b * (255 - coverage) + 127) / 255) << shift;
    }
    return result;
}

} // namespace

// The session is built from the already-offset area. The origin and monochrome flag are cached for
// every later fill and glyph.
TextCanvas::TextCanvas(DeviceContext& dc, const RECT& device_area, const RECT* device_clip)
    : m_session(dc, session_area(dc, device_area, device_clip)), m_origin(dc.device_origin()),
      m_monochrome(dc.monochrome_target()) {}

// Pads the cell by the widest character's width on each side and by half the cell height above and
// below. For example, with tmMaxCharWidth 9, tmHeight 16, left 100, top 50 and width 40, the area
// is {91, 42, 149, 74}.
RECT TextCanvas::text_area(const FontInstance& font, int left, int top, int width) {
    const TEXTMETRICA& metrics = font.metrics();
    const int margin_x = metrics.tmMaxCharWidth;
    const int margin_y = metrics.tmHeight / 2;
    return RECT{left - margin_x, top - margin_y, left + width + margin_x,
                top + metrics.tmHeight + margin_y};
}

// The rectangle is moved to surface coordinates before clipping, because the session's clip
// rectangles are in surface coordinates.
void TextCanvas::fill(const RECT& device_rect, uint32_t pixel) {
    const RECT area = rect_offset(device_rect, m_origin);
    for (const RECT& clip : m_session.clip().rects()) {
        const RECT part = rect_intersection(area, clip);
        if (rect_is_empty(part))
            continue;
        Surface& surface = m_session.surface();
        for (int y = part.top; y < part.bottom; ++y)
            std::fill(surface.row(y) + part.left, surface.row(y) + part.right, pixel);
    }
}

// Glyphs with no bitmap, such as a space, draw nothing. The glyph's left and top are offsets from
// the pen position and the baseline.
void TextCanvas::draw_glyph(const Glyph& glyph, int pen_x, int baseline, uint32_t pixel) {
    if (glyph.width == 0 || glyph.height == 0)
        return;
    const int left = pen_x + glyph.left + m_origin.x;
    const int top = baseline + glyph.top + m_origin.y;
    const RECT area{left, top, left + glyph.width, top + glyph.height};
    for (const RECT& clip : m_session.clip().rects()) {
        const RECT part = rect_intersection(area, clip);
        if (rect_is_empty(part))
            continue;
        Surface& surface = m_session.surface();
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* out = surface.row(y);
            // Ink runs are relative to the glyph's left edge, and each is clamped to the clipped
            // part. Solid runs are filled outright; the others are read pixel by pixel for
            // coverage.
            for (const InkRun& run : glyph.ink_of_row(y - top)) {
                const int from = std::max(left + run.left, int(part.left));
                const int to = std::min(left + run.right, int(part.right));
                if (run.solid) {
                    if (from < to)
                        std::fill(out + from, out + to, pixel);
                    continue;
                }
                // Partly covered pixels blend, except on black-and-white targets, where the
                // more than half covered ones take the ink.
                for (int x = from; x < to; ++x) {
                    const uint8_t coverage = glyph.at(x - left, y - top);
                    if (!m_monochrome)
                        out[x] = blend(pixel, out[x], coverage);
                    else if (coverage >= 128)
                        out[x] = pixel;
                }
            }
        }
    }
}

// Character x positions are relative to the run's start. The underline and strikeout span the
// run's whole width, including any character extra, and their offsets are measured from the
// baseline.
void TextCanvas::draw_run(FontInstance& font, const TextRun& run, int x, int baseline,
                          uint32_t pixel) {
    for (const auto& character : run.characters)
        draw_glyph(font.glyph(character.code), x + character.x, baseline, pixel);
    if (run.width <= 0)
        return;
    if (font.underlined()) {
        const int top = baseline + font.underline_offset();
        fill(RECT{x, top, x + run.width, top + font.underline_thickness()}, pixel);
    }
    if (font.struck_out()) {
        const int top = baseline + font.strikeout_offset();
        fill(RECT{x, top, x + run.width, top + font.strikeout_thickness()}, pixel);
    }
}

} // namespace mullion
