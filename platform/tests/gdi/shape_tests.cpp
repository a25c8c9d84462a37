// Filled shapes and the window manager's rectangle drawing.
#include "tests/gdi/gdi_test_canvas.h"

#include <functional>
#include <vector>

namespace {

// White is the blank canvas colour that every expectation below assumes.
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// Checks every pixel of the canvas against a rule giving the expected colour.
void expect_pixels(const TestCanvas& canvas, const std::function<COLORREF(int, int)>& rule) {
    // ASSERT_EQ returns from this helper at the first wrong pixel, so a failure reports one pixel
    // together with the canvas drawn as a picture.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            ASSERT_EQ(canvas.at(x, y), rule(x, y)) << "pixel " << x << "," << y << "\n"
                                                   << canvas.picture(white);
}

// Half-open, like GDI rectangles: the right column and bottom row are outside.
bool inside(int x, int y, RECT r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

} // namespace

// The default one-pixel black pen covers the edge pixels x 2..8 and y 2..6, and the brush fills
// the inside [3,8)x[3,6). The stock brush is selected back so that the red brush is no longer in
// the DC when it is deleted.
TEST(RectangleShape, OutlineOnTheEdgePixelsAndBrushInside) {
    TestCanvas canvas(12, 10);
    HBRUSH brush = CreateSolidBrush(red);
    SelectObject(canvas.dc(), brush);
    ASSERT_TRUE(Rectangle(canvas.dc(), 2, 2, 9, 7));
    expect_pixels(canvas, [](int x, int y) {
        if (!inside(x, y, RECT{2, 2, 9, 7}))
            return white; // right and bottom excluded
        return inside(x, y, RECT{3, 3, 8, 6}) ? red : black;
    });
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

// With no pen the brush alone covers [2,8)x[2,6), one pixel short on the right and bottom of the
// pen outline.
TEST(RectangleShape, WithoutPenTheFillIsOnePixelSmaller) {
    TestCanvas canvas(12, 10);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    Rectangle(canvas.dc(), 2, 2, 9, 7);
    expect_pixels(canvas, [](int x, int y) {
        return inside(x, y, RECT{2, 2, 8, 6}) ? black : white;
    });
}

// The three-pixel band lies wholly inside [2,14)x[2,13): columns 2..4 and 11..13 and rows 2..4 and
// 10..12, leaving the hole [5,11)x[5,10) unpainted because the brush is null.
TEST(RectangleShape, InsideFramePenStaysInsideTheBox) {
    TestCanvas canvas(16, 16);
    HPEN pen = CreatePen(PS_INSIDEFRAME, 3, black);
    SelectObject(canvas.dc(), pen);
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 2, 2, 14, 13);
    expect_pixels(canvas, [](int x, int y) {
        return inside(x, y, RECT{2, 2, 14, 13}) && !inside(x, y, RECT{5, 5, 11, 10}) ? black
                                                                                     : white;
    });
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(RectangleShape, DashedOutlineStartsAtTheTopRightCornerGoingCounterClockwise) {
    // Figures are drawn counter-clockwise by default; the outline's pattern (18 pixels on, 6
    // off) starts at the top-right corner and runs left, down, right and up again.
    TestCanvas canvas(44, 24);
    HPEN pen = CreatePen(PS_DASH, 1, black);
    SelectObject(canvas.dc(), pen);
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 2, 2, 42, 22);
    // The walk covers 39 pixels of the top row (x 41 down to 3), 19 of the left column, 39 of the
    // bottom row and 19 of the right column, 116 in all. Each corner is visited once. Step 18, at
    // (23, 2), is the first white pixel of the pattern.
    std::vector<POINT> path;
    for (int x = 41; x > 2; --x)
        path.push_back({x, 2});
    for (int y = 2; y < 21; ++y)
        path.push_back({2, y});
    for (int x = 2; x < 41; ++x)
        path.push_back({x, 21});
    for (int y = 21; y > 2; --y)
        path.push_back({41, y});
    for (size_t n = 0; n < path.size(); ++n)
        EXPECT_EQ(canvas.at(path[n].x, path[n].y), n % 24 < 18 ? black : white)
            << "pixel " << n << " of the outline, at " << path[n].x << "," << path[n].y;
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(RectangleShape, WidePenJoinsTheSidesWithRoundCorners) {
    // A pen from CreatePen joins lines with round joins: a pixel beside a corner is drawn when
    // its centre lies within half the width (4.5 pixels) of the corner point.
    TestCanvas canvas(40, 36);
    HPEN pen = CreatePen(PS_SOLID, 9, black);
    SelectObject(canvas.dc(), pen);
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    // A width of 9 reaches 4 pixels either side of each edge, giving the outer band [6,35)x[4,33)
    // and the hole [15,26)x[13,24).
    Rectangle(canvas.dc(), 10, 8, 31, 29); // edge pixels from (10, 8) to (30, 28)
    auto within = [](int x, int y, int cx, int cy) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 20; // 4.5 squared is 20.25
    };
    expect_pixels(canvas, [&](int x, int y) {
        // Pixels past both a horizontal and a vertical edge lie in a corner square, where only the
        // round join decides. For example (7,5) is 9+9=18 from (10,8) and is drawn, while (6,4) at
        // 16+16=32 is not.
        const bool outside_x = x < 10 || x > 30, outside_y = y < 8 || y > 28;
        if (outside_x && outside_y)
            return within(x, y, x < 10 ? 10 : 30, y < 8 ? 8 : 28) ? black : white;
        const bool on_band =
            inside(x, y, RECT{6, 4, 35, 33}) && !inside(x, y, RECT{15, 13, 26, 24});
        return on_band ? black : white;
    });
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// XOR with white inverts each channel: 0x0F, 0xF0, 0x55 become 0xF0, 0x0F, 0xAA. The rectangle is
// larger than the canvas and is clipped to it, and the fill follows SetROP2 even though no pen is
// drawn.
TEST(RectangleShape, BrushFillUsesTheBinaryRasterOperation) {
    TestCanvas canvas(8, 8, RGB(0x0F, 0xF0, 0x55));
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    SetROP2(canvas.dc(), R2_XORPEN);
    Rectangle(canvas.dc(), 0, 0, 9, 9);
    EXPECT_EQ(canvas.at(4, 4), RGB(0xF0, 0x0F, 0xAA));
}

TEST(EllipseShape, SymmetricInsideItsBoxAndFilled) {
    TestCanvas canvas(24, 18);
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    ASSERT_TRUE(Ellipse(canvas.dc(), 2, 3, 21, 16));
    // The filled box is [2, 20) x [3, 15) without a pen.
    const RECT box{2, 3, 20, 15};
    // Every black pixel must lie in the box, and its mirror about the box centre must be black
    // too; for x that mirror is 2+20-1-x, so column 2 pairs with column 19.
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool on = canvas.at(x, y) == black;
            if (!inside(x, y, box)) {
                EXPECT_FALSE(on) << x << "," << y;
            }
            if (on) {
                EXPECT_EQ(canvas.at(box.left + box.right - 1 - x, y), black) << "mirror x";
                EXPECT_EQ(canvas.at(x, box.top + box.bottom - 1 - y), black) << "mirror y";
            }
        }
    }
    EXPECT_EQ(canvas.at(11, 9), black);
    EXPECT_EQ(canvas.at(2, 3), white) << "corners are outside";
    // The widest row and column reach the box's sides.
    EXPECT_EQ(canvas.at(2, 8), black);
    EXPECT_EQ(canvas.at(19, 8), black);
}

