// Icons: CreateIconIndirect, GetIconInfo, DestroyIcon, DrawIcon, DrawIconEx.
#include "gdi/icon.h"
#include "gdi/bitmap.h"
#include "kernel/ignored_argument.h"

#include <vector>

namespace mullion {

// Each Icon owns the handles of its private bitmap copies, so destroying it removes them from the
// handle table. The mask handle is always set. The colour handle is null for a monochrome icon,
// hence the check.
Icon::~Icon() {
    HandleTable::instance().remove(m_mask);
    if (m_color)
        HandleTable::instance().remove(m_color);
}

} // namespace mullion

using namespace mullion;

namespace {

// A device bitmap with the same pixels: monochrome or colour as asked.
HBITMAP copy_bitmap(const Bitmap& source, Bitmap::Depth depth) {
    // The copy gets the source's size but the requested depth. Pixels move one row at a time
    // through a single reusable buffer of width 32-bit values.
    auto copy = std::make_shared<Bitmap>(source.width(), source.height(), depth);
    std::vector<uint32_t> row(static_cast<size_t>(source.width()));
    for (int y = 0; y < source.height(); ++y) {
        source.read_span(0, y, source.width(), row.data());
        copy->write_span(0, y, source.width(), row.data());
    }
    // The handle table now holds the new bitmap; whoever keeps the returned handle must remove it
    // later.
    return static_cast<HBITMAP>(HandleTable::instance().insert(copy));
}

} // namespace

HICON WINAPI CreateIconIndirect(PICONINFO piconinfo) {
    if (!piconinfo)
        return nullptr;
    auto& table = HandleTable::instance();
    // Both bitmaps must be live handles of bitmap kind. A non-null hbmColor that fails to resolve
    // fails the whole call rather than falling back to a monochrome icon.
    auto mask = table.get<Bitmap>(piconinfo->hbmMask);
    auto color = piconinfo->hbmColor ? table.get<Bitmap>(piconinfo->hbmColor) : nullptr;
    if (!mask || (piconinfo->hbmColor && !color))
        return nullptr;
    const int width = mask->width();
    // Without a colour bitmap the mask stacks the AND mask above the XOR image, so the icon is
    // half as tall. For example, a 32x64 mask gives a 32x32 icon, and a 32x1 mask gives height 0
    // and is rejected below.
    const int height = color ? mask->height() : mask->height() / 2;
    if (width <= 0 || height <= 0)
        return nullptr;
    // The icon works from its own copies, so the caller may delete its bitmaps as soon as this
    // returns. The mask is always stored monochrome, whatever depth it came in.
    HBITMAP mask_copy = copy_bitmap(*mask, Bitmap::Depth::Monochrome);
    HBITMAP color_copy = color ? copy_bitmap(*color, Bitmap::Depth::Color) : nullptr;
    // The whole ICONINFO is kept so GetIconInfo can return its other fields; the bitmap handles in
    // it are overwritten there.
    auto icon = std::make_shared<Icon>(*piconinfo, mask_copy, color_copy, width, height);
    return static_cast<HICON>(table.insert(icon));
}

BOOL WINAPI GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
    auto icon = HandleTable::instance().get<Icon>(hIcon);
    if (!icon || !piconinfo)
        return FALSE;
    // The caller owns the bitmaps it gets and deletes them.
    auto& table = HandleTable::instance();
    *piconinfo = icon->info();
    // Every call makes fresh copies, so two calls hand out two separate pairs and the icon's
    // private bitmaps never leave it.
    piconinfo->hbmMask = copy_bitmap(*table.get<Bitmap>(icon->mask()), Bitmap::Depth::Monochrome);
    piconinfo->hbmColor = icon->color()
                              ? copy_bitmap(*table.get<Bitmap>(icon->color()), Bitmap::Depth::Color)
                              : nullptr;
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON hIcon) {
    // Handles of other kinds and permanent (stock) icons both give FALSE; neither is removed.
    if (!HandleTable::instance().get<Icon>(hIcon) || HandleTable::instance().is_permanent(hIcon))
        return FALSE;
    return HandleTable::instance().remove(hIcon) ? TRUE : FALSE;
}

BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                       UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
    // FIXME: icons have one frame; the frame of an animated cursor is not chosen.
    note_ignored_argument("DrawIconEx", "istepIfAniCur", istepIfAniCur);
    auto icon = HandleTable::instance().get<Icon>(hIcon);
    // GetObjectType returns 0 for anything that is not a live table object, which rejects stale or
    // foreign hdc values.
    if (!icon || !GetObjectType(hdc))
        return FALSE;
    // A zero size means the icon's own size; anything else stretches. For example, cxWidth 48 on a
    // 32-pixel icon scales by 1.5 horizontally.
    const int width = cxWidth ? cxWidth : icon->width();
    const int height = cyWidth ? cyWidth : icon->height();
    if (hbrFlickerFreeDraw) {
        const RECT area{xLeft, yTop, xLeft + width, yTop + height};
        FillRect(hdc, &area, hbrFlickerFreeDraw);
    }
    // Flags holding neither DI_MASK nor DI_IMAGE, such as 0, draw both passes as DI_NORMAL.
    const UINT flags = diFlags & DI_NORMAL ? diFlags : DI_NORMAL;
    HDC source = CreateCompatibleDC(hdc);
    // The monochrome mask must expand to black (0) and white (1) whatever the colours are.
    const COLORREF text = SetTextColor(hdc, RGB(0, 0, 0));
    const COLORREF background = SetBkColor(hdc, RGB(255, 255, 255));
    // The memory context's original bitmap is kept so it can be put back before DeleteDC.
    HGDIOBJ previous = SelectObject(source, icon->mask());
    const int w = icon->width(), h = icon->height();
    if (flags & DI_MASK)
        StretchBlt(hdc, xLeft, yTop, width, height, source, 0, 0, w, h, SRCAND);
    if (flags & DI_IMAGE) {
        // The image is XORed onto what the mask left; drawn alone it is copied.
        const DWORD rop = (flags & DI_MASK) ? SRCINVERT : SRCCOPY;
        if (icon->color()) {
            SelectObject(source, icon->color());
            StretchBlt(hdc, xLeft, yTop, width, height, source, 0, 0, w, h, rop);
        } else {
            // A monochrome icon's XOR image is the lower half of the mask bitmap, starting at row
            // h.
            StretchBlt(hdc, xLeft, yTop, width, height, source, 0, h, w, h, rop);
        }
    }
    // The original bitmap goes back before the context is deleted, and the caller's text and
    // background colours are restored last.
    SelectObject(source, previous);
    DeleteDC(source);
    SetTextColor(hdc, text);
    SetBkColor(hdc, background);
    return TRUE;
}

BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon) {
    // Zero sizes mean the icon's natural size, with no flicker brush and both passes.
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}
