// The geometry of the classic frame and the hit-test codes of its parts.
#include "user/nonclient_layout.h"

#include "user/menu_drawing.h"
#include "user/system_metrics.h"

namespace mullion {

namespace {

// The caption buttons are smaller than SM_CXSIZE x SM_CYSIZE: 2 pixels narrower, 4 lower.
constexpr int button_width = metrics::caption_button - 2;
constexpr int button_height = metrics::caption_button - 4;

int client_edge_thickness(DWORD ex_style) {
    // A client edge wins when both extended styles are set.
    return (ex_style & WS_EX_CLIENTEDGE)   ? metrics::edge
           : (ex_style & WS_EX_STATICEDGE) ? metrics::border
                                           : 0;
}

int caption_height(DWORD ex_style) {
    return (ex_style & WS_EX_TOOLWINDOW) ? metrics::small_caption : metrics::caption;
}

// The standard scroll bars take their width from the client area's right and bottom edges, as
// long as the area is wide (high) enough to hold them.
void place_scroll_bars(NonclientLayout& layout) {
    // Edits the client rectangle in place, so each later step sees the reduced area.
    RECT& client = layout.client;
    const bool vertical =
        (layout.style & WS_VSCROLL) && client.right - client.left >= metrics::scroll_bar;
    const bool horizontal =
        (layout.style & WS_HSCROLL) && client.bottom - client.top >= metrics::scroll_bar;
    if (vertical) {
        layout.vertical_scroll =
            RECT{client.right - metrics::scroll_bar, client.top, client.right, client.bottom};
        client.right -= metrics::scroll_bar;
    }
    if (horizontal) {
        layout.horizontal_scroll =
            RECT{client.left, client.bottom - metrics::scroll_bar, client.right, client.bottom};
        client.bottom -= metrics::scroll_bar;
    }
    if (vertical && horizontal) {
        // With both bars present, the vertical one stops above the horizontal one, and the square
        // at their corner becomes the size box. Example: a client area of 0..200 by 0..100 with a
        // bar of 16 becomes 0..184 by 0..84, with the vertical bar at 184..200 by 0..84, the
        // horizontal bar at 0..184 by 84..100 and the size box at 184..200 by 84..100.
        layout.vertical_scroll.bottom = client.bottom;
        layout.size_box = RECT{client.right, client.bottom, layout.vertical_scroll.right,
                               layout.horizontal_scroll.bottom};
    }
}

} // namespace

int frame_thickness(DWORD style, DWORD ex_style) {
    // Checked in this order: a sizing frame takes precedence over a dialog frame, which takes
    // precedence over a plain border.
    if (style & WS_THICKFRAME)
        return metrics::sizing_frame;
    if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
        return metrics::dialog_frame;
    if (style & WS_BORDER)
        return metrics::border;
    return 0;
}

bool has_caption(DWORD style) {
    // WS_CAPTION combines WS_BORDER and WS_DLGFRAME, and both bits must be set.
    return (style & WS_CAPTION) == WS_CAPTION;
}

HMENU window_menu(HWND hwnd) {
    if (GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD)
        return nullptr;
    // A top-level window keeps its menu handle in the GWLP_ID slot, while child windows use that
    // slot for an id, hence the check above; a value that is not a live menu yields null.
    HMENU menu = reinterpret_cast<HMENU>(GetWindowLongPtrA(hwnd, GWLP_ID));
    return IsMenu(menu) ? menu : nullptr;
}

NonclientLayout nonclient_layout(HWND hwnd, DWORD style, DWORD ex_style, int width, int height) {
    NonclientLayout layout;
    layout.style = style;
    layout.ex_style = ex_style;
    // All rectangles are relative to the window's top-left corner, not to the screen.
    layout.window = RECT{0, 0, width, height};
    layout.frame = frame_thickness(style, ex_style);
    bool minimized = (style & WS_MINIMIZE) != 0;
    // Only a thick frame in the restored state can be dragged to size.
    layout.sizable = (style & WS_THICKFRAME) && !minimized && !(style & WS_MAXIMIZE);
    RECT inner = layout.window;
    InflateRect(&inner, -layout.frame, -layout.frame);
    int top = inner.top;
    if (has_caption(style)) {
        int height_with_line = caption_height(ex_style);
        // The caption's last row is a separator line: it is counted in the height but kept out of
        // the caption rectangle.
        layout.caption = RECT{inner.left, top, inner.right, top + height_with_line - 1};
        top += height_with_line;
        const RECT& caption = layout.caption;
        bool small = (ex_style & WS_EX_TOOLWINDOW) != 0;
        // Tool-window buttons follow the small caption height; other windows use the fixed sizes
        // above.
        int button_w = small ? height_with_line - 3 : button_width;
        int button_h = small ? height_with_line - 5 : button_height;
        int button_top = caption.top + 2;
        if (style & WS_SYSMENU) {
            // Buttons are laid out from the right: close sits 2 pixels in from the caption's right
            // edge, then a 2-pixel gap, then maximize and minimize side by side.
            layout.close_button = RECT{caption.right - 2 - button_w, button_top, caption.right - 2,
                                       button_top + button_h};
            if (!small && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
                // Both boxes show when either style asks for one; the other is disabled.
                int right = layout.close_button.left - 2;
                layout.maximize_button =
                    RECT{right - button_w, button_top, right, button_top + button_h};
                layout.minimize_button =
                    RECT{right - 2 * button_w, button_top, right - button_w, button_top + button_h};
            }
            // Modal-frame dialogs and tool windows show no icon.
            if (!small && !(ex_style & WS_EX_DLGMODALFRAME))
                layout.system_icon =
                    RECT{caption.left + 1, caption.top + 1, caption.left + 1 + metrics::small_icon,
                         caption.top + 1 + metrics::small_icon};
        }
    }
    HMENU menu = window_menu(hwnd);
    if (menu && !minimized) {
        layout.menu = menu;
        // The bar's height depends on how its items wrap at the inner width, which is clamped at
        // zero for windows narrower than their frame.
        int bar_height = layout_menu_bar(menu, std::max(0, int(inner.right - inner.left)), hwnd);
        layout.menu_bar = RECT{inner.left, top, inner.right, top + bar_height};
        top += bar_height;
    }
    int edge = client_edge_thickness(ex_style);
    // Example: a 200 by 150 window with frame 4, a caption of 20, no menu and a client edge of 2
    // has inner 4..196 by 4..146 and top 24, giving a client area of 6..194 by 26..144.
    layout.client = RECT{inner.left + edge, top + edge, inner.right - edge, inner.bottom - edge};
    // Minimized windows, and windows too small for their frame, get an empty client rectangle
    // rather than an inverted one.
    if (minimized || layout.client.bottom < layout.client.top)
        layout.client.bottom = layout.client.top;
    if (layout.client.right < layout.client.left)
        layout.client.right = layout.client.left;
    if (!minimized)
        place_scroll_bars(layout);
    return layout;
}

NonclientLayout nonclient_layout(HWND hwnd) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    return nonclient_layout(hwnd, DWORD(GetWindowLongA(hwnd, GWL_STYLE)),
                            DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE)), window.right - window.left,
                            window.bottom - window.top);
}

