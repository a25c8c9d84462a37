/*
 * Implements the pixel storage of Bitmap. A device bitmap keeps its pixels in a Surface whose zero
 * fill is deferred until the pixels are first reached. A DIB section keeps native bits that are
 * mirrored into a 32-bpp Surface. load_surface and store_surface convert clipped areas between the
 * bits and the working copy, one DibFormat row at a time. read_span and write_span go to the bits
 * directly, and write_span refreshes the copy afterwards. The file also builds the GetObject
 * description and the shared default bitmap.
 */
#include "gdi/bitmap.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace mullion {

Bitmap::Bitmap(int width, int height, Depth depth)
    : m_clear_pending(true), m_monochrome(depth == Depth::Monochrome) {
    // The pixels are not zeroed here; settle() does that on the first surface() call unless
    // skip_pending_clear() comes first.
    m_surface.resize_unset(width, height);
}

void Bitmap::skip_pending_clear() {
    if (clear_pending())
        finish_pending_clear(false);
}

void Bitmap::finish_pending_clear(bool clear) const {
    // Once per bitmap at most, so one lock serves them all. Never destroyed: bitmaps are
    // still freed while the process exits.
    static std::mutex* const mutex = new std::mutex;
    std::lock_guard lock(*mutex);
    // Checked again under the lock, so a thread that waited while another finished clearing
    // returns here instead of wiping pixels that were drawn since.
    if (!m_clear_pending.load(std::memory_order_relaxed))
        return;
    if (clear) {
        Surface& surface = const_cast<Surface&>(m_surface);
        std::memset(surface.data(), 0,
                    size_t(surface.width()) * size_t(surface.height()) * sizeof(uint32_t));
    }
    // The release store pairs with the acquire load in clear_pending(), so a thread that sees
    // false also sees the zeroed pixels.
    m_clear_pending.store(false, std::memory_order_release);
}

Bitmap::Bitmap(DibFormat format)
    : m_dib(std::move(format)), m_bits(new uint8_t[m_dib->image_size()]()) {
    // The working copy is loaded whole from the bits.
    m_surface.resize_unset(m_dib->width(), m_dib->height());
    load_surface(RECT{0, 0, width(), height()});
}

void Bitmap::load_surface(const RECT& area) {
    if (!m_dib)
        return;
    // The area is clipped to the bitmap. For example, (-5, 0)-(10, 3) on an 8-pixel-wide bitmap
    // converts x 0..7 of rows 0..2, and an empty clip converts nothing.
    const int left = std::max<int>(area.left, 0), right = std::min<int>(area.right, width());
    const int top = std::max<int>(area.top, 0), bottom = std::min<int>(area.bottom, height());
    for (int y = top; y < bottom && left < right; ++y)
        m_dib->read_row(m_bits.get() + m_dib->row_offset(y), left, right - left,
                        m_surface.row(y) + left);
}

void Bitmap::store_surface(const RECT& area) {
    if (!m_dib)
        return;
    const int left = std::max<int>(area.left, 0), right = std::min<int>(area.right, width());
    const int top = std::max<int>(area.top, 0), bottom = std::min<int>(area.bottom, height());
    for (int y = top; y < bottom && left < right; ++y)
        m_dib->write_row(m_bits.get() + m_dib->row_offset(y), left, right - left,
                         m_surface.row(y) + left);
}

void Bitmap::read_span(int x, int y, int count, uint32_t* out) const {
    if (m_dib)
        m_dib->read_row(m_bits.get() + m_dib->row_offset(y), x, count, out);
    else
        std::memcpy(out, surface().row(y) + x, size_t(count) * sizeof(uint32_t));
}

void Bitmap::write_span(int x, int y, int count, const uint32_t* in) {
    if (m_dib) {
        m_dib->write_row(m_bits.get() + m_dib->row_offset(y), x, count, in);
        // Reading the row back keeps the working copy equal to what the bits can actually hold,
        // such as a colour reduced to the format's depth.
        m_dib->read_row(m_bits.get() + m_dib->row_offset(y), x, count, m_surface.row(y) + x);
        return;
    }
    // surface() settles any pending clear before the row is overwritten. Colour pixels keep only
    // 0x00RRGGBB, and monochrome pixels become pure black or white.
    uint32_t* row = surface().row(y) + x;
    for (int i = 0; i < count; ++i)
        row[i] = m_monochrome ? monochrome_pixel(in[i]) : in[i] & 0xFFFFFF;
}

BITMAP Bitmap::describe() {
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = width();
    bm.bmHeight = height();
    bm.bmPlanes = 1;
    bm.bmBitsPixel = WORD(bits_per_pixel());
    if (m_dib) {
        bm.bmWidthBytes = LONG(m_dib->stride());
        bm.bmBits = m_bits.get();
    } else {
        // Device bitmaps report WORD-aligned rows, the layout CreateBitmap takes.
        bm.bmWidthBytes = ((width() * bm.bmBitsPixel + 15) / 16) * 2;
    }
    return bm;
}

HBITMAP default_bitmap() {
    // Made on the first call; every later call returns the same permanent handle.
    static HBITMAP handle = static_cast<HBITMAP>(HandleTable::instance().insert_permanent(
        std::make_shared<Bitmap>(1, 1, Bitmap::Depth::Monochrome)));
    return handle;
}

} // namespace mullion
