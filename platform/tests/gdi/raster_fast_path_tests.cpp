// The fast paths of the block transfers against the engine's reference path (every pixel
// evaluated from the operation's truth table through the general stretching loop), for the
// raster operations the programs use: seeded random sizes, positions, clipping, brushes and
// formats of source and destination, the source also being the destination itself. A
// mismatch is reported as a line for the table of known cases below.
#include "gdi/block_transfer.h"
#include "gdi/display_dc.h"
#include "gdi/surface.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

namespace {

using mullion::RasterPath;

constexpr int surface_width = 40, surface_height = 30;

enum Format {
    ColorBitmap,      // a 32-bpp device bitmap
    MonochromeBitmap, // a 1-bpp device bitmap
    Dib24,            // device-independent sections
    Dib8,
    Dib1,
    Window,            // a window's display context, partly covered
    SameAsDestination, // sources only: the destination context itself
    format_count
};
const char* const format_names[] = {"colour bitmap",  "monochrome bitmap", "24-bit DIB",
                                    "8-bit DIB",      "1-bit DIB",         "window",
                                    "the destination"};

enum Brush { SolidBrush, HatchedBrush, TransparentHatchedBrush, PatternBrush, brush_count };
enum Transfer { Bit, Stretch, BothMirrored, transfer_count };

// One case: {rop, destination, source, transfer, brush, clip, x, y, width, height, source x,
// source y, seed}. `clip` is 0 for none, 1 for one rectangle, 2 for two; the seed fills the
// pixels and picks the colours and clip rectangles.
struct Case {
    DWORD rop;
    int destination, source, transfer, brush, clip;
    int x, y, width, height, source_x, source_y;
    uint32_t seed;
};

std::string case_line(const Case& c) {
    char line[200];
    std::snprintf(line, sizeof line, "{0x%08X, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, %uu},",
                  unsigned(c.rop), c.destination, c.source, c.transfer, c.brush, c.clip, c.x, c.y,
                  c.width, c.height, c.source_x, c.source_y, c.seed);
    return line;
}

// A place to draw on of one format, filled with seeded random pixels.
class Target {
public:
    Target(Format format, std::mt19937& random) {
        if (format == Window) {
            m_surface = std::make_unique<mullion::Surface>(surface_width + 6, surface_height + 4);
            mullion::DisplayTarget target;
            target.surface = m_surface.get();
            target.origin = POINT{3, 2};
            const RECT client{3, 2, 3 + surface_width, 2 + surface_height};
            target.visible =
                mullion::Region(client).subtracted(mullion::Region(RECT{10, 8, 18, 14}));
            m_dc = mullion::create_display_dc(target);
        } else {
            m_dc = CreateCompatibleDC(nullptr);
            m_bitmap = make_bitmap(format);
            m_previous = SelectObject(m_dc, m_bitmap);
        }
        const bool monochrome = format == MonochromeBitmap || format == Dib1;
        for (int y = 0; y < surface_height; ++y)
            for (int x = 0; x < surface_width; ++x)
                SetPixel(m_dc, x, y,
                         monochrome ? (random() & 1 ? RGB(255, 255, 255) : 0)
                                    : random() & 0xFFFFFF);
    }
    ~Target() {
        if (m_bitmap) {
            SelectObject(m_dc, m_previous);
            DeleteObject(m_bitmap);
        }
        DeleteDC(m_dc);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    HDC dc() const { return m_dc; }

private:
    static HBITMAP make_bitmap(Format format) {
        if (format == ColorBitmap)
            return CreateBitmap(surface_width, surface_height, 1, 32, nullptr);
        if (format == MonochromeBitmap)
            return CreateBitmap(surface_width, surface_height, 1, 1, nullptr);
        const int bits = format == Dib24 ? 24 : format == Dib8 ? 8 : 1;
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = surface_width;
        info.header.biHeight = surface_height;
        info.header.biPlanes = 1;
        info.header.biBitCount = WORD(bits);
        for (int i = 0; i < (bits == 1 ? 2 : 256); ++i) {
            const BYTE level = BYTE(bits == 1 ? i * 255 : i);
            info.colors[i] = RGBQUAD{level, BYTE(255 - level), BYTE(level * 7), 0};
        }
        void* pixels = nullptr;
        return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                &pixels, nullptr, 0);
    }

