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

DrawSession::DrawSession(const DeviceContext& dc, const RECT& area) {
    m_surface = dc.target_surface();
    if (!m_surface)
        return;
    if (std::mutex* lock = m_surface->lock())
        m_lock = std::unique_lock<std::mutex>(*lock);
    m_clip = dc.clip_within(area);
    m_indexed = dc.indexed_target();
    Bitmap* bitmap = dc.target_bitmap();
    if (bitmap && bitmap->is_dib_section() && !m_clip.empty()) {
        m_dib = bitmap;
        m_dib->load_surface(m_clip.bounds());
    }
}

DrawSession::DrawSession(Surface& surface, const Region& area) : m_surface(&surface) {
    if (std::mutex* lock = m_surface->lock())
        m_lock = std::unique_lock<std::mutex>(*lock);
    m_clip = area;
}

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
    if (brush.is_null() && rop3_uses_pattern(rop3))
        return;
    const Region clipped = region.intersected(m_clip);
    if ((brush.is_solid() || !rop3_uses_pattern(rop3)) && !rop3_uses_destination(rop3)) {
        // Neither the destination nor the position matters: every pixel takes one value.
        const uint32_t pixel = rop3_pixel(rop3, brush.solid_pixel(), 0, 0);
        for (const RECT& r : clipped.rects())
            for (int y = r.top; y < r.bottom; ++y)
                fill_row(m_surface->row(y) + r.left, int(r.right - r.left), pixel);
        return;
    }
    RasterSpanWriter writer(*m_surface, brush, rop3);
    for (const RECT& r : clipped.rects())
        for (int y = r.top; y < r.bottom; ++y)
            writer.write(y, int(r.left), int(r.right - r.left), nullptr);
}

} // namespace mullion
