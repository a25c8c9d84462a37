// Block transfers: PatBlt, BitBlt, StretchBlt, and SetPixel/GetPixel.
#include "gdi/block_transfer.h"
#include "gdi/bitmap.h"
#include "gdi/brush_pattern.h"
#include "gdi/device_context.h"
#include "gdi/draw_session.h"
#include "gdi/raster_operation.h"
#include "gdi/raster_span_writer.h"
#include "gdi/rect_math.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

using namespace mullion;

namespace {

// The device pixels a transfer rectangle from corner a to corner b covers. Going left or up
// from a, the run still starts at a's pixel: x + w + 1 .. x for a negative width w, so that
// (x + w - 1, -w) mirrors exactly onto x .. x + w - 1.
RECT transfer_rect(POINT a, POINT b) {
    const LONG left = a.x <= b.x ? a.x : b.x + 1, right = a.x <= b.x ? b.x : a.x + 1;
    const LONG top = a.y <= b.y ? a.y : b.y + 1, bottom = a.y <= b.y ? b.y : a.y + 1;
    return RECT{left, top, right, bottom};
}

// The source pixels of a transfer, in the destination's terms: a monochrome bitmap's 0 and 1
// become the destination's text and background colours on a colour destination, and on a
// monochrome destination a colour source pixel becomes 1 exactly when it equals the source's
// background colour. Between an 8-bit screen and a colour bitmap, indices and colours go
// through the system palette. A bitmap that is not the destination is read a row at a time
// as the transfer asks, or in place when it is a device bitmap without palette conversion:
// then the monochrome conversion is left to the raster operation, which applies it in the
// same pass. Anything else is copied out before the destination is touched, so that a
// transfer within one surface reads what was there before, and the screen is read under its
// lock.
class SourceImage {
public:
    // `rows_in_order`: the transfer asks for each row once, one after the other, and applies
    // pending_conversion() to what it reads.
    SourceImage(const DeviceContext& source, const RECT& wanted, const DeviceContext& destination,
                bool rows_in_order)
        : m_source(source), m_destination(destination) {
        if (source.monochrome_target() && !destination.monochrome_target()) {
            m_conversion =
                SourceConversion{SourceConversion::Kind::FromMonochrome,
                                 destination.pixel_for(destination.state.text_color),
                                 destination.pixel_for(destination.state.background_color)};
        } else if (!source.monochrome_target() && destination.monochrome_target()) {
            m_conversion = SourceConversion{SourceConversion::Kind::ToMonochrome, 0,
                                            source.pixel_for(source.state.background_color)};
        } else if (source.indexed_target() != destination.indexed_target()) {
            m_palette_conversion = true;
        }
        Surface* surface = source.target_surface();
        if (!surface)
            return;
        m_area = rect_intersection(wanted, RECT{0, 0, surface->width(), surface->height()});
        const int width = int(m_area.right - m_area.left), height = int(m_area.bottom - m_area.top);
        m_bitmap = source.target_bitmap();
        // A bitmap is never the screen, so another target than the bitmap is another surface
        // (compared without reaching the destination's pixels: see pending_clear_needless()).
        if (rows_in_order && m_bitmap && m_bitmap != destination.target_bitmap()) {
            if (!m_bitmap->is_dib_section() && !m_palette_conversion) {
                m_view = surface;
                m_pending = m_conversion;
            } else {
                m_row.resize(size_t(width));
            }
            return;
        }
        m_bitmap = nullptr;
        copy_out(*surface, width, height);
    }

