// Clipping: SelectClipRgn, ExtSelectClipRgn, IntersectClipRect, ExcludeClipRect, GetClipBox,
// PtVisible, RectVisible.
#include "gdi/device_context.h"
#include "gdi/region_object.h"

using namespace mullion;

namespace {

// Without a clip region a context may draw on its whole device surface.
Region current_clip(const DeviceContext& dc) {
    // With no clip set, a rectangle of plus or minus 2^27 stands in for an unlimited area. The
    // combining modes then work against it instead of against an empty region.
    if (dc.state.has_clip_region)
        return dc.state.clip_region;
    constexpr LONG huge = 1 << 27;
    return Region(RECT{-huge, -huge, huge, huge});
}

// The complexity of what the context can draw on now, as the clip functions return it.
int visible_complexity(const DeviceContext& dc) {
    // effective_clip is the clip intersected with the surface or display area, so the complexity
    // reflects what can really be drawn.
    return dc.effective_clip().complexity();
}

int set_clip(DeviceContext& dc, Region region) {
    dc.state.clip_region = std::move(region);
    dc.state.has_clip_region = true;
    // target_changed runs before the complexity is read, the same order the null-region path and
    // RestoreDC keep after changing clip state.
    dc.target_changed();
    return visible_complexity(dc);
}

} // namespace

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return ERROR;
    // A null region removes the clip only in RGN_COPY mode; any other mode with no region fails
    // with ERROR.
    if (!hrgn) {
        if (mode != RGN_COPY)
            return ERROR;
        dc->state.has_clip_region = false;
        dc->state.clip_region.clear();
        dc->target_changed();
        return visible_complexity(*dc);
    }
    auto region = HandleTable::instance().get<RegionObject>(hrgn);
    if (!region)
        return ERROR;
    // The region is given in device units; the context keeps its own copy.
    const Region& given = region->region;
    // Each combining mode starts from current_clip. With no clip set, RGN_AND therefore yields the
    // given region, and RGN_OR yields the huge rectangle.
    switch (mode) {
    case RGN_COPY:
        return set_clip(*dc, given);
    case RGN_AND:
        return set_clip(*dc, current_clip(*dc).intersected(given));
    case RGN_OR:
        return set_clip(*dc, current_clip(*dc).united(given));
    case RGN_XOR:
        return set_clip(*dc, current_clip(*dc).xored(given));
    case RGN_DIFF:
        return set_clip(*dc, current_clip(*dc).subtracted(given));
    default:
        return ERROR;
    }
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return ERROR;
    // The rectangle is converted to device units, the units the clip region is kept in;
    // computed_effective_clip adds the device origin later.
    const RECT device = dc->logical_to_device(RECT{left, top, right, bottom});
    return set_clip(*dc, current_clip(*dc).intersected(device));
}

int WINAPI ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return ERROR;
    const RECT device = dc->logical_to_device(RECT{left, top, right, bottom});
    return set_clip(*dc, current_clip(*dc).subtracted(device));
}

int WINAPI GetClipBox(HDC hdc, LPRECT lprect) {
    auto dc = borrowed_dc(hdc);
    if (!dc || !lprect)
        return ERROR;
    // effective_clip is in surface coordinates, so the box is shifted back by the device origin
    // before being mapped to logical units. An empty visible area gives an all-zero rectangle.
    const Region& visible = dc->effective_clip();
    RECT box = visible.bounds();
    const POINT origin = dc->device_origin();
    OffsetRect(&box, -origin.x, -origin.y);
    *lprect = visible.empty() ? RECT{0, 0, 0, 0} : dc->device_to_logical(box);
    return visible.complexity();
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
    auto dc = borrowed_dc(hdc);
    // Unlike the other functions here, an invalid context gives -1 rather than FALSE.
    if (!dc)
        return -1;
    const POINT device = dc->logical_to_device(POINT{x, y});
    const POINT origin = dc->device_origin();
    // The point goes from logical to device units and then to surface coordinates by adding the
    // device origin, matching the coordinates of effective_clip.
    return dc->effective_clip().contains(device.x + origin.x, device.y + origin.y) ? TRUE : FALSE;
}

BOOL WINAPI RectVisible(HDC hdc, const RECT* lprect) {
    auto dc = borrowed_dc(hdc);
    if (!dc || !lprect)
        return FALSE;
    RECT device = dc->logical_to_device(*lprect);
    const POINT origin = dc->device_origin();
    OffsetRect(&device, origin.x, origin.y);
    // Any overlap counts as visible; the rectangle need not lie wholly inside the clip.
    return dc->effective_clip().intersects(device) ? TRUE : FALSE;
}
