// TextOutA and ExtTextOutA.
#include "gdi/text_out.h"

#include "gdi/font.h"
#include "gdi/text_canvas.h"
#include "gdi/text_run.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace mullion {

// The steps run in order: realize the font, find the device reference point, lay out the run,
// align it, draw inside one canvas, then move the current position.
bool extended_text_out(DeviceContext& dc, int x, int y, UINT options, const RECT* rect,
                       std::string_view text, const INT* dx, UINT align) {
    double scale_x = 1;
    double scale_y = 1;
    const auto font = realized_font(dc, &scale_x, &scale_y);
    if (!font)
        return false;
    const TEXTMETRICA& metrics = font->metrics();

    const bool update_position = (align & TA_UPDATECP) != 0;
    // With TA_UPDATECP, the given x and y are ignored and the current position is used instead.
    const POINT reference =
        dc.logical_to_device(update_position ? dc.state.current_position : POINT{x, y});
    const int extra = int(std::lround(dc.state.text_character_extra * scale_x));
    // The dx values are logical advances, and layout converts them to device units with scale_x.
    const TextRun run = layout_text_run(*font, text, extra, dx, scale_x);

    int left = reference.x;
    // TA_LEFT is zero, so it falls through unchanged. Centring subtracts half the width rounded
    // down: a width of 41 moves left by 20.
    switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT:
        left -= run.width;
        break;
    case TA_CENTER:
        left -= run.width / 2;
        break;
    }
    int top = reference.y;
    // With TA_BASELINE, subtracting the ascent puts the baseline exactly on the reference y.
    // TA_TOP, being zero, leaves top as it is.
    switch (align & (TA_TOP | TA_BOTTOM | TA_BASELINE)) {
    case TA_BOTTOM:
        top -= metrics.tmHeight;
        break;
    case TA_BASELINE:
        top -= metrics.tmAscent;
        break;
    }

    std::optional<RECT> device_rect;
    if (rect)
        device_rect = dc.logical_to_device(*rect);
    {
        // Clipping needs both a rectangle and ETO_CLIPPED. A rectangle without ETO_CLIPPED or
        // ETO_OPAQUE affects nothing.
        const bool clipped = device_rect && (options & ETO_CLIPPED);
        RECT area = TextCanvas::text_area(*font, left, top, run.width);
        // An opaque rectangle can reach beyond the padded text area, so the session area grows to
        // cover both.
        if (device_rect && (options & ETO_OPAQUE))
            area =
                RECT{std::min(area.left, device_rect->left), std::min(area.top, device_rect->top),
                     std::max(area.right, device_rect->right),
                     std::max(area.bottom, device_rect->bottom)};
        TextCanvas canvas(dc, area, clipped ? &*device_rect : nullptr);
        const uint32_t background = dc.pixel_for(dc.state.background_color);
        // The order matters for what ends on top: the opaque rectangle first, then the background
        // cell in OPAQUE mode, then the glyphs over both.
        if (device_rect && (options & ETO_OPAQUE))
            canvas.fill(*device_rect, background);
        if (dc.state.background_mode == OPAQUE && run.width > 0)
            canvas.fill(RECT{left, top, left + run.width, top + metrics.tmHeight}, background);
        canvas.draw_run(*font, run, left, top + metrics.tmAscent,
                        dc.pixel_for(dc.state.text_color));
    }

    // The current position moves past the text in the direction it was written.
    if (update_position) {
        // TA_CENTER leaves the position unchanged. Only x is written back, so the current
        // position's y keeps its old value.
        POINT moved = reference;
        switch (align & (TA_LEFT | TA_RIGHT | TA_CENTER)) {
        case TA_LEFT:
            moved.x += run.width;
            break;
        case TA_RIGHT:
            moved.x -= run.width;
            break;
        }
        dc.state.current_position.x = dc.device_to_logical(moved).x;
    }
    return true;
}

} // namespace mullion

using namespace mullion;

BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString,
                        UINT c, const INT* lpDx) {
    auto dc = dc_from_handle(hdc);
    // A null string is accepted only when the count is zero, and it becomes an empty view.
    if (!dc || (c > 0 && !lpString))
        return FALSE;
    const std::string_view text(lpString ? lpString : "", c);
    return extended_text_out(*dc, x, y, options, lprect, text, lpDx, dc->state.text_align) ? TRUE
                                                                                           : FALSE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    // A negative count is rejected here, because converting it to UINT would turn it into a huge
    // length.
    if (c < 0)
        return FALSE;
    return ExtTextOutA(hdc, x, y, 0, nullptr, lpString, UINT(c), nullptr);
}
