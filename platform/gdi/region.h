#pragma once

#include "gdi/rect_math.h"
#include "windef.h"

#include <algorithm>
#include <span>
#include <vector>

// In the global namespace, RECT's own, so that argument-dependent lookup finds it everywhere
// (comparing vectors of rectangles included).
inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace mullion {

// A set of pixels as a list of non-overlapping rectangles, sorted into bands (top to bottom,
// then left to right) so that equal sets have equal lists. Used for clipping, update regions
// and HRGN objects.
class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect) { set_rect(rect); }
    // The union of any rectangles, overlapping or not (empty ones are ignored).
    static Region from_rects(const std::vector<RECT>& rects);

    bool empty() const { return rects().empty(); }
    std::span<const RECT> rects() const {
        return m_many.empty() ? std::span<const RECT>(&m_single, m_single_count)
                              : std::span<const RECT>(m_many);
    }
    RECT bounds() const {
        return m_many.empty() ? (m_single_count ? m_single : RECT{}) : many_bounds();
    }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    bool contains(int x, int y) const;
    bool intersects(const RECT& rect) const;

    void set_rect(const RECT& rect) {
        m_many.clear();
        m_single = rect;
        m_single_count = rect.left < rect.right && rect.top < rect.bottom ? 1 : 0;
    }
    void clear() { assign({}); }
    void offset(int dx, int dy);

    Region united(const Region& other) const;
    Region intersected(const Region& other) const {
        // Two rectangles, the usual case of clipping, meet in a rectangle: worked out here,
        // without the general band walk, as it happens for every drawing call.
        if (m_many.empty() && other.m_many.empty())
            return m_single_count && other.m_single_count
                       ? Region(rect_intersection(m_single, other.m_single))
                       : Region();
        return combined_intersection(other);
    }
    Region subtracted(const Region& other) const;
    Region xored(const Region& other) const;
    Region intersected(const RECT& rect) const {
        if (m_many.empty())
            return m_single_count ? Region(rect_intersection(m_single, rect)) : Region();
        return combined_intersection(Region(rect));
    }
    Region subtracted(const RECT& rect) const { return subtracted(Region(rect)); }

    bool operator==(const Region& other) const {
        return std::ranges::equal(rects(), other.rects());
    }

private:
    RECT many_bounds() const;
    Region combined_intersection(const Region& other) const;
    void assign(std::vector<RECT> rects);
    std::span<RECT> mutable_rects() {
        return m_many.empty() ? std::span<RECT>(&m_single, m_single_count)
                              : std::span<RECT>(m_many);
    }

    // Most regions are one rectangle, which is kept in place; more go to m_many.
    RECT m_single{0, 0, 0, 0};
    size_t m_single_count = 0;
    std::vector<RECT> m_many;
};

} // namespace mullion
