#pragma once

#include "kernel/handle_table.h"
#include "gdi/bitmap.h"
#include "gdi/palette.h"
#include "gdi/rect_math.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "windows.h"

#include <memory>
#include <vector>

namespace mullion {

class Pen;
class Brush;
class Font;

// Whether the screen keeps palette indices (an 8-bit palette display).
bool screen_is_indexed();

// The state of one device context. A context draws either on a display target (the screen,
// through a window) or on the bitmap selected into a memory context.
class DeviceContext : public Object {
public:
    static constexpr ObjectKind object_kind = ObjectKind::DeviceContext;
    ObjectKind kind() const override { return object_kind; }

    enum class Type { Display, Memory };

    struct State {
        std::shared_ptr<Pen> pen;
        std::shared_ptr<Brush> brush;
        std::shared_ptr<Font> font;
        std::shared_ptr<Bitmap> bitmap; // memory contexts
        std::shared_ptr<Palette> palette;
        HGDIOBJ pen_handle = nullptr;
        HGDIOBJ brush_handle = nullptr;
        HGDIOBJ font_handle = nullptr;
        HGDIOBJ bitmap_handle = nullptr;
        HGDIOBJ palette_handle = nullptr;
        bool palette_forced_background = false; // SelectPalette's bForceBackground
        COLORREF text_color = 0x000000;
        COLORREF background_color = 0xFFFFFF;
        int background_mode = OPAQUE;
        int rop2 = R2_COPYPEN;
        int stretch_mode = BLACKONWHITE;
        UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
        int text_character_extra = 0;
        POINT current_position{0, 0};
        POINT brush_origin{0, 0};
        int map_mode = MM_TEXT;
        POINT window_origin{0, 0};
        POINT viewport_origin{0, 0};
        SIZE window_extent{1, 1};
        SIZE viewport_extent{1, 1};
        bool has_clip_region = false;
        Region clip_region; // device coordinates, as set by SelectClipRgn and friends
    };

    Type type = Type::Memory;
    State state;
    std::vector<State> saved_states;

    // Display contexts: the target surface, the device origin on it and the visible region
    // (surface coordinates). Memory contexts draw on their selected bitmap's surface.
    Surface* display_surface = nullptr;
    POINT display_origin{0, 0};
    Region display_visible;
    HWND window = nullptr;

    // The surface drawing lands on (null for a memory context without a bitmap) and the
    // region of it drawing may touch, in surface coordinates: the visible region cut by the
    // context's own clip region.
    Surface* target_surface() const {
        if (type == Type::Display)
            return display_surface;
        return state.bitmap ? &state.bitmap->surface() : nullptr;
    }
    POINT device_origin() const { return type == Type::Display ? display_origin : POINT{0, 0}; }
    // Worked out once and kept for the calls that follow, until target_changed().
    const Region& effective_clip() const {
        if (m_target_changed) {
            m_effective_clip = computed_effective_clip();
            m_target_changed = false;
        }
        return m_effective_clip;
    }
    // To be called by whatever changes what effective_clip() depends on: the selected bitmap,
    // the clip region, the display target (surface, origin, visible region), or the whole
    // state at once.
    void target_changed() { m_target_changed = true; }
    // effective_clip() cut to a surface rectangle.
    Region clip_within(const RECT& area) const { return effective_clip().intersected(area); }
    // Whether surface pixel (x, y) lies in effective_clip(), without making that region.
    bool clip_contains(int x, int y) const {
        if (type == Type::Display) {
            if (!display_visible.contains(x, y))
                return false;
        } else {
            // The bitmap's size, without reaching its pixels.
            const Bitmap* bitmap = state.bitmap.get();
            if (!bitmap || x < 0 || y < 0 || x >= bitmap->width() || y >= bitmap->height())
                return false;
        }
        const POINT origin = device_origin();
        return !state.has_clip_region || state.clip_region.contains(x - origin.x, y - origin.y);
    }

