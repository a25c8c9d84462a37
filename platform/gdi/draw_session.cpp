#include "gdi/draw_session.h"
#include "gdi/bitmap.h"
#include "gdi/brush_pattern.h"
#include "gdi/device_context.h"
#include "gdi/raster_operation.h"
#include "gdi/raster_span_writer.h"

#include <cwchar>

namespace mullion {

namespace {

// Fills a row with one value. The C library's fill of wide characters (32 bits here) writes
// with the widest stores the processor has, where a loop of ours gets the narrower ones the
// compiler may assume everywhere.
void fill_row(uint32_t* row, int width, uint32_t pixel) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(pixel), size_t(width));
}

} // namespace

DrawSession::DrawSession(Surface& surface, const Region& area)
    : m_surface(&surface), m_clip(area), m_lock(lock_of(m_surface)) {}

DrawSession::~DrawSession() {
    if (m_clip.empty())
        return;
    const RECT changed = m_clip.bounds();
    // Raster operations work on every bit of a pixel; an 8-bit screen keeps the low eight,
    // so inverting index i gives 255 - i.
    if (m_indexed) {
        for (const RECT& r : m_clip.rects())
            for (int y = r.top; y < r.bottom; ++y)
                for (uint32_t* p = m_surface->row(y) + r.left; p != m_surface->row(y) + r.right;
                     ++p)
                    *p &= 0xFF;
    }
    if (m_dib)
        m_dib->store_surface(changed);
    // Reported while the lock is still held: the change is complete and in order with any
    // other drawing on the surface.
    m_surface->notify_changed(changed);
}

void DrawSession::fill_rop2(const Region& region, uint32_t pen, int rop2) {
    const uint8_t index = rop3_from_rop2(rop2);
    const Region clipped = region.intersected(m_clip);
    for (const RECT& r : clipped.rects())
        for (int y = r.top; y < r.bottom; ++y)
            rop3_span(index, nullptr, pen, nullptr, m_surface->row(y) + r.left,
                      int(r.right - r.left));
}

void DrawSession::set_pixel_rop2(int x, int y, uint32_t pen, int rop2) {
    if (!m_clip.contains(x, y))
        return;
    uint32_t& pixel = m_surface->row(y)[x];
    pixel = rop2 == R2_COPYPEN ? pen : rop2_pixel(rop2, pen, pixel);
}

void DrawSession::fill_pattern(const Region& region, const BrushPattern& brush, uint8_t rop3) {
    fill_pattern_rects(region.intersected(m_clip).rects(), brush, rop3);
}

void DrawSession::fill_pattern(const RECT& rect, const BrushPattern& brush, uint8_t rop3) {
    if (m_clip.rects().size() == 1) {
        // The usual case, a rectangle clipped to a rectangle, takes no region.
        const RECT part = rect_intersection(rect, m_clip.bounds());
        fill_pattern_rects(std::span(&part, rect_is_empty(part) ? 0 : 1), brush, rop3);
        return;
    }
    fill_pattern_rects(m_clip.intersected(rect).rects(), brush, rop3);
}

void DrawSession::fill_solid(const DeviceContext& dc, const RECT& rect, uint32_t pixel) {
    Surface* surface = dc.target_surface();
    if (!surface || rect_is_empty(rect))
        return;
    const Region& clip = dc.effective_clip();
    const Bitmap* bitmap = dc.target_bitmap();
    if (clip.rects().size() != 1 || dc.indexed_target() || (bitmap && bitmap->is_dib_section()))
        [[unlikely]] {
        const DrawSession session(dc, rect);
        for (const RECT& r : session.clip().rects())
            for (int y = r.top; y < r.bottom; ++y)
                fill_row(surface->row(y) + r.left, int(r.right - r.left), pixel);
        return;
    }
    const RECT part = rect_intersection(rect, clip.bounds());
    if (rect_is_empty(part))
        return;
    const std::unique_lock<std::mutex> lock = lock_of(surface);
    for (int y = part.top; y < part.bottom; ++y)
        fill_row(surface->row(y) + part.left, int(part.right - part.left), pixel);
    surface->notify_changed(part);
}

void DrawSession::fill_pattern_rects(std::span<const RECT> rects, const BrushPattern& brush,
                                     uint8_t rop3) {
    if (brush.is_null() && rop3_uses_pattern(rop3))
        return;
    if ((brush.is_solid() || !rop3_uses_pattern(rop3)) && !rop3_uses_destination(rop3)) {
        // Neither the destination nor the position matters: every pixel takes one value.
        const uint32_t pixel = rop3_pixel(rop3, brush.solid_pixel(), 0, 0);
        for (const RECT& r : rects)
            for (int y = r.top; y < r.bottom; ++y)
                fill_row(m_surface->row(y) + r.left, int(r.right - r.left), pixel);
        return;
    }
    RasterSpanWriter writer(*m_surface, brush, rop3);
    for (const RECT& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            writer.write(y, int(r.left), int(r.right - r.left), nullptr);
}

} // namespace mullion
