// Functions on any drawing object: SelectObject, GetCurrentObject, DeleteObject, GetObjectA,
// GetObjectType.
#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/device_context.h"
#include "gdi/font.h"
#include "gdi/palette.h"
#include "gdi/pen.h"
#include "gdi/region_object.h"

#include <algorithm>
#include <cstring>
#include <utility>

using namespace mullion;

namespace {

// `object` is what `handle` names, of T's kind.
template <class T>
HGDIOBJ replace(std::shared_ptr<T>& selected, HGDIOBJ& selected_handle, HGDIOBJ handle,
                std::shared_ptr<Object> object) {
    // The context keeps its own reference to the object through the shared pointer. The handle
    // that was selected before is returned.
    selected = std::static_pointer_cast<T>(std::move(object));
    return std::exchange(selected_handle, handle);
}

int copy_out(const void* data, int size, int capacity, void* out) {
    // A null buffer asks for the size. A buffer smaller than the size gets nothing and 0.
    // Otherwise exactly size bytes are copied.
    if (!out)
        return size;
    if (capacity < size)
        return 0;
    std::memcpy(out, data, size_t(size));
    return size;
}

} // namespace

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
    DeviceContext* dc = borrowed_dc(hdc);
    // A shared reference, so the object stays alive while selected even if its handle is deleted.
    auto object = HandleTable::borrow_shared(h);
    if (!dc || !object)
        return nullptr;
    DeviceContext::State& state = dc->state;
    switch (object->kind()) {
    case ObjectKind::Pen:
        return replace(state.pen, state.pen_handle, h, std::move(object));
    case ObjectKind::Brush:
        return replace(state.brush, state.brush_handle, h, std::move(object));
    case ObjectKind::Font: {
        if (!state.font_handle) {
            // A context that never had a font selected draws with the system font.
            state.font = selected_font(*dc);
            state.font_handle = GetStockObject(SYSTEM_FONT);
        }
        // After the block above, a first font selection returns the system font's stock handle,
        // not null.
        return replace(state.font, state.font_handle, h, std::move(object));
    }
    case ObjectKind::Bitmap:
        if (dc->type != DeviceContext::Type::Memory)
            return nullptr;
        // The context is told its target changes before the new bitmap is stored.
        dc->target_changed();
        return replace(state.bitmap, state.bitmap_handle, h, std::move(object));
    case ObjectKind::Region:
        // Selecting a region sets a copy of it as the clip region; the result is its kind.
        return reinterpret_cast<HGDIOBJ>(
            static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(h))));
    default:
        return nullptr;
    }
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
    const DeviceContext* dc = borrowed_dc(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->state.pen_handle;
    case OBJ_BRUSH:
        return dc->state.brush_handle;
    case OBJ_PAL:
        return dc->state.palette_handle;
    case OBJ_FONT:
        // Before any font is selected the stored handle is null, so the stock system font is
        // reported instead.
        return dc->state.font_handle ? dc->state.font_handle : GetStockObject(SYSTEM_FONT);
    case OBJ_BITMAP:
        return dc->state.bitmap_handle;
    default:
        return nullptr;
    }
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
    // Only these kinds are drawing objects. Contexts, icons and any unknown handle are refused.
    switch (HandleTable::kind_of(ho)) {
    case ObjectKind::Pen:
    case ObjectKind::Brush:
    case ObjectKind::Font:
    case ObjectKind::Bitmap:
    case ObjectKind::Palette:
    case ObjectKind::Region:
        break;
    default:
        return FALSE;
    }
    // Stock objects stay (remove() leaves permanent objects alone). A context that still has
    // the object selected keeps it alive through its own reference; only the handle dies.
    auto& table = HandleTable::instance();
    // Deleting a permanent stock object also reports success, though nothing is removed.
    return table.remove(ho) || table.is_permanent(ho) ? TRUE : FALSE;
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) {
    Object* object = HandleTable::borrow(h, HandleTable::kind_of(h));
    if (!object || c < 0)
        return 0;
    switch (object->kind()) {
    case ObjectKind::Pen: {
        const auto& pen = static_cast<const Pen&>(*object);
        // LOGPEN keeps the width in lopnWidth.x; y is always 0.
        const LOGPEN logpen{pen.style_flags(), POINT{pen.width(), 0}, pen.color()};
        return copy_out(&logpen, sizeof(logpen), c, pv);
    }
    case ObjectKind::Brush: {
        const auto& brush = static_cast<const Brush&>(*object);
        // The hatch style is widened into lbHatch's pointer-sized field.
        const LOGBRUSH logbrush{brush.style(), brush.color(), ULONG_PTR(brush.hatch())};
        return copy_out(&logbrush, sizeof(logbrush), c, pv);
    }
    case ObjectKind::Bitmap: {
        const BITMAP bitmap = static_cast<Bitmap&>(*object).describe();
        return copy_out(&bitmap, sizeof(bitmap), c, pv);
    }
    case ObjectKind::Palette: {
        const WORD count = WORD(static_cast<const Palette&>(*object).entries().size());
        // The capacity is capped at two bytes, so a larger buffer receives exactly the WORD count,
        // a one-byte buffer gets 0, and a null buffer gets 2.
        return copy_out(&count, sizeof(count), std::min(c, int(sizeof(count))), pv);
    }
    case ObjectKind::Font:
        return get_font_object(static_cast<const Font&>(*object), c, pv);
    default:
        return 0;
    }
}

DWORD WINAPI GetObjectType(HGDIOBJ h) {
    // Any kind is looked up here, including device contexts, which other object functions reject.
    auto object = HandleTable::instance().lookup(h);
    if (!object)
        return 0;
    switch (object->kind()) {
    case ObjectKind::Pen:
        return OBJ_PEN;
    case ObjectKind::Brush:
        return OBJ_BRUSH;
    case ObjectKind::Font:
        return OBJ_FONT;
    case ObjectKind::Bitmap:
        return OBJ_BITMAP;
    case ObjectKind::Palette:
        return OBJ_PAL;
    case ObjectKind::Region:
        return OBJ_REGION;
    case ObjectKind::DeviceContext:
        return static_cast<const DeviceContext&>(*object).type == DeviceContext::Type::Memory
                   ? OBJ_MEMDC
                   : OBJ_DC;
    default:
        return 0;
    }
}
