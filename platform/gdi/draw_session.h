#pragma once

#include "gdi/bitmap.h"
#include "gdi/device_context.h"
#include "gdi/region.h"
#include "gdi/surface.h"

#include <mutex>
#include <span>

namespace mullion {

class BrushPattern;

// One drawing operation on a context's target surface. While it lives it holds the surface's
// lock (the screen), and a DIB section's working copy is current for the area; when it ends
// the area is written back to the DIB's bits and reported to the surface's change listener
// (still under the lock).
// Every operation that writes pixels, text included, goes through one.
class DrawSession {
public:
    // `area`: the surface rectangle the operation may change, in surface coordinates. Made in
    // place, as it runs for every drawing call.
    DrawSession(const DeviceContext& dc, const RECT& area)
        : m_surface(dc.target_surface()), m_indexed(dc.indexed_target()),
          m_clip(m_surface ? dc.clip_within(area) : Region()), m_lock(lock_of(m_surface)) {
        Bitmap* bitmap = dc.target_bitmap();
        if (bitmap && bitmap->is_dib_section() && !m_clip.empty()) {
            m_dib = bitmap;
            m_dib->load_surface(m_clip.bounds());
        }
    }
    // The window manager's own drawing on a surface (the desktop's background, scrolled window
    // contents), outside any context: `area` is where it may write, in surface coordinates, and
    // what it writes are the surface's own pixel values.
    DrawSession(Surface& surface, const Region& area);
    ~DrawSession();
    DrawSession(const DrawSession&) = delete;
    DrawSession& operator=(const DrawSession&) = delete;

    bool empty() const { return m_clip.empty(); }
    Surface& surface() { return *m_surface; }
    // Where drawing may land: the context's effective clip cut to the area.
    const Region& clip() const { return m_clip; }

    // Applies a binary raster operation with a constant pen pixel over a region (surface
    // coordinates), clipped.
    void fill_rop2(const Region& region, uint32_t pen, int rop2);
    void set_pixel_rop2(int x, int y, uint32_t pen, int rop2);
    // Applies a ternary raster operation without source over a region or a rectangle,
    // clipped.
    void fill_pattern(const Region& region, const BrushPattern& brush, uint8_t rop3);
    void fill_pattern(const RECT& rect, const BrushPattern& brush, uint8_t rop3);

    // Fills a surface rectangle of a context's target with one pixel value, clipped: the
    // commonest drawing call of all (a row of a gradient, a background). Where the clip is one
    // rectangle and the target keeps its pixels as they are written (not an 8-bit screen, not
    // a DIB section's working copy), the rows are written straight away under the surface's
    // lock and reported, with no session to set up; otherwise through a session.
    static void fill_solid(const DeviceContext& dc, const RECT& rect, uint32_t pixel);

private:
    // The surface's lock where it has one (the screen).
    static std::unique_lock<std::mutex> lock_of(const Surface* surface) {
        std::mutex* lock = surface ? surface->lock() : nullptr;
        return lock ? std::unique_lock<std::mutex>(*lock) : std::unique_lock<std::mutex>();
    }

    // Applies it over clipped rectangles.
    void fill_pattern_rects(std::span<const RECT> rects, const BrushPattern& brush, uint8_t rop3);

    Surface* m_surface = nullptr;
    Bitmap* m_dib = nullptr;
    bool m_indexed = false;
    Region m_clip;
    std::unique_lock<std::mutex> m_lock;
};

} // namespace mullion
