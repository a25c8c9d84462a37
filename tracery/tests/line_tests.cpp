// Drawing one line: its own pen of the line's width and colour, the caller's raster operation,
// and the device context handed back with the pen it had; the line's description.
#include "line.h"

#include <gtest/gtest.h>

namespace {

// Each test draws on a 64x64 memory bitmap painted white, so any pixel the line misses reads back
// white.
class LineDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, 64, 64);
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        CBrush white(RGB(255, 255, 255));
        const CRect all(0, 0, 64, 64);
        m_dc.FillRect(&all, &white);
    }
    // The original bitmap goes back in before m_bitmap is destroyed, so the bitmap is never
    // destroyed while selected.
    void TearDown() override { m_dc.SelectObject(m_pOldBitmap); }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
};

TEST_F(LineDrawTest, OnePixelLineInItsColourAndThePreviousPenBack) {
    const HGDIOBJ hPenBefore = ::GetCurrentObject(m_dc.m_hDC, OBJ_PEN);
    CLine line(CPoint(5, 10), CPoint(40, 10), 1, RGB(0, 0, 255));
    line.Draw(&m_dc);
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(5, 10));
    // LineTo does not paint its end point, so the last blue pixel is at x = 39, not 40.
    EXPECT_EQ(RGB(0, 0, 255), m_dc.GetPixel(39, 10));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(20, 9));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(20, 11));
    EXPECT_EQ(hPenBefore, ::GetCurrentObject(m_dc.m_hDC, OBJ_PEN));
}

TEST_F(LineDrawTest, WidePenCoversItsWidthAcrossTheLine) {
    CLine line(CPoint(10, 32), CPoint(50, 32), 16, RGB(0, 255, 0));
    line.Draw(&m_dc);
    // A 16-wide pen centred on y = 32 covers 7 rows above and below. Rows 10 away stay white.
    EXPECT_EQ(RGB(0, 255, 0), m_dc.GetPixel(30, 32 - 7));
    EXPECT_EQ(RGB(0, 255, 0), m_dc.GetPixel(30, 32 + 7));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(30, 32 - 10));
    EXPECT_EQ(RGB(255, 255, 255), m_dc.GetPixel(30, 32 + 10));
}

TEST_F(LineDrawTest, UsesTheRasterOperationTheCallerSet) {
    // R2_NOT inverts the destination and ignores the pen colour, so white becomes black. Draw
    // leaves the mode as the caller set it.
    m_dc.SetROP2(R2_NOT);
    CLine line(CPoint(5, 20), CPoint(40, 20), 1, RGB(0, 0, 255));
    line.Draw(&m_dc);
    EXPECT_EQ(RGB(0, 0, 0), m_dc.GetPixel(20, 20)); // white inverted, whatever the colour
    EXPECT_EQ(R2_NOT, m_dc.GetROP2());
}

TEST(LineDescriptionTest, NamesBothEndsAsSignedNumbersAndEndsTheLine) {
    EXPECT_STREQ("Line (10,20)-(30,40)\r\n",
                 CLine(CPoint(10, 20), CPoint(30, 40), 1, 0).GetDescription());
    // %d prints signed values, so -5 and -1 keep their minus signs.
    EXPECT_STREQ("Line (-5,2100)-(0,-1)\r\n",
                 CLine(CPoint(-5, 2100), CPoint(0, -1), 8, 0).GetDescription());
}

} // namespace
