#pragma once

#include "gdi/brush.h"
#include "gdi/device_context.h"
#include "gdi/surface.h"
#include "windows.h"

#include <memory>
#include <vector>

namespace mullion {

// A brush resolved against a context for one drawing operation: the colour it gives each
// surface pixel, aligned to the context's brush origin (device coordinates), with the
// context's text and background colours applied to monochrome patterns and hatch gaps.
class BrushPattern {
public:
    // No brush: for operations that do not read the pattern, which then cost nothing to set up.
    BrushPattern() = default;
    BrushPattern(const DeviceContext& dc, const Brush* brush) {
        // Solid brushes, the usual ones, are resolved in place: fills are many and small.
        if (brush && brush->style() == BS_SOLID) {
            m_kind = Kind::Solid;
            m_solid = dc.pixel_for(brush->color());
            return;
        }
        resolve_pattern(dc, brush);
    }

    bool is_null() const { return m_kind == Kind::Null; }
    bool is_solid() const { return m_kind == Kind::Solid; }
    uint32_t solid_pixel() const { return m_solid; }
    // Whether some pixels are left alone (the gaps of a hatched brush in TRANSPARENT mode).
    bool has_gaps() const { return m_cells && !m_cells->drawn.empty(); }

    // The pattern at surface row y, columns x .. x + count - 1. `drawn` (optional) receives
    // 0 for pixels the brush leaves untouched.
    void fetch(int x, int y, int count, uint32_t* out, uint8_t* drawn) const;

private:
    // A hatched or pattern brush, or none.
    void resolve_pattern(const DeviceContext& dc, const Brush* brush);

    enum class Kind { Null, Solid, Pattern };
    // One tile of a pattern, in target pixels, and which of its pixels the brush draws (all of
    // them when `drawn` is empty). Solid brushes, the usual ones, need none.
    struct Cells {
        Surface pixels;
        std::vector<uint8_t> drawn;
    };
    Kind m_kind = Kind::Null;
    uint32_t m_solid = 0;
    std::unique_ptr<Cells> m_cells;
    POINT m_origin{0, 0};
};

} // namespace mullion
