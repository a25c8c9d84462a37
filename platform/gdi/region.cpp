/*
 * Implements Region's set operations on canonical band lists. Each operand is walked band by band
 * with BandCursor, and combine_spans combines the spans of each row strip by a boolean operation.
 * combine then merges vertically adjacent strips that have equal spans back into bands. from_rects
 * builds the same canonical form from arbitrary, overlapping rectangles using the same strip walk.
 * Every result goes through assign, and queries such as contains and intersects rely on the list
 * being sorted by band top so they can stop early.
 */
#include "gdi/region.h"
#include "gdi/rect_math.h"
#include "windows.h"

#include <algorithm>
#include <climits>

namespace mullion {

namespace {

// The horizontal spans [left, right) of one band, sorted and disjoint.
using Spans = std::vector<std::pair<LONG, LONG>>;

// Walks the bands of a canonical rectangle list from top to bottom, answering "which spans
// cover row y" for increasing y.
class BandCursor {
public:
    explicit BandCursor(std::span<const RECT> rects) : m_rects(rects) {}

    // y must not decrease between calls, because m_index only moves forward past rectangles ending
    // at or before y. The rectangles from there with top <= y form the band covering y, already
    // sorted left to right. A y in a gap between bands yields no spans.
    Spans spans_at(LONG y) {
        while (m_index < m_rects.size() && m_rects[m_index].bottom <= y)
            ++m_index;
        Spans spans;
        for (size_t i = m_index; i < m_rects.size() && m_rects[i].top <= y; ++i)
            spans.emplace_back(m_rects[i].left, m_rects[i].right);
        return spans;
    }

private:
    std::span<const RECT> m_rects;
    size_t m_index = 0;
};

// Sweeps the distinct x edges of both span lists. Between two consecutive edges, membership in a
// and b is constant, so each strip is kept when operation(in_a, in_b) holds and is joined to the
// previous kept strip when they touch. For a = [0,10) and b = [5,15) the strips are [0,5), [5,10)
// and [10,15): OR gives [0,15), AND gives [5,10), and a && !b gives [0,5).
template <class Operation>
Spans combine_spans(const Spans& a, const Spans& b, Operation operation) {
    std::vector<LONG> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const auto& [left, right] : a) {
        edges.push_back(left);
        edges.push_back(right);
    }
    for (const auto& [left, right] : b) {
        edges.push_back(left);
        edges.push_back(right);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    Spans result;
    size_t ia = 0, ib = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const LONG x = edges[i];
        // A span ending at x does not cover x, since right edges are exclusive.
        while (ia < a.size() && a[ia].second <= x)
            ++ia;
        while (ib < b.size() && b[ib].second <= x)
            ++ib;
        const bool in_a = ia < a.size() && a[ia].first <= x;
        const bool in_b = ib < b.size() && b[ib].first <= x;
        if (!operation(in_a, in_b))
            continue;
        if (!result.empty() && result.back().second == x)
            result.back().second = edges[i + 1];
        else
            result.emplace_back(x, edges[i + 1]);
    }
    return result;
}

// Combines two canonical lists band by band. Rows between consecutive band edges of either
// input have constant spans; consecutive rows with equal spans are merged into one band,
// which keeps the result canonical.
template <class Operation>
std::vector<RECT> combine(std::span<const RECT> a, std::span<const RECT> b, Operation operation) {
    std::vector<LONG> edges;
    edges.reserve(2 * (a.size() + b.size()));
    for (const RECT& r : a) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    for (const RECT& r : b) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<RECT> result;
    BandCursor cursor_a(a), cursor_b(b);
    Spans previous;
    size_t previous_start = 0;
    // INT32_MIN never equals a real band top, so the first kept band always starts new rectangles.
    // After a skipped empty band, previous_bottom lags behind the next top, so bands separated by
    // a gap are never merged.
    LONG previous_bottom = INT32_MIN;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const LONG top = edges[i], bottom = edges[i + 1];
        Spans spans = combine_spans(cursor_a.spans_at(top), cursor_b.spans_at(top), operation);
        if (spans.empty())
            continue;
        if (previous_bottom == top && spans == previous) {
            // Stretching the previous band's rectangles down keeps the list canonical: two
            // vertically adjacent bands with identical spans become one.
            for (size_t k = previous_start; k < result.size(); ++k)
                result[k].bottom = bottom;
        } else {
            previous_start = result.size();
            for (const auto& [left, right] : spans)
                result.push_back(RECT{left, top, right, bottom});
            previous = std::move(spans);
        }
        previous_bottom = bottom;
    }
    return result;
}

} // namespace

