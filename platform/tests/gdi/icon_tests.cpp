// Icons: drawn as the AND mask, then the colour image XORed on top.
#include "tests/gdi/gdi_test_canvas.h"

namespace {

// The three channels differ, so the inverted colour RGB(0xBF, 0x7F, 0x3F) cannot be confused with
// the background.
constexpr COLORREF background = RGB(0x40, 0x80, 0xC0);

} // namespace

TEST(Icons, DrawIconAppliesTheMaskThenTheImage) {
    // Mask (1 = keep the screen): row 0 = 1 0, row 1 = 1 0.
    const uint8_t mask_bits[4] = {0x80, 0x00, 0x80, 0x00};
    HBITMAP mask = CreateBitmap(2, 2, 1, 1, mask_bits);
    TestCanvas image(2, 2);
    SetPixel(image.dc(), 0, 0, RGB(0, 0, 0));       // transparent: screen kept
    SetPixel(image.dc(), 1, 0, RGB(255, 0, 0));     // opaque red
    SetPixel(image.dc(), 0, 1, RGB(255, 255, 255)); // inverts the screen
    SetPixel(image.dc(), 1, 1, RGB(0, 0, 0));       // opaque black
    ICONINFO info{TRUE, 0, 0, mask, image.bitmap()};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    DeleteObject(mask); // the icon keeps copies

    TestCanvas canvas(4, 4, background);
    // An unusual text colour lets the final check tell whether DrawIcon put back the colours it
    // uses for the monochrome mask.
    SetTextColor(canvas.dc(), RGB(1, 2, 3));
    ASSERT_TRUE(DrawIcon(canvas.dc(), 1, 1, icon));
    // The mask keeps the background and the black image XORs nothing onto it.
    EXPECT_EQ(canvas.at(1, 1), background);
    // A 0 in the mask clears the pixel to black, then XOR with red gives red.
    EXPECT_EQ(canvas.at(2, 1), RGB(255, 0, 0));
    // The kept background XORed with white is inverted: 0x40, 0x80, 0xC0 become 0xBF, 0x7F, 0x3F.
    EXPECT_EQ(canvas.at(1, 2), RGB(0xBF, 0x7F, 0x3F));
    EXPECT_EQ(canvas.at(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(canvas.at(0, 0), background);
    EXPECT_EQ(GetTextColor(canvas.dc()), RGB(1, 2, 3)) << "colours restored";

    ICONINFO copy{};
    // GetIconInfo hands back new bitmaps that the caller deletes. The mask must still be 1 bit
    // deep and 2 pixels wide.
    ASSERT_TRUE(GetIconInfo(icon, &copy));
    EXPECT_TRUE(copy.fIcon);
    BITMAP bm{};
    GetObjectA(copy.hbmMask, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(bm.bmWidth, 2);
    DeleteObject(copy.hbmMask);
    DeleteObject(copy.hbmColor);
    EXPECT_TRUE(DestroyIcon(icon));
    // A second DestroyIcon on the same handle fails.
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(Icons, MonochromeIconKeepsBothHalvesInTheMask) {
    // 2x1 icon: AND row then XOR row. AND = 1 0, XOR = 1 1.
    const uint8_t bits[4] = {0x80, 0x00, 0xC0, 0x00};
    HBITMAP mask = CreateBitmap(2, 2, 1, 1, bits);
    ICONINFO info{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    TestCanvas canvas(2, 1, background);
    // A width and height of 0 draw the icon at its own size.
    DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    // The AND bit 1 keeps the background, then the XOR bit 1 inverts it.
    EXPECT_EQ(canvas.at(0, 0), RGB(0xBF, 0x7F, 0x3F)) << "kept then inverted";
    // The AND bit 0 clears the pixel to black, then the XOR bit 1 turns it white.
    EXPECT_EQ(canvas.at(1, 0), RGB(255, 255, 255)) << "cleared then set";
    // DI_MASK alone applies only the AND mask.
    TestCanvas masked(2, 1, background);
    DrawIconEx(masked.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    EXPECT_EQ(masked.at(0, 0), background);
    EXPECT_EQ(masked.at(1, 0), RGB(0, 0, 0));
    DestroyIcon(icon);
    DeleteObject(mask);
}

TEST(Icons, DrawIconExStretchesToTheRequestedSize) {
    // An all-zero mask means every icon pixel replaces the screen.
    const uint8_t mask_bits[2] = {0x00, 0x00};
    HBITMAP mask = CreateBitmap(1, 1, 1, 1, mask_bits);
    TestCanvas image(1, 1, RGB(9, 9, 9));
    ICONINFO info{TRUE, 0, 0, mask, image.bitmap()};
    HICON icon = CreateIconIndirect(&info);
    TestCanvas canvas(5, 5);
    // The 1x1 icon is stretched to 3x2 at (1,1), covering columns 1 to 3 and rows 1 to 2.
    DrawIconEx(canvas.dc(), 1, 1, icon, 3, 2, 0, nullptr, DI_NORMAL);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(canvas.at(x, y),
                      x >= 1 && x < 4 && y >= 1 && y < 3 ? RGB(9, 9, 9) : RGB(255, 255, 255));
    DestroyIcon(icon);
    DeleteObject(mask);
}