// The default pen outlines in black, so the grey of the brush shows only inside the outline.
TEST(EllipseShape, OutlineEnclosesTheBrushInterior) {
    TestCanvas canvas(24, 24);
    SelectObject(canvas.dc(), GetStockObject(GRAY_BRUSH));
    Ellipse(canvas.dc(), 2, 2, 22, 22);
    // Walking outwards from the centre along each axis: interior, then outline, then outside.
    const COLORREF gray = RGB(128, 128, 128);
    EXPECT_EQ(canvas.at(12, 12), gray);
    // The outline sits on the first and last box pixels, 2 and 21, and the neighbours 1 and 22
    // stay white.
    EXPECT_EQ(canvas.at(2, 12), black);
    EXPECT_EQ(canvas.at(21, 12), black);
    EXPECT_EQ(canvas.at(12, 2), black);
    EXPECT_EQ(canvas.at(12, 21), black);
    EXPECT_EQ(canvas.at(1, 12), white);
    EXPECT_EQ(canvas.at(22, 12), white);
}

TEST(FillRectFunction, FillsExactlyTheRectangleWithTheBrush) {
    TestCanvas canvas(10, 10);
    HBRUSH brush = CreateSolidBrush(red);
    const RECT r{2, 3, 7, 9};
    // FillRect needs no selected brush: it paints [2,7)x[3,9) with the handle it is given.
    ASSERT_TRUE(FillRect(canvas.dc(), &r, brush));
    expect_pixels(canvas, [&](int x, int y) { return inside(x, y, r) ? red : white; });
    const RECT empty{5, 5, 5, 8};
    // A rectangle of zero width fills nothing, so the red at (5,5) survives.
    FillRect(canvas.dc(), &empty, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.at(5, 5), red);
    DeleteObject(brush);
}

