/*
 * Measures a tree view's rows, columns and labels from its window style, client rectangle, font
 * and normal image list. The constructor takes a device context, selects the control's font into
 * it and reads every measurement up front, so later queries are plain arithmetic except
 * text_width. The destructor puts back the previous font and releases the context. Scroll offsets
 * are copied, so a layout reflects the state as it was at construction.
 */
#include "controls/tree_view_layout.h"

#include "controls/tree_view_control.h"

#include <algorithm>

namespace mullion {

TreeViewLayout::TreeViewLayout(HWND hwnd, const TreeViewState& state)
    : m_hwnd(hwnd), m_dc(GetDC(hwnd)), m_font(tree_view_font(state)),
      m_previous_font(SelectObject(m_dc, m_font)), m_top(state.top), m_left(state.left),
      m_indent(state.indent > 0 ? state.indent : default_indent) {
    GetClientRect(hwnd, &m_client);
    const DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
    // A root column is made only when there are lines or buttons to draw in it; TVS_LINESATROOT
    // alone changes nothing.
    m_root_column = (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
    if (state.normal_images)
        ImageList_GetIconSize(state.normal_images, &m_image_width, &m_image_height);
    TEXTMETRICA metrics{};
    GetTextMetricsA(m_dc, &metrics);
    m_text_height = metrics.tmHeight;
    // E.g. a 16-pixel font with 16-pixel images gives max(16 + 2, 16) = 18.
    m_item_height = state.fixed_item_height > 0 ? state.fixed_item_height
                                                : std::max(m_text_height + 2, m_image_height);
}

TreeViewLayout::~TreeViewLayout() {
    SelectObject(m_dc, m_previous_font);
    ReleaseDC(m_hwnd, m_dc);
}

int TreeViewLayout::rows_per_page() const {
    // A 100-pixel client with 18-pixel rows holds 5 rows; a client shorter than one row still
    // counts as 1.
    return std::max(1, int(m_client.bottom - m_client.top) / m_item_height);
}

RECT TreeViewLayout::row_rect(int row) const {
    const int top = (row - m_top) * m_item_height;
    return RECT{m_client.left, top, m_client.right, top + m_item_height};
}

int TreeViewLayout::button_column(const TreeItem& item) const {
    // level() is 0 for a top-level item, so with indent 19 and a root column a level-2 item's
    // button is in column 2 and its content starts at column 3, 57 pixels minus the horizontal
    // scroll.
    return TreeViewModel::level(&item) + (m_root_column ? 1 : 0) - 1;
}

int TreeViewLayout::content_left(const TreeItem& item) const {
    return column_left(button_column(item) + 1);
}

int TreeViewLayout::label_left(const TreeItem& item) const {
    return content_left(item) + (has_images() ? m_image_width + image_gap : 0);
}

int TreeViewLayout::text_width(const TreeItem& item, const std::string& text) const {
    // The cached width is reused only for the same font and is not compared with the text, so
    // changing an item's text must reset measured_width; callback text may differ on each request
    // and is never cached.
    if (!item.text_callback && item.measured_width >= 0 && item.measured_font == m_font)
        return item.measured_width;
    SIZE size{0, 0};
    GetTextExtentPoint32A(m_dc, text.c_str(), int(text.size()), &size);
    if (!item.text_callback) {
        item.measured_width = size.cx;
        item.measured_font = m_font;
    }
    return size.cx;
}

RECT TreeViewLayout::label_rect(const TreeItem& item, int row, const std::string& text) const {
    const RECT line = row_rect(row);
    const int left = label_left(item);
    return RECT{left, line.top, left + text_width(item, text) + 2 * label_margin, line.bottom};
}

} // namespace mullion
