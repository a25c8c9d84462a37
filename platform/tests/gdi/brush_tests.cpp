// Brushes (hatched, pattern, origin) and palettes.
#include "tests/gdi/gdi_test_canvas.h"

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

// FillRect draws with the brush it is given rather than the one selected into the context, but it
// still aligns the pattern to the context's brush origin. That is why the origin tests below can
// set SetBrushOrgEx and then call this helper.
void fill(const TestCanvas& canvas, HBRUSH brush) {
    const RECT all{0, 0, canvas.width(), canvas.height()};
    FillRect(canvas.dc(), &all, brush);
}

} // namespace

TEST(PatternBrush, MonochromePatternTakesTextAndBackgroundColoursAlignedToTheOrigin) {
    // An 8x8 pattern with only its top-left pixel 0 (black); every other bit 1.
    uint8_t bits[16];
    for (uint8_t& b : bits)
        b = 0xFF;
    // Monochrome bitmap rows are padded to 16 bits, so eight rows take two bytes each, sixteen in
    // all. The most significant bit of byte 0 is the top-left pixel; 0x7F clears just that bit.
    bits[0] = 0x7F;
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    DeleteObject(pattern); // the brush keeps its own copy
    TestCanvas canvas(20, 20);
    SetTextColor(canvas.dc(), RGB(200, 0, 0));
    SetBkColor(canvas.dc(), RGB(0, 0, 200));
    // With the origin at (3, 2), the pattern's (0, 0) falls on every pixel where x is 3 mod 8 and
    // y is 2 mod 8, i.e. (3, 2), (11, 10) and (19, 18) on this 20 x 20 canvas.
    SetBrushOrgEx(canvas.dc(), 3, 2, nullptr);
    fill(canvas, brush);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // For x below 3, (x - 3) % 8 is negative (x = 0 gives -3), never 0, so those columns
            // count as one bits. Zero bits take the text colour and one bits the background
            // colour.
            const bool zero_bit = (x - 3) % 8 == 0 && (y - 2) % 8 == 0;
            ASSERT_EQ(canvas.at(x, y), zero_bit ? RGB(200, 0, 0) : RGB(0, 0, 200)) << x << "," << y;
        }
    DeleteObject(brush);
}

TEST(PatternBrush, ColourPatternRepeatsItsBitmap) {
    TestCanvas tile(2, 3);
    // The tile's other pixels stay white. Repeating it every 2 columns and 3 rows puts the colour
    // wherever x is odd and y is 2 mod 3, e.g. (1, 2), (3, 5) and (7, 8).
    SetPixel(tile.dc(), 1, 2, RGB(1, 2, 3));
    HBRUSH brush = CreatePatternBrush(tile.bitmap());
    TestCanvas canvas(9, 9);
    fill(canvas, brush);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(canvas.at(x, y), x % 2 == 1 && y % 3 == 2 ? RGB(1, 2, 3) : white);
    DeleteObject(brush);
}

TEST(HatchBrush, EverySyleRepeatsEveryEightPixelsAndGapsFollowTheBackgroundMode) {
    // The six hatch styles run from HS_HORIZONTAL to HS_DIAGCROSS as consecutive values, so the
    // loop visits each style once.
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        HBRUSH brush = CreateHatchBrush(hatch, black);
        for (int mode : {OPAQUE, TRANSPARENT}) {
            // A green canvas makes the two modes distinguishable. OPAQUE paints the gaps in the
            // red background colour, while TRANSPARENT leaves the green showing.
            TestCanvas canvas(24, 24, RGB(0, 255, 0));
            SetBkMode(canvas.dc(), mode);
            SetBkColor(canvas.dc(), RGB(255, 0, 0));
            fill(canvas, brush);
            int lines = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    const COLORREF c = canvas.at(x, y);
                    // Since 24 is a multiple of 8, shifting by 8 diagonally with wrap-around must
                    // land on an identical pixel anywhere in the canvas.
                    EXPECT_EQ(c, canvas.at((x + 8) % 24, (y + 8) % 24)) << hatch;
                    lines += c == black;
                    if (c != black) {
                        EXPECT_EQ(c, mode == OPAQUE ? RGB(255, 0, 0) : RGB(0, 255, 0)) << hatch;
                    }
                }
            // One line per 8 pixels for single styles, two crossing lines for the crosses.
            const int per_cell = hatch == HS_CROSS ? 15 : hatch == HS_DIAGCROSS ? 16 : 8;
            // The 24 x 24 canvas holds 3 x 3 = 9 cells of 8 x 8. HS_CROSS's two lines share one
            // pixel (8 + 8 - 1 = 15). The two diagonals of an 8-pixel cell cross between pixels,
            // giving 16.
            EXPECT_EQ(lines, per_cell * 9) << hatch;
        }
        DeleteObject(brush);
    }
}

