// CBitmapButton: which face each owner-draw state shows, and that the chosen face is what
// lands on the screen.
#include "framework.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Face = CBitmapButton::Face;

// With every optional face present, a single state flag picks its own face and no flags at all
// picks the up face. The three BOOL arguments say whether the down, focus and disabled faces
// exist, in that order, as the fallback cases below show.
TEST(BitmapButtonFace, EachStateChoosesItsFaceWhenAllFacesExist) {
    EXPECT_EQ(CBitmapButton::faceUp, CBitmapButton::ChooseFace(0, TRUE, TRUE, TRUE));
    EXPECT_EQ(CBitmapButton::faceDown, CBitmapButton::ChooseFace(ODS_SELECTED, TRUE, TRUE, TRUE));
    EXPECT_EQ(CBitmapButton::faceFocus, CBitmapButton::ChooseFace(ODS_FOCUS, TRUE, TRUE, TRUE));
    EXPECT_EQ(CBitmapButton::faceDisabled,
              CBitmapButton::ChooseFace(ODS_DISABLED, TRUE, TRUE, TRUE));
}

// These pin the precedence: ODS_SELECTED beats ODS_FOCUS, and ODS_FOCUS beats ODS_DISABLED.
TEST(BitmapButtonFace, PressedWinsOverFocusAndFocusOverDisabled) {
    EXPECT_EQ(CBitmapButton::faceDown,
              CBitmapButton::ChooseFace(ODS_SELECTED | ODS_FOCUS, TRUE, TRUE, TRUE));
    EXPECT_EQ(CBitmapButton::faceFocus,
              CBitmapButton::ChooseFace(ODS_FOCUS | ODS_DISABLED, TRUE, TRUE, TRUE));
}

// Without a down face, a pressed button falls to the focus face if it also has focus, and
// otherwise to up. A missing focus or disabled face goes straight to up.
TEST(BitmapButtonFace, MissingFacesFallBackToTheNextStateAndFinallyUp) {
    EXPECT_EQ(CBitmapButton::faceUp, CBitmapButton::ChooseFace(ODS_SELECTED, FALSE, TRUE, TRUE));
    EXPECT_EQ(CBitmapButton::faceFocus,
              CBitmapButton::ChooseFace(ODS_SELECTED | ODS_FOCUS, FALSE, TRUE, TRUE));
    EXPECT_EQ(CBitmapButton::faceUp, CBitmapButton::ChooseFace(ODS_FOCUS, TRUE, FALSE, TRUE));
    EXPECT_EQ(CBitmapButton::faceUp, CBitmapButton::ChooseFace(ODS_DISABLED, TRUE, TRUE, FALSE));
    // ODS_DEFAULT has no face, so it reads as the plain up state.
    EXPECT_EQ(CBitmapButton::faceUp, CBitmapButton::ChooseFace(ODS_DEFAULT, TRUE, TRUE, TRUE))
        << "states without a face of their own";
}

// A 32-bpp bitmap of one colour.
HBITMAP SolidBitmap(int width, int height, COLORREF colour) {
    // A 32-bpp pixel is 0x00RRGGBB, but a COLORREF keeps red in its low byte, so the components
    // are taken apart and put back together. For example, kUp RGB(10, 20, 30) becomes 0x000A141E.
    // Red is cast to DWORD before its shift.
    const std::vector<DWORD> pixels(size_t(width) * size_t(height), DWORD(GetRValue(colour)) << 16 |
                                                                        GetGValue(colour) << 8 |
                                                                        GetBValue(colour));
    // At 32 bits a row is already WORD-aligned, so width * height DWORDs need no padding. The
    // caller gets the handle; the fixture passes it to the button's CBitmap members with Attach.
    return ::CreateBitmap(width, height, 1, 32, pixels.data());
}

