// Button pictures and colours: BS_BITMAP and BS_ICON buttons centre their picture and etch it
// when disabled; check boxes and radio buttons paint with the brush, text colour and background
// mode their parent chooses in WM_CTLCOLORSTATIC.
#include "windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two colours of make_picture; picture_origin searches for dark.
const COLORREF dark = RGB(0, 128, 0);
const COLORREF light = RGB(192, 192, 192);

// What the parent answers the colour queries with.
struct ParentColours {
    // Null makes the parent procedure fall through to DefWindowProcA, so tests that set no brush
    // get default colours.
    HBRUSH brush = nullptr;
    COLORREF text = RGB(255, 0, 0);
    COLORREF background = RGB(0, 0, 255);
    int mode = TRANSPARENT;
};

ParentColours& parent_colours() {
    static ParentColours colours;
    return colours;
}

LRESULT CALLBACK picture_parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Sets text colour, background colour and mode on the button's DC and returns the brush to
    // fill with.
    if (message == WM_CTLCOLORSTATIC && parent_colours().brush) {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, parent_colours().text);
        SetBkColor(dc, parent_colours().background);
        SetBkMode(dc, parent_colours().mode);
        return reinterpret_cast<LRESULT>(parent_colours().brush);
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

// A 32-bpp picture: light everywhere but a dark block from (2, 3) to (6, 8).
HBITMAP make_picture(int width, int height) {
    std::vector<DWORD> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = (x >= 2 && x < 6 && y >= 3 && y < 8) ? dark : light;
            // Packed as 0x00RRGGBB, red in bits 16 to 23, the reverse of COLORREF's byte order.
            pixels[size_t(y) * size_t(width) + size_t(x)] =
                DWORD(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
        }
    return CreateBitmap(width, height, 1, 32, pixels.data());
}

// The same rectangle as make_picture's dark block, in picture coordinates.
bool in_block(int x, int y) {
    return x >= 2 && x < 6 && y >= 3 && y < 8;
}

class ButtonPictureTest : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA description{};
        description.lpfnWndProc = picture_parent_proc;
        description.lpszClassName = "ButtonPictureTestParent";
        if (!GetClassInfoA(nullptr, description.lpszClassName, &description))
            RegisterClassA(&description);
        parent = CreateWindowExA(0, description.lpszClassName, "Pictures", WS_POPUP | WS_VISIBLE, 0,
                                 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        // Reset so each test starts with no brush, red text, blue background and transparent mode.
        parent_colours() = ParentColours{};
    }
    void TearDown() override {
        DestroyWindow(parent);
        // A brush that a test created is deleted only after the window that returned it has been
        // destroyed.
        if (parent_colours().brush)
            DeleteObject(parent_colours().brush);
        parent_colours() = ParentColours{};
        // Bitmaps that tests add to owned are freed after the buttons using them are destroyed.
        for (HGDIOBJ object : owned)
            DeleteObject(object);
    }

    // Every button sits at 10,10 with id 5; width and height must match what paint is later asked
    // for.
    HWND create(DWORD style, const char* text = "", int width = 60, int height = 40) {
        HWND button =
            CreateWindowExA(0, "Button", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                            parent, reinterpret_cast<HMENU>(UINT_PTR(5)), nullptr, nullptr);
        EXPECT_NE(button, nullptr);
        return button;
    }

    // The button painted into a memory bitmap through WM_PRINTCLIENT; pixels as COLORREFs.
    std::vector<COLORREF> paint(HWND button, int width, int height) {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP target = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ previous = SelectObject(memory, target);
        // Drawing goes into the memory DC rather than the screen, so it can be read back pixel by
        // pixel.
        SendMessageA(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        // Row-major order: pixel x,y is at y * width + x, the layout that picture_origin and the
        // tests index with.
        std::vector<COLORREF> pixels(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[size_t(y) * size_t(width) + size_t(x)] = GetPixel(memory, x, y);
        // The original bitmap is selected back before the target is deleted.
        SelectObject(memory, previous);
        DeleteObject(target);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return pixels;
    }

    HWND parent = nullptr;
    std::vector<HGDIOBJ> owned;
};

// Where a picture's top-left corner lands: the first dark pixel minus the block's offset.
POINT picture_origin(const std::vector<COLORREF>& pixels, int width) {
    // A row-major scan meets the block's top-left pixel first, at picture position 2,3, so
    // subtracting gives the corner; -100,-100 is returned when no dark pixel exists.
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == dark)
            return {int(i % size_t(width)) - 2, int(i / size_t(width)) - 3};
    return {-100, -100};
}

