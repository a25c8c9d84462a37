// The tab control ("SysTabControl32"): items and their selection (TCM_ messages), tabs sized to
// their text, the classic 3-D look with the selected tab raised and joined to the frame, and
// selection by mouse and keyboard announced to the parent with TCN_SELCHANGING (which may
// refuse the change) and TCN_SELCHANGE.
#include "controls/tab_control.h"

#include "controls/control_class.h"

#include "commctrl.h"

#include <algorithm>
#include <cstring>

namespace mullion {

namespace {

DWORD style_of(HWND hwnd) {
    return DWORD(GetWindowLongA(hwnd, GWL_STYLE));
}

HFONT font_of(const TabState& state) {
    // Without WM_SETFONT the tabs use the stock system font, both when TabLayout measures them and
    // when they are drawn.
    return state.font ? state.font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

bool valid_index(const TabState& state, WPARAM index) {
    // The cast to INT_PTR makes a negative index passed through the unsigned wParam, such as -1,
    // fail at once.
    return INT_PTR(index) >= 0 && size_t(index) < state.items.size();
}

void repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Sends a bare NMHDR carrying the control ID and returns the parent's answer, which
// TCN_SELCHANGING uses as a refusal; with no parent it returns 0.
LRESULT notify_parent(HWND hwnd, UINT code) {
    HWND parent = GetParent(hwnd);
    if (!parent)
        return 0;
    NMHDR header{hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), code};
    return SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

// A selection the user asks for: the parent may refuse it while handling TCN_SELCHANGING.
void select_by_user(HWND hwnd, TabState& state, int index) {
    // Out-of-range indices, including -1 from moving left of the first tab, and the index already
    // selected are ignored without any notification.
    if (index < 0 || size_t(index) >= state.items.size() || index == state.selected)
        return;
    if (notify_parent(hwnd, TCN_SELCHANGING))
        return;
    // The parent may have changed the items while handling the notification.
    if (size_t(index) >= state.items.size())
        return;
    // TCN_SELCHANGE goes out after the selection and repaint, so a parent handling it reads the
    // new index through TCM_GETCURSEL.
    state.selected = index;
    repaint(hwnd);
    notify_parent(hwnd, TCN_SELCHANGE);
}

void fill_item(const TabItem& item, TCITEMA& out) {
    // Text is copied only into a buffer with room: at most cchTextMax - 1 characters plus a
    // terminator, so "Settings" with cchTextMax 4 comes back as "Set". State bits are filtered by
    // dwStateMask.
    if (out.mask & TCIF_TEXT) {
        if (out.pszText && out.cchTextMax > 0) {
            const size_t copied = std::min(item.text.size(), size_t(out.cchTextMax - 1));
            std::memcpy(out.pszText, item.text.data(), copied);
            out.pszText[copied] = '\0';
        }
    }
    if (out.mask & TCIF_IMAGE)
        out.iImage = item.image;
    if (out.mask & TCIF_PARAM)
        out.lParam = item.param;
    if (out.mask & TCIF_STATE)
        out.dwState = item.state & out.dwStateMask;
}

void apply_item(const TCITEMA& in, TabItem& item) {
    // Fields change only where the mask names them, and a null text pointer keeps the old text.
    // State bits outside dwStateMask keep their values: state 01, dwState 10 and mask 10 give 11.
    if ((in.mask & TCIF_TEXT) && in.pszText)
        item.text = in.pszText;
    if (in.mask & TCIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TCIF_PARAM)
        item.param = in.lParam;
    if (in.mask & TCIF_STATE)
        item.state = (item.state & ~in.dwStateMask) | (in.dwState & in.dwStateMask);
}

LRESULT insert_item(HWND hwnd, TabState& state, WPARAM index, const TCITEMA* description) {
    // A null description or a negative index adds nothing and returns -1.
    if (!description || INT_PTR(index) < 0)
        return -1;
    TabItem item;
    apply_item(*description, item);
    // Indices past the end append: inserting at 10 into 3 items puts the item at 3 and returns 3.
    // With item 2 selected, inserting at 1 moves the selection to 3 so the same item stays
    // selected, while inserting at 3 leaves it at 2.
    const size_t at = std::min(size_t(index), state.items.size());
    state.items.insert(state.items.begin() + ptrdiff_t(at), std::move(item));
    // The first item becomes the selection; later ones keep the selected item selected.
    if (state.selected < 0)
        state.selected = 0;
    else if (int(at) <= state.selected)
        ++state.selected;
    repaint(hwnd);
    return LRESULT(at);
}

LRESULT delete_item(HWND hwnd, TabState& state, WPARAM index) {
    // Deleting the selected item leaves nothing selected (-1) instead of picking a neighbour;
    // deleting an earlier item shifts the selected index down with its item. No notifications are
    // sent.
    if (!valid_index(state, index))
        return FALSE;
    state.items.erase(state.items.begin() + ptrdiff_t(index));
    if (state.selected == int(index))
        state.selected = -1;
    else if (state.selected > int(index))
        --state.selected;
    repaint(hwnd);
    return TRUE;
}

// TCM_ADJUSTRECT: between the control's window rectangle and its display area.
void adjust_rect(HWND hwnd, const TabState& state, bool larger, RECT& rect) {
    // The display area starts below the tab row plus the frame margin and is inset by the frame
    // margin on the other three sides. With larger set a display rectangle grows into the window
    // rectangle around it; otherwise a window rectangle shrinks to its display area.
    const int top = TabLayout(hwnd, state).row_bottom() + TabLayout::frame_margin;
    const int side = TabLayout::frame_margin;
    if (larger) {
        rect.left -= side;
        rect.right += side;
        rect.top -= top;
        rect.bottom += side;
    } else {
        rect.left += side;
        rect.right -= side;
        rect.top += top;
        rect.bottom -= side;
    }
}

// ---- Drawing ----

// The outline of a tab: highlight on the left and top with the corners cut, shadow on the
// right. The bottom stays open; the selected tab covers the frame's top edge there.
void draw_tab_outline(HDC dc, RECT tab) {
    // Three pens are created and deleted on every call; the original pen is selected back first so
    // none of them is deleted while still selected.
    HPEN highlight = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    HGDIOBJ previous = SelectObject(dc, highlight);
    // The highlight runs up the left edge, cuts the top-left corner over two pixels and continues
    // along the top, stopping two pixels short of the right edge.
    MoveToEx(dc, tab.left, tab.bottom - 1, nullptr);
    LineTo(dc, tab.left, tab.top + 2);
    LineTo(dc, tab.left + 2, tab.top);
    LineTo(dc, tab.right - 2, tab.top);
    // The right edge gets a dark line at its outermost column and a shadow line one pixel inside
    // it, both starting below the cut top-right corner.
    SelectObject(dc, dark);
    MoveToEx(dc, tab.right - 2, tab.top + 1, nullptr);
    LineTo(dc, tab.right - 1, tab.top + 2);
    LineTo(dc, tab.right - 1, tab.bottom);
    SelectObject(dc, shadow);
    MoveToEx(dc, tab.right - 2, tab.top + 2, nullptr);
    LineTo(dc, tab.right - 2, tab.bottom);
    SelectObject(dc, previous);
    DeleteObject(highlight);
    DeleteObject(shadow);
    DeleteObject(dark);
}

// Draws the label centred in the tab; returns the rectangle the text covers.
RECT draw_label(HDC dc, const std::string& text, RECT tab, bool enabled) {
    RECT bounds{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing; the measured box is then centred in the tab, rounding
    // down: a label 40 wide in a tab from x 10 to 60 starts at 15.
    DrawTextA(dc, text.c_str(), -1, &bounds, DT_SINGLELINE | DT_CALCRECT);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    RECT label{tab.left + (tab.right - tab.left - width) / 2,
               tab.top + (tab.bottom - tab.top - height) / 2, 0, 0};
    label.right = label.left + width;
    label.bottom = label.top + height;
    SetBkMode(dc, TRANSPARENT);
    // Disabled labels are embossed: a highlight copy one pixel down and right, then grey text over
    // it.
    if (enabled) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(dc, text.c_str(), -1, &label, DT_SINGLELINE | DT_NOCLIP);
    } else {
        RECT shifted = label;
        OffsetRect(&shifted, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, text.c_str(), -1, &shifted, DT_SINGLELINE | DT_NOCLIP);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(dc, text.c_str(), -1, &label, DT_SINGLELINE | DT_NOCLIP);
    }
    return label;
}

void paint_tabs(HWND hwnd, HDC dc, const TabState& state) {
    RECT client;
    GetClientRect(hwnd, &client);
    // SaveDC and RestoreDC keep the font and text settings from staying in the DC, which for
    // WM_PRINTCLIENT belongs to the sender.
    const int saved = SaveDC(dc);
    SelectObject(dc, font_of(state));
    const TabLayout layout(hwnd, state);
    // The whole client is filled first because WM_ERASEBKGND does no erasing.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));

    // The frame runs from the bottom of the tab row to the bottom of the client area.
    RECT frame{client.left, layout.row_bottom(), client.right, client.bottom};
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT);

    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const auto& rects = layout.item_rects();
    // Unselected tabs are drawn first so the selected tab, drawn last, paints over their edges.
    for (size_t i = 0; i < rects.size(); ++i) {
        if (int(i) == state.selected)
            continue;
        draw_tab_outline(dc, rects[i]);
        draw_label(dc, state.items[i].text, rects[i], enabled);
    }
    if (state.selected >= 0 && size_t(state.selected) < rects.size()) {
        // The selected tab rises above the others, overlaps its neighbours and runs into the
        // display area, erasing the frame's top edge beneath it.
        RECT raised = rects[size_t(state.selected)];
        // A tab spanning 10 to 60 becomes 8 to 62 and its top moves up by top_margin to the
        // client's top edge; the 2 extra pixels at the bottom cover the frame's raised edge under
        // it.
        raised.left -= 2;
        raised.right += 2;
        raised.top -= TabLayout::top_margin;
        raised.bottom += 2;
        // The face is filled inside the outline and down to the new bottom, hiding the frame line
        // there.
        RECT face{raised.left + 1, raised.top + 1, raised.right - 1, raised.bottom};
        FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
        draw_tab_outline(dc, raised);
        // The label is centred in the tab without the two pixels that overlap the frame.
        RECT text_area = raised;
        text_area.bottom -= 2;
        RECT label = draw_label(dc, state.items[size_t(state.selected)].text, text_area, enabled);
        // The focus rectangle surrounds the selected label, 2 pixels wider and 1 pixel taller on
        // each side than the text.
        if (state.focused) {
            InflateRect(&label, 2, 1);
            DrawFocusRect(dc, &label);
        }
    }
    RestoreDC(dc, saved);
}

bool control_key_down() {
    // GetKeyState sets the high bit, making the result negative, while the key is held down.
    return GetKeyState(VK_CONTROL) < 0;
}

bool shift_key_down() {
    return GetKeyState(VK_SHIFT) < 0;
}

void handle_key(HWND hwnd, TabState& state, WPARAM key, LPARAM flags) {
    // TCN_KEYDOWN reaches the parent for every key, before any movement and even when there are no
    // items.
    HWND parent = GetParent(hwnd);
    if (parent) {
        NMTCKEYDOWN notification{
            {hwnd, UINT_PTR(GetDlgCtrlID(hwnd)), TCN_KEYDOWN}, WORD(key), UINT(flags)};
        SendMessageA(parent, WM_NOTIFY, notification.hdr.idFrom,
                     reinterpret_cast<LPARAM>(&notification));
    }
    const int count = int(state.items.size());
    if (count == 0)
        return;
    switch (key) {
    // Left and right stop at the ends because select_by_user ignores -1 and count. With nothing
    // selected, left asks for -2 and is ignored, while right selects item 0.
    case VK_LEFT:
        select_by_user(hwnd, state, state.selected - 1);
        break;
    case VK_RIGHT:
        select_by_user(hwnd, state, state.selected + 1);
        break;
    case VK_TAB:
        // Ctrl+Tab and Ctrl+Shift+Tab go round the tabs.
        if (control_key_down()) {
            // Adding count - 1 modulo count steps back by one: with 4 tabs and tab 0 selected,
            // Ctrl+Shift+Tab gives (0 + 3) % 4 = 3. With nothing selected the step starts from 0.
            const int step = shift_key_down() ? count - 1 : 1;
            select_by_user(hwnd, state, (std::max(state.selected, 0) + step) % count);
        }
        break;
    default:
        break;
    }
}

// Plain Tab is left to the dialog manager to move focus; only a pending Ctrl+Tab is claimed.
bool wants_control_tab(const MSG* message) {
    return message && message->message == WM_KEYDOWN && message->wParam == VK_TAB &&
           control_key_down();
}

LRESULT handle_message(HWND hwnd, TabState& state, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case TCM_GETITEMCOUNT:
        return LRESULT(state.items.size());
    case TCM_INSERTITEMA:
        return insert_item(hwnd, state, wparam, reinterpret_cast<const TCITEMA*>(lparam));
    case TCM_DELETEITEM:
        return delete_item(hwnd, state, wparam);
    case TCM_DELETEALLITEMS:
        // Clearing all items leaves no selection and sends no notifications.
        state.items.clear();
        state.selected = -1;
        repaint(hwnd);
        return TRUE;
    case TCM_GETITEMA: {
        auto* out = reinterpret_cast<TCITEMA*>(lparam);
        if (!out || !valid_index(state, wparam))
            return FALSE;
        fill_item(state.items[wparam], *out);
        return TRUE;
    }
    case TCM_SETITEMA: {
        const auto* in = reinterpret_cast<const TCITEMA*>(lparam);
        if (!in || !valid_index(state, wparam))
            return FALSE;
        apply_item(*in, state.items[wparam]);
        repaint(hwnd);
        return TRUE;
    }
    case TCM_GETCURSEL:
    // Focus and selection are the same index here; both return -1 when nothing is selected.
    case TCM_GETCURFOCUS:
        return state.selected;
    case TCM_SETCURSEL: {
        // A programmatic selection: no notifications.
        if (!valid_index(state, wparam))
            return -1;
        // Returns the previous selection, -1 if there was none; an invalid index changes nothing
        // and also returns -1.
        const int previous = state.selected;
        state.selected = int(wparam);
        if (previous != state.selected)
            repaint(hwnd);
        return previous;
    }
    case TCM_SETCURFOCUS:
        // TCM_SETCURFOCUS takes the user path, so the parent hears TCN_SELCHANGING and may refuse
        // it.
        select_by_user(hwnd, state, int(INT_PTR(wparam)));
        return 0;
    case TCM_GETITEMRECT: {
        // The rectangle comes from a freshly measured TabLayout and is the tab as laid out,
        // without the raise the selected tab gets when painted.
        auto* rect = reinterpret_cast<RECT*>(lparam);
        if (!rect || !valid_index(state, wparam))
            return FALSE;
        *rect = TabLayout(hwnd, state).item_rects()[wparam];
        return TRUE;
    }
    case TCM_HITTEST: {
        auto* info = reinterpret_cast<TCHITTESTINFO*>(lparam);
        if (!info)
            return -1;
        // Every hit is reported as on the label; a miss returns -1 with TCHT_NOWHERE.
        const int hit = TabLayout(hwnd, state).hit_test(info->pt);
        info->flags = hit < 0 ? TCHT_NOWHERE : TCHT_ONITEMLABEL;
        return hit;
    }
    case TCM_ADJUSTRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lparam))
            adjust_rect(hwnd, state, wparam != 0, *rect);
        return 0;
    case TCM_GETROWCOUNT:
        // All tabs sit in one row; TabLayout never wraps them.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paint_tabs(hwnd, dc, state);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paint_tabs(hwnd, reinterpret_cast<HDC>(wparam), state);
        return 0;
    case WM_ERASEBKGND:
        // Returning 1 skips erasing; paint_tabs fills the background itself.
        return 1;
    case WM_SETFONT:
        state.font = reinterpret_cast<HFONT>(wparam);
        // LOWORD(lparam) is the redraw flag.
        if (LOWORD(lparam))
            repaint(hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(state.font);
    case WM_GETDLGCODE: {
        const auto* pending = reinterpret_cast<const MSG*>(lparam);
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (wants_control_tab(pending) ? DLGC_WANTTAB : 0);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Focus changes only redraw, to show or hide the focus rectangle on the selected tab.
        state.focused = message == WM_SETFOCUS;
        repaint(hwnd);
        return 0;
    case WM_ENABLE:
        repaint(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        const int hit = TabLayout(hwnd, state).hit_test(point);
        // Clicks outside every tab do nothing, neither focusing nor selecting.
        if (hit < 0)
            return 0;
        const DWORD style = style_of(hwnd);
        // A click takes focus only with TCS_FOCUSONBUTTONDOWN and never with TCS_FOCUSNEVER.
        if ((style & TCS_FOCUSONBUTTONDOWN) && !(style & TCS_FOCUSNEVER))
            SetFocus(hwnd);
        select_by_user(hwnd, state, hit);
        return 0;
    }
    case WM_LBUTTONUP:
        // NM_CLICK is sent on every button release, whether or not it was over a tab.
        notify_parent(hwnd, NM_CLICK);
        return 0;
    case WM_KEYDOWN:
        handle_key(hwnd, state, wparam, lparam);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

} // namespace

// Builds the layout from scratch each time: measures with the control's font in a window DC, gives
// every tab the font height plus twice vertical_padding plus 2, and lays tabs left to right from
// top_margin, each as wide as its text plus twice horizontal_padding. A 16-pixel font with a
// padding of 3, say, gives tabs 24 high.
TabLayout::TabLayout(HWND hwnd, const TabState& state) {
    HDC dc = GetDC(hwnd);
    HGDIOBJ previous = SelectObject(dc, font_of(state));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const int tab_height = metrics.tmHeight + 2 * vertical_padding + 2;
    m_row_bottom = top_margin + tab_height;
    int x = top_margin;
    for (const TabItem& item : state.items) {
        RECT text{0, 0, 0, 0};
        DrawTextA(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_CALCRECT);
        const int width = (text.right - text.left) + 2 * horizontal_padding;
        m_item_rects.push_back(RECT{x, top_margin, x + width, m_row_bottom});
        x += width;
    }
    SelectObject(dc, previous);
    ReleaseDC(hwnd, dc);
}

int TabLayout::hit_test(POINT point) const {
    // Tabs do not overlap, so the first rectangle containing the point is the only one; PtInRect
    // leaves out the right and bottom edges.
    for (size_t i = 0; i < m_item_rects.size(); ++i)
        if (PtInRect(&m_item_rects[i], point))
            return int(i);
    return -1;
}

LRESULT CALLBACK tab_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Hands every message to control_window_proc with TabState and handle_message.
    return control_window_proc<TabState, handle_message>(hwnd, message, wparam, lparam);
}

} // namespace mullion
