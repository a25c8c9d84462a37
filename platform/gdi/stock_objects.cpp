// GetStockObject and the default objects of a new device context.
#include "gdi/stock_objects.h"
#include "gdi/bitmap.h"
#include "gdi/brush.h"
#include "gdi/device_context.h"
#include "gdi/palette.h"
#include "gdi/pen.h"
#include "gdi/stock_font.h"

#include <array>

namespace mullion {

namespace {

// The stock objects other than fonts, created once and never freed.
struct StockObjects {
    // One slot per stock index up to DEFAULT_GUI_FONT. The font slots are never filled here,
    // because stock_object sends font indexes to stock_font first. Any other index the constructor
    // does not assign keeps its null handle, so GetStockObject returns null for it.
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> handles{};

    StockObjects() {
        // Each stock brush is a BS_SOLID brush of one colour. NULL_BRUSH is the exception, built
        // directly as BS_NULL below.
        auto brush = [](COLORREF color) { return std::make_shared<Brush>(BS_SOLID, color); };
        auto pen = [](UINT style, COLORREF color) {
            return std::make_shared<Pen>(style, 0, color);
        };
        auto& table = HandleTable::instance();
        handles[WHITE_BRUSH] = table.insert_permanent(brush(RGB(255, 255, 255)));
        handles[LTGRAY_BRUSH] = table.insert_permanent(brush(RGB(192, 192, 192)));
        handles[GRAY_BRUSH] = table.insert_permanent(brush(RGB(128, 128, 128)));
        handles[DKGRAY_BRUSH] = table.insert_permanent(brush(RGB(64, 64, 64)));
        handles[BLACK_BRUSH] = table.insert_permanent(brush(RGB(0, 0, 0)));
        handles[NULL_BRUSH] = table.insert_permanent(std::make_shared<Brush>(BS_NULL, 0));
        handles[WHITE_PEN] = table.insert_permanent(pen(PS_SOLID, RGB(255, 255, 255)));
        handles[BLACK_PEN] = table.insert_permanent(pen(PS_SOLID, RGB(0, 0, 0)));
        handles[NULL_PEN] = table.insert_permanent(pen(PS_NULL, 0));
        handles[DEFAULT_PALETTE] = table.insert_permanent(Palette::make_default());
    }
};

// A function-local static, so the objects are built on the first call only, and C++ makes that
// construction happen once even when threads race.
const StockObjects& stock_objects() {
    static const StockObjects objects;
    return objects;
}

// The stock fonts are OEM_FIXED_FONT through DEVICE_DEFAULT_FONT, plus SYSTEM_FIXED_FONT and
// DEFAULT_GUI_FONT. DEFAULT_PALETTE falls between those constants, which is why this is not a
// single range.
bool is_font_index(int index) {
    return (index >= OEM_FIXED_FONT && index <= DEVICE_DEFAULT_FONT) ||
           index == SYSTEM_FIXED_FONT || index == DEFAULT_GUI_FONT;
}

} // namespace

// The font test must come before the table lookup, since the font slots in StockObjects stay null.
// Indexes below 0 or above DEFAULT_GUI_FONT yield null.
HGDIOBJ stock_object(int index) {
    if (is_font_index(index))
        return stock_font(index);
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    return stock_objects().handles[size_t(index)];
}

namespace {

// The objects every new context starts with and their handles, looked up once: they are
// permanent, so neither ever changes.
struct DefaultObjects {
    // Members are initialized in declaration order, so the four handles are set before the shared
    // pointers below look them up. Moving a pointer above its handle would look up an unset
    // handle.
    HGDIOBJ pen_handle = stock_object(BLACK_PEN);
    HGDIOBJ brush_handle = stock_object(WHITE_BRUSH);
    HGDIOBJ palette_handle = stock_object(DEFAULT_PALETTE);
    HGDIOBJ bitmap_handle = default_bitmap();
    std::shared_ptr<Pen> pen = HandleTable::instance().get<Pen>(pen_handle);
    std::shared_ptr<Brush> brush = HandleTable::instance().get<Brush>(brush_handle);
    std::shared_ptr<Palette> palette = HandleTable::instance().get<Palette>(palette_handle);
    std::shared_ptr<Bitmap> bitmap = HandleTable::instance().get<Bitmap>(bitmap_handle);
};

} // namespace

// The defaults are resolved once on the first call and then copied into every new context. Only
// memory contexts get the default bitmap. target_changed runs after all objects are in place, so
// anything it derives from the state sees them.
void initialize_default_state(DeviceContext& dc) {
    static const DefaultObjects defaults;
    DeviceContext::State& state = dc.state;
    state.pen_handle = defaults.pen_handle;
    state.pen = defaults.pen;
    state.brush_handle = defaults.brush_handle;
    state.brush = defaults.brush;
    state.palette_handle = defaults.palette_handle;
    state.palette = defaults.palette;
    if (dc.type == DeviceContext::Type::Memory) {
        state.bitmap_handle = defaults.bitmap_handle;
        state.bitmap = defaults.bitmap;
    }
    dc.target_changed();
}

} // namespace mullion

// Forwards to stock_object: fonts come from stock_font, other indexes from the permanent table,
// and out-of-range indexes give null.
HGDIOBJ WINAPI GetStockObject(int i) {
    return mullion::stock_object(i);
}