TEST(HatchBrush, LinesRunInTheirDirection) {
    auto line_pixels = [](int hatch) {
        HBRUSH brush = CreateHatchBrush(hatch, black);
        TestCanvas canvas(8, 8);
        fill(canvas, brush);
        DeleteObject(brush);
        return canvas.picture(white);
    };
    const std::string horizontal = line_pixels(HS_HORIZONTAL);
    // The index arithmetic below treats the picture as rows of nine characters, with '#' for
    // pixels that are not white. A horizontal line must fill one whole row of 8.
    EXPECT_NE(horizontal.find("########"), std::string::npos) << horizontal;
    const std::string vertical = line_pixels(HS_VERTICAL);
    // Vertical lines are one column wide and 8 apart, so no two '#' ever touch within a row.
    EXPECT_EQ(vertical.find("##"), std::string::npos) << vertical;
    // A forward diagonal (top left to bottom right) steps right as it goes down.
    const std::string forward = line_pixels(HS_FDIAGONAL);
    // The first '#' comes from row 0, and the search from index 9 finds the first '#' of row 1.
    const size_t first = forward.find('#'), second = forward.find('#', 9);
    // Row 1's mark must sit one column to the right, wrapping at 8; a mark in column 7 is followed
    // by column 0.
    EXPECT_EQ((second % 9), (first % 9 + 1) % 8) << forward;
}

TEST(BrushOrigin, SetBrushOrgExReturnsThePreviousOriginAndGetBrushOrgExTheCurrentOne) {
    TestCanvas canvas(8, 8);
    POINT previous{-1, -1};
    // A new context starts with its brush origin at (0, 0), and each call hands back the origin it
    // replaced.
    ASSERT_TRUE(SetBrushOrgEx(canvas.dc(), 3, -5, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    ASSERT_TRUE(SetBrushOrgEx(canvas.dc(), 6, 2, &previous));
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, -5);
    POINT current{};
    ASSERT_TRUE(GetBrushOrgEx(canvas.dc(), &current));
    EXPECT_EQ(current.x, 6);
    EXPECT_EQ(current.y, 2);
}

TEST(BrushOrigin, HatchPatternStartsAtTheOriginInEveryStyle) {
    // Whatever the origin, the pixel at (x, y) is the one the pattern has at (x, y) less the
    // origin, modulo 8 (negative origins included).
    const POINT origins[] = {{3, 5}, {-3, -1}, {7, 12}, {-19, 4}};
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        HBRUSH brush = CreateHatchBrush(hatch, black);
        TestCanvas reference(16, 16);
        // The reference is filled with the default origin, so it holds the pattern's own pixel at
        // each (x, y) below 8.
        fill(reference, brush);
        for (const POINT& origin : origins) {
            TestCanvas canvas(16, 16);
            SetBrushOrgEx(canvas.dc(), origin.x, origin.y, nullptr);
            fill(canvas, brush);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Adding 8 before the second modulo keeps the remainder non-negative. For
                    // example, x = 0 with origin 3 gives (-3 + 8) % 8 = 5, and with origin -19
                    // gives (3 + 8) % 8 = 3.
                    const int rx = ((x - origin.x) % 8 + 8) % 8, ry = ((y - origin.y) % 8 + 8) % 8;
                    ASSERT_EQ(canvas.at(x, y), reference.at(rx, ry))
                        << "hatch " << hatch << " origin " << origin.x << "," << origin.y
                        << " pixel " << x << "," << y;
                }
        }
        DeleteObject(brush);
    }
}

TEST(BrushOrigin, IsInDeviceCoordinatesSoMovingTheViewportLeavesThePatternInPlace) {
    HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, black);
    TestCanvas still(24, 24), shifted(24, 24);
    fill(still, brush);
    // A scrolled view: logical (0, 13) shows at device (0, 0).
    SetViewportOrgEx(shifted.dc(), 0, -13, nullptr);
    const RECT logical{0, 13, 24, 37};
    FillRect(shifted.dc(), &logical, brush);
    EXPECT_EQ(shifted.picture(white), still.picture(white));
    DeleteObject(brush);
}