TEST_F(ButtonPictureTest, BitmapIsCentredAndSwappedByBmSetImage) {
    HWND button = create(BS_BITMAP);
    HBITMAP picture = make_picture(10, 12);
    owned.push_back(picture);
    // BM_SETIMAGE returns the previous image, and there is none yet.
    EXPECT_EQ(SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture)),
              0);
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_BITMAP, 0),
              reinterpret_cast<LRESULT>(picture));
    const auto pixels = paint(button, 60, 40);
    // For a 10-wide picture in the 60-wide button, equal margins put origin.x near 25; for 12 in
    // 40, origin.y is near 14.
    const POINT origin = picture_origin(pixels, 60);
    // Centred: equal margins on both sides, to within the odd pixel.
    EXPECT_NEAR(origin.x, 60 - (origin.x + 10), 1);
    EXPECT_NEAR(origin.y, 40 - (origin.y + 12), 1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(pixels[size_t(origin.y + y) * 60 + size_t(origin.x + x)],
                      in_block(x, y) ? dark : light)
                << x << "," << y;
}

TEST_F(ButtonPictureTest, DisabledBitmapIsEtchedInShadowOverHighlight) {
    HWND button = create(BS_BITMAP);
    HBITMAP picture = make_picture(10, 12);
    owned.push_back(picture);
    SendMessageA(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    const POINT origin = picture_origin(paint(button, 60, 40), 60);
    EnableWindow(button, FALSE);
    const auto pixels = paint(button, 60, 40);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_3DHILIGHT);
    // The loops run one past the picture so that the highlight copy, offset by 1,1, is covered
    // too. For example, 6,8 lies outside the block but in_block(5,7) holds, so it must be
    // highlight; for 6,3, in_block(5,2) is false, so it must be neither colour.
    for (int y = 0; y <= 12; ++y)
        for (int x = 0; x <= 10; ++x) {
            const COLORREF pixel = pixels[size_t(origin.y + y) * 60 + size_t(origin.x + x)];
            if (in_block(x, y))
                EXPECT_EQ(pixel, shadow) << x << "," << y;
            else if (in_block(x - 1, y - 1))
                EXPECT_EQ(pixel, highlight) << x << "," << y;
            else
                EXPECT_TRUE(pixel != shadow && pixel != dark && pixel != highlight)
                    << x << "," << y;
        }
}

TEST_F(ButtonPictureTest, DisabledIconIsEtchedAndKeepsNoColourOfItsOwn) {
    HWND button = create(BS_ICON);
    // A 16 x 16 icon: an opaque dark block in a transparent square.
    std::vector<DWORD> colour(16 * 16, 0);
    // Each 16-pixel mask row takes two bytes, and a set bit means transparent.
    std::vector<BYTE> mask(16 * 2, 0xFF);
    for (int y = 4; y < 10; ++y) {
        // 0x008000 in this packing is green 128 with no red or blue, equal to dark.
        for (int x = 3; x < 9; ++x)
            colour[size_t(y) * 16 + size_t(x)] = 0x008000;
        // Columns 3 to 8 opaque: mask bits 0, the leftmost pixel in the high bit.
        mask[size_t(y) * 2] = 0xE0;
        // 0xE0 leaves columns 3 to 7 clear and 0x7F leaves column 8 clear: six opaque columns.
        mask[size_t(y) * 2 + 1] = 0x7F;
    }
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = CreateBitmap(16, 16, 1, 32, colour.data());
    info.hbmMask = CreateBitmap(16, 16, 1, 1, mask.data());
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies the bitmaps, so they can be deleted at once.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    ASSERT_NE(icon, nullptr);
    SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    EXPECT_EQ(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(icon));

    struct Counts {
        int green = 0, shadow = 0, highlight = 0;
    };
    // The button's own 3-D edges use the shadow and highlight colours too: compare the
    // disabled picture with the enabled one.
    const auto count = [&] {
        Counts counts;
        for (COLORREF pixel : paint(button, 60, 40)) {
            counts.green += pixel == dark;
            counts.shadow += pixel == GetSysColor(COLOR_3DSHADOW);
            counts.highlight += pixel == GetSysColor(COLOR_3DHILIGHT);
        }
        return counts;
    };
    const Counts enabled = count();
    EXPECT_EQ(enabled.green, 36) << "the enabled icon shows its 6 x 6 block";
    EnableWindow(button, FALSE);
    const Counts disabled = count();
    EXPECT_EQ(disabled.green, 0);
    // The block spans columns 3 to 8 and rows 4 to 9, 36 pixels.
    EXPECT_EQ(disabled.shadow - enabled.shadow, 36) << "the block in the shadow colour";
    // The highlight copy shifted by 1,1 also has 36 pixels, 25 of them under the shadow block,
    // which leaves 11 visible.
    EXPECT_EQ(disabled.highlight - enabled.highlight, 11)
        << "the highlight shows below and right of the shadow block";
    DestroyIcon(icon);
}

