// The user-interface faces drawn from the bitmap faces made for them: which strike serves a
// height, metrics as the font file records them, characters of the Western code page, and the
// bold and italic styles the system synthesizes for raster fonts.
#include "gdi/bitmap_strike.h"
#include "tests/gdi/text_test_support.h"
#include "testing/fnt_strike.h"

#include <string>

namespace {

using mullion::BitmapStrike;
using mullion::testing::FntStrike;
using mullion::testing::InkMask;
using mullion::testing::kBitmapFaceDirectory;

FntStrike strike(const char* file, int cell_height) {
    return FntStrike::with_cell(kBitmapFaceDirectory / file, cell_height);
}

// The canvas's black pixels in the rectangle of `size` at its top-left corner.
InkMask ink_of(const TestCanvas& canvas, SIZE size) {
    InkMask mask{int(size.cx), int(size.cy), {}};
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            mask.ink.push_back(canvas.at(x, y) == RGB(0, 0, 0));
    return mask;
}

// A mask widened by `extra` blank columns on the right, to compare with a synthesized glyph.
InkMask widened(const InkMask& mask, int extra) {
    InkMask wide{mask.width + extra, mask.height, {}};
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < wide.width; ++x)
            wide.ink.push_back(x < mask.width && mask.at(x, y));
    return wide;
}

TEST(BitmapStrikes, TheNearestStrikeNotLargerServesARequest) {
    // The dialog face's three strikes: cells of 13, 16 and 20 pixels, ems of 11, 13 and 16.
    const std::vector<BitmapStrike> strikes{{0, 13, 2}, {1, 16, 3}, {2, 20, 4}};
    struct Case {
        double height;
        int face_index; // -1: no strike, the scalable stand-in
    };
    for (const Case& c : {Case{-11, 0}, Case{-12, 0}, Case{-13, 1}, Case{-15.6, 2}, Case{-16, 2},
                          Case{-18, 2}, Case{-19, -1}, Case{-6, 0}, Case{13, 0}, Case{19, 1},
                          Case{22, 2}, Case{23, -1}, Case{4, 0}, Case{0, 1}}) {
        const auto chosen = mullion::choose_strike(strikes, c.height);
        EXPECT_EQ(chosen ? chosen->face_index : -1, c.face_index) << c.height;
    }
    EXPECT_FALSE(mullion::choose_strike({}, -11).has_value());
}

TEST(BitmapFaces, MetricsAndWidthsAreThoseTheFileRecords) {
    struct Case {
        const char* face; // null: the stock font `stock`
        LONG height;
        int stock;
        const char* file;
        int cell;
    };
    const Case cases[] = {
        {"MS Sans Serif", -11, 0, "sserife.fon", 13},
        {"MS Shell Dlg", -(96 * 8) / 72, 0, "sserife.fon", 13},
        {"MS Sans Serif", -13, 0, "sserife.fon", 16},
        {"Helv", 20, 0, "sserife.fon", 20},
        {"Small Fonts", -9, 0, "smalle.fon", 11},
        {nullptr, 0, SYSTEM_FONT, "vgasys.fon", 16},
        {nullptr, 0, SYSTEM_FIXED_FONT, "vgafix.fon", 15},
        {nullptr, 0, DEFAULT_GUI_FONT, "sserife.fon", 13},
    };
    const std::string sample = "The 0100 edit control: t1l|";
    TestCanvas canvas(4, 4);
    for (const Case& c : cases) {
        const std::string name = c.face ? c.face : "stock font " + std::to_string(c.stock);
        HFONT font = c.face ? CreateFontA(c.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                          DEFAULT_QUALITY, DEFAULT_PITCH, c.face)
                            : static_cast<HFONT>(GetStockObject(c.stock));
        HGDIOBJ previous = SelectObject(canvas.dc(), font);
        const FntStrike file = strike(c.file, c.cell);
        const auto& header = file.header();
        const TEXTMETRICA tm = text_metrics(canvas.dc());
        EXPECT_EQ(tm.tmHeight, header.pixel_height) << name;
        EXPECT_EQ(tm.tmAscent, header.ascent) << name;
        EXPECT_EQ(tm.tmDescent, header.pixel_height - header.ascent) << name;
        EXPECT_EQ(tm.tmInternalLeading, header.internal_leading) << name;
        EXPECT_EQ(tm.tmExternalLeading, header.external_leading) << name;
        EXPECT_EQ(tm.tmAveCharWidth, header.average_width) << name;
        EXPECT_EQ(tm.tmMaxCharWidth, header.maximum_width) << name;
        EXPECT_EQ(tm.tmWeight, header.weight) << name;
        EXPECT_EQ(tm.tmOverhang, 0) << name;
        EXPECT_EQ(tm.tmFirstChar, header.first_char) << name;
        EXPECT_EQ(tm.tmLastChar, header.last_char) << name;
        EXPECT_EQ(tm.tmDefaultChar, header.first_char + header.default_char) << name;
        EXPECT_EQ(tm.tmCharSet, header.charset) << name;
        // A raster font: neither vector nor TrueType; pitch and family as the file has them.
        EXPECT_EQ(tm.tmPitchAndFamily, header.pitch_and_family & 0xF1) << name;

        int width = 0;
        for (char ch : sample)
            width += file.advance(static_cast<unsigned char>(ch));
        EXPECT_EQ(text_extent(canvas.dc(), sample.c_str()).cx, width) << name;
        EXPECT_EQ(text_extent(canvas.dc(), sample.c_str()).cy, header.pixel_height) << name;
        SelectObject(canvas.dc(), previous);
        if (c.face)
            DeleteObject(font);
    }
}

