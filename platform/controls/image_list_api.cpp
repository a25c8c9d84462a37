// ImageList_Create, ImageList_Destroy, ImageList_Add, ImageList_AddMasked, ImageList_Remove,
// ImageList_Draw, ImageList_GetImageCount, ImageList_GetIconSize, ImageList_SetBkColor,
// ImageList_GetBkColor and ImageList_LoadImageA: image lists are handle-table objects.
#include "controls/image_list.h"

namespace mullion {
namespace {

// Resolves an HIMAGELIST through the handle table as an ImageList; a null handle gives nullptr
// without a lookup.
std::shared_ptr<ImageList> image_list(HIMAGELIST handle) {
    return handle ? HandleTable::instance().get<ImageList>(handle) : nullptr;
}

} // namespace
} // namespace mullion

using mullion::image_list;

// Of the flags, only ILC_MASK is read; the colour strip is always 32 bpp. cGrow below 1 becomes 1
// and cInitial 0 becomes 1 in the constructor.
HIMAGELIST WINAPI ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
    if (cx <= 0 || cy <= 0 || cInitial < 0)
        return nullptr;
    auto list =
        std::make_shared<mullion::ImageList>(cx, cy, (flags & ILC_MASK) != 0, cInitial, cGrow);
    // The handle table holds the shared list, and the returned handle is its key there.
    return static_cast<HIMAGELIST>(mullion::HandleTable::instance().insert(list));
}

// Only a handle that resolves to an image list is removed, so other kinds of handle passed here
// are left alone.
BOOL WINAPI ImageList_Destroy(HIMAGELIST himl) {
    if (!image_list(himl))
        return FALSE;
    return mullion::HandleTable::instance().remove(himl) ? TRUE : FALSE;
}

int WINAPI ImageList_GetImageCount(HIMAGELIST himl) {
    const auto list = image_list(himl);
    return list ? list->count() : 0;
}

int WINAPI ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
    const auto list = image_list(himl);
    return list && hbmImage ? list->add(hbmImage, hbmMask) : -1;
}

int WINAPI ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
    const auto list = image_list(himl);
    return list && hbmImage ? list->add_masked(hbmImage, crMask) : -1;
}

// i == -1 removes every image; any other index outside 0..count-1 returns FALSE.
BOOL WINAPI ImageList_Remove(HIMAGELIST himl, int i) {
    const auto list = image_list(himl);
    return list && list->remove(i) ? TRUE : FALSE;
}

BOOL WINAPI ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
    const auto list = image_list(himl);
    return list && list->draw(i, hdcDst, x, y, fStyle) ? TRUE : FALSE;
}

BOOL WINAPI ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
    const auto list = image_list(himl);
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->image_width();
    *cy = list->image_height();
    return TRUE;
}

// Returns the previous colour; setting CLR_NONE makes ILD_NORMAL draws leave transparent pixels
// unfilled.
COLORREF WINAPI ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
    const auto list = image_list(himl);
    if (!list)
        return CLR_NONE;
    const COLORREF previous = list->background();
    list->set_background(clrBk);
    return previous;
}

COLORREF WINAPI ImageList_GetBkColor(HIMAGELIST himl) {
    const auto list = image_list(himl);
    return list ? list->background() : CLR_NONE;
}

// Loads a bitmap resource as a strip of images cx wide and as high as the bitmap; with a mask
// colour other than CLR_NONE, pixels of that colour become transparent.
HIMAGELIST WINAPI ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow,
                                       COLORREF crMask, UINT uType, UINT uFlags) {
    if (uType != IMAGE_BITMAP || cx <= 0)
        return nullptr;
    // Width and height 0 keep the bitmap's own size, and uFlags are passed to LoadImageA
    // unchanged.
    auto* bitmap = static_cast<HBITMAP>(LoadImageA(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags));
    if (!bitmap)
        return nullptr;
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    HIMAGELIST list = nullptr;
    // The bitmap must be at least one image wide. The initial capacity is exactly the number of
    // whole images it holds, so the add that follows never has to grow the strips.
    if (info.bmWidth >= cx && info.bmHeight > 0) {
        const bool masked = crMask != CLR_NONE;
        list = ImageList_Create(cx, info.bmHeight, masked ? ILC_MASK | ILC_COLOR : ILC_COLOR,
                                info.bmWidth / cx, cGrow);
        const int added = masked ? ImageList_AddMasked(list, bitmap, crMask)
                                 : ImageList_Add(list, bitmap, nullptr);
        if (added < 0) {
            ImageList_Destroy(list);
            list = nullptr;
        }
    }
    // The loaded bitmap is deleted in every case, because the list keeps its own copies in its
    // strips.
    DeleteObject(bitmap);
    return list;
}