    const RECT& area() const { return m_area; }
    // Row y of the source surface, indexed by the surface's own x. A row read a row at a time
    // stays valid until the next call.
    const uint32_t* row(int y) {
        if (m_view)
            return m_view->row(y);
        if (!m_bitmap)
            return m_pixels->row(y - m_area.top) - m_area.left;
        m_bitmap->read_span(m_area.left, y, int(m_row.size()), m_row.data());
        convert(m_row.data(), m_row.size());
        return m_row.data() - m_area.left;
    }
    // Whether every row stays where row() found it, `stride()` pixels after the one above.
    bool rows_in_place() const { return m_view || !m_bitmap; }
    ptrdiff_t stride() const { return m_view ? m_view->width() : m_pixels->width(); }
    // The conversion row() has left to the transfer.
    const SourceConversion& pending_conversion() const { return m_pending; }

private:
    // Copies the area out whole, converted. Kept out of line: the commonest transfers read
    // their source in place, and the constructor is then small enough to be inlined.
    [[gnu::noinline]] void copy_out(const Surface& surface, int width, int height) {
        Surface& pixels = m_pixels.emplace();
        pixels.resize_unset(width, height); // every row is copied in below
        if (width == 0 || height == 0)
            return;
        if (const Bitmap* bitmap = m_source.target_bitmap()) {
            for (int y = 0; y < height; ++y)
                bitmap->read_span(m_area.left, m_area.top + y, width, pixels.row(y));
        } else {
            std::unique_lock<std::mutex> lock;
            if (surface.lock())
                lock = std::unique_lock<std::mutex>(*surface.lock());
            for (int y = 0; y < height; ++y)
                std::memcpy(pixels.row(y), surface.row(m_area.top + y) + m_area.left,
                            size_t(width) * sizeof(uint32_t));
        }
        convert(pixels.data(), size_t(width) * size_t(height));
    }

    void convert(uint32_t* pixels, size_t count) {
        if (m_palette_conversion) {
            convert_colors(pixels, count);
            return;
        }
        if (m_conversion.kind == SourceConversion::Kind::None)
            return;
        const SourceConversion conversion = m_conversion;
        for (size_t i = 0; i < count; ++i)
            pixels[i] = conversion(pixels[i]);
    }

    // Colour pixels from one target's terms into the other's, remembering each distinct
    // answer (a picture has few colours, and finding the nearest index is a search).
    void convert_colors(uint32_t* pixels, size_t count) {
        if (!m_converted)
            m_converted.emplace();
        for (size_t i = 0; i < count; ++i) {
            auto [at, added] = m_converted->try_emplace(pixels[i], 0);
            if (added)
                at->second = m_destination.pixel_from_rgb(m_source.rgb_from_pixel(pixels[i]));
            pixels[i] = at->second;
        }
    }