TEST(BitmapFaces, CharactersAreLookedUpInTheWesternCodePage) {
    TestCanvas canvas(4, 4);
    SelectedFont font(canvas.dc(), -11, "MS Sans Serif");
    const FntStrike file = strike("sserife.fon", 13);
    // In Windows-1252, U+00E9 (é) is byte E9 and U+20AC (€) byte 80.
    EXPECT_EQ(text_extent(canvas.dc(), "\xC3\xA9").cx, file.advance(0xE9));
    EXPECT_EQ(text_extent(canvas.dc(), "\xE2\x82\xAC").cx, file.advance(0x80));
    // A character the code page lacks (U+4E00) is drawn as the face's default character.
    const int default_char = file.header().first_char + file.header().default_char;
    EXPECT_EQ(text_extent(canvas.dc(), "\xE4\xB8\x80").cx, file.advance(default_char));
}

TEST(BitmapFaces, BoldIsOverstruckOnePixelRightAndItalicShearedTwoRowsAPixel) {
    const FntStrike file = strike("sserife.fon", 13);
    const char text[] = "Hl0";
    const InkMask regular = file.render(text);
    const int cell = file.header().pixel_height;
    TestCanvas canvas(64, 16);
    {
        SelectedFont font(canvas.dc(), -11, "MS Sans Serif", FW_BOLD);
        const TEXTMETRICA tm = text_metrics(canvas.dc());
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
        EXPECT_EQ(tm.tmOverhang, 1);
        EXPECT_EQ(tm.tmAveCharWidth, file.header().average_width + 1);
        const SIZE extent = text_extent(canvas.dc(), text);
        EXPECT_EQ(extent.cx, regular.width + 3);
        TextOutA(canvas.dc(), 0, 0, text, 3);
        // Each character's bitmap twice, the second one pixel right, in its widened advance.
        std::vector<InkMask> glyphs;
        for (char ch : std::string(text))
            glyphs.push_back(file.render(std::string(1, ch)));
        InkMask expected{extent.cx, cell, {}};
        for (int y = 0; y < cell; ++y) {
            for (const InkMask& glyph : glyphs) {
                for (int x = 0; x <= glyph.width; ++x) {
                    const bool left = x < glyph.width && glyph.at(x, y);
                    const bool shifted = x > 0 && glyph.at(x - 1, y);
                    expected.ink.push_back(left || shifted);
                }
            }
        }
        EXPECT_EQ(ink_of(canvas, extent), expected);
    }
    canvas.clear(RGB(255, 255, 255));
    SetBkMode(canvas.dc(), TRANSPARENT);
    {
        SelectedFont font(canvas.dc(), -11, "MS Sans Serif", FW_NORMAL, TRUE);
        const TEXTMETRICA tm = text_metrics(canvas.dc());
        EXPECT_NE(tm.tmItalic, 0);
        EXPECT_EQ(tm.tmOverhang, (cell - 1) / 2);
        const SIZE extent = text_extent(canvas.dc(), text);
        EXPECT_EQ(extent.cx, regular.width);
        TextOutA(canvas.dc(), 0, 0, text, 3);
        // Counted from the cell's bottom, rows 0 and 1 stay, 2 and 3 move one pixel, and so on.
        InkMask expected = widened(regular, tm.tmOverhang);
        for (int y = 0; y < cell; ++y) {
            const int shift = (cell - 1 - y) / 2;
            for (int x = 0; x < expected.width; ++x)
                expected.ink[size_t(y * expected.width + x)] =
                    x >= shift && x - shift < regular.width && regular.at(x - shift, y);
        }
        EXPECT_EQ(ink_of(canvas, SIZE{expected.width, cell}), expected);
    }
}

TEST(BitmapFaces, SizesBeyondTheLargestStrikeUseTheScalableStandIn) {
    TestCanvas canvas(4, 4);
    SelectedFont font(canvas.dc(), -40, "MS Sans Serif");
    const TEXTMETRICA tm = text_metrics(canvas.dc());
    EXPECT_NE(tm.tmPitchAndFamily & TMPF_TRUETYPE, 0);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 40);
}

} // namespace
