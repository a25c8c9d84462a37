// The DeviceContext's own computations (target, clip, mapping, colours) and the functions
// reading and writing plain context attributes.
#include "gdi/device_context.h"
#include "gdi/bitmap.h"
#include "gdi/palette.h"
#include "gdi/rect_math.h"
#include "gdi/stock_objects.h"

#include "gdi/screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mullion {

namespace {

// Rounds to the nearest integer through double, half away from zero in both signs: scale(5, 3, 2)
// = lround(7.5) = 8, and scale(-5, 3, 2) = -8.
LONG scale(LONG value, LONG numerator, LONG denominator) {
    return LONG(std::lround(double(value) * double(numerator) / double(denominator)));
}

} // namespace

bool screen_is_indexed() {
    return Screen::instance().indexed();
}

// Display contexts start from display_visible, and the others from their target surface's bounds;
// a context with no surface has an empty area. The clip region is stored relative to the device
// origin, so it is shifted into surface coordinates before the intersection.
Region DeviceContext::computed_effective_clip() const {
    Region area;
    if (type == Type::Display) {
        area = display_visible;
    } else {
        const Surface* surface = target_surface();
        if (!surface)
            return Region();
        area = Region(RECT{0, 0, surface->width(), surface->height()});
    }
    if (!state.has_clip_region)
        return area;
    Region clip = state.clip_region;
    const POINT origin = device_origin();
    clip.offset(origin.x, origin.y);
    return area.intersected(clip);
}

// The window origin is subtracted, the result scaled by the viewport extent over the window
// extent, and the viewport origin added. For example, with window origin 0, window extent 100,
// viewport extent 200 and viewport origin 10, x = 25 maps to 50 + 10 = 60. A negative extent flips
// the axis.
POINT DeviceContext::scaled_to_device(POINT p) const {
    return POINT{
        scale(p.x - state.window_origin.x, state.viewport_extent.cx, state.window_extent.cx) +
            state.viewport_origin.x,
        scale(p.y - state.window_origin.y, state.viewport_extent.cy, state.window_extent.cy) +
            state.viewport_origin.y};
}

RECT DeviceContext::scaled_to_device(const RECT& r) const {
    return rect_between(scaled_to_device(POINT{r.left, r.top}),
                        scaled_to_device(POINT{r.right, r.bottom}));
}

// This is the inverse mapping with the extents swapped. Rounding both ways means a round trip can
// drift: with window extent 2 and viewport extent 3, device 1 maps to logical 1, which maps back
// to device 2.
POINT DeviceContext::device_to_logical(POINT p) const {
    return POINT{
        scale(p.x - state.viewport_origin.x, state.window_extent.cx, state.viewport_extent.cx) +
            state.window_origin.x,
        scale(p.y - state.viewport_origin.y, state.window_extent.cy, state.viewport_extent.cy) +
            state.window_origin.y};
}

RECT DeviceContext::device_to_logical(const RECT& r) const {
    return rect_between(device_to_logical(POINT{r.left, r.top}),
                        device_to_logical(POINT{r.right, r.bottom}));
}

// Only the horizontal extents are used. The absolute value keeps the width positive when a
// negative extent flips the axis.
int DeviceContext::logical_width_to_device(int width) const {
    return std::abs(scale(width, state.viewport_extent.cx, state.window_extent.cx));
}

// The top byte chooses the form: 0x02 is palette-relative RGB, 0x01 a palette index, and anything
// else a plain colour with the top byte dropped.
COLORREF DeviceContext::resolve_color(COLORREF color) const {
    switch (color >> 24) {
    case 0x02:
        // Palette-relative: the nearest colour of a selected logical palette where the device
        // has palettes; elsewhere a plain colour.
        if (!selects_default_palette() && screen_is_indexed()) {
            const PALETTEENTRY& e =
                state.palette->entries()[state.palette->nearest_index(color & 0xFFFFFF)];
            return RGB(e.peRed, e.peGreen, e.peBlue);
        }
        return color & 0xFFFFFF;
    case 0x01: {
        // The low 16 bits index the selected palette, or the default entries when none is
        // selected. An out-of-range index falls back to entry 0, or to black if the table is
        // empty.
        const UINT index = color & 0xFFFF;
        const Palette* palette = state.palette.get();
        // The defaults are copied only when no palette is selected, so the reference below stays
        // valid in both cases.
        const std::vector<PALETTEENTRY> defaults =
            palette ? std::vector<PALETTEENTRY>() : Palette::default_entries();
        const auto& entries = palette ? palette->entries() : defaults;
        if (index >= entries.size())
            return entries.empty() ? 0
                                   : RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue);
        return RGB(entries[index].peRed, entries[index].peGreen, entries[index].peBlue);
    }
    default:
        return color & 0xFFFFFF;
    }
}

uint32_t DeviceContext::system_palette_pixel(COLORREF color) const {
    return system_palette_index(*this, color);
}

