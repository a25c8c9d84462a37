// Bitmap creation and device-independent access: CreateBitmap, CreateCompatibleBitmap,
// CreateDIBSection, GetDIBits, SetDIBits, GetDIBColorTable, SetDIBColorTable.
#include "gdi/bitmap.h"
#include "gdi/device_context.h"
#include "gdi/palette.h"
#include "kernel/ignored_argument.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace mullion;

namespace {

// The caller selects it next, mostly.
HBITMAP insert_bitmap(std::shared_ptr<Bitmap> bitmap) {
    return static_cast<HBITMAP>(HandleTable::instance().insert_borrowed(std::move(bitmap)));
}

bool supported_depth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// The colour table a bitmap's pixels are reported with at a given depth.
std::vector<RGBQUAD> reported_colors(const Bitmap& bitmap, int depth) {
    if (const DibFormat* format = bitmap.dib_format(); format && format->bits_per_pixel() == depth)
        return format->colors();
    return DibFormat::default_colors(depth);
}

// Calls transfer(i, y) for the caller's scan lines i = 0, 1, ... (DIB scan line start + i) that
// the format has, with y the bitmap row each stands for (0 = top), skipping rows the bitmap
// lacks. Returns how many were transferred.
template <class Transfer>
int for_each_scan_line(const DibFormat& format, const Bitmap& bitmap, UINT start, UINT count,
                       Transfer transfer) {
    int transferred = 0;
    for (UINT i = 0; i < count; ++i) {
        const int scan = int(start + i);
        if (scan >= format.height())
            break;
        const int y = format.top_down() ? scan : format.height() - 1 - scan;
        if (y >= bitmap.height())
            continue;
        transfer(i, y);
        ++transferred;
    }
    return transferred;
}

} // namespace

HBITMAP WINAPI CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount,
                            const void* lpBits) {
    if (nWidth < 0 || nHeight < 0 || nPlanes != 1 || !supported_depth(int(nBitCount)))
        return nullptr;
    if (nWidth == 0 || nHeight == 0)
        return default_bitmap();
    const bool monochrome = nBitCount == 1;
    auto bitmap = std::make_shared<Bitmap>(
        nWidth, nHeight, monochrome ? Bitmap::Depth::Monochrome : Bitmap::Depth::Color);
    if (lpBits) {
        // Device bitmap rows are top-down and WORD-aligned.
        const DibFormat layout(nWidth, nHeight, int(nBitCount), true,
                               DibFormat::default_colors(int(nBitCount)), 2);
        const uint8_t* bits = static_cast<const uint8_t*>(lpBits);
        std::vector<uint32_t> row(static_cast<size_t>(nWidth));
        for (int y = 0; y < nHeight; ++y) {
            layout.read_row(bits + layout.row_offset(y), 0, nWidth, row.data());
            bitmap->write_span(0, y, nWidth, row.data());
        }
    }
    return insert_bitmap(bitmap);
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    auto dc = borrowed_dc(hdc);
    if (!dc || cx < 0 || cy < 0)
        return nullptr;
    if (cx == 0 || cy == 0)
        return default_bitmap();
    if (const Bitmap* selected = dc->target_bitmap()) {
        // A DIB section selected makes another DIB section of its format; a monochrome
        // bitmap (a new memory context's default) makes a monochrome bitmap.
        if (const DibFormat* format = selected->dib_format()) {
            return insert_bitmap(std::make_shared<Bitmap>(
                DibFormat(cx, cy, format->bits_per_pixel(), format->top_down(), format->colors())));
        }
        if (selected->monochrome())
            return insert_bitmap(std::make_shared<Bitmap>(cx, cy, Bitmap::Depth::Monochrome));
    }
    return insert_bitmap(std::make_shared<Bitmap>(cx, cy, Bitmap::Depth::Color));
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* pbmi, UINT usage, void** ppvBits,
                                HANDLE hSection, DWORD offset) {
    // FIXME: the bits always live in memory of the section's own; a file mapping and an offset
    // into it are not used.
    note_ignored_argument("CreateDIBSection", "hSection", hSection);
    note_ignored_argument("CreateDIBSection", "offset", offset);
    auto dc = hdc ? borrowed_dc(hdc) : nullptr;
    auto format = DibFormat::from_info(pbmi, usage, dc ? dc->state.palette.get() : nullptr);
    if (ppvBits)
        *ppvBits = nullptr;
    if (!format)
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>(std::move(*format));
    if (ppvBits)
        *ppvBits = bitmap->dib_bits();
    return insert_bitmap(bitmap);
}

