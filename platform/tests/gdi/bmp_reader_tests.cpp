// Reading .bmp files through LoadImageA: every variant shows the pixels ImageMagick's reader
// finds in it and keeps the colour table its header declares; every damaged file is refused
// with the reason, without reading past its bytes.
#include "gdi/bmp_reader.h"
#include "kernel/drive_map.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace mullion {
namespace {

const std::string samples_directory = MULLION_BMP_SAMPLES;

struct Sample {
    std::string name;
    UINT colors = 0; // entries of the colour table the header declares
};

std::vector<Sample> samples() {
    std::ifstream listing(samples_directory + "/samples.txt");
    std::vector<Sample> all;
    Sample sample;
    while (listing >> sample.name >> sample.colors)
        all.push_back(sample);
    return all;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The decoder's picture: width, height, then 0x00RRGGBB pixels from the top row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

Picture expected_picture(const std::string& name) {
    std::ifstream file(samples_directory + "/" + name + ".pixels");
    Picture picture;
    file >> picture.width >> picture.height;
    std::string hex;
    while (file >> hex)
        picture.pixels.push_back(uint32_t(std::stoul(hex, nullptr, 16)));
    return picture;
}

HBITMAP load(const std::string& windows_path) {
    return static_cast<HBITMAP>(LoadImageA(nullptr, windows_path.c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}

std::string sample_path(const std::string& name) {
    return DriveMap::instance().windows_path(samples_directory + "/" + name + ".bmp");
}

TEST(BmpFile, EveryVariantShowsTheDecodersPixelsAndKeepsItsColourTable) {
    const auto all = samples();
    ASSERT_GE(all.size(), 25u) << "no samples in " << samples_directory;
    for (const Sample& sample : all) {
        SCOPED_TRACE(sample.name);
        const Picture expected = expected_picture(sample.name);
        HBITMAP bitmap = load(sample_path(sample.name));
        ASSERT_NE(bitmap, nullptr) << "error " << GetLastError();
        BITMAP bm{};
        ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
        EXPECT_EQ(bm.bmWidth, expected.width);
        EXPECT_EQ(bm.bmHeight, expected.height);
        EXPECT_NE(bm.bmBits, nullptr) << "a DIB section";

        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        std::vector<uint32_t> shown;
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                shown.push_back(uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 |
                                GetBValue(c));
            }
        EXPECT_EQ(shown, expected.pixels);
        RGBQUAD table[256];
        EXPECT_EQ(GetDIBColorTable(dc, 0, 256, table), sample.colors);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST(BmpFile, EveryTruncatedFileIsRefusedAsEndingEarly) {
    for (const Sample& sample : samples()) {
        SCOPED_TRACE(sample.name);
        const auto whole = file_bytes(samples_directory + "/" + sample.name + ".bmp");
        for (size_t length = 0; length < whole.size(); ++length) {
            // An exactly sized copy, so that a read past its end is caught.
            const std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
            const auto read = BmpReader::read_file(cut);
            EXPECT_FALSE(read.image) << length << " bytes";
            EXPECT_EQ(read.error, DWORD(length < 14 ? ERROR_BAD_FORMAT : ERROR_HANDLE_EOF))
                << length << " bytes";
        }
    }
}

// A sample's bytes with a 32-bit or 16-bit field of the info header (offset from its start)
// changed; a sample too short for the field fails the test instead of being written past.
std::vector<uint8_t> with_field(std::vector<uint8_t> bytes, size_t offset, uint32_t value,
                                int size = 4) {
    for (int i = 0; i < size; ++i)
        bytes.at(14 + offset + size_t(i)) = uint8_t(value >> (8 * i));
    return bytes;
}

TEST(BmpFile, DamagedOrUnknownContentsAreRefusedWithTheirReason) {
    const auto eight = file_bytes(samples_directory + "/info_8bpp.bmp");
    const auto deep = file_bytes(samples_directory + "/info_24bpp.bmp");
    const auto rle = file_bytes(samples_directory + "/rle8.bmp");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        DWORD error;
    };
    auto not_bm = eight;
    not_bm[0] = 'P';
    auto pixels_in_table = eight;
    pixels_in_table[10] = 14 + 40;
    pixels_in_table[11] = 0;
    const Case cases[] = {
        {"no BM signature", not_bm, ERROR_BAD_FORMAT},
        {"a 20-byte header", with_field(eight, 0, 20), ERROR_NOT_SUPPORTED},
        {"a 4000-byte header", with_field(eight, 0, 4000), ERROR_BAD_FORMAT},
        {"no header size", with_field(eight, 0, 0), ERROR_BAD_FORMAT},
        {"JPEG pixels", with_field(deep, 16, 4), ERROR_NOT_SUPPORTED},
        {"2 bits per pixel", with_field(eight, 14, 2, 2), ERROR_NOT_SUPPORTED},
        {"no width", with_field(eight, 4, 0), ERROR_INVALID_DATA},
        {"negative width", with_field(eight, 4, uint32_t(-5)), ERROR_INVALID_DATA},
        {"no height", with_field(eight, 8, 0), ERROR_INVALID_DATA},
        {"two planes", with_field(eight, 12, 2, 2), ERROR_INVALID_DATA},
        {"RLE8 at 24 bits", with_field(deep, 16, BI_RLE8), ERROR_INVALID_DATA},
        {"masks at 24 bits", with_field(deep, 16, BI_BITFIELDS), ERROR_INVALID_DATA},
        {"top-down RLE8", with_field(rle, 8, uint32_t(-7)), ERROR_INVALID_DATA},
        {"pixels inside the colour table", pixels_in_table, ERROR_INVALID_DATA},
        {"40000 pixels wide", with_field(eight, 4, 40000), ERROR_NOT_ENOUGH_MEMORY},
        {"16384 x 16384 x 32 bits",
         with_field(with_field(with_field(deep, 4, 16384), 8, 16384), 14, 32, 2),
         ERROR_NOT_ENOUGH_MEMORY},
    };
    for (const Case& c : cases) {
        const auto read = BmpReader::read_file(c.bytes);
        EXPECT_FALSE(read.image) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
}

TEST(BmpFile, LoadImageTellsWhyThroughTheLastError) {
    SetLastError(0);
    EXPECT_EQ(load(sample_path("absent")), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

    const std::string damaged = samples_directory + "/truncated.bmp";
    {
        const auto whole = file_bytes(samples_directory + "/info_24bpp.bmp");
        std::ofstream(damaged, std::ios::binary)
            .write(reinterpret_cast<const char*>(whole.data()), std::streamsize(whole.size() - 1));
    }
    SetLastError(0);
    EXPECT_EQ(load(DriveMap::instance().windows_path(damaged)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_HANDLE_EOF));
    std::remove(damaged.c_str());
}

// Run-length data as the format describes it: a 4 x 3 RLE8 picture, rows from the bottom.
std::vector<uint8_t> rle8_file(const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> bytes = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const uint32_t header[] = {40, 4, 3, 1 | 8 << 16, BI_RLE8, uint32_t(stream.size()), 0, 0, 2, 0};
    for (uint32_t field : header)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(field >> (8 * i)));
    for (uint8_t entry : {0, 0, 0, 0, 255, 255, 255, 0}) // black, white
        bytes.push_back(entry);
    bytes.insert(bytes.end(), stream.begin(), stream.end());
    return bytes;
}

std::vector<uint8_t> rows_of(const BmpReader::Result& read) {
    std::vector<uint8_t> indices;
    for (size_t row = 0; row < 3; ++row)
        for (size_t x = 0; x < 4; ++x)
            indices.push_back(read.image->bits[row * 4 + x]);
    return indices;
}

TEST(BmpFile, RunLengthEscapesLeaveUnsetPixelsAtIndexZeroAndDropPixelsOutside) {
    // A run longer than its row loses the rest of the run; the bitmap ends after row 0.
    const auto early_end = BmpReader::read_file(rle8_file({6, 1, 0, 1}));
    ASSERT_TRUE(early_end.image) << early_end.error;
    EXPECT_EQ(rows_of(early_end), (std::vector<uint8_t>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A delta past the top and data without an end-of-bitmap mark after the last row.
    const auto past_top =
        BmpReader::read_file(rle8_file({1, 1, 0, 2, 1, 1, 1, 1, 0, 2, 0, 5, 2, 1}));
    ASSERT_TRUE(past_top.image) << past_top.error;
    EXPECT_EQ(rows_of(past_top), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));

    // Data that stops inside the picture is refused.
    EXPECT_EQ(BmpReader::read_file(rle8_file({4, 1, 0, 0})).error, DWORD(ERROR_HANDLE_EOF));
}

} // namespace
} // namespace mullion