// Pixel values are 0x00RRGGBB (red in bits 16..23, the reverse of COLORREF order), a palette index
// on indexed targets, or whatever monochrome_pixel gives.
uint32_t DeviceContext::pixel_from_rgb(uint32_t rgb) const {
    if (indexed_target())
        return Screen::instance().palette().nearest_in_use(rgb);
    return monochrome_target() ? monochrome_pixel(rgb) : rgb & 0xFFFFFF;
}

uint32_t DeviceContext::screen_rgb(uint32_t index) {
    // Only the low 8 bits of the index are used, and the entry is packed back into the 0x00RRGGBB
    // pixel layout.
    const PALETTEENTRY e = Screen::instance().palette().entry(int(index & 0xFF));
    return uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue;
}

void report_invalid_dc() {
    SetLastError(ERROR_INVALID_HANDLE);
}

// A failed lookup sets ERROR_INVALID_HANDLE as the last error and returns null.
std::shared_ptr<DeviceContext> dc_from_handle(HDC hdc) {
    auto dc = HandleTable::instance().get<DeviceContext>(hdc);
    if (!dc)
        report_invalid_dc();
    return dc;
}

} // namespace mullion

using namespace mullion;

HDC WINAPI CreateCompatibleDC(HDC hdc) {
    // A non-null reference handle must name a valid context, but nothing is copied from it; the
    // new memory context always starts from initialize_default_state.
    if (hdc && !borrowed_dc(hdc))
        return nullptr;
    auto dc = std::make_shared<DeviceContext>();
    dc->type = DeviceContext::Type::Memory;
    initialize_default_state(*dc);
    // The caller draws with it next.
    return static_cast<HDC>(HandleTable::instance().insert_borrowed(std::move(dc)));
}

BOOL WINAPI DeleteDC(HDC hdc) {
    if (!borrowed_dc(hdc))
        return FALSE;
    return HandleTable::instance().remove(hdc) ? TRUE : FALSE;
}

// Pushes a full copy of the state; the return value is the new depth, 1 for the first save.
int WINAPI SaveDC(HDC hdc) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return 0;
    dc->saved_states.push_back(dc->state);
    return int(dc->saved_states.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int nSavedDC) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return FALSE;
    const int depth = int(dc->saved_states.size());
    // A negative value counts back from the most recent save.
    const int level = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (level < 1 || level > depth)
        return FALSE;
    // Restoring level L takes that state and drops it and every later save, leaving L - 1.
    // target_changed follows because the restored state may hold a different clip.
    dc->state = dc->saved_states[size_t(level - 1)];
    dc->target_changed();
    dc->saved_states.resize(size_t(level - 1));
    return TRUE;
}

int WINAPI SetROP2(HDC hdc, int rop2) {
    auto dc = borrowed_dc(hdc);
    // Out-of-range values return 0, which no valid previous mode can be.
    if (!dc || rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return std::exchange(dc->state.rop2, rop2);
}

int WINAPI GetROP2(HDC hdc) {
    auto dc = borrowed_dc(hdc);
    return dc ? dc->state.rop2 : 0;
}

int WINAPI SetBkMode(HDC hdc, int mode) {
    auto dc = borrowed_dc(hdc);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    return std::exchange(dc->state.background_mode, mode);
}

int WINAPI GetBkMode(HDC hdc) {
    auto dc = borrowed_dc(hdc);
    return dc ? dc->state.background_mode : 0;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color) {
    auto dc = borrowed_dc(hdc);
    return dc ? std::exchange(dc->state.background_color, color) : CLR_INVALID;
}

COLORREF WINAPI GetBkColor(HDC hdc) {
    auto dc = borrowed_dc(hdc);
    return dc ? dc->state.background_color : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color) {
    auto dc = borrowed_dc(hdc);
    return dc ? std::exchange(dc->state.text_color, color) : CLR_INVALID;
}

COLORREF WINAPI GetTextColor(HDC hdc) {
    auto dc = borrowed_dc(hdc);
    return dc ? dc->state.text_color : CLR_INVALID;
}

COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return CLR_INVALID;
    // The colour is taken through the target's pixel format and back, so the result is what the
    // context would actually store, such as the nearest palette colour.
    return colorref_from_pixel(dc->rgb_from_pixel(dc->pixel_for(color)));
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return FALSE;
    // The old origin is written out before the new one replaces it. The origin is kept as given,
    // and BrushPattern adds the device origin when it resolves a brush.
    if (lppt)
        *lppt = dc->state.brush_origin;
    dc->state.brush_origin = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT lppt) {
    auto dc = borrowed_dc(hdc);
    if (!dc || !lppt)
        return FALSE;
    *lppt = dc->state.brush_origin;
    return TRUE;
}

int WINAPI SetStretchBltMode(HDC hdc, int mode) {
    auto dc = borrowed_dc(hdc);
    // Modes outside BLACKONWHITE..HALFTONE are refused with 0.
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(dc->state.stretch_mode, mode);
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return GDI_ERROR;
    return std::exchange(dc->state.text_align, align);
}

UINT WINAPI GetTextAlign(HDC hdc) {
    auto dc = borrowed_dc(hdc);
    return dc ? dc->state.text_align : GDI_ERROR;
}

BOOL WINAPI GdiFlush(void) {
    return TRUE;
}
