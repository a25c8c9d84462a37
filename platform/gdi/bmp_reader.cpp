#include "gdi/bmp_reader.h"

#include <algorithm>
#include <cstring>

namespace mullion {

namespace {

constexpr size_t file_header_size = 14;
constexpr size_t core_header_size = 12;
constexpr size_t info_header_size = 40;
constexpr size_t largest_header_size = 124;
constexpr uint32_t bi_alphabitfields = 6;

} // namespace

BmpReader::Result BmpReader::read_file(std::span<const uint8_t> file) {
    if (file.size() < file_header_size || file[0] != 'B' || file[1] != 'M')
        return Result{std::nullopt, ERROR_BAD_FORMAT};
    const size_t offset =
        size_t(file[10]) | size_t(file[11]) << 8 | size_t(file[12]) << 16 | size_t(file[13]) << 24;
    // A zero offset, written by some programs, means the pixels follow the colour table.
    std::optional<size_t> pixels_offset;
    if (offset != 0) {
        if (offset < file_header_size)
            return Result{std::nullopt, ERROR_INVALID_DATA};
        pixels_offset = offset - file_header_size;
    }
    return BmpReader(file.subspan(file_header_size), pixels_offset).read();
}

BmpReader::Result BmpReader::read_packed(std::span<const uint8_t> dib) {
    return BmpReader(dib, std::nullopt).read();
}

uint16_t BmpReader::u16(size_t at) const {
    return uint16_t(m_dib[at] | m_dib[at + 1] << 8);
}

uint32_t BmpReader::u32(size_t at) const {
    return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16;
}

BmpReader::Result BmpReader::read() {
    for (auto step : {&BmpReader::read_header, &BmpReader::check_compression,
                      &BmpReader::read_masks_and_colors}) {
        if (const DWORD error = (this->*step)())
            return Result{std::nullopt, error};
    }
    const bool run_length = m_compression == BI_RLE8 || m_compression == BI_RLE4;
    if (const DWORD error = run_length ? read_run_length_pixels() : read_plain_pixels())
        return Result{std::nullopt, error};
    write_info();
    return Result{std::move(m_image), ERROR_SUCCESS};
}

DWORD BmpReader::read_header() {
    if (m_dib.size() < 4)
        return ERROR_HANDLE_EOF;
    m_header_size = u32(0);
    // Between the core header and the info header lie the headers of OS/2 2.x, which this
    // reader does not show; no header is larger than the 124-byte version 5.
    if (m_header_size != core_header_size &&
        (m_header_size < 16 || m_header_size > largest_header_size))
        return ERROR_BAD_FORMAT;
    if (m_header_size != core_header_size && m_header_size < info_header_size)
        return ERROR_NOT_SUPPORTED;
    if (m_dib.size() < m_header_size)
        return ERROR_HANDLE_EOF;
    uint16_t planes = 0;
    if (m_header_size == core_header_size) {
        // BITMAPCOREHEADER: unsigned 16-bit sizes, rows always bottom-up, no compression.
        m_width = u16(4);
        m_height = u16(6);
        planes = u16(8);
        m_bits_per_pixel = u16(10);
    } else {
        m_width = int32_t(u32(4));
        m_height = int32_t(u32(8));
        planes = u16(12);
        m_bits_per_pixel = u16(14);
        m_compression = u32(16);
        m_image_size = u32(20);
        m_pixels_per_meter_x = int32_t(u32(24));
        m_pixels_per_meter_y = int32_t(u32(28));
        m_colors_used = u32(32);
    }
    if (planes != 1 || m_width <= 0 || m_height == 0 || m_height == INT32_MIN)
        return ERROR_INVALID_DATA;
    const int depth = m_bits_per_pixel;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return ERROR_NOT_SUPPORTED;
    m_rows = size_t(m_height < 0 ? -m_height : m_height);
    if (m_width > max_dimension || m_rows > size_t(max_dimension))
        return ERROR_NOT_ENOUGH_MEMORY;
    m_stride = (size_t(m_width) * size_t(depth) + 31) / 32 * 4;
    if (m_stride * m_rows > max_pixel_bytes)
        return ERROR_NOT_ENOUGH_MEMORY;
    return ERROR_SUCCESS;
}

DWORD BmpReader::check_compression() {
    const bool top_down = m_height < 0;
    switch (m_compression) {
    case BI_RGB:
        return ERROR_SUCCESS;
    case BI_RLE8:
    case BI_RLE4:
        // Run-length rows can only be bottom-up, at the one depth each encoding is for.
        return !top_down && m_bits_per_pixel == (m_compression == BI_RLE8 ? 8 : 4)
                   ? ERROR_SUCCESS
                   : ERROR_INVALID_DATA;
    case BI_BITFIELDS:
    case bi_alphabitfields:
        return m_bits_per_pixel == 16 || m_bits_per_pixel == 32 ? ERROR_SUCCESS
                                                                : ERROR_INVALID_DATA;
    default:
        return ERROR_NOT_SUPPORTED;
    }
}

DWORD BmpReader::read_masks_and_colors() {
    m_table_end = m_header_size;
    if (m_compression == BI_BITFIELDS || m_compression == bi_alphabitfields) {
        // Headers of 52 bytes and more hold the masks; after a 40-byte header they follow it
        // (with the alpha mask too for BI_ALPHABITFIELDS, which shows no alpha).
        const size_t at = info_header_size;
        if (m_header_size == info_header_size) {
            m_table_end += m_compression == BI_BITFIELDS ? 12 : 16;
            if (m_dib.size() < m_table_end)
                return ERROR_HANDLE_EOF;
        } else if (m_header_size < info_header_size + 12) {
            return ERROR_INVALID_DATA;
        }
        m_masks = std::array<uint32_t, 3>{u32(at), u32(at + 4), u32(at + 8)};
    }
    const size_t entry_size = m_header_size == core_header_size ? 3 : 4;
    // The table a header declares; depths above 8 may carry one too, which only gets skipped.
    size_t declared = m_colors_used;
    size_t used = 0;
    if (m_bits_per_pixel <= 8) {
        const size_t maximum = size_t(1) << m_bits_per_pixel;
        if (declared == 0)
            declared = maximum;
        used = std::min(declared, maximum);
    }
    if ((m_dib.size() - m_table_end) / entry_size < used)
        return ERROR_HANDLE_EOF;
    m_colors.resize(used);
    for (size_t i = 0; i < used; ++i) {
        const uint8_t* entry = m_dib.data() + m_table_end + i * entry_size;
        m_colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
    const size_t used_end = m_table_end + used * entry_size;
    if (m_pixels_offset) {
        if (*m_pixels_offset < used_end)
            return ERROR_INVALID_DATA;
        if (*m_pixels_offset > m_dib.size())
            return ERROR_HANDLE_EOF;
    } else {
        if ((m_dib.size() - m_table_end) / entry_size < declared)
            return ERROR_HANDLE_EOF;
        m_pixels_offset = m_table_end + declared * entry_size;
    }
    return ERROR_SUCCESS;
}

DWORD BmpReader::read_plain_pixels() {
    const size_t size = m_stride * m_rows;
    if (m_dib.size() - *m_pixels_offset < size)
        return ERROR_HANDLE_EOF;
    const auto start = m_dib.begin() + std::ptrdiff_t(*m_pixels_offset);
    m_image.bits.assign(start, start + std::ptrdiff_t(size));
    return ERROR_SUCCESS;
}

void BmpReader::put_index(size_t row, size_t x, uint8_t index) {
    // Pixels beyond the right edge or above the top row are dropped.
    if (row >= m_rows || x >= size_t(m_width))
        return;
    uint8_t* line = m_image.bits.data() + row * m_stride;
    if (m_bits_per_pixel == 8)
        line[x] = index;
    else
        line[x / 2] =
            uint8_t(x % 2 ? (line[x / 2] & 0xF0) | index : (line[x / 2] & 0x0F) | index << 4);
}

DWORD BmpReader::read_run_length_pixels() {
    // The header's image size bounds the encoded data when it fits in the file.
    std::span<const uint8_t> data = m_dib.subspan(*m_pixels_offset);
    if (m_image_size != 0 && m_image_size < data.size())
        data = data.first(m_image_size);
    // Rows count from the bottom, the order they are stored in; pixels never set stay 0.
    m_image.bits.assign(m_stride * m_rows, 0);
    const bool nibbles = m_compression == BI_RLE4;
    size_t at = 0, row = 0, x = 0;
    while (true) {
        if (data.size() - at < 2) {
            // Data that ends without an end-of-bitmap mark is whole only after the last row.
            return row >= m_rows ? ERROR_SUCCESS : ERROR_HANDLE_EOF;
        }
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // An encoded run: one index repeated, or two alternating for RLE4.
            for (size_t i = 0; i < count; ++i, ++x)
                put_index(row, x, nibbles ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0: // end of line
            ++row;
            x = 0;
            break;
        case 1: // end of bitmap
            return ERROR_SUCCESS;
        case 2: // delta: the next pixel lies right and up from here
            if (data.size() - at < 2)
                return ERROR_HANDLE_EOF;
            x += data[at];
            row += data[at + 1];
            at += 2;
            break;
        default: { // absolute: `value` indices follow, padded to a 16-bit boundary
            const size_t bytes = nibbles ? (size_t(value) + 1) / 2 : value;
            const size_t padded = (bytes + 1) & ~size_t(1);
            if (data.size() - at < padded)
                return ERROR_HANDLE_EOF;
            for (size_t i = 0; i < value; ++i, ++x) {
                const uint8_t byte = data[at + (nibbles ? i / 2 : i)];
                put_index(row, x, nibbles ? (i % 2 ? byte & 0x0F : byte >> 4) : byte);
            }
            at += padded;
            break;
        }
        }
    }
}

void BmpReader::write_info() {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_width;
    header.biHeight = m_height;
    header.biPlanes = 1;
    header.biBitCount = m_bits_per_pixel;
    header.biCompression = m_masks ? BI_BITFIELDS : BI_RGB;
    header.biSizeImage = DWORD(m_stride * m_rows);
    header.biXPelsPerMeter = m_pixels_per_meter_x;
    header.biYPelsPerMeter = m_pixels_per_meter_y;
    header.biClrUsed = DWORD(m_colors.size());
    const size_t extra = m_masks ? sizeof(*m_masks) : m_colors.size() * sizeof(RGBQUAD);
    m_image.info.resize(sizeof header + extra);
    std::memcpy(m_image.info.data(), &header, sizeof header);
    if (m_masks)
        std::memcpy(m_image.info.data() + sizeof header, m_masks->data(), sizeof(*m_masks));
    else if (!m_colors.empty())
        std::memcpy(m_image.info.data() + sizeof header, m_colors.data(), extra);
}

} // namespace mullion