    const DeviceContext& m_source;
    const DeviceContext& m_destination;
    SourceConversion m_conversion, m_pending;
    bool m_palette_conversion = false;
    RECT m_area{0, 0, 0, 0};
    const Surface* m_view = nullptr;  // read in place
    const Bitmap* m_bitmap = nullptr; // read a row at a time into m_row
    std::vector<uint32_t> m_row;
    std::optional<Surface> m_pixels; // copied out whole, made only then
    // Made by the first conversion: most transfers convert no colours.
    std::optional<std::unordered_map<uint32_t, uint32_t>> m_converted;
};

// Which source pixels feed one destination pixel, as offsets into the source extent: the
// nearest one, and the run of all those it stands for when the image shrinks.
struct SourceRun {
    int nearest;
    int first;
    int count;
};

// Maps destination offsets onto source offsets, mirrored when the two extents have opposite
// signs. Runs span the eliminated pixels only when `combine` is set (shrinking in the
// BLACKONWHITE and WHITEONBLACK stretch modes); otherwise each is the nearest pixel alone.
std::vector<SourceRun> offset_map(int destination_extent, int source_extent, bool combine) {
    const int64_t d = std::abs(destination_extent), s = std::abs(source_extent);
    const bool mirrored = (destination_extent < 0) != (source_extent < 0);
    std::vector<SourceRun> map(static_cast<size_t>(d));
    for (int64_t i = 0; i < d; ++i) {
        const int64_t nearest = ((2 * i + 1) * s) / (2 * d);
        int64_t first = nearest, last = nearest + 1;
        if (combine && s > d) {
            first = i * s / d;
            last = (i + 1) * s / d;
        }
        map[size_t(i)] = mirrored
                             ? SourceRun{int(s - 1 - nearest), int(s - last), int(last - first)}
                             : SourceRun{int(nearest), int(first), int(last - first)};
    }
    return map;
}

RasterSpanWriter::SpanFunction span_function(RasterPath path) {
    return path == RasterPath::Fast ? rop3_span : rop3_span_reference;
}

// A transfer rectangle mapped to device pixels of its surface: the pixels it covers, and its
// signed extents (negative where it runs left or up, which mirrors the image).
struct DeviceExtent {
    RECT pixels;
    int width;
    int height;
};

inline DeviceExtent map_to_device(const DeviceContext& dc, int x, int y, int width, int height) {
    const POINT a = dc.logical_to_device(POINT{x, y});
    const POINT b = dc.logical_to_device(POINT{x + width, y + height});
    return DeviceExtent{rect_offset(transfer_rect(a, b), dc.device_origin()), int(b.x - a.x),
                        int(b.y - a.y)};
}

// A transfer without source: the brush and the destination through the operation.
void apply_without_source(DeviceContext& destination, const RECT& target, const BrushPattern& brush,
                          uint8_t index, RasterPath path) {
    DrawSession session(destination, target);
    if (path == RasterPath::Fast) {
        session.fill_pattern(target, brush, index);
        return;
    }
    if (rop3_uses_pattern(index) && brush.is_null())
        return;
    RasterSpanWriter writer(session.surface(), brush, index, span_function(path));
    for (const RECT& r : session.clip().rects())
        for (int row = r.top; row < r.bottom; ++row)
            writer.write(row, r.left, int(r.right - r.left), nullptr);
}

// Extents alike in size and direction: each destination pixel takes the source pixel under it.
void apply_unstretched(const DrawSession& session, SourceImage& image, const RECT& target,
                       const RECT& source_rect, RasterSpanWriter& writer) {
    const RECT available = image.area();
    const int dx = int(source_rect.left - target.left), dy = int(source_rect.top - target.top);
    for (const RECT& r : session.clip().rects()) {
        const int first = std::max(int(r.left), int(available.left) - dx);
        const int last = std::min(int(r.right), int(available.right) - dx);
        const int top = std::max(int(r.top), int(available.top) - dy);
        const int bottom = std::min(int(r.bottom), int(available.bottom) - dy);
        if (first >= last || top >= bottom)
            continue;
        if (image.rows_in_place()) {
            writer.write_rows(top, first, last - first, bottom - top,
                              ConstPixelRows{image.row(top + dy) + first + dx, image.stride()},
                              image.pending_conversion());
            continue;
        }
        for (int row = top; row < bottom; ++row)
            writer.write(row, first, last - first, image.row(row + dy) + first + dx);
    }
}

// The source pixels of a stretched transfer, a destination row at a time, in the context's
// stretch mode.
class StretchedSource {
public:
    StretchedSource(SourceImage& image, const DeviceExtent& target, const DeviceExtent& source,
                    int stretch_mode)
        : m_image(image), m_target(target.pixels), m_source(source.pixels),
          m_available(image.area()),
          // BLACKONWHITE keeps dark pixels by ANDing the ones a shrink eliminates,
          // WHITEONBLACK keeps light ones by ORing them; the other modes simply drop them.
          m_combine_with_and(stretch_mode == BLACKONWHITE),
          m_columns(offset_map(target.width, source.width, combines(stretch_mode))),
          m_rows(offset_map(target.height, source.height, combines(stretch_mode))) {}

    // The source pixels of destination row `row` over columns [left, right): narrowed to the
    // columns whose source pixel exists (they form one run, as the map is monotonic). Null
    // when none does.
    const uint32_t* row(int row, int& left, int& right) {
        const SourceRun& row_run = m_rows[size_t(row - m_target.top)];
        const int sy = int(m_source.top) + row_run.nearest;
        if (sy < m_available.top || sy >= m_available.bottom)
            return nullptr;
        while (left < right && !column_available(left))
            ++left;
        while (right > left && !column_available(right - 1))
            --right;
        if (left >= right)
            return nullptr;
        const uint32_t* source_row = m_image.row(sy);
        m_span.resize(size_t(right - left));
        for (int column = left; column < right; ++column) {
            const SourceRun& column_run = m_columns[size_t(column - m_target.left)];
            m_span[size_t(column - left)] = row_run.count == 1 && column_run.count == 1
                                                ? source_row[source_column(column)]
                                                : combined(row_run, column_run);
        }
        return m_span.data();
    }

private:
    static bool combines(int stretch_mode) {
        return stretch_mode == BLACKONWHITE || stretch_mode == WHITEONBLACK;
    }

    int source_column(int column) const {
        return int(m_source.left) + m_columns[size_t(column - m_target.left)].nearest;
    }
    bool column_available(int column) const {
        const int sx = source_column(column);
        return sx >= m_available.left && sx < m_available.right;
    }

