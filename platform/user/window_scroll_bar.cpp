/*
 * Connects a window's standard scroll bars to the generic scroll bar tracker and painter. Each
 * WindowScrollBar is a small handle made of an HWND and a bar index and holds no scroll state of
 * its own. It reads or edits the ScrollBarState stored in the window under the window manager's
 * lock, and it creates the shared WindowScrollBars block on the first edit. Rectangles come from
 * the window's non-client layout, so painting and hit testing follow the current frame. Tracking
 * calls edit the stored state, and notify turns tracker events into WM_HSCROLL or WM_VSCROLL
 * messages sent to the window.
 */
#include "user/window_scroll_bar.h"

#include "user/nonclient_layout.h"
#include "user/scroll_bar_paint.h"
#include "user/scroll_bar_state.h"
#include "user/window.h"

namespace mullion {

namespace {

// Any bar value other than SB_HORZ maps to the vertical style, SB_VERT included.
DWORD style_bit(int bar) {
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

ScrollBarDirection direction_of(int bar) {
    return bar == SB_HORZ ? ScrollBarDirection::Horizontal : ScrollBarDirection::Vertical;
}

} // namespace

bool WindowScrollBar::read(ScrollBarState& state) const {
    std::lock_guard lock(window_manager_lock());
    const Window* window = find_window(m_hwnd);
    if (!window)
        return false;
    // A window whose bars were never edited has no WindowScrollBars block and reads as a
    // default-constructed state rather than failing.
    state = window->scroll_bars ? window->scroll_bars->bar(m_bar) : ScrollBarState();
    return true;
}

bool WindowScrollBar::change(const std::function<void(ScrollBarState&)>& edit) {
    std::lock_guard lock(window_manager_lock());
    Window* window = find_window(m_hwnd);
    if (!window)
        return false;
    // Created lazily here, so read sees defaults until the first edit; the edit callback then runs
    // while the lock is held.
    if (!window->scroll_bars)
        window->scroll_bars = std::make_shared<WindowScrollBars>();
    edit(window->scroll_bars->bar(m_bar));
    return true;
}

bool WindowScrollBar::shown() const {
    return (DWORD(GetWindowLongA(m_hwnd, GWL_STYLE)) & style_bit(m_bar)) != 0;
}

void WindowScrollBar::show(bool visible) {
    {
        // The lock is released when this block ends, before SetWindowPos sends messages to the
        // window.
        std::lock_guard lock(window_manager_lock());
        Window* window = find_window(m_hwnd);
        if (!window)
            return;
        const DWORD bit = style_bit(m_bar);
        // Nothing changes when the style already matches, which also skips the frame recalculation
        // below.
        if (((window->style & bit) != 0) == visible)
            return;
        window->style = visible ? (window->style | bit) : (window->style & ~bit);
    }
    // The frame is laid out again: the client area changes and the window hears WM_SIZE.
    SetWindowPos(m_hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

RECT WindowScrollBar::rect() const {
    const NonclientLayout layout = nonclient_layout(m_hwnd);
    return m_bar == SB_HORZ ? layout.horizontal_scroll : layout.vertical_scroll;
}

ScrollBarGeometry WindowScrollBar::geometry() const {
    ScrollBarState state;
    // A failed read is ignored here and leaves state default-constructed.
    read(state);
    return ScrollBarGeometry(rect(), direction_of(m_bar), state, IsWindowEnabled(m_hwnd) != FALSE);
}

UINT WindowScrollBar::disabled_arrows() const {
    ScrollBarState state;
    read(state);
    return state.disabled_arrows();
}

// Gives window coordinates with the origin at the frame's top-left, matching rect(); e.g. screen
// (130, 90) with the window at (100, 50) gives (30, 40).
POINT WindowScrollBar::from_screen(POINT screen) const {
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    return POINT{screen.x - window.left, screen.y - window.top};
}

void WindowScrollBar::paint_on(HDC dc, ScrollBarPart pressed) {
    ScrollBarState state;
    if (!read(state))
        return;
    const RECT bar = rect();
    if (IsRectEmpty(&bar))
        return;
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    paint_scroll_bar(dc, ScrollBarGeometry(bar, direction_of(m_bar), state, enabled), pressed,
                     state.disabled_arrows(), enabled);
}

void WindowScrollBar::paint(ScrollBarPart pressed) {
    if (!IsWindowVisible(m_hwnd))
        return;
    // A window DC is needed because the bar lies outside the client area; it is released after
    // painting.
    HDC dc = GetWindowDC(m_hwnd);
    if (!dc)
        return;
    paint_on(dc, pressed);
    ReleaseDC(m_hwnd, dc);
}

void WindowScrollBar::repaint() {
    paint(ScrollBarPart::None);
}

void WindowScrollBar::begin_tracking(int position) {
    change([&](ScrollBarState& state) { state.begin_tracking(position); });
}

void WindowScrollBar::set_track_position(int position) {
    change([&](ScrollBarState& state) { state.set_track_position(position); });
}

void WindowScrollBar::end_tracking() {
    change([](ScrollBarState& state) { state.end_tracking(); });
}

void WindowScrollBar::notify(WORD code, int position) {
    const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    // Only thumb codes carry a position, cut to 16 bits in the high word; e.g. SB_THUMBTRACK at
    // 300 sends MAKEWPARAM(SB_THUMBTRACK, 300), while SB_LINEDOWN sends 0 there.
    SendMessageA(m_hwnd, m_bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL,
                 MAKEWPARAM(code, thumb ? WORD(position) : 0), 0);
}

void paint_window_scroll_bars(HWND hwnd, HDC window_dc) {
    const NonclientLayout layout = nonclient_layout(hwnd);
    // Each bar is drawn only where its layout rectangle is non-empty, so a hidden bar costs
    // nothing.
    if (!IsRectEmpty(&layout.vertical_scroll))
        WindowScrollBar(hwnd, SB_VERT).paint_on(window_dc, ScrollBarPart::None);
    if (!IsRectEmpty(&layout.horizontal_scroll))
        WindowScrollBar(hwnd, SB_HORZ).paint_on(window_dc, ScrollBarPart::None);
    if (!IsRectEmpty(&layout.size_box))
        FillRect(window_dc, &layout.size_box, GetSysColorBrush(COLOR_3DFACE));
}

} // namespace mullion
