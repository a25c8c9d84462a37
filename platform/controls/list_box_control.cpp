// The "ListBox" control: items kept sorted with LBS_SORT, single selection by mouse and
// keyboard, tab stops with LBS_USETABSTOPS, the colours its parent picks through
// WM_CTLCOLORLISTBOX, a vertical scroll bar with WS_VSCROLL, and LBN_ notifications.
#include "controls/list_box_control.h"

#include "controls/control_class.h"

#include "user/dialog_manager.h"

#include <algorithm>
#include <cstring>

namespace mullion {

namespace {

// Reads the control's style bits on each call, so checks of LBS_ and WS_ flags see the current
// style rather than the style at creation.
DWORD style_of(HWND hwnd) {
    return DWORD(GetWindowLongA(hwnd, GWL_STYLE));
}

// Text starts this far from the item's left edge, clear of the focus rectangle.
constexpr int text_margin = 2;

// Sends WM_COMMAND with the control ID in the low word and the code in the high word, and the
// control's handle as lParam; a control without a parent notifies no one.
void notify(HWND hwnd, WORD code) {
    if (HWND parent = GetParent(hwnd))
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

// Selection changes and double clicks are reported only to parents that asked with
// LBS_NOTIFY; focus changes always are.
void notify_if_asked(HWND hwnd, WORD code) {
    if (style_of(hwnd) & LBS_NOTIFY)
        notify(hwnd, code);
}

HFONT font_of(const ListBoxState& state) {
    return state.font ? state.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// The item height is the font's tmHeight. It is at least 1, so the divisions by item_height
// elsewhere never divide by zero. The previous font is selected back before the DC is released.
int measure_item_height(HWND hwnd, const ListBoxState& state) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(dc, font_of(state));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
    return std::max<int>(1, metrics.tmHeight);
}

int client_height(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return client.bottom - client.top;
}

// Whole items that fit in the client area; at least one.
int page_size(HWND hwnd, const ListBoxState& state) {
    // For example, a client area 100 pixels high with 16-pixel items gives 6. A client area
    // shorter than one item still gives 1, so paging and reveal always move by at least one item.
    return std::max(1, client_height(hwnd) / state.item_height);
}

// Without LBS_NOINTEGRALHEIGHT the control is shortened to show only whole items.
void fit_integral_height(HWND hwnd, const ListBoxState& state) {
    if (style_of(hwnd) & LBS_NOINTEGRALHEIGHT)
        return;
    const int height = client_height(hwnd);
    // For example, a height of 100 with 16-pixel items leaves an excess of 4, so the window is
    // shortened by 4 and shows exactly 6 items. A control no taller than one item is left as it
    // is.
    const int excess = height % state.item_height;
    if (excess == 0 || height <= state.item_height)
        return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left,
                 window.bottom - window.top - excess, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void update_scroll_bar(HWND hwnd, const ListBoxState& state) {
    const DWORD style = style_of(hwnd);
    if (!(style & WS_VSCROLL))
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (style & LBS_DISABLENOSCROLL)
        info.fMask |= SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range runs over item indexes, and nPage is the number of whole items shown, so the thumb
    // covers the visible items. An empty list gets the range 0 to 0.
    info.nMax = std::max(0, state.model.count() - 1);
    info.nPage = UINT(page_size(hwnd, state));
    info.nPos = state.model.top();
    SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Redraws everything after the items, the top index or the item height changed.
void refresh(HWND hwnd, const ListBoxState& state) {
    update_scroll_bar(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
}

RECT item_rect(HWND hwnd, const ListBoxState& state, int index) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // Items above the top index get a negative top and items past the page lie below the client
    // area; paint stops at the first of those.
    const int top = (index - state.model.top()) * state.item_height;
    return RECT{0, top, client.right, top + state.item_height};
}

// The item under a client point, or -1 below the last item.
int item_at(const ListBoxState& state, int y) {
    // A point above the client area, as while dragging, maps to the item just above the top index,
    // so mouse tracking scrolls up one item at a time.
    if (y < 0)
        return state.model.top() > 0 ? state.model.top() - 1 : 0;
    const int index = state.model.top() + y / state.item_height;
    return index < state.model.count() ? index : -1;
}

// The tab stops in pixels: dialog template units in a dialog, otherwise quarters of the
// font's average character width. None set means TabbedTextOut's default.
std::vector<INT> tab_stops_in_pixels(HWND hwnd, const ListBoxState& state) {
    std::vector<INT> pixels;
    if (state.tab_stop_units.empty())
        return pixels;
    const SIZE base = font_base_units(font_of(state));
    for (const INT units : state.tab_stop_units) {
        RECT rect{0, 0, units, 0};
        // MapDialogRect works only when the parent is a dialog. Otherwise each unit is a quarter
        // of the average character width; for example, 32 units at an 8-pixel width gives 64
        // pixels.
        if (!MapDialogRect(GetParent(hwnd), &rect))
            rect.right = MulDiv(units, base.cx, 4);
        pixels.push_back(rect.right);
    }
    return pixels;
}

HBRUSH background_brush(HWND hwnd, HDC dc) {
    HWND parent = GetParent(hwnd);
    HBRUSH brush = nullptr;
    if (parent) {
        const auto dc_param = reinterpret_cast<WPARAM>(dc);
        const auto control_param = reinterpret_cast<LPARAM>(hwnd);
        // The parent may set the DC's text colour while answering, and paint reads that colour
        // afterwards. A parent that returns no brush gets the default handling, and the window
        // colour is used as a last resort.
        brush = reinterpret_cast<HBRUSH>(
            SendMessageA(parent, WM_CTLCOLORLISTBOX, dc_param, control_param));
        if (!brush)
            brush = reinterpret_cast<HBRUSH>(
                DefWindowProcA(parent, WM_CTLCOLORLISTBOX, dc_param, control_param));
    }
    return brush ? brush : GetSysColorBrush(COLOR_WINDOW);
}

void paint(HWND hwnd, const ListBoxState& state, HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // The font, text colour and background mode set below are undone by RestoreDC at the end, so a
    // DC passed in through WM_PAINT's wParam comes back unchanged.
    const int saved = SaveDC(dc);
    SelectObject(dc, font_of(state));
    // The background is filled here rather than in WM_ERASEBKGND, which the control answers with
    // 1.
    FillRect(dc, &client, background_brush(hwnd, dc));
    SetBkMode(dc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(hwnd);
    // This is read after background_brush, so it is the colour the parent chose in
    // WM_CTLCOLORLISTBOX, or grey text when the control is disabled.
    const COLORREF normal_text = enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT);
    const bool tabbed = (style_of(hwnd) & LBS_USETABSTOPS) != 0;
    const std::vector<INT> stops = tabbed ? tab_stops_in_pixels(hwnd, state) : std::vector<INT>{};
    const ListBoxModel& model = state.model;
    for (int index = model.top(); index < model.count(); ++index) {
        const RECT rect = item_rect(hwnd, state, index);
        if (rect.top >= client.bottom)
            break;
        const bool selected = index == model.selection();
        if (selected) {
            FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, normal_text);
        }
        const std::string& text = model.item(index).text;
        if (tabbed)
            TabbedTextOutA(dc, text_margin, rect.top, text.c_str(), int(text.size()),
                           int(stops.size()), stops.empty() ? nullptr : stops.data(), text_margin);
        else
            TextOutA(dc, text_margin, rect.top, text.c_str(), int(text.size()));
        // The focus rectangle follows the caret, which can differ from the selection after
        // LB_SETCARETINDEX.
        if (state.focused && index == model.caret())
            DrawFocusRect(dc, &rect);
    }
    RestoreDC(dc, saved);
}

// Moves the selection as a user's click or key does: scrolled into view, reported when it
// changed.
void select_by_user(HWND hwnd, ListBoxState& state, int index) {
    // Indexes outside the list, such as the -1 from item_at below the last item, are ignored, so a
    // click in the empty area keeps the selection.
    if (!state.model.valid(index))
        return;
    const bool changed = state.model.select(index);
    const int top = state.model.top();
    // The scroll bar is updated only when reveal moved the top index. The whole client area is
    // repainted anyway so the old and new highlights both redraw.
    state.model.reveal(index, page_size(hwnd, state));
    if (top != state.model.top())
        update_scroll_bar(hwnd, state);
    InvalidateRect(hwnd, nullptr, TRUE);
    if (changed)
        notify_if_asked(hwnd, LBN_SELCHANGE);
}

void handle_key(HWND hwnd, ListBoxState& state, WPARAM key) {
    const ListBoxModel& model = state.model;
    if (model.count() == 0)
        return;
    const int page = page_size(hwnd, state);
    const int caret = model.caret();
    int target = caret;
    switch (key) {
    case VK_UP:
        target = caret - 1;
        break;
    case VK_DOWN:
        // With nothing selected, Down selects the caret item itself instead of moving past it.
        target = model.selection() < 0 ? caret : caret + 1;
        break;
    case VK_PRIOR:
        // Page keys move one item less than a page so the old caret stays in view. For example,
        // with a page of 10 and the caret at 15, Page Up targets 6.
        target = caret - std::max(1, page - 1);
        break;
    case VK_NEXT:
        target = caret + std::max(1, page - 1);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = model.count() - 1;
        break;
    default:
        return;
    }
    // The target is clamped, so Up at item 0 and Down at the last item select that same item
    // again, and select_by_user then reports no change.
    select_by_user(hwnd, state, std::clamp(target, 0, model.count() - 1));
}

void scroll_to(HWND hwnd, ListBoxState& state, int top) {
    const int previous = state.model.top();
    // set_top clamps the index. SB_BOTTOM's index, count, ends at count minus page, and refresh
    // runs only when the top actually moved.
    state.model.set_top(top, page_size(hwnd, state));
    if (state.model.top() != previous)
        refresh(hwnd, state);
}

void handle_scroll(HWND hwnd, ListBoxState& state, WPARAM wparam) {
    const int page = page_size(hwnd, state);
    const int top = state.model.top();
    switch (LOWORD(wparam)) {
    case SB_LINEUP:
        scroll_to(hwnd, state, top - 1);
        break;
    case SB_LINEDOWN:
        scroll_to(hwnd, state, top + 1);
        break;
    case SB_PAGEUP:
        scroll_to(hwnd, state, top - page);
        break;
    case SB_PAGEDOWN:
        scroll_to(hwnd, state, top + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The thumb position comes from the 16-bit high word of wParam.
        scroll_to(hwnd, state, HIWORD(wparam));
        break;
    case SB_TOP:
        scroll_to(hwnd, state, 0);
        break;
    case SB_BOTTOM:
        scroll_to(hwnd, state, state.model.count());
        break;
    default:
        break;
    }
}

// On success the text length is returned without the terminator. A null buffer only measures, and
// an invalid index gives LB_ERR.
LRESULT copy_text(const ListBoxModel& model, int index, char* buffer) {
    if (!model.valid(index))
        return LB_ERR;
    const std::string& text = model.item(index).text;
    if (buffer)
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    return LRESULT(text.size());
}

LRESULT handle_list_message(HWND hwnd, ListBoxState& state, UINT message, WPARAM wparam,
                            LPARAM lparam) {
    ListBoxModel& model = state.model;
    const int index = int(wparam);
    const auto* text = reinterpret_cast<const char*>(lparam);
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // A null string pointer is taken as empty text. add places the item by the sort flag,
        // while insert takes the caller's index, with -1 meaning the end.
        const int added = message == LB_ADDSTRING ? model.add(text ? text : "")
                                                  : model.insert(index, text ? text : "");
        if (added >= 0)
            refresh(hwnd, state);
        return added;
    }
    case LB_DELETESTRING:
        if (!model.valid(index))
            return LB_ERR;
        model.remove(index);
        refresh(hwnd, state);
        // After a deletion the remaining item count is returned.
        return model.count();
    case LB_RESETCONTENT:
        model.clear();
        refresh(hwnd, state);
        return 0;
    case LB_GETCOUNT:
        return model.count();
    case LB_GETTEXT:
        return copy_text(model, index, reinterpret_cast<char*>(lparam));
    case LB_GETTEXTLEN:
        return model.valid(index) ? LRESULT(model.item(index).text.size()) : LB_ERR;
    case LB_GETCURSEL:
        return model.selection();
    case LB_SETCURSEL:
        // An index of -1 clears the selection: select returns true and reveal ignores it. The
        // refresh still runs, but the reply is LB_ERR because -1 is not a valid index.
        if (model.select(index) || model.valid(index)) {
            model.reveal(index, page_size(hwnd, state));
            refresh(hwnd, state);
        }
        return model.valid(index) ? index : LB_ERR;
    case LB_GETSEL:
        return model.valid(index) ? (index == model.selection() ? 1 : 0) : LB_ERR;
    case LB_GETLOCALE:
        return LRESULT(model.locale());
    case LB_SETLOCALE: {
        // A locale the system cannot compare in is refused.
        if (CompareStringA(LCID(wparam), 0, "", 0, "", 0) == 0)
            return LB_ERR;
        const LCID previous = model.locale();
        model.set_locale(LCID(wparam));
        return LRESULT(previous);
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return model.find(text ? text : "", index, message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        // The prefix search starts after wParam and wraps, and a match is selected through the
        // LB_SETCURSEL path so it is also scrolled into view.
        const int found = model.find(text ? text : "", index, false);
        if (found >= 0)
            handle_list_message(hwnd, state, LB_SETCURSEL, WPARAM(found), 0);
        return found;
    }
    case LB_GETITEMDATA:
        return model.valid(index) ? LRESULT(model.item(index).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!model.valid(index))
            return LB_ERR;
        model.set_data(index, ULONG_PTR(lparam));
        return TRUE;
    case LB_GETTOPINDEX:
        return model.top();
    case LB_SETTOPINDEX:
        if (!model.valid(index))
            return LB_ERR;
        scroll_to(hwnd, state, index);
        return 0;
    case LB_GETCARETINDEX:
        return model.caret();
    case LB_SETCARETINDEX:
        if (!model.valid(index))
            return LB_ERR;
        model.set_caret(index);
        model.reveal(index, page_size(hwnd, state));
        refresh(hwnd, state);
        return 0;
    case LB_GETITEMHEIGHT:
        return state.item_height;
    case LB_SETITEMHEIGHT:
        // Only the low word of lParam is used, and it must lie between 1 and 255.
        if (LOWORD(lparam) == 0 || LOWORD(lparam) > 255)
            return LB_ERR;
        state.item_height = LOWORD(lparam);
        refresh(hwnd, state);
        return 0;
    case LB_GETITEMRECT:
        if (!model.valid(index) || !lparam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lparam) = item_rect(hwnd, state, index);
        return 1;
    case LB_ITEMFROMPOINT: {
        const int y = GET_Y_LPARAM(lparam);
        const int found = y >= 0 ? item_at(state, y) : -1;
        if (found < 0)
            return MAKELONG(std::max(0, model.count() - 1), 1);
        return MAKELONG(found, 0);
    }
    case LB_SETTABSTOPS: {
        if (!(style_of(hwnd) & LBS_USETABSTOPS))
            return FALSE;
        const auto* stops = reinterpret_cast<const INT*>(lparam);
        // wParam counts the INT values at lParam. A null pointer leaves no stops, so tabs fall
        // back to the default spacing.
        state.tab_stop_units.assign(stops, stops ? stops + wparam : stops);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS:
    case LB_SETSEL:
        // Multiple selection is not offered: these answer as for a single-selection list.
        return LB_ERR;
    default:
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

LRESULT handle_message(HWND hwnd, ListBoxState& state, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        // The model is rebuilt here, so the LBS_SORT bit at creation fixes whether adds keep the
        // list sorted.
        state.model = ListBoxModel((style_of(hwnd) & LBS_SORT) != 0);
        state.item_height = measure_item_height(hwnd, state);
        fit_integral_height(hwnd, state);
        return 0;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wparam);
        // A new font changes the item height, so the integral height and the scroll page are
        // recomputed. The low word of lParam decides whether to repaint now.
        state.item_height = measure_item_height(hwnd, state);
        fit_integral_height(hwnd, state);
        update_scroll_bar(hwnd, state);
        if (LOWORD(lparam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case WM_SIZE:
        state.model.set_top(state.model.top(), page_size(hwnd, state));
        refresh(hwnd, state);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = wparam ? reinterpret_cast<HDC>(wparam) : BeginPaint(hwnd, &ps);
        paint(hwnd, state, dc);
        if (!wparam)
            EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state.focused = message == WM_SETFOCUS;
        InvalidateRect(hwnd, nullptr, TRUE);
        notify(hwnd, state.focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE:
        // Asking for arrows and characters keeps the dialog manager from using those keys for
        // navigation, so they reach WM_KEYDOWN and WM_CHAR here.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Focus is taken before selecting, so LBN_SETFOCUS reaches the parent before
        // LBN_SELCHANGE.
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        select_by_user(hwnd, state, item_at(state, GET_Y_LPARAM(lparam)));
        if (message == WM_LBUTTONDBLCLK) {
            notify_if_asked(hwnd, LBN_DBLCLK);
        } else {
            state.tracking = true;
            // Capture keeps mouse moves arriving while the button is held outside the control,
            // which lets a drag past either edge scroll.
            SetCapture(hwnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (state.tracking) {
            const int height = client_height(hwnd);
            // A point below the client area targets the item one past the last whole visible item,
            // and reveal scrolls by one. For example, with top 0 and a page of 5, the target is 5
            // and the top becomes 1.
            const int y = std::min<int>(GET_Y_LPARAM(lparam), height + state.item_height - 1);
            const int target =
                y >= height ? state.model.top() + page_size(hwnd, state) : item_at(state, y);
            // In an empty list count minus 1 is -1, which select_by_user ignores.
            select_by_user(hwnd, state, std::min(target, state.model.count() - 1));
        }
        return 0;
    case WM_LBUTTONUP:
        if (state.tracking) {
            state.tracking = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Capture taken away by another window ends tracking without a button-up message.
        state.tracking = false;
        return 0;
    case WM_KEYDOWN:
        handle_key(hwnd, state, wparam);
        return 0;
    case WM_CHAR: {
        // Control characters such as backspace and enter are not searched for.
        if (wparam < ' ')
            return 0;
        const char typed[2] = {char(wparam), '\0'};
        // Starting after the caret makes repeated presses of one letter cycle through the items
        // that begin with it.
        const int found = state.model.find(typed, state.model.caret(), false);
        if (found >= 0)
            select_by_user(hwnd, state, found);
        return 0;
    }
    case WM_VSCROLL:
        handle_scroll(hwnd, state, wparam);
        return 0;
    default:
        return handle_list_message(hwnd, state, message, wparam, lparam);
    }
}

} // namespace

LRESULT CALLBACK list_box_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Hands each message to handle_message together with the ListBoxState that control_window_proc
    // supplies for this window.
    return control_window_proc<ListBoxState, handle_message>(hwnd, message, wparam, lparam);
}

} // namespace mullion