    std::unique_ptr<mullion::Surface> m_surface;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// A destination and a source made from a case's seed, with the destination's colours, brush
// and clipping set; two worlds made from one case are alike pixel for pixel.
class World {
public:
    explicit World(const Case& c) : m_random(c.seed) {
        m_destination = std::make_unique<Target>(Format(c.destination), m_random);
        if (c.source != SameAsDestination)
            m_source = std::make_unique<Target>(Format(c.source), m_random);
        HDC dc = destination();
        SetTextColor(dc, m_random() & 0xFFFFFF);
        SetBkColor(dc, m_random() & 0xFFFFFF);
        SetBkColor(source(), m_random() & 0xFFFFFF);
        SetBkMode(dc, c.brush == TransparentHatchedBrush ? TRANSPARENT : OPAQUE);
        SetBrushOrgEx(dc, int(m_random() % 8), int(m_random() % 8), nullptr);
        m_brush = make_brush(Brush(c.brush));
        m_previous_brush = SelectObject(dc, m_brush);
        if (c.clip > 0) {
            HRGN region = random_rectangle_region();
            if (c.clip > 1) {
                HRGN second = random_rectangle_region();
                CombineRgn(region, region, second, RGN_OR);
                DeleteObject(second);
            }
            SelectClipRgn(dc, region);
            DeleteObject(region);
        }
    }
    ~World() {
        SelectObject(destination(), m_previous_brush);
        DeleteObject(m_brush);
        if (m_pattern)
            DeleteObject(m_pattern);
    }

    HDC destination() const { return m_destination->dc(); }
    HDC source() const { return m_source ? m_source->dc() : m_destination->dc(); }

    BOOL run(const Case& c, RasterPath path) const {
        const BYTE index = BYTE(c.rop >> 16);
        const bool uses_source = ((index >> 2) ^ index) & 0x33;
        HDC source_dc = uses_source ? source() : nullptr;
        if (c.transfer == BothMirrored)
            return mullion::block_transfer(destination(), c.x + c.width - 1, c.y, -c.width,
                                           c.height, source_dc, c.source_x + c.width - 1,
                                           c.source_y, -c.width, c.height, c.rop, path);
        return mullion::block_transfer(destination(), c.x, c.y, c.width, c.height, source_dc,
                                       c.source_x, c.source_y, c.width, c.height, c.rop, path);
    }

    // Every pixel of the destination, clipping set aside.
    COLORREF at(int x, int y) const {
        HDC dc = destination();
        SaveDC(dc);
        SelectClipRgn(dc, nullptr);
        const COLORREF color = GetPixel(dc, x, y);
        RestoreDC(dc, -1);
        return color;
    }

private:
    HBRUSH make_brush(Brush brush) {
        switch (brush) {
        case SolidBrush:
            return CreateSolidBrush(m_random() & 0xFFFFFF);
        case HatchedBrush:
        case TransparentHatchedBrush:
            return CreateHatchBrush(int(m_random() % 6), m_random() & 0xFFFFFF);
        default: {
            WORD rows[8];
            for (WORD& row : rows)
                row = WORD(m_random() & 0xFF);
            m_pattern = CreateBitmap(8, 8, 1, 1, rows);
            return CreatePatternBrush(m_pattern);
        }
        }
    }
    HRGN random_rectangle_region() {
        const int left = int(m_random() % surface_width), top = int(m_random() % surface_height);
        return CreateRectRgn(left, top, left + 1 + int(m_random() % surface_width),
                             top + 1 + int(m_random() % surface_height));
    }