TEST(FillRectFunction, SystemColourIndexPlusOneNamesTheSystemBrush) {
    TestCanvas canvas(4, 4);
    const RECT r{0, 0, 4, 4};
    // FillRect takes a system colour index plus one in place of a brush handle and fills with that
    // system colour.
    FillRect(canvas.dc(), &r,
             reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNSHADOW + 1)));
    EXPECT_EQ(canvas.at(2, 2), GetSysColor(COLOR_BTNSHADOW));
}

TEST(FrameRectFunction, DrawsAOnePixelBorderInside) {
    TestCanvas canvas(10, 10);
    const RECT r{1, 2, 8, 9};
    // The frame runs along the inside of [1,8)x[2,9), leaving the inner [2,7)x[3,8) untouched.
    FrameRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    expect_pixels(canvas, [&](int x, int y) {
        return inside(x, y, r) && !inside(x, y, RECT{2, 3, 7, 8}) ? black : white;
    });
}

TEST(InvertingRectangles, InvertRectAndDrawFocusRectUndoThemselves) {
    TestCanvas canvas(12, 10, RGB(0x12, 0x34, 0x56));
    const RECT r{1, 1, 11, 9};
    // Inverting flips every channel: 0x12, 0x34, 0x56 become 0xED, 0xCB, 0xA9, and pixels outside
    // the rectangle keep their colour.
    InvertRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.at(5, 5), RGB(0xED, 0xCB, 0xA9));
    EXPECT_EQ(canvas.at(0, 0), RGB(0x12, 0x34, 0x56));
    InvertRect(canvas.dc(), &r);
    EXPECT_EQ(canvas.at(5, 5), RGB(0x12, 0x34, 0x56));

    // The one-pixel frame of [1,11)x[1,9) has 80 - 48 = 32 pixels. Being dotted, only half of
    // them, 16, change, and the second call puts those same pixels back.
    DrawFocusRect(canvas.dc(), &r);
    int changed = 0, frame = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool on_frame = inside(x, y, r) && !inside(x, y, RECT{2, 2, 10, 8});
            frame += on_frame;
            if (canvas.at(x, y) != RGB(0x12, 0x34, 0x56)) {
                ++changed;
                EXPECT_TRUE(on_frame) << x << "," << y;
                // Dotted: along the top edge the next pixel is left alone.
                if (y == r.top && x + 1 < r.right) {
                    EXPECT_EQ(canvas.at(x + 1, y), RGB(0x12, 0x34, 0x56));
                }
            }
        }
    EXPECT_EQ(changed, frame / 2);
    DrawFocusRect(canvas.dc(), &r);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(canvas.at(x, y), RGB(0x12, 0x34, 0x56));
}

// The edge is two pixels deep on each side, so BF_ADJUST shrinks {0,0,10,10} to {2,2,8,8}. The
// outer ring is shadow on the top and left and highlight on the bottom and right, the inner ring
// dark shadow and light, and BF_MIDDLE fills the rest with the face colour.
TEST(DrawEdgeFunction, SunkenEdgeUsesTheClassicColoursAndAdjusts) {
    TestCanvas canvas(10, 10);
    RECT r{0, 0, 10, 10};
    ASSERT_TRUE(DrawEdge(canvas.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(r, (RECT{2, 2, 8, 8}));
    EXPECT_EQ(canvas.at(4, 0), GetSysColor(COLOR_3DSHADOW)) << "outer top";
    EXPECT_EQ(canvas.at(0, 4), GetSysColor(COLOR_3DSHADOW)) << "outer left";
    EXPECT_EQ(canvas.at(4, 9), GetSysColor(COLOR_3DHIGHLIGHT)) << "outer bottom";
    EXPECT_EQ(canvas.at(9, 4), GetSysColor(COLOR_3DHIGHLIGHT)) << "outer right";
    EXPECT_EQ(canvas.at(4, 1), GetSysColor(COLOR_3DDKSHADOW)) << "inner top";
    EXPECT_EQ(canvas.at(8, 4), GetSysColor(COLOR_3DLIGHT)) << "inner right";
    EXPECT_EQ(canvas.at(5, 5), GetSysColor(COLOR_3DFACE)) << "middle";
}

TEST(DrawEdgeFunction, RaisedEdgeOnSelectedSidesOnly) {
    TestCanvas canvas(10, 10);
    RECT r{0, 0, 10, 10};
    // Only the top and left are drawn: light on the outer row and highlight on the inner one. The
    // bottom row and right column stay white.
    DrawEdge(canvas.dc(), &r, EDGE_RAISED, BF_TOP | BF_LEFT);
    EXPECT_EQ(r, (RECT{0, 0, 10, 10})) << "no BF_ADJUST";
    EXPECT_EQ(canvas.at(5, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.at(5, 1), GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(canvas.at(5, 9), white);
    EXPECT_EQ(canvas.at(9, 5), white);
}
