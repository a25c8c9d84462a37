/*
 * Lays out a scroll bar's arrows, track and thumb once, at construction, from its rectangle and
 * ScrollBarState. The painter draws from these rectangles, and the tracker hit-tests points and
 * maps thumb offsets to positions and back. All coordinates are in the bar rectangle's space.
 */
#include "user/scroll_bar_geometry.h"

#include <algorithm>

namespace mullion {

ScrollBarGeometry::ScrollBarGeometry(const RECT& bar, ScrollBarDirection direction,
                                     const ScrollBarState& state, bool enabled)
    : m_bar(bar), m_vertical(direction == ScrollBarDirection::Vertical), m_min(state.min()),
      m_max_position(state.max_position()) {
    // A vertical bar 16 wide and 100 tall has 16-pixel arrows and a 68-pixel track. At 16 by 20
    // the arrows halve to 10 and the track is 0 long.
    m_length = std::max(0, int(m_vertical ? bar.bottom - bar.top : bar.right - bar.left));
    const int breadth = std::max(0, int(m_vertical ? bar.right - bar.left : bar.bottom - bar.top));
    m_arrow = std::min(breadth, m_length / 2);
    m_track_length = m_length - 2 * m_arrow;
    const bool arrows_disabled = state.disabled_arrows() == ESB_DISABLE_BOTH;
    if (!enabled || arrows_disabled || state.covers_range())
        return;
    int thumb = breadth;
    // With range 0..99 and page 10, 68*10/100 = 6 is raised to 8.
    if (state.page() > 0) {
        const long long range = static_cast<long long>(state.max()) - state.min() + 1;
        thumb = int(static_cast<long long>(m_track_length) * state.page() / range);
        thumb = std::max(thumb, minimum_thumb);
    }
    if (thumb > m_track_length)
        return;
    m_thumb_length = thumb;
    m_thumb_offset = thumb_offset_for(state.tracking() ? state.track_position() : state.position());
}

RECT ScrollBarGeometry::span(int from, int to) const {
    if (m_vertical)
        return RECT{m_bar.left, m_bar.top + from, m_bar.right, m_bar.top + to};
    return RECT{m_bar.left + from, m_bar.top, m_bar.left + to, m_bar.bottom};
}

RECT ScrollBarGeometry::thumb() const {
    if (!has_thumb())
        return RECT{0, 0, 0, 0};
    return span(m_arrow + m_thumb_offset, m_arrow + m_thumb_offset + m_thumb_length);
}

RECT ScrollBarGeometry::first_page() const {
    // With no thumb the whole track is one page part and last_page is empty, so painting fills the
    // track once.
    if (!has_thumb())
        return track();
    return span(m_arrow, m_arrow + m_thumb_offset);
}

RECT ScrollBarGeometry::last_page() const {
    if (!has_thumb())
        return RECT{0, 0, 0, 0};
    return span(m_arrow + m_thumb_offset + m_thumb_length, m_length - m_arrow);
}

int ScrollBarGeometry::along(POINT point) const {
    return m_vertical ? point.y - m_bar.top : point.x - m_bar.left;
}

ScrollBarPart ScrollBarGeometry::hit_test(POINT point) const {
    if (!PtInRect(&m_bar, point))
        return ScrollBarPart::None;
    const int at = along(point);
    // Arrows are tested before the thumb; with no thumb, a point in the track hits nothing.
    if (at < m_arrow)
        return ScrollBarPart::FirstArrow;
    if (at >= m_length - m_arrow)
        return ScrollBarPart::LastArrow;
    if (!has_thumb())
        return ScrollBarPart::None;
    const int in_track = at - m_arrow;
    if (in_track < m_thumb_offset)
        return ScrollBarPart::FirstPage;
    if (in_track < m_thumb_offset + m_thumb_length)
        return ScrollBarPart::Thumb;
    return ScrollBarPart::LastPage;
}

int ScrollBarGeometry::thumb_offset_for(int position) const {
    const int travel = thumb_travel();
    const long long positions = static_cast<long long>(m_max_position) - m_min;
    if (travel <= 0 || positions <= 0)
        return 0;
    const long long from_min = std::clamp<long long>(position - m_min, 0, positions);
    // Rounds to the nearest pixel: with travel 60 and positions 0..90, position 45 gives
    // (45*60+45)/90 = 30. A thumb that cannot move, or a single position, gives offset 0.
    return int((from_min * travel + positions / 2) / positions);
}

int ScrollBarGeometry::position_for_thumb_offset(int offset) const {
    const int travel = thumb_travel();
    const long long positions = static_cast<long long>(m_max_position) - m_min;
    if (travel <= 0 || positions <= 0)
        return m_min;
    const long long clamped = std::clamp(offset, 0, travel);
    // Also rounded: offset 30 with travel 60 and 90 positions gives (30*90+30)/60 = 45.
    return m_min + int((clamped * positions + travel / 2) / travel);
}

} // namespace mullion