    std::mt19937 m_random;
    std::unique_ptr<Target> m_destination, m_source;
    HBRUSH m_brush = nullptr;
    HBITMAP m_pattern = nullptr;
    HGDIOBJ m_previous_brush = nullptr;
};

// Runs one case by both paths; reports the first differing pixel with the case's line.
void check(const Case& c) {
    const World fast(c), reference(c);
    EXPECT_EQ(fast.run(c, RasterPath::Fast), reference.run(c, RasterPath::Reference))
        << case_line(c);
    for (int y = 0; y < surface_height; ++y) {
        for (int x = 0; x < surface_width; ++x) {
            if (fast.at(x, y) != reference.at(x, y)) {
                ADD_FAILURE() << "fast path differs from the reference at (" << x << ", " << y
                              << "), destination " << format_names[c.destination] << ", source "
                              << format_names[c.source] << ":\n    " << case_line(c);
                return;
            }
        }
    }
}

constexpr DWORD fast_operations[] = {SRCCOPY,    SRCAND,  SRCINVERT, SRCPAINT,
                                     0x00220326, PATCOPY, PATINVERT, DSTINVERT};

Case random_case(DWORD rop, std::mt19937& random) {
    Case c{};
    c.rop = rop;
    c.destination = int(random() % SameAsDestination);
    c.source = int(random() % format_count);
    c.transfer = int(random() % transfer_count);
    c.brush = int(random() % brush_count);
    c.clip = int(random() % 3);
    c.width = 1 + int(random() % surface_width);
    c.height = 1 + int(random() % surface_height);
    // Positions reach past every edge, so the transfer is cut by the surfaces as well.
    c.x = int(random() % (surface_width + 10)) - 8;
    c.y = int(random() % (surface_height + 10)) - 8;
    c.source_x = int(random() % (surface_width + 10)) - 8;
    c.source_y = int(random() % (surface_height + 10)) - 8;
    c.seed = random();
    return c;
}

// Known cases: a failure above prints a line to add here.
constexpr Case known_cases[] = {
    // A copy within one bitmap onto an overlapping place.
    {SRCCOPY, ColorBitmap, SameAsDestination, Bit, SolidBrush, 0, 3, 2, 30, 20, 0, 0, 1u},
    // A monochrome mask cut out of a colour bitmap, clipped to two rectangles.
    {0x00220326, ColorBitmap, MonochromeBitmap, Bit, SolidBrush, 2, -4, 5, 40, 20, 0, 0, 2u},
    // A hatch with transparent gaps inverted into an 8-bit DIB.
    {PATINVERT, Dib8, ColorBitmap, Stretch, TransparentHatchedBrush, 1, 5, 5, 20, 20, 0, 0, 3u},
};

} // namespace

TEST(RasterFastPaths, KnownCasesMatchTheReference) {
    for (const Case& c : known_cases)
        check(c);
}

TEST(RasterFastPaths, SeededRandomCasesMatchTheReference) {
    std::mt19937 random(20240613);
    for (DWORD rop : fast_operations)
        for (int i = 0; i < 120; ++i)
            check(random_case(rop, random));
}

namespace {

// A random colour of the forms programs pass: plain, palette-relative or a palette index.
COLORREF random_color(std::mt19937& random) {
    const COLORREF rgb = random() & 0xFFFFFF;
    switch (random() % 3) {
    case 0:
        return rgb;
    case 1:
        return rgb | 0x02000000; // PALETTERGB
    default:
        return PALETTEINDEX(WORD(random() % 20));
    }
}

// The pixel at logical (x, y) of `dc`, copied by the reference transfer into a 32-bpp bitmap
// and read from that bitmap's bits by GetDIBits: a reading that does not go through GetPixel.
COLORREF reference_pixel(HDC dc, int x, int y) {
    HDC copy = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(copy, bitmap);
    mullion::block_transfer(copy, 0, 0, 1, 1, dc, x, y, 1, 1, SRCCOPY, RasterPath::Reference);
    SelectObject(copy, previous);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    uint32_t bits = 0; // 0x00RRGGBB in a 32-bit DIB
    GetDIBits(copy, bitmap, 0, 1, &bits, &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(copy);
    return RGB(bits >> 16, (bits >> 8) & 0xFF, bits & 0xFF);
}

} // namespace

// SetPixel and SetPixelV write straight into a memory context's bitmap; each must draw what
// the reference draws for a one-pixel PATCOPY of a solid brush of that colour, with the same
// mapping and clipping, and report the colour it set. GetPixel must read what the reference
// transfer copies out.
TEST(PixelFastPaths, SetPixelAndGetPixelMatchTheReference) {
    std::mt19937 random(20240614);
    for (int i = 0; i < 60; ++i) {
        Case c = random_case(PATCOPY, random);
        c.source = SameAsDestination;
        const World fast(c), reference(c);
        const int origin_x = int(random() % 9) - 4, origin_y = int(random() % 9) - 4;
        SetViewportOrgEx(fast.destination(), origin_x, origin_y, nullptr);
        SetViewportOrgEx(reference.destination(), origin_x, origin_y, nullptr);
        for (int k = 0; k < 40; ++k) {
            const int x = int(random() % (surface_width + 8)) - 4;
            const int y = int(random() % (surface_height + 8)) - 4;
            const COLORREF color = random_color(random);
            const COLORREF set = SetPixel(fast.destination(), x, y, color);
            EXPECT_EQ(SetPixelV(fast.destination(), x, y, color), set != CLR_INVALID);
            HBRUSH brush = CreateSolidBrush(color);
            HGDIOBJ previous = SelectObject(reference.destination(), brush);
            mullion::block_transfer(reference.destination(), x, y, 1, 1, nullptr, 0, 0, 0, 0,
                                    PATCOPY, RasterPath::Reference);
            SelectObject(reference.destination(), previous);
            DeleteObject(brush);
            const COLORREF read = GetPixel(fast.destination(), x, y);
            EXPECT_EQ(read, set) << "SetPixel reports the colour it set, " << case_line(c);
            if (read != CLR_INVALID) {
                EXPECT_EQ(read, reference_pixel(fast.destination(), x, y)) << case_line(c);
            }
        }
        for (int y = 0; y < surface_height; ++y)
            for (int x = 0; x < surface_width; ++x)
                ASSERT_EQ(fast.at(x, y), reference.at(x, y))
                    << "at (" << x << ", " << y << "), destination " << format_names[c.destination]
                    << ":\n    " << case_line(c);
    }
}