int WINAPI GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits,
                     LPBITMAPINFO lpbmi, UINT usage) {
    auto dc = borrowed_dc(hdc);
    auto bitmap = HandleTable::instance().get<Bitmap>(hbm);
    if (!dc || !bitmap || !lpbmi || lpbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& header = lpbmi->bmiHeader;
    if (!lpvBits && header.biBitCount == 0) {
        // Describe the bitmap itself.
        header.biWidth = bitmap->width();
        header.biHeight = bitmap->height();
        header.biPlanes = 1;
        header.biBitCount = WORD(bitmap->bits_per_pixel());
        header.biCompression = BI_RGB;
        header.biSizeImage = DWORD(
            DibFormat(bitmap->width(), bitmap->height(), header.biBitCount, false).image_size());
        header.biClrUsed = 0;
        header.biClrImportant = 0;
        return bitmap->height();
    }
    if (!supported_depth(header.biBitCount))
        return 0;
    if (header.biBitCount <= 8 && header.biCompression == BI_RGB) {
        // The table goes into the caller's header before the layout is read from it.
        const auto colors = reported_colors(*bitmap, header.biBitCount);
        if (usage == DIB_RGB_COLORS) {
            std::copy(colors.begin(), colors.end(), lpbmi->bmiColors);
            // A section's shorter table is reported as it is, and pixels map to it alone.
            if (colors.size() < (size_t(1) << header.biBitCount))
                header.biClrUsed = DWORD(colors.size());
        }
    }
    auto format = DibFormat::from_info(lpbmi, DIB_RGB_COLORS, nullptr);
    if (!format)
        return 0;
    header.biSizeImage = DWORD(format->image_size());
    if (!lpvBits)
        return bitmap->height();
    const int width = std::min(format->width(), bitmap->width());
    std::vector<uint32_t> row(static_cast<size_t>(std::max(width, 1)));
    uint8_t* bits = static_cast<uint8_t*>(lpvBits);
    return for_each_scan_line(*format, *bitmap, start, cLines, [&](UINT i, int y) {
        bitmap->read_span(0, y, width, row.data());
        format->write_row(bits + size_t(i) * format->stride(), 0, width, row.data());
    });
}

int WINAPI SetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, const void* lpBits,
                     const BITMAPINFO* lpbmi, UINT ColorUse) {
    auto dc = hdc ? borrowed_dc(hdc) : nullptr;
    auto bitmap = HandleTable::instance().get<Bitmap>(hbm);
    if (!bitmap || !lpBits)
        return 0;
    auto format = DibFormat::from_info(lpbmi, ColorUse, dc ? dc->state.palette.get() : nullptr);
    if (!format)
        return 0;
    const int width = std::min(format->width(), bitmap->width());
    std::vector<uint32_t> row(static_cast<size_t>(width));
    const uint8_t* bits = static_cast<const uint8_t*>(lpBits);
    return for_each_scan_line(*format, *bitmap, start, cLines, [&](UINT i, int y) {
        format->read_row(bits + size_t(i) * format->stride(), 0, width, row.data());
        bitmap->write_span(0, y, width, row.data());
    });
}

UINT WINAPI GetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, RGBQUAD* prgbq) {
    auto dc = borrowed_dc(hdc);
    Bitmap* bitmap = dc ? dc->target_bitmap() : nullptr;
    const DibFormat* format = bitmap ? bitmap->dib_format() : nullptr;
    if (!format || !prgbq)
        return 0;
    const auto& colors = format->colors();
    UINT copied = 0;
    for (; copied < cEntries && iStart + copied < colors.size(); ++copied)
        prgbq[copied] = colors[iStart + copied];
    return copied;
}

UINT WINAPI SetDIBColorTable(HDC hdc, UINT iStart, UINT cEntries, const RGBQUAD* prgbq) {
    auto dc = borrowed_dc(hdc);
    Bitmap* bitmap = dc ? dc->target_bitmap() : nullptr;
    DibFormat* format = bitmap ? bitmap->dib_format() : nullptr;
    if (!format || !prgbq || iStart >= format->colors().size())
        return 0;
    const UINT count = std::min<UINT>(cEntries, UINT(format->colors().size()) - iStart);
    format->set_colors(iStart, count, prgbq);
    bitmap->load_surface(RECT{0, 0, bitmap->width(), bitmap->height()});
    return count;
}