LRESULT nonclient_hit_test(HWND hwnd, POINT screen_point) {
    RECT window{};
    // A point outside the window, or a window whose rectangle cannot be read, gives HTNOWHERE.
    if (!GetWindowRect(hwnd, &window) || !PtInRect(&window, screen_point))
        return HTNOWHERE;
    NonclientLayout layout = nonclient_layout(hwnd);
    // Converted to window-relative coordinates to match the layout.
    POINT p{screen_point.x - window.left, screen_point.y - window.top};
    // Tested first, so the client area wins over any part that overlaps it.
    if (PtInRect(&layout.client, p))
        return HTCLIENT;
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    bool in_border = p.x < layout.frame || p.y < layout.frame || p.x >= width - layout.frame ||
                     p.y >= height - layout.frame;
    if (in_border) {
        if (!layout.sizable)
            return HTBORDER;
        // Near a corner (within a caption button plus the frame along either edge) the border
        // sizes both ways.
        int corner = metrics::caption_button + metrics::sizing_frame;
        // Example: with caption_button 18 and sizing_frame 4, the corner zone is 22 pixels, so a
        // point 10 pixels from the left on the top frame gives HTTOPLEFT.
        bool left = p.x < corner, right = p.x >= width - corner;
        bool top = p.y < corner, bottom = p.y >= height - corner;
        // The top and bottom strips are tested before the sides, so the frame's corner squares
        // resolve by the top and bottom rules.
        if (p.y < layout.frame)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (p.y >= height - layout.frame)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (p.x < layout.frame)
            return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
        return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    // The icon and buttons are tested before the caption, which contains them.
    if (PtInRect(&layout.system_icon, p))
        return HTSYSMENU;
    if (PtInRect(&layout.close_button, p))
        return HTCLOSE;
    if (PtInRect(&layout.maximize_button, p))
        return HTMAXBUTTON;
    if (PtInRect(&layout.minimize_button, p))
        return HTMINBUTTON;
    RECT caption_with_line = layout.caption;
    // An empty caption stays empty, so a window without one never reports HTCAPTION; otherwise the
    // separator line below the caption counts as caption.
    if (!IsRectEmpty(&caption_with_line))
        caption_with_line.bottom += 1;
    if (PtInRect(&caption_with_line, p))
        return HTCAPTION;
    if (PtInRect(&layout.menu_bar, p))
        return HTMENU;
    if (PtInRect(&layout.vertical_scroll, p))
        return HTVSCROLL;
    if (PtInRect(&layout.horizontal_scroll, p))
        return HTHSCROLL;
    // Anything left over, such as the client edge or the gaps between parts, counts as border.
    return HTBORDER;
}

} // namespace mullion