    POINT logical_to_device(POINT p) const {
        if (mapping_only_moves())
            return POINT{p.x + mapping_offset().x, p.y + mapping_offset().y};
        return scaled_to_device(p);
    }
    // A logical point in surface coordinates (device coordinates moved by the device origin).
    POINT logical_to_surface(POINT p) const {
        const POINT device = logical_to_device(p);
        const POINT origin = device_origin();
        return POINT{device.x + origin.x, device.y + origin.y};
    }
    POINT device_to_logical(POINT p) const;
    // A logical rectangle in device coordinates, normalized so that left <= right and
    // top <= bottom (mapping modes with y up flip it).
    RECT logical_to_device(const RECT& r) const {
        if (mapping_only_moves()) {
            const POINT offset = mapping_offset();
            return rect_between(POINT{r.left + offset.x, r.top + offset.y},
                                POINT{r.right + offset.x, r.bottom + offset.y});
        }
        return scaled_to_device(r);
    }
    RECT device_to_logical(const RECT& r) const;
    // A logical length along x in device pixels (pen widths).
    int logical_width_to_device(int width) const;

    // The selected bitmap of a memory context; null for display contexts.
    Bitmap* target_bitmap() const { return type == Type::Memory ? state.bitmap.get() : nullptr; }
    // Whether the target keeps only black and white (a monochrome bitmap is selected).
    bool monochrome_target() const {
        const Bitmap* bitmap = target_bitmap();
        return bitmap && bitmap->monochrome() && !bitmap->is_dib_section();
    }
    // A colour with PALETTEINDEX and PALETTERGB forms resolved to plain RGB.
    COLORREF resolve_color(COLORREF color) const;
    // The pixel value a colour takes on the target surface (snapped to black or white on a
    // monochrome target, a system palette index on an 8-bit screen).
    uint32_t pixel_for(COLORREF color) const {
        if (indexed_target())
            return system_palette_pixel(color);
        const uint32_t pixel =
            pixel_from_colorref(plain_color(color) ? color : resolve_color(color));
        return monochrome_target() ? monochrome_pixel(pixel) : pixel;
    }
    bool selects_default_palette() const { return !state.palette || state.palette->is_default(); }
    // Whether a colour needs no resolving, only its top byte dropped: a plain colour, or a
    // palette-relative one while no palette of the program's own is selected (the forms a
    // program may give for every pixel).
    bool plain_color(COLORREF color) const {
        return (color >> 24) == 0 || ((color >> 24) == 0x02 && selects_default_palette());
    }
    // The selected bitmap's pixel under logical point p, where a memory context draws on its
    // bitmap as it is (a mapping that only moves points, no clip region): the per-pixel calls'
    // fast path. Null wherever the general path must decide.
    uint32_t* memory_pixel(POINT p) const {
        Bitmap* bitmap = target_bitmap();
        if (!bitmap || state.has_clip_region || !mapping_only_moves())
            return nullptr;
        const POINT offset = mapping_offset();
        return bitmap->pixel_in_place(p.x + offset.x, p.y + offset.y);
    }
    // Whether the target keeps system palette indices (a display context on an 8-bit screen).
    bool indexed_target() const { return type == Type::Display && screen_is_indexed(); }
    // A 0x00RRGGBB colour as a target pixel, and a target pixel as a 0x00RRGGBB colour.
    uint32_t pixel_from_rgb(uint32_t rgb) const;
    uint32_t rgb_from_pixel(uint32_t pixel) const {
        return indexed_target() ? screen_rgb(pixel) : pixel;
    }

private:
    Region computed_effective_clip() const;
    // Equal extents (MM_TEXT and most other modes) only move points, by mapping_offset().
    bool mapping_only_moves() const {
        return state.window_extent.cx == state.viewport_extent.cx &&
               state.window_extent.cy == state.viewport_extent.cy;
    }
    POINT mapping_offset() const {
        return POINT{state.viewport_origin.x - state.window_origin.x,
                     state.viewport_origin.y - state.window_origin.y};
    }
    POINT scaled_to_device(POINT p) const;
    RECT scaled_to_device(const RECT& r) const;
    uint32_t system_palette_pixel(COLORREF color) const;
    static uint32_t screen_rgb(uint32_t index);

    mutable Region m_effective_clip;
    mutable bool m_target_changed = true;
};

// Records ERROR_INVALID_HANDLE as the last error: a GDI call was given a handle that names no
// device context.
void report_invalid_dc();

// The context a handle names, for a GDI call: null, with the last error set, when it names none.
std::shared_ptr<DeviceContext> dc_from_handle(HDC hdc);

// The same, borrowed for the call (HandleTable::borrow): for the functions called per pixel.
inline DeviceContext* borrowed_dc(HDC hdc) {
    DeviceContext* dc = HandleTable::borrow<DeviceContext>(hdc);
    if (!dc) [[unlikely]]
        report_invalid_dc();
    return dc;
}

} // namespace mullion
