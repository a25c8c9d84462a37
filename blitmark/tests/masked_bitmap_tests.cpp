// CMaskedBitmap drawing into memory contexts: the opaque blit copies every pixel of bitmap
// 201, the transparent one keeps the destination exactly where the bitmap has the transparent
// colour, both follow the destination's mapping and clipping.
#include "masked_bitmap.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The transparent colour used by most tests, which is also the bitmap's background.
constexpr COLORREF kRed = RGB(255, 0, 0);

// A colour that differs from pixel to pixel and from every colour of the bitmap.
COLORREF BackgroundAt(int x, int y) {
    // Red runs 10 to 209 and green 20 to 219, so neighbouring pixels differ. Blue 77 keeps the
    // colour apart from red, from white and black, and from the greys.
    return RGB(10 + x % 200, 20 + y % 200, 77);
}

// A memory context with a colour bitmap, painted with BackgroundAt.
class Canvas {
public:
    // The bitmap is compatible with the screen, so the canvas has the screen's colour depth. Every
    // pixel is painted so that untouched pixels can be told from drawn ones.
    Canvas(int cx, int cy) : m_cx(cx), m_cy(cy) {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, cx, cy);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        for (int y = 0; y < cy; y++)
            for (int x = 0; x < cx; x++)
                m_dc.SetPixel(x, y, BackgroundAt(x, y));
    }
    // The original bitmap is put back first so that m_bitmap can be deleted afterwards, since a
    // bitmap still selected into a context cannot be.
    ~Canvas() { m_dc.SelectObject(m_pOld); }

    CDC* DC() { return &m_dc; }
    // The pixel at device coordinates, whatever mapping the test set.
    COLORREF At(int x, int y) {
        // SaveDC and RestoreDC undo the resets below, so the test's mapping and clipping remain
        // for later drawing. GetPixel takes logical coordinates and returns CLR_INVALID outside
        // the clip region, hence MM_TEXT, the zero origins and the removed clip.
        const int nSaved = m_dc.SaveDC();
        m_dc.SetMapMode(MM_TEXT);
        m_dc.SetViewportOrg(0, 0);
        m_dc.SetWindowOrg(0, 0);
        ::SelectClipRgn(m_dc, nullptr);
        const COLORREF color = m_dc.GetPixel(x, y);
        m_dc.RestoreDC(nSaved);
        return color;
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }

private:
    int m_cx, m_cy;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

// The bitmap's pixels, read through a memory context.
std::vector<COLORREF> Pixels(CBitmap& bitmap, int cx, int cy) {
    CDC dc;
    // A screen-compatible memory context; pOld is put back at the end so the bitmap is free to be
    // selected into another context later.
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(pOld);
    return pixels;
}

enum class Expect { Opaque, Transparent };

// Compares the canvas with the tile drawn at device (left, top) and returns the number of
// differing pixels; pixels outside `visible` (device coordinates) must be untouched.
int Differences(Canvas& canvas, const std::vector<COLORREF>& tile, int cx, int cy, int left,
                int top, COLORREF clrTransparency, Expect expect, const CRect& visible) {
    int nDiffering = 0;
    for (int y = 0; y < canvas.Height(); y++) {
        for (int x = 0; x < canvas.Width(); x++) {
            // Pixels outside the tile or outside visible must still hold the background.
            COLORREF expected = BackgroundAt(x, y);
            const bool inTile = x >= left && x < left + cx && y >= top && y < top + cy;
            if (inTile && visible.PtInRect(CPoint(x, y))) {
                const COLORREF pixel = tile[size_t((y - top) * cx + (x - left))];
                // In transparent mode, tile pixels equal to clrTransparency also leave the
                // background.
                if (expect == Expect::Opaque || pixel != clrTransparency)
                    expected = pixel;
            }
            const COLORREF actual = canvas.At(x, y);
            if (actual != expected) {
                // Only the first mismatch is reported as a failure; the rest are just counted in
                // the return value.
                if (nDiffering == 0)
                    ADD_FAILURE() << "first difference at (" << x << "," << y << "): 0x" << std::hex
                                  << actual << " instead of 0x" << expected;
                nDiffering++;
            }
        }
    }
    return nDiffering;
}

class MaskedBitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GetBitmap returns the number of bytes it filled, which is sizeof(BITMAP) on success.
        ASSERT_TRUE(m_bitmap.LoadBitmap(IDB_BITMAP));
        BITMAP bm;
        ASSERT_EQ(m_bitmap.GetBitmap(&bm), int(sizeof(BITMAP)));
        m_cx = bm.bmWidth;
        m_cy = bm.bmHeight;
        // m_tile holds the pixels row by row at index y * m_cx + x, which is how Differences reads
        // them.
        m_tile = Pixels(m_bitmap, m_cx, m_cy);
    }

    CMaskedBitmap m_bitmap;
    int m_cx = 0, m_cy = 0;
    std::vector<COLORREF> m_tile;
    // Larger than any canvas, so no pixel counts as clipped.
    const CRect m_everywhere{-1000, -1000, 1000, 1000};
};

TEST_F(MaskedBitmapTest, BitmapIs64By41With705RedPixels) {
    EXPECT_EQ(m_cx, 64);
    EXPECT_EQ(m_cy, 41);
    int nRed = 0;
    for (COLORREF pixel : m_tile)
        nRed += pixel == kRed;
    EXPECT_EQ(nRed, 705);
    // front and back are pixels (0, 0) and (63, 40); index m_cx - 1 is (63, 0) and (m_cy - 1) *
    // m_cx is (0, 40).
    EXPECT_EQ(m_tile.front(), kRed);
    EXPECT_EQ(m_tile.back(), kRed);
    EXPECT_EQ(m_tile[size_t(m_cx - 1)], kRed);
    EXPECT_EQ(m_tile[size_t((m_cy - 1) * m_cx)], kRed);
}

TEST_F(MaskedBitmapTest, DrawCopiesEveryPixelIncludingTheRedBackground) {
    Canvas canvas(90, 60);
    m_bitmap.Draw(canvas.DC(), 7, 9);
    EXPECT_EQ(Differences(canvas, m_tile, m_cx, m_cy, 7, 9, kRed, Expect::Opaque, m_everywhere), 0);
}

TEST_F(MaskedBitmapTest, DrawTransparentKeepsTheDestinationUnderRedPixels) {
    Canvas canvas(90, 60);
    m_bitmap.DrawTransparent(canvas.DC(), 11, 5, kRed);
    EXPECT_EQ(
        Differences(canvas, m_tile, m_cx, m_cy, 11, 5, kRed, Expect::Transparent, m_everywhere), 0);
}

TEST_F(MaskedBitmapTest, DrawTransparentLeavesOutWhicheverColourItIsGiven) {
    Canvas canvas(80, 50);
    m_bitmap.DrawTransparent(canvas.DC(), 3, 2, RGB(0, 0, 0));
    EXPECT_EQ(Differences(canvas, m_tile, m_cx, m_cy, 3, 2, RGB(0, 0, 0), Expect::Transparent,
                          m_everywhere),
              0);
}

TEST_F(MaskedBitmapTest, TilesCutOffAtTheEdgeStillMatch) {
    // The tile at (8, 8) reaches (72, 49), past both edges of the 40 x 30 canvas.
    Canvas canvas(40, 30);
    m_bitmap.DrawTransparent(canvas.DC(), 8, 8, kRed);
    EXPECT_EQ(
        Differences(canvas, m_tile, m_cx, m_cy, 8, 8, kRed, Expect::Transparent, m_everywhere), 0);
}

TEST_F(MaskedBitmapTest, DrawingHonoursTheDestinationsClipping) {
    Canvas canvas(90, 60);
    const CRect clip(20, 15, 50, 40);
    // Under the default MM_TEXT mapping, logical and device coordinates agree, so clip is also the
    // visible rectangle in device coordinates.
    canvas.DC()->IntersectClipRect(&clip);
    m_bitmap.DrawTransparent(canvas.DC(), 4, 6, kRed);
    EXPECT_EQ(Differences(canvas, m_tile, m_cx, m_cy, 4, 6, kRed, Expect::Transparent, clip), 0);

    // A second canvas is used because the first one already holds the transparent drawing.
    Canvas opaque(90, 60);
    opaque.DC()->IntersectClipRect(&clip);
    m_bitmap.Draw(opaque.DC(), 4, 6);
    EXPECT_EQ(Differences(opaque, m_tile, m_cx, m_cy, 4, 6, kRed, Expect::Opaque, clip), 0);
}

} // namespace