TEST(BrushOrigin, ShapesFillFromTheOriginToo) {
    // The brush origin set to a rectangle's corner makes the hatch start there, so that two
    // rectangles at different places get the same picture inside.
    HBRUSH brush = CreateHatchBrush(HS_BDIAGONAL, black);
    TestCanvas canvas(40, 40);
    HGDIOBJ previous = SelectObject(canvas.dc(), brush);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    for (const POINT corner : {POINT{0, 0}, POINT{21, 13}}) {
        // Only the origin modulo 8 matters: (21, 13) becomes (5, 5).
        SetBrushOrgEx(canvas.dc(), corner.x % 8, corner.y % 8, nullptr);
        // The null pen leaves no border, and the comparison below reads only 16 x 16 pixels of
        // each rectangle.
        Rectangle(canvas.dc(), corner.x, corner.y, corner.x + 17, corner.y + 17);
    }
    SelectObject(canvas.dc(), previous);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(canvas.at(x, y), canvas.at(21 + x, 13 + y)) << x << "," << y;
    DeleteObject(brush);
}

TEST(Palettes, EntriesNearestIndexAndSelection) {
    struct {
        WORD version, count;
        PALETTEENTRY entries[3];
    } logical{0x300, 3, {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    // The struct has LOGPALETTE's layout with room for three entries, so it can be passed as one.
    // 0x300 is the version value the structure carries.
    HPALETTE palette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&logical));
    ASSERT_NE(palette, nullptr);
    // Asking for zero entries with no buffer returns how many entries the palette holds.
    EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 3u);
    PALETTEENTRY entries[3]{};
    // From start 1, only entries 1 and 2 remain, so 2 of the 5 asked for are returned. entries[0]
    // is palette entry 1, the green one.
    EXPECT_EQ(GetPaletteEntries(palette, 1, 5, entries), 2u);
    EXPECT_EQ(entries[0].peGreen, 255);
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(10, 20, 200)), 2u);
    const PALETTEENTRY gray{128, 128, 128, 0};
    // Once entry 2 is gray, (120, 120, 130) is nearest to it rather than to the red or green
    // entries.
    EXPECT_EQ(SetPaletteEntries(palette, 2, 1, &gray), 1u);
    EXPECT_EQ(GetNearestPaletteIndex(palette, RGB(120, 120, 130)), 2u);
    WORD count = 0;
    // GetObjectA on a palette fills one WORD with its entry count.
    EXPECT_EQ(GetObjectA(palette, sizeof(count), &count), int(sizeof(WORD)));
    EXPECT_EQ(count, 3);

    TestCanvas canvas(3, 1);
    // A fresh context holds the stock default palette, which SelectPalette returns as the previous
    // one.
    EXPECT_EQ(SelectPalette(canvas.dc(), palette, FALSE), GetStockObject(DEFAULT_PALETTE));
    // PALETTEINDEX colours draw the selected palette's entry.
    SetPixel(canvas.dc(), 0, 0, PALETTEINDEX(1));
    EXPECT_EQ(canvas.at(0, 0), RGB(0, 255, 0));
    // Putting the stock palette back returns ours, so the context no longer holds it when it is
    // deleted.
    EXPECT_EQ(
        SelectPalette(canvas.dc(), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE),
        palette);
    DeleteObject(palette);
}

TEST(Palettes, DefaultPaletteHoldsTheTwentyStaticColours) {
    HPALETTE palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    PALETTEENTRY entries[20]{};
    ASSERT_EQ(GetPaletteEntries(palette, 0, 20, entries), 20u);
    EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), black);
    EXPECT_EQ(RGB(entries[19].peRed, entries[19].peGreen, entries[19].peBlue), white);
    // Entry 0 of the twenty is black, 7 is light gray and 19 is white.
    EXPECT_EQ(RGB(entries[7].peRed, entries[7].peGreen, entries[7].peBlue), RGB(192, 192, 192));
    EXPECT_EQ(SetPaletteEntries(palette, 0, 1, entries), 0u) << "stock palette is read-only";
}
