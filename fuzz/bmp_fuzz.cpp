// Feeds arbitrary bytes to the platform's .bmp reader, as a whole file and as a packed DIB. A
// picture it accepts becomes a device-independent section whose pixels and colour table are
// read back: neither the checks, the run-length decoding nor the section may crash, hang or
// read out of bounds.
#include "gdi/bmp_reader.h"
#include "user/icon_loader.h"

#include <cstddef>
#include <cstdlib>
#include <cstdint>

namespace {

// A section of more pixels than this is made as a small one is, only slower: such pictures are
// read but not made into sections, so that every run stays short.
constexpr long long max_section_pixels = 1 << 22;

void read_back(const mullion::DibImage& image) {
    const BITMAPINFOHEADER& header = image.bitmap_info()->bmiHeader;
    if (std::llabs(static_cast<long long>(header.biWidth) * header.biHeight) > max_section_pixels)
        return;
    HBITMAP bitmap = mullion::create_bitmap(image, true);
    if (!bitmap)
        return;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    // Large pictures are sampled along their edges and diagonal to keep each run short.
    for (int i = 0; i < bm.bmWidth && i < 64; ++i) {
        GetPixel(dc, i, 0);
        GetPixel(dc, i, bm.bmHeight - 1);
        GetPixel(dc, i, i % (bm.bmHeight > 0 ? bm.bmHeight : 1));
    }
    RGBQUAD colors[256];
    GetDIBColorTable(dc, 0, 256, colors);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    for (const auto& read :
         {mullion::BmpReader::read_file(bytes), mullion::BmpReader::read_packed(bytes)})
        if (read.image)
            read_back(*read.image);
    return 0;
}
