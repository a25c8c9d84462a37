#pragma once

#include "kernel/handle_table.h"
#include "gdi/dib_format.h"
#include "gdi/surface.h"
#include "windows.h"

#include <atomic>
#include <memory>
#include <optional>

namespace mullion {

// The pixel a colour becomes on a monochrome bitmap: white when nearer white than black.
constexpr uint32_t monochrome_pixel(uint32_t pixel) {
    const uint32_t sum = ((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff);
    return sum >= 383 ? 0xFFFFFF : 0;
}

// A bitmap. Device bitmaps keep their pixels in a Surface: 32-bpp colour, or monochrome with
// every pixel 0x000000 (bit 0) or 0xFFFFFF (bit 1). A DIB section keeps its native bits, which
// the program writes directly; drawing on it goes through a 32-bpp working copy that
// load_surface() refreshes from the bits and store_surface() writes back (DrawSession does
// both around every operation).
// A new device bitmap reads as black, but its pixels are cleared only when something first
// reaches them through the accessors below, unless the first to reach them is a transfer that
// writes every pixel and says so with skip_pending_clear(): many bitmaps are made only to be
// overwritten whole.
class Bitmap : public Object {
public:
    static constexpr ObjectKind object_kind = ObjectKind::Bitmap;
    ObjectKind kind() const override { return object_kind; }

    enum class Depth { Monochrome, Color };
    Bitmap(int width, int height, Depth depth);
    explicit Bitmap(DibFormat format);

    int width() const { return m_surface.width(); }
    int height() const { return m_surface.height(); }
    // 1 or 32 for device bitmaps; the DIB's depth for DIB sections.
    int bits_per_pixel() const {
        if (m_dib)
            return m_dib->bits_per_pixel();
        return m_monochrome ? 1 : 32;
    }
    bool monochrome() const { return bits_per_pixel() == 1; }
    bool is_dib_section() const { return m_dib.has_value(); }

    Surface& surface() {
        settle();
        return m_surface;
    }
    const Surface& surface() const {
        settle();
        return m_surface;
    }
    // Whether nothing has reached the pixels of this new bitmap yet, so that they are still to
    // be cleared.
    bool clear_pending() const { return m_clear_pending.load(std::memory_order_acquire); }
    // The caller writes every pixel before anything reads one: a new bitmap's pending clearing
    // is dropped. The next surface() call must be the caller's.
    void skip_pending_clear();

    // DIB sections only.
    DibFormat* dib_format() { return m_dib ? &*m_dib : nullptr; }
    const DibFormat* dib_format() const { return m_dib ? &*m_dib : nullptr; }
    uint8_t* dib_bits() { return m_bits.get(); }
    void load_surface(const RECT& area);
    void store_surface(const RECT& area);

    // Reads pixels of row y as 0x00RRGGBB from the bitmap's own bits.
    void read_span(int x, int y, int count, uint32_t* out) const;
    uint32_t pixel(int x, int y) const {
        if (!m_dib)
            return surface().pixel(x, y);
        uint32_t value;
        read_span(x, y, 1, &value);
        return value;
    }
    // Pixel (x, y) where the bitmap keeps it as it is drawn: a device bitmap's, once it is
    // cleared. Null for a DIB section, a new bitmap's pending clearing, or a point outside.
    uint32_t* pixel_in_place(int x, int y) {
        if (m_dib || clear_pending() || unsigned(x) >= unsigned(width()) ||
            unsigned(y) >= unsigned(height()))
            return nullptr;
        return m_surface.row(y) + x;
    }
    // Writes pixels of row y into the bitmap's own bits (monochrome: nearest of black/white).
    void write_span(int x, int y, int count, const uint32_t* in);
    // Returns the value the pixel took (the nearest the bitmap's colours allow).
    uint32_t set_pixel(int x, int y, uint32_t value) {
        if (m_dib) {
            write_span(x, y, 1, &value);
            return pixel(x, y);
        }
        const uint32_t stored = m_monochrome ? monochrome_pixel(value) : value & 0xFFFFFF;
        surface().set_pixel(x, y, stored);
        return stored;
    }

    // The BITMAP structure GetObjectA reports.
    BITMAP describe();

private:
    // Clears the pixels if a new bitmap's clearing is still pending.
    void settle() const {
        if (clear_pending()) [[unlikely]]
            finish_pending_clear(true);
    }
    void finish_pending_clear(bool clear) const;

    Surface m_surface;
    mutable std::atomic<bool> m_clear_pending = false;
    bool m_monochrome = false;
    std::optional<DibFormat> m_dib;
    std::unique_ptr<uint8_t[]> m_bits;
};

// The shared 1x1 monochrome bitmap selected into every new memory context.
HBITMAP default_bitmap();

} // namespace mullion
