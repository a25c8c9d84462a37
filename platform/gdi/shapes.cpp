// Filled shapes: Rectangle and Ellipse, outlined with the pen and filled with the brush, both
// through the context's binary raster operation.
#include "gdi/brush_pattern.h"
#include "gdi/device_context.h"
#include "gdi/draw_session.h"
#include "gdi/pen_stroke.h"
#include "gdi/raster_operation.h"
#include "gdi/rect_math.h"

#include <algorithm>
#include <cmath>

using namespace mullion;

namespace {

// The pixels of the ellipse inscribed in a box (right and bottom exclusive): those whose
// centre lies inside it.
Region ellipse_region(const RECT& box) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    std::vector<RECT> rows;
    if (rx <= 0 || ry <= 0)
        return Region();
    for (LONG y = box.top; y < box.bottom; ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        if (std::fabs(dy) > 1)
            continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        const LONG left = LONG(std::ceil(cx - half - 0.5));
        const LONG right = LONG(std::floor(cx + half - 0.5)) + 1;
        if (left < right)
            rows.push_back(RECT{left, y, right, y + 1});
    }
    return Region::from_rects(rows);
}

// The box whose edge pixels a pen of `width` pixels is centred on: the box itself, or for
// PS_INSIDEFRAME a smaller one so that the whole pen stays inside the box.
RECT pen_centre_box(const RECT& box, int width, bool inside_frame) {
    if (!inside_frame)
        return box;
    const int low = width / 2, high = width - low;
    return RECT{box.left + low, box.top + low, box.right - high + 1, box.bottom - high + 1};
}

// Where a pen of `width` pixels draws the outline of a box: the outer and inner boxes.
void outline_boxes(const RECT& box, int width, bool inside_frame, RECT& outer, RECT& inner) {
    const int low = width / 2, high = width - low;
    const RECT centre = pen_centre_box(box, width, inside_frame);
    outer = RECT{centre.left - low, centre.top - low, centre.right + high - 1,
                 centre.bottom + high - 1};
    inner = RECT{centre.left + high, centre.top + high, centre.right - low - 1,
                 centre.bottom - low - 1};
}

enum class Shape { Rectangle, Ellipse };

BOOL draw_shape(HDC hdc, int left, int top, int right, int bottom, Shape shape) {
    auto dc = borrowed_dc(hdc);
    if (!dc)
        return FALSE;
    const RECT box =
        rect_offset(dc->logical_to_device(RECT{left, top, right, bottom}), dc->device_origin());
    if (rect_is_empty(box))
        return TRUE;
    const PenStroke pen(*dc);
    const BrushPattern brush(*dc, dc->state.brush.get());
    const int rop2 = dc->state.rop2;
    auto region_of = [&](const RECT& r) {
        return shape == Shape::Ellipse ? ellipse_region(r) : Region(r);
    };

    RECT outer = box, inner;
    if (pen.draws_nothing()) {
        // Without a pen the filled area is one pixel smaller in each direction.
        inner = RECT{box.left, box.top, box.right - 1, box.bottom - 1};
    } else {
        outline_boxes(box, pen.width(), pen.inside_frame(), outer, inner);
    }
    DrawSession session(*dc,
                        RECT{outer.left - 1, outer.top - 1, outer.right + 1, outer.bottom + 1});
    if (!brush.is_null())
        session.fill_pattern(region_of(inner), brush, rop3_from_rop2(rop2));
    if (pen.draws_nothing())
        return TRUE;
    if (shape == Shape::Rectangle && box.right - box.left > 1 && box.bottom - box.top > 1) {
        // The outline is the closed line through the edge pixels, traced counter-clockwise
        // (the default arc direction) from the top-right corner: a styled pen starts its
        // pattern there, and a wide pen joins the sides with its round joins.
        const RECT edge = pen_centre_box(box, pen.width(), pen.inside_frame());
        const std::vector<POINT> path{{edge.right - 1, edge.top},
                                      {edge.left, edge.top},
                                      {edge.left, edge.bottom - 1},
                                      {edge.right - 1, edge.bottom - 1},
                                      {edge.right - 1, edge.top}};
        pen.stroke(session, path);
        return TRUE;
    }
    session.fill_rop2(region_of(outer).subtracted(region_of(inner)), pen.pixel(), rop2);
    return TRUE;
}

} // namespace

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return draw_shape(hdc, left, top, right, bottom, Shape::Rectangle);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
    return draw_shape(hdc, left, top, right, bottom, Shape::Ellipse);
}