    // The combined value of the available source pixels a destination pixel stands for.
    uint32_t combined(const SourceRun& row_run, const SourceRun& column_run) {
        const int top = std::max<int>(int(m_source.top) + row_run.first, m_available.top);
        const int bottom =
            std::min<int>(int(m_source.top) + row_run.first + row_run.count, m_available.bottom);
        const int left = std::max<int>(int(m_source.left) + column_run.first, m_available.left);
        const int right = std::min<int>(int(m_source.left) + column_run.first + column_run.count,
                                        m_available.right);
        uint32_t value = m_combine_with_and ? 0xFFFFFF : 0;
        for (int sy = top; sy < bottom; ++sy)
            for (int sx = left; sx < right; ++sx)
                value =
                    m_combine_with_and ? value & m_image.row(sy)[sx] : value | m_image.row(sy)[sx];
        return value;
    }

    SourceImage& m_image;
    RECT m_target, m_source, m_available;
    bool m_combine_with_and;
    std::vector<SourceRun> m_columns, m_rows;
    std::vector<uint32_t> m_span;
};

void apply_stretched(const DrawSession& session, StretchedSource& stretched,
                     RasterSpanWriter& writer) {
    for (const RECT& r : session.clip().rects()) {
        for (int row = r.top; row < r.bottom; ++row) {
            int left = int(r.left), right = int(r.right);
            if (const uint32_t* source = stretched.row(row, left, right))
                writer.write(row, left, right - left, source);
        }
    }
}

// Whether the destination's bitmap is new, its clearing still pending, and an unstretched
// transfer writes every one of its pixels (a device bitmap, no clip region, and the source's
// pixels available under all of it) with an operation that does not read the destination:
// then the clearing is needless.
bool pending_clear_needless(const DeviceContext& destination, const RECT& target,
                            const RECT& source_rect, const SourceImage& image, uint8_t index) {
    const Bitmap* bitmap = destination.target_bitmap();
    if (!bitmap || !bitmap->clear_pending() || bitmap->is_dib_section() ||
        destination.state.has_clip_region || rop3_uses_destination(index))
        return false;
    const RECT whole{0, 0, bitmap->width(), bitmap->height()};
    const RECT available = rect_offset(
        image.area(), POINT{target.left - source_rect.left, target.top - source_rect.top});
    return rect_intersection(rect_intersection(target, available), whole) == whole;
}

// Maps both rectangles to device pixels, captures the source, stretches it to the
// destination's extent and applies the raster operation, each step in its own function.
// Inlined into its one caller: it runs for every transfer, and handing its dozen arguments on
// costs as much as some of its steps.
[[gnu::always_inline]] inline BOOL transfer(DeviceContext& destination, int x, int y, int width,
                                            int height, const DeviceContext* source, int source_x,
                                            int source_y, int source_width, int source_height,
                                            DWORD rop, RasterPath path) {
    const uint8_t index = rop3_index(rop);
    const bool uses_source = rop3_uses_source(index);
    if (uses_source && !source)
        return FALSE;
    const DeviceExtent target = map_to_device(destination, x, y, width, height);
    if (target.width == 0 || target.height == 0)
        return TRUE;
    // Most transfers read no pattern: the brush is resolved only for those that do.
    const BrushPattern brush = rop3_uses_pattern(index)
                                   ? BrushPattern(destination, destination.state.brush.get())
                                   : BrushPattern();
    if (!uses_source) {
        apply_without_source(destination, target.pixels, brush, index, path);
        return TRUE;
    }

    const DeviceExtent from =
        map_to_device(*source, source_x, source_y, source_width, source_height);
    if (from.width == 0 || from.height == 0)
        return FALSE;
    if (rop3_uses_pattern(index) && brush.is_null())
        return TRUE;
    const bool unstretched =
        path == RasterPath::Fast && target.width == from.width && target.height == from.height;
    SourceImage image(*source, from.pixels, destination, unstretched);
    if (unstretched &&
        pending_clear_needless(destination, target.pixels, from.pixels, image, index))
        destination.target_bitmap()->skip_pending_clear();
    DrawSession session(destination, target.pixels);
    RasterSpanWriter writer(session.surface(), brush, index, span_function(path));
    if (unstretched) {
        apply_unstretched(session, image, target.pixels, from.pixels, writer);
        return TRUE;
    }
    StretchedSource stretched(image, target, from, destination.state.stretch_mode);
    apply_stretched(session, stretched, writer);
    return TRUE;
}

} // namespace