// Unlike combine, the input here may overlap and come in any order. Each row strip therefore
// collects the spans of every rectangle covering it and merges overlapping or touching spans
// itself; for example, [0,5) and [5,8) become [0,8).
Region Region::from_rects(const std::vector<RECT>& rects) {
    std::vector<RECT> sorted;
    for (const RECT& r : rects)
        if (!rect_is_empty(r))
            sorted.push_back(r);
    std::sort(sorted.begin(), sorted.end(),
              [](const RECT& a, const RECT& b) { return a.top < b.top; });
    std::vector<LONG> edges;
    for (const RECT& r : sorted) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<RECT> result;
    Spans previous;
    size_t previous_start = 0;
    LONG previous_bottom = INT32_MIN;
    size_t first_candidate = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) {
        const LONG top = edges[i], bottom = edges[i + 1];
        Spans spans;
        // Rectangles are sorted by top: skip the leading ones that ended above this band.
        while (first_candidate < sorted.size() && sorted[first_candidate].bottom <= top)
            ++first_candidate;
        // Only top stops the scan. Rectangles in between that have already ended still need the
        // bottom check, since sorting by top says nothing about bottoms.
        for (size_t k = first_candidate; k < sorted.size() && sorted[k].top <= top; ++k)
            if (sorted[k].bottom > top)
                spans.emplace_back(sorted[k].left, sorted[k].right);
        if (spans.empty())
            continue;
        std::sort(spans.begin(), spans.end());
        Spans merged;
        for (const auto& span : spans) {
            if (!merged.empty() && span.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        }
        if (previous_bottom == top && merged == previous) {
            for (size_t k = previous_start; k < result.size(); ++k)
                result[k].bottom = bottom;
        } else {
            previous_start = result.size();
            for (const auto& [left, right] : merged)
                result.push_back(RECT{left, top, right, bottom});
            previous = std::move(merged);
        }
        previous_bottom = bottom;
    }
    Region region;
    region.assign(std::move(result));
    return region;
}

void Region::assign(std::vector<RECT> rects) {
    // A list of one rectangle lives in m_single with m_many left empty, so rects() and the fast
    // paths in intersected see a single rectangle the same way however it was made. An empty list
    // leaves m_single_count at 0.
    m_single_count = std::min<size_t>(rects.size(), 1);
    if (rects.size() == 1) {
        m_single = rects.front();
        rects.clear();
    }
    m_many = std::move(rects);
}

// Expects m_many not to be empty, as bounds ensures. In a band-sorted list the first rectangle has
// the top and the last has the bottom; left and right need a scan.
RECT Region::many_bounds() const {
    const std::span<const RECT> all = m_many;
    RECT box = all.front();
    for (const RECT& r : all) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
    }
    box.bottom = all.back().bottom;
    return box;
}

int Region::complexity() const {
    const size_t count = rects().size();
    if (count == 0)
        return NULLREGION;
    return count == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Stops at the first rectangle starting below y, since later rectangles start no higher.
bool Region::contains(int x, int y) const {
    for (const RECT& r : rects()) {
        if (r.top > y)
            break;
        if (y < r.bottom && x >= r.left && x < r.right)
            return true;
    }
    return false;
}

bool Region::intersects(const RECT& rect) const {
    if (rect_is_empty(rect))
        return false;
    for (const RECT& r : rects()) {
        // A rectangle starting at or below rect.bottom cannot meet rect, and neither can any after
        // it.
        if (r.top >= rect.bottom)
            break;
        if (r.bottom > rect.top && r.left < rect.right && r.right > rect.left)
            return true;
    }
    return false;
}

void Region::offset(int dx, int dy) {
    // Moving every rectangle by the same amount keeps the band order, so the list stays canonical.
    for (RECT& r : mutable_rects()) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

Region Region::united(const Region& other) const {
    Region result;
    result.assign(combine(rects(), other.rects(), [](bool a, bool b) { return a || b; }));
    return result;
}

Region Region::combined_intersection(const Region& other) const {
    Region result;
    result.assign(combine(rects(), other.rects(), [](bool a, bool b) { return a && b; }));
    return result;
}

Region Region::subtracted(const Region& other) const {
    Region result;
    result.assign(combine(rects(), other.rects(), [](bool a, bool b) { return a && !b; }));
    return result;
}

Region Region::xored(const Region& other) const {
    Region result;
    result.assign(combine(rects(), other.rects(), [](bool a, bool b) { return a != b; }));
    return result;
}

} // namespace mullion
