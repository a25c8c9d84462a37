// GetTextMetricsA, GetTextExtentPoint32A, GetTextFaceA and SetTextCharacterExtra.
#include "gdi/device_context.h"
#include "gdi/font.h"
#include "gdi/text_run.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

using namespace mullion;

namespace {

// Converts device units back to logical ones by dividing by the context's scale and rounding to
// nearest. For example, 7 device pixels at scale 1.5 is 4.67, which becomes 5.
LONG to_logical(LONG device, double scale) {
    return LONG(std::lround(device / scale));
}

} // namespace

// realized_font reports the logical-to-device scale. Vertical fields are converted with the y
// scale and horizontal ones with the x scale, and the remaining fields are copied unchanged.
BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
    auto dc = dc_from_handle(hdc);
    if (!dc || !lptm)
        return FALSE;
    double scale_x = 1;
    double scale_y = 1;
    const auto font = realized_font(*dc, &scale_x, &scale_y);
    if (!font)
        return FALSE;
    TEXTMETRICA metrics = font->metrics();
    for (LONG* vertical : {&metrics.tmHeight, &metrics.tmAscent, &metrics.tmDescent,
                           &metrics.tmInternalLeading, &metrics.tmExternalLeading})
        *vertical = to_logical(*vertical, scale_y);
    for (LONG* horizontal : {&metrics.tmAveCharWidth, &metrics.tmMaxCharWidth, &metrics.tmOverhang})
        *horizontal = to_logical(*horizontal, scale_x);
    *lptm = metrics;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    auto dc = dc_from_handle(hdc);
    if (!dc || !psizl || c < 0 || (c > 0 && !lpString))
        return FALSE;
    double scale_x = 1;
    double scale_y = 1;
    const auto font = realized_font(*dc, &scale_x, &scale_y);
    if (!font)
        return FALSE;
    // The character extra is stored in logical units. It is scaled to device units for layout, and
    // the resulting width is converted back to logical units.
    const int extra = int(std::lround(dc->state.text_character_extra * scale_x));
    const TextRun run =
        layout_text_run(*font, std::string_view(lpString ? lpString : "", size_t(c)), extra);
    psizl->cx = to_logical(run.width, scale_x);
    // The height is the font's cell height whatever the text, including for an empty string.
    psizl->cy = to_logical(font->metrics().tmHeight, scale_y);
    return TRUE;
}

// Copies at most c−1 bytes plus a terminating null and returns the count without the null. For
// example, "Courier" with c = 4 gives "Cou" and returns 3.
int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
    auto dc = dc_from_handle(hdc);
    if (!dc)
        return 0;
    const auto font = realized_font(*dc);
    if (!font)
        return 0;
    const std::string& name = font->face().reported_name;
    // Without a buffer: the size one needs, terminating null included.
    if (!lpName)
        return int(name.size()) + 1;
    if (c <= 0)
        return 0;
    const size_t copied = std::min(name.size(), size_t(c - 1));
    std::memcpy(lpName, name.data(), copied);
    lpName[copied] = '\0';
    return int(copied);
}

// Returns the previous extra. An invalid handle returns int's minimum.
int WINAPI SetTextCharacterExtra(HDC hdc, int extra) {
    auto dc = dc_from_handle(hdc);
    if (!dc)
        return std::numeric_limits<int>::min();
    return std::exchange(dc->state.text_character_extra, extra);
}