TEST_F(ButtonPictureTest, CheckBoxPaintsWithTheParentsBrushAndTextColour) {
    parent_colours().brush = CreateSolidBrush(RGB(0, 255, 255));
    HWND check = create(BS_AUTOCHECKBOX, "WWWW", 100, 24);
    auto pixels = paint(check, 100, 24);
    int text = 0, background_colour = 0;
    for (COLORREF pixel : pixels) {
        text += pixel == RGB(255, 0, 0);
        background_colour += pixel == RGB(0, 0, 255);
    }
    // The bottom-right corner, away from the label and the box, shows the brush.
    EXPECT_EQ(pixels[size_t(23) * 100 + 99], RGB(0, 255, 255)) << "filled with the brush";
    EXPECT_GT(text, 0) << "the label in the parent's text colour";
    EXPECT_EQ(background_colour, 0) << "transparent mode: no text background";

    // An opaque mode shows the parent's background colour behind the label.
    parent_colours().mode = OPAQUE;
    background_colour = 0;
    for (COLORREF pixel : paint(check, 100, 24))
        background_colour += pixel == RGB(0, 0, 255);
    EXPECT_GT(background_colour, 0);
}

TEST_F(ButtonPictureTest, RadioButtonAndGroupBoxAskForStaticColoursToo) {
    parent_colours().brush = CreateSolidBrush(RGB(0, 255, 255));
    HWND radio = create(BS_AUTORADIOBUTTON, "WWWW", 100, 24);
    // Both controls send WM_CTLCOLORSTATIC to the same parent, so they get the same answer.
    HWND group = create(BS_GROUPBOX, "WWWW", 100, 40);
    int text = 0;
    const auto radio_pixels = paint(radio, 100, 24);
    for (COLORREF pixel : radio_pixels)
        text += pixel == RGB(255, 0, 0);
    EXPECT_GT(text, 0);
    // The same corner test as for the check box.
    EXPECT_EQ(radio_pixels[size_t(23) * 100 + 99], RGB(0, 255, 255));
    text = 0;
    for (COLORREF pixel : paint(group, 100, 40))
        text += pixel == RGB(255, 0, 0);
    EXPECT_GT(text, 0) << "the group's caption in the parent's text colour";
}

TEST(SysColorBrush, IsASolidBrushOfTheSystemColour) {
    for (int index : {COLOR_BTNFACE, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_WINDOW}) {
        HBRUSH brush = GetSysColorBrush(index);
        ASSERT_NE(brush, nullptr) << index;
        LOGBRUSH description{};
        ASSERT_NE(GetObjectA(brush, sizeof description, &description), 0);
        EXPECT_EQ(description.lbStyle, UINT(BS_SOLID));
        EXPECT_EQ(description.lbColor, GetSysColor(index)) << index;
        // A second call for the same index returns the identical handle.
        EXPECT_EQ(GetSysColorBrush(index), brush) << "one shared brush per colour";
    }
}

} // namespace
