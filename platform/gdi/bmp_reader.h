#pragma once

#include "windows.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mullion {

// A device-independent bitmap taken from outside bytes, checked and unpacked, ready for
// CreateDIBSection or SetDIBits.
struct DibImage {
    // A 40-byte BITMAPINFOHEADER (BI_RGB, or BI_BITFIELDS followed by its three masks) and
    // then the colour table of biClrUsed entries (depths up to 8).
    std::vector<uint8_t> info;
    // The rows, uncompressed, in the order and layout the header describes.
    std::vector<uint8_t> bits;

    const BITMAPINFO* bitmap_info() const {
        return reinterpret_cast<const BITMAPINFO*>(info.data());
    }
};

// The one reader of ".bmp" files and of the packed DIBs resources hold, every variant: the
// 12-byte core header and info headers of 40 bytes and more (52, 56, 108 and 124 bytes keep
// colour masks in the header); 1, 4, 8, 16, 24 and 32 bits per pixel; BI_RGB, BI_BITFIELDS
// (masks after a 40-byte header, or in the header) and BI_ALPHABITFIELDS; RLE8 and RLE4 with
// their escapes, unpacked to plain rows; rows top-down or bottom-up; colour tables shorter than
// the depth allows, which stay as short. It never reads outside the bytes given; a refusal
// carries the Win32 error code that says why:
//   ERROR_BAD_FORMAT         the bytes are not a bitmap file at all (no "BM", or a header size
//                            no version has);
//   ERROR_HANDLE_EOF         they end before the headers, colour table or pixels do;
//   ERROR_NOT_SUPPORTED      a header (OS/2 2.x), depth or compression (JPEG, PNG) this reader
//                            does not show;
//   ERROR_INVALID_DATA       values that contradict the format or each other (no width, a
//                            compression the depth cannot have, pixels inside the header);
//   ERROR_NOT_ENOUGH_MEMORY  a picture larger than max_dimension or max_pixel_bytes.
class BmpReader {
public:
    struct Result {
        std::optional<DibImage> image;
        DWORD error = ERROR_SUCCESS;
    };

    static constexpr int max_dimension = 32768;
    static constexpr size_t max_pixel_bytes = size_t(1) << 28;

    // A whole ".bmp" file: the 14-byte file header ("BM", size, reserved, offset of the
    // pixels), then a packed DIB.
    static Result read_file(std::span<const uint8_t> file);
    // A packed DIB: header, masks or colour table, then the pixels right after them.
    static Result read_packed(std::span<const uint8_t> dib);

private:
    BmpReader(std::span<const uint8_t> dib, std::optional<size_t> pixels_offset)
        : m_dib(dib), m_pixels_offset(pixels_offset) {}

    Result read();
    DWORD read_header();
    DWORD check_compression();
    DWORD read_masks_and_colors();
    DWORD read_plain_pixels();
    DWORD read_run_length_pixels();
    void put_index(size_t row, size_t x, uint8_t index);
    void write_info();

    uint16_t u16(size_t at) const;
    uint32_t u32(size_t at) const;

    std::span<const uint8_t> m_dib;
    std::optional<size_t> m_pixels_offset;

    size_t m_header_size = 0;
    int32_t m_width = 0;
    int32_t m_height = 0; // as stored: negative for top-down rows
    size_t m_rows = 0;
    uint16_t m_bits_per_pixel = 0;
    uint32_t m_compression = BI_RGB;
    uint32_t m_image_size = 0;
    uint32_t m_colors_used = 0;
    int32_t m_pixels_per_meter_x = 0;
    int32_t m_pixels_per_meter_y = 0;
    size_t m_stride = 0;
    // Where the masks or colour table end, and so where the pixels follow when the file
    // header gives no offset.
    size_t m_table_end = 0;
    std::optional<std::array<uint32_t, 3>> m_masks;
    std::vector<RGBQUAD> m_colors;
    DibImage m_image;
};

} // namespace mullion
