// A new device bitmap reads black, whatever the memory it was given held before and whichever
// call reaches its pixels first; a transfer that covers only part of it leaves the rest black.
#include "tests/gdi/gdi_test_canvas.h"

#include <string>

namespace {

// A memory context with a new bitmap of its own selected, untouched.
TestCanvas new_bitmap(int width, int height, int bits_per_pixel) {
    return TestCanvas(width, height, std::nullopt, bits_per_pixel);
}

// The picture of a bitmap that is white inside `white` and black elsewhere.
std::string white_within(int width, int height, const RECT& white) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            text += x >= white.left && x < white.right && y >= white.top && y < white.bottom ? '#'
                                                                                             : '.';
        text += '\n';
    }
    return text;
}

constexpr COLORREF black = RGB(0, 0, 0);

// Large enough that freed pixel memory is kept and handed to the next bitmap of its size.
constexpr int tile_width = 64, tile_height = 41;
constexpr RECT no_pixels{0, 0, 0, 0}, all_pixels{0, 0, tile_width, tile_height};

// Makes a white bitmap of the tile's size and frees it: the next one of that size may be given
// its memory.
void make_white_and_free(int bits_per_pixel) {
    const TestCanvas white = new_bitmap(tile_width, tile_height, bits_per_pixel);
    PatBlt(white.dc(), 0, 0, tile_width, tile_height, WHITENESS);
}

} // namespace

class NewBitmapAfterAWhiteOne : public ::testing::TestWithParam<int> {};

TEST_P(NewBitmapAfterAWhiteOne, ReadsBlackThroughEveryReader) {
    const int bits_per_pixel = GetParam();
    make_white_and_free(bits_per_pixel);
    {
        const TestCanvas fresh = new_bitmap(tile_width, tile_height, bits_per_pixel);
        EXPECT_EQ(fresh.picture(black), white_within(tile_width, tile_height, no_pixels))
            << "read by GetPixel";
    }
    make_white_and_free(bits_per_pixel);
    const TestCanvas source = new_bitmap(tile_width, tile_height, bits_per_pixel);
    TestCanvas canvas(tile_width, tile_height);
    BitBlt(canvas.dc(), 0, 0, tile_width, tile_height, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.picture(RGB(0, 0, 0)), white_within(tile_width, tile_height, no_pixels))
        << "read as the source of a transfer";
}

TEST_P(NewBitmapAfterAWhiteOne, TransfersThatDoNotWriteEveryPixelLeaveTheOthersBlack) {
    const int bits_per_pixel = GetParam();
    TestCanvas white(tile_width, tile_height);
    {
        make_white_and_free(bits_per_pixel);
        const TestCanvas bitmap = new_bitmap(tile_width, tile_height, bits_per_pixel);
        BitBlt(bitmap.dc(), 2, 1, 40, 30, white.dc(), 0, 0, SRCCOPY);
        EXPECT_EQ(bitmap.picture(black), white_within(tile_width, tile_height, RECT{2, 1, 42, 31}))
            << "part of the bitmap";
    }
    {
        make_white_and_free(bits_per_pixel);
        const TestCanvas bitmap = new_bitmap(tile_width, tile_height, bits_per_pixel);
        IntersectClipRect(bitmap.dc(), 0, 0, 3, tile_height);
        BitBlt(bitmap.dc(), 0, 0, tile_width, tile_height, white.dc(), 0, 0, SRCCOPY);
        SelectClipRgn(bitmap.dc(), nullptr);
        EXPECT_EQ(bitmap.picture(black),
                  white_within(tile_width, tile_height, RECT{0, 0, 3, tile_height}))
            << "all of it through a clip region";
    }
    {
        // Black XOR white is white, black AND white is black.
        make_white_and_free(bits_per_pixel);
        const TestCanvas inverted = new_bitmap(tile_width, tile_height, bits_per_pixel);
        BitBlt(inverted.dc(), 0, 0, tile_width, tile_height, white.dc(), 0, 0, SRCINVERT);
        EXPECT_EQ(inverted.picture(black), white_within(tile_width, tile_height, all_pixels));
        make_white_and_free(bits_per_pixel);
        const TestCanvas masked = new_bitmap(tile_width, tile_height, bits_per_pixel);
        BitBlt(masked.dc(), 0, 0, tile_width, tile_height, white.dc(), 0, 0, SRCAND);
        EXPECT_EQ(masked.picture(black), white_within(tile_width, tile_height, no_pixels));
    }
    {
        make_white_and_free(bits_per_pixel);
        const TestCanvas bitmap = new_bitmap(tile_width, tile_height, bits_per_pixel);
        BitBlt(bitmap.dc(), 1, 0, tile_width - 1, tile_height, bitmap.dc(), 0, 0, SRCCOPY);
        EXPECT_EQ(bitmap.picture(black), white_within(tile_width, tile_height, no_pixels))
            << "onto itself: its own black is what is copied";
    }
    {
        // A source smaller than the transfer has no pixels to give beyond its edge.
        TestCanvas narrow(10, tile_height);
        make_white_and_free(bits_per_pixel);
        const TestCanvas bitmap = new_bitmap(tile_width, tile_height, bits_per_pixel);
        BitBlt(bitmap.dc(), 0, 0, tile_width, tile_height, narrow.dc(), 0, 0, SRCCOPY);
        EXPECT_EQ(bitmap.picture(black),
                  white_within(tile_width, tile_height, RECT{0, 0, 10, tile_height}))
            << "from a narrower source";
    }
}

INSTANTIATE_TEST_SUITE_P(ColourAndMonochrome, NewBitmapAfterAWhiteOne, ::testing::Values(32, 1));

TEST(NewBitmap, ATransferOverTheWholeBitmapGivesTheSource) {
    TestCanvas source(8, 4, RGB(0, 0, 0));
    SetPixel(source.dc(), 0, 0, RGB(10, 20, 30));
    SetPixel(source.dc(), 7, 3, RGB(200, 100, 50));
    const TestCanvas bitmap = new_bitmap(8, 4, 32);
    BitBlt(bitmap.dc(), 0, 0, 8, 4, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(bitmap.dc(), 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(bitmap.dc(), 7, 3), RGB(200, 100, 50));
    EXPECT_EQ(GetPixel(bitmap.dc(), 4, 2), RGB(0, 0, 0));
}
