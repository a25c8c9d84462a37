// GetDeviceCaps: every context describes the one screen, 96 pixels per inch.
#include "gdi/device_context.h"

#include "gdi/screen.h"

#include <cmath>

using namespace mullion;

// An unknown handle gives 0, with the last error set by dc_from_handle. Every valid context,
// memory or display, reports the screen's figures.
int WINAPI GetDeviceCaps(HDC hdc, int index) {
    if (!dc_from_handle(hdc))
        return 0;
    const Screen& screen = Screen::instance();
    // A screen of 8 bits or fewer switches NUMCOLORS, RC_PALETTE, SIZEPALETTE, NUMRESERVED and
    // COLORRES to palette values.
    const bool palette_screen = screen.bits_per_pixel() <= 8;
    constexpr int pixels_per_inch = 96;
    // Physical size is derived from 96 pixels per inch: 1920 pixels give lround(1920 * 25.4 / 96)
    // = 508 mm.
    auto millimetres = [](int pixels) { return int(std::lround(pixels * 25.4 / pixels_per_inch)); };
    switch (index) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        return millimetres(screen.width());
    case VERTSIZE:
        return millimetres(screen.height());
    case HORZRES:
        return screen.width();
    case VERTRES:
        return screen.height();
    case BITSPIXEL:
        return screen.bits_per_pixel();
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        // True-colour devices report -1; a palette device its static colours.
        return palette_screen ? 20 : -1;
    case NUMFONTS:
        return 0;
    case RASTERCAPS:
        return RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV | RC_BITMAP64 |
               (palette_screen ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY:
        return pixels_per_inch;
    case SIZEPALETTE:
        return palette_screen ? 256 : 0;
    case NUMRESERVED:
        return palette_screen ? 20 : 0;
    case COLORRES:
        // Palette screens report 18 bits of colour resolution (6 per channel), true-colour screens
        // 24.
        return palette_screen ? 18 : 24;
    default:
        return 0;
    }
}
