// Lines: MoveToEx, LineTo, GetCurrentPositionEx, Polyline.
#include "gdi/device_context.h"
#include "gdi/draw_session.h"
#include "gdi/pen_stroke.h"

using namespace mullion;

namespace {

void stroke_logical(const DeviceContext& dc, const POINT* points, int count) {
    // A null pen returns before any point is converted, so nothing is allocated or drawn.
    const PenStroke pen(dc);
    if (pen.draws_nothing())
        return;
    const POINT origin = dc.device_origin();
    std::vector<POINT> device(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const POINT p = dc.logical_to_device(points[i]);
        // Points go to device space and are then shifted by the device origin. The session covers
        // only the pen's bounds around them.
        device[size_t(i)] = POINT{p.x + origin.x, p.y + origin.y};
    }
    DrawSession session(dc, pen.bounds(device));
    pen.stroke(session, device);
}

} // namespace

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return FALSE;
    if (lppt)
        *lppt = dc->state.current_position;
    // Only the logical position is recorded; nothing is drawn.
    dc->state.current_position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return FALSE;
    const POINT points[2] = {dc->state.current_position, POINT{x, y}};
    // A cosmetic line leaves out its final pixel. Successive LineTo calls therefore never draw a
    // shared end point twice, which matters for XOR-like ROP2 modes.
    stroke_logical(*dc, points, 2);
    dc->state.current_position = points[1];
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT lppt) {
    auto dc = borrowed_dc(hdc);
    if (!dc || !lppt)
        return FALSE;
    *lppt = dc->state.current_position;
    return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt) {
    auto dc = borrowed_dc(hdc);
    if (!dc || !apt || cpt < 2)
        return FALSE;
    // Polyline neither reads nor updates the current position.
    stroke_logical(*dc, apt, cpt);
    return TRUE;
}