BOOL mullion::block_transfer(HDC destination, int x, int y, int width, int height, HDC source,
                             int source_x, int source_y, int source_width, int source_height,
                             DWORD rop, RasterPath path) {
    DeviceContext* dc = borrowed_dc(destination);
    const DeviceContext* source_dc = source ? borrowed_dc(source) : nullptr;
    if (!dc || (source && !source_dc))
        return FALSE;
    return transfer(*dc, x, y, width, height, source_dc, source_x, source_y, source_width,
                    source_height, rop, path);
}

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    if (rop3_uses_source(rop3_index(rop)))
        return FALSE;
    return block_transfer(hdc, x, y, w, h, nullptr, 0, 0, 0, 0, rop, RasterPath::Fast);
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    // The source rectangle has the same logical extent in the source context.
    return block_transfer(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop, RasterPath::Fast);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc,
                       int xSrc, int ySrc, int wSrc, int hSrc, DWORD rop) {
    return block_transfer(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop,
                          RasterPath::Fast);
}

namespace {

// SetPixel and GetPixel in every case: the screen's pixels under its lock (a write in a drawing
// session, which reports the change), a bitmap's through its accessors, with the context's
// clip and colours. Out of line: the common case is the inline one below.
[[gnu::noinline]] COLORREF set_pixel_generally(HDC hdc, int x, int y, COLORREF color) {
    const DeviceContext* dc = borrowed_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = dc->logical_to_surface(POINT{x, y});
    const uint32_t pixel = dc->pixel_for(color);
    if (Bitmap* bitmap = dc->target_bitmap()) {
        if (!dc->clip_contains(p.x, p.y))
            return CLR_INVALID;
        return colorref_from_pixel(bitmap->set_pixel(p.x, p.y, pixel));
    }
    DrawSession session(*dc, RECT{p.x, p.y, p.x + 1, p.y + 1});
    if (session.empty())
        return CLR_INVALID;
    session.surface().set_pixel(p.x, p.y, pixel);
    return colorref_from_pixel(dc->rgb_from_pixel(pixel));
}

[[gnu::noinline]] COLORREF get_pixel_generally(HDC hdc, int x, int y) {
    const DeviceContext* dc = borrowed_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    const POINT p = dc->logical_to_surface(POINT{x, y});
    if (!dc->clip_contains(p.x, p.y))
        return CLR_INVALID;
    // A memory context's pixels are colours already (only the screen keeps palette indices).
    if (const Bitmap* bitmap = dc->target_bitmap())
        return colorref_from_pixel(bitmap->pixel(p.x, p.y));
    const Surface* surface = dc->target_surface();
    std::unique_lock<std::mutex> lock;
    if (surface->lock())
        lock = std::unique_lock<std::mutex>(*surface->lock());
    return colorref_from_pixel(dc->rgb_from_pixel(surface->pixel(p.x, p.y)));
}

// SetPixel and SetPixelV: the colour the pixel took (the nearest a bitmap's colours allow),
// or CLR_INVALID outside the clipping region. Some programs call it for every pixel of a
// picture in a memory context: a colour bitmap of a context the thread used lately, a plain
// colour, and a point on the bitmap, are written here without a call.
COLORREF set_pixel(HDC hdc, int x, int y, COLORREF color) {
    if (const auto* dc = HandleTable::borrowed_lately<DeviceContext>(hdc)) {
        uint32_t* pixel = dc->memory_pixel(POINT{x, y});
        if (pixel && dc->plain_color(color) && !dc->monochrome_target()) {
            *pixel = pixel_from_colorref(color);
            return color & 0xFFFFFF;
        }
    }
    return set_pixel_generally(hdc, x, y, color);
}

} // namespace

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
    return set_pixel(hdc, x, y, color);
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) {
    return set_pixel(hdc, x, y, color) != CLR_INVALID;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    // A memory context the thread used lately, and a point on its bitmap, without a call.
    if (const auto* dc = HandleTable::borrowed_lately<DeviceContext>(hdc))
        if (const uint32_t* pixel = dc->memory_pixel(POINT{x, y}))
            return colorref_from_pixel(*pixel);
    return get_pixel_generally(hdc, x, y);
}