// The fixture gives the button four 12x8 faces, one colour each, so one sampled pixel tells which
// face DrawItem copied.
class BitmapButtonDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_button.Create("Faces", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 30, 30),
                                    &m_parent, 5));
        // The faces are the same 12x8 size as the rcItem that Drawn passes, so the sample point
        // falls inside whichever face is drawn.
        m_button.m_bitmap.Attach(SolidBitmap(12, 8, kUp));
        m_button.m_bitmapSel.Attach(SolidBitmap(12, 8, kDown));
        m_button.m_bitmapFocus.Attach(SolidBitmap(12, 8, kFocus));
        m_button.m_bitmapDisabled.Attach(SolidBitmap(12, 8, kDisabled));
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    // The colour the button's DrawItem paints for the state, read from a memory context.
    COLORREF Drawn(UINT itemState) {
        // DrawItem is called directly with a hand-built DRAWITEMSTRUCT, not through WM_DRAWITEM.
        // The drawing goes into a private 20x20 bitmap rather than onto the visible window.
        HDC screen = ::GetDC(nullptr);
        HDC memory = ::CreateCompatibleDC(screen);
        HBITMAP target = ::CreateCompatibleBitmap(screen, 20, 20);
        HGDIOBJ previous = ::SelectObject(memory, target);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = itemState;
        item.hwndItem = m_button;
        item.hDC = memory;
        // rcItem is 12x8. Pixel (7, 5) lies inside it, and (16, 12) lies beyond both its right and
        // its bottom edge.
        item.rcItem = {2, 2, 14, 10};
        m_button.DrawItem(&item);
        // Both pixels are read while the target is still selected, because GetPixel reads the
        // bitmap currently selected into the context.
        const COLORREF colour = ::GetPixel(memory, 7, 5);
        const COLORREF outside = ::GetPixel(memory, 16, 12);
        // This test expects any pixel DrawItem did not touch to read black.
        EXPECT_EQ(RGB(0, 0, 0), outside) << "drawing stays inside rcItem";
        ::SelectObject(memory, previous);
        ::DeleteObject(target);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        return colour;
    }

    // Every face colour is non-black, so a pixel that was never painted cannot pass for any face.
    static constexpr COLORREF kUp = RGB(10, 20, 30);
    static constexpr COLORREF kDown = RGB(200, 0, 0);
    static constexpr COLORREF kFocus = RGB(0, 200, 0);
    static constexpr COLORREF kDisabled = RGB(128, 128, 128);

    CWnd m_parent;
    CBitmapButton m_button;
};

TEST_F(BitmapButtonDrawTest, DrawItemCopiesTheChosenFace) {
    EXPECT_EQ(kUp, Drawn(0));
    // Pressed and focused together shows the down face, by the precedence tested above.
    EXPECT_EQ(kDown, Drawn(ODS_SELECTED | ODS_FOCUS));
    EXPECT_EQ(kFocus, Drawn(ODS_FOCUS));
    EXPECT_EQ(kDisabled, Drawn(ODS_DISABLED));
    // Once the disabled face is deleted, the disabled state falls back to the up face.
    m_button.m_bitmapDisabled.DeleteObject();
    EXPECT_EQ(kUp, Drawn(ODS_DISABLED));
}

TEST_F(BitmapButtonDrawTest, SizeToContentTakesTheUpFacesSize) {
    // The button starts 20x20 (CRect 10,10,30,30) and must shrink to the up face's 12x8.
    m_button.SizeToContent();
    CRect rect;
    m_button.GetWindowRect(&rect);
    EXPECT_EQ(12, rect.Width());
    EXPECT_EQ(8, rect.Height());
}

// A failed load is expected to leave the up face empty, even though SetUp attached one. A null
// name is refused as well.
TEST_F(BitmapButtonDrawTest, LoadBitmapsFailsForMissingResourcesAndNeedsAnUpFace) {
    EXPECT_FALSE(m_button.LoadBitmaps("NoSuchBitmapU"));
    EXPECT_EQ(nullptr, m_button.m_bitmap.m_hObject);
    EXPECT_FALSE(m_button.LoadBitmaps(static_cast<LPCTSTR>(nullptr)));
}

} // namespace
