/*
 * Carries out a tree view's item operations on the shared TreeViewState: inserting, deleting,
 * selecting, expanding and scrolling, each announced through TreeViewNotifier. The parent may
 * change the tree while it handles any notification, so methods hold handles across a notification
 * and call model.find again after it, giving up when the item has gone. select, expand, remove and
 * ensure_visible call one another: a collapse can move the selection, a removal can select a
 * replacement, and a selection scrolls into view, which can expand ancestors. Changes end in
 * refresh, which clamps the scroll positions, resets the bars and invalidates the window.
 */
#include "controls/tree_view_operations.h"

#include "controls/tree_view_layout.h"
#include "controls/tree_view_notifier.h"

#include <algorithm>

namespace mullion {

namespace {

// apply never copies these state bits from a TVITEMA; TVIS_SELECTED is set and cleared by select,
// in step with m_state.selected.
constexpr UINT kept_out_of_item_state = TVIS_SELECTED | TVIS_DROPHILITED;

// Null never counts, so a missing selection or drop target is never inside a subtree.
bool in_subtree(const TreeItem* item, const TreeItem* top) {
    return item && (item == top || TreeViewModel::is_descendant(item, top));
}

} // namespace

DWORD TreeViewOperations::style() const {
    return DWORD(GetWindowLongA(m_hwnd, GWL_STYLE));
}

// Adding m_state.left measures each label from the content's left edge rather than the scrolled
// client: a label ending at 150 while scrolled 40 across counts as 190.
int TreeViewOperations::content_width(const TreeViewLayout& layout) const {
    const std::vector<TreeItem*> rows = m_state.model.visible_items();
    const TreeViewNotifier notifier(m_hwnd);
    int widest = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        const RECT label =
            layout.label_rect(*rows[row], int(row), notifier.display(*rows[row]).text);
        widest = std::max(widest, int(label.right) + m_state.left);
    }
    return widest;
}

// A count of 0 still gives the range 0..0, and the page never drops below 1.
void TreeViewOperations::set_scroll_bar(int bar, int count, int page, int position) const {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, count - 1);
    info.nPage = UINT(std::max(page, 1));
    info.nPos = position;
    SetScrollInfo(m_hwnd, bar, &info, TRUE);
}

// Keeps the scroll positions in range and the scroll bars up to date. Showing or hiding one bar
// changes the room for the other, so each bar is set from the geometry of the moment.
void TreeViewOperations::update_scrolling() {
    // TVS_NOSCROLL leaves the bars alone but still clamps both positions.
    const DWORD current_style = style();
    const int rows = int(m_state.model.visible_items().size());
    // The vertical pass runs again after the horizontal bar is set, because showing that bar
    // changes how many rows fit. With 30 rows and a 12-row page, top is held to 0..18.
    const auto vertical = [&] {
        const int page = TreeViewLayout(m_hwnd, m_state).rows_per_page();
        m_state.top = std::clamp(m_state.top, 0, std::max(0, rows - page));
        if (!(current_style & TVS_NOSCROLL))
            set_scroll_bar(SB_VERT, rows, page, m_state.top);
    };
    vertical();
    const TreeViewLayout layout(m_hwnd, m_state);
    const int width = content_width(layout);
    const int page = int(layout.client().right - layout.client().left);
    // With content 500 wide in a 320-wide client, left stays within 0..180.
    m_state.left = std::clamp(m_state.left, 0, std::max(0, width - page));
    if (!(current_style & (TVS_NOSCROLL | TVS_NOHSCROLL))) {
        set_scroll_bar(SB_HORZ, width, page, m_state.left);
        vertical();
    }
}

void TreeViewOperations::refresh() {
    update_scrolling();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void TreeViewOperations::scroll_to(int top) {
    m_state.top = top;
    refresh();
}

bool TreeViewOperations::has_children(const TreeItem& item) const {
    return TreeViewNotifier(m_hwnd).display(item).has_children;
}

bool TreeViewOperations::expand(HTREEITEM handle, UINT code, UINT cause, ExpandNotice notice) {
    TreeItem* item = m_state.model.find(handle);
    if (!item)
        return false;
    // TVE_TOGGLE sets both bits, so it becomes whichever of expand or collapse the item's current
    // state calls for; no bits means nothing to do.
    UINT action = code & TVE_TOGGLE;
    if (action == TVE_TOGGLE)
        action = item->expanded() ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == 0 || !has_children(*item))
        return false;
    // Expanding an expanded item succeeds without any notification; collapsing a collapsed one
    // goes on only for TVE_COLLAPSERESET.
    if (action == TVE_EXPAND && item->expanded())
        return true;
    const bool reset = action == TVE_COLLAPSE && (code & TVE_COLLAPSERESET);
    if (action == TVE_COLLAPSE && !item->expanded() && !reset)
        return false;
    // A selection about to be hidden moves up to the item being collapsed.
    if (action == TVE_COLLAPSE && TreeViewModel::is_descendant(m_state.selected, item)) {
        // The parent may refuse this change and the item may be gone afterwards, so it is looked
        // up again.
        select(handle, cause);
        item = m_state.model.find(handle);
        if (!item)
            return false;
    }
    const bool notify =
        notice == ExpandNotice::Always || !(item->state & TVIS_EXPANDEDONCE) || reset;
    const TreeViewNotifier notifier(m_hwnd);
    if (notify && notifier.item_expanding(item, action))
        return false;
    // The parent may have deleted the item, or changed its child count, while handling
    // TVN_ITEMEXPANDING.
    item = m_state.model.find(handle);
    if (!item)
        return false;
    if (action == TVE_EXPAND) {
        if (!has_children(*item))
            return false;
        item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    } else {
        item->state &= ~UINT(TVIS_EXPANDED);
        if (reset) {
            item->state &= ~UINT(TVIS_EXPANDEDONCE);
            // Stops once the item itself is gone or a child survives its removal, so a child that
            // is not removed cannot make the loop spin.
            while (TreeItem* child = TreeViewModel::first_child(item)) {
                const HTREEITEM child_handle = TreeViewModel::handle_of(child);
                remove(child_handle);
                item = m_state.model.find(handle);
                if (!item || m_state.model.find(child_handle))
                    break;
            }
        }
    }
    // Scrolling is brought up to date before TVN_ITEMEXPANDED reaches the parent.
    refresh();
    item = m_state.model.find(handle);
    if (notify && item)
        notifier.item_expanded(item, action);
    return true;
}

bool TreeViewOperations::ensure_visible(HTREEITEM handle) {
    TreeItem* item = m_state.model.find(handle);
    if (!item)
        return false;
    bool expanded_any = false;
    std::vector<HTREEITEM> ancestors;
    // Collected as handles, nearest parent first, then expanded outermost first, since an inner
    // item's row only exists once its ancestors are open.
    for (TreeItem* at = m_state.model.parent_of(item); at; at = m_state.model.parent_of(at))
        ancestors.push_back(TreeViewModel::handle_of(at));
    for (auto at = ancestors.rbegin(); at != ancestors.rend(); ++at) {
        const TreeItem* ancestor = m_state.model.find(*at);
        if (ancestor && !ancestor->expanded()) {
            expand(*at, TVE_EXPAND, TVC_UNKNOWN, ExpandNotice::Always);
            expanded_any = true;
        }
    }
    item = m_state.model.find(handle);
    const int row = m_state.model.row_of(item);
    if (row < 0)
        return false;
    const TreeViewLayout layout(m_hwnd, m_state);
    const int page = layout.rows_per_page();
    // With a 10-row page and top 5, row 20 sets top to 11, leaving the row last on the page.
    if (row < m_state.top)
        m_state.top = row;
    else if (row >= m_state.top + page)
        m_state.top = row - page + 1;
    // Sideways, the label comes into view, its start first when it is wider than the window.
    const RECT label = layout.label_rect(*item, row, TreeViewNotifier(m_hwnd).display(*item).text);
    // A label spanning 300..420 in a 320-wide client scrolls by min(100, 300) = 100; one spanning
    // 50..500 scrolls by only 50, putting its start at the left edge.
    const int width = int(layout.client().right);
    if (label.right > width)
        m_state.left += std::min(int(label.right) - width, int(label.left));
    else if (label.left < 0)
        m_state.left += label.left;
    refresh();
    // False when any ancestor had to be expanded, even though the item is now in view.
    return !expanded_any;
}

bool TreeViewOperations::select(HTREEITEM handle, UINT action) {
    TreeItem* item = m_state.model.find(handle);
    // A null handle clears the selection; an unknown non-null handle fails.
    if (handle && !item)
        return false;
    // Reselecting the current item sends no notification and only brings it into view.
    if (item == m_state.selected) {
        if (item)
            ensure_visible(handle);
        return true;
    }
    const TreeViewNotifier notifier(m_hwnd);
    // Kept as a handle so TVN_SELCHANGED reports the old item only if it still exists after the
    // parent's handling.
    const HTREEITEM old_handle = TreeViewModel::handle_of(m_state.selected);
    if (notifier.selection_changing(m_state.selected, item, action))
        return false;
    item = m_state.model.find(handle);
    if (handle && !item)
        return false;
    if (m_state.selected)
        m_state.selected->state &= ~UINT(TVIS_SELECTED);
    m_state.selected = item;
    if (item) {
        item->state |= TVIS_SELECTED;
        ensure_visible(handle);
    }
    refresh();
    notifier.selection_changed(m_state.model.find(old_handle), m_state.selected, action);
    return true;
}

bool TreeViewOperations::remove(HTREEITEM handle) {
    // Removes top-level items one at a time; returns false if one is still there afterwards, which
    // also ends the loop.
    if (!handle || handle == TVI_ROOT) {
        while (TreeItem* first = TreeViewModel::first_child(m_state.model.root())) {
            const HTREEITEM first_handle = TreeViewModel::handle_of(first);
            remove(first_handle);
            if (m_state.model.find(first_handle))
                return false;
        }
        return true;
    }
    TreeItem* item = m_state.model.find(handle);
    if (!item)
        return false;
    // The selection leaves the doomed items for the next sibling, the previous one or the
    // parent, in that order of preference.
    if (in_subtree(m_state.selected, item)) {
        // The selection moves before any TVN_DELETEITEM, so the parent sees a selection change to
        // a surviving item.
        TreeItem* replacement = TreeViewModel::next_sibling(item);
        if (!replacement)
            replacement = TreeViewModel::previous_sibling(item);
        if (!replacement)
            replacement = m_state.model.parent_of(item);
        select(TreeViewModel::handle_of(replacement), TVC_UNKNOWN);
        item = m_state.model.find(handle);
        if (!item)
            return true;
    }
    const TreeViewNotifier notifier(m_hwnd);
    // All handles are gathered first, since the parent may remove items while handling each
    // TVN_DELETEITEM; ones already gone are skipped.
    std::vector<HTREEITEM> doomed;
    for (const TreeItem* at : m_state.model.subtree(item))
        doomed.push_back(TreeViewModel::handle_of(at));
    for (const HTREEITEM at : doomed)
        if (const TreeItem* going = m_state.model.find(at))
            notifier.item_deleted(going);
    item = m_state.model.find(handle);
    if (!item)
        return true;
    // The parent may have selected or targeted an item inside the subtree during the
    // notifications, so the pointers are cleared before the items are freed.
    if (in_subtree(m_state.selected, item))
        m_state.selected = nullptr;
    if (in_subtree(m_state.drop_target, item))
        m_state.drop_target = nullptr;
    // Read before removal, since the item is gone afterwards.
    TreeItem* parent = item->parent;
    m_state.model.remove(item);
    // An item whose last child went away has nothing left to show expanded.
    if (parent != m_state.model.root() && parent->children.empty())
        parent->state &= ~UINT(TVIS_EXPANDED);
    refresh();
    return true;
}

void TreeViewOperations::apply(const TVITEMA& in, TreeItem& item) {
    if (in.mask & TVIF_TEXT) {
        // A callback text stores no text; resetting measured_width makes the label be measured
        // again.
        item.text_callback = in.pszText == LPSTR_TEXTCALLBACKA;
        item.text = in.pszText && !item.text_callback ? in.pszText : "";
        item.measured_width = -1;
    }
    if (in.mask & TVIF_IMAGE)
        item.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item.selected_image = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item.param = in.lParam;
    if (in.mask & TVIF_STATE) {
        const UINT mask = in.stateMask & ~kept_out_of_item_state;
        item.state = (item.state & ~mask) | (in.state & mask);
    }
    if (in.mask & TVIF_CHILDREN)
        item.children_flag =
            in.cChildren == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK : (in.cChildren ? 1 : 0);
}

HTREEITEM TreeViewOperations::insert(const TVINSERTSTRUCTA* in) {
    if (!in)
        return nullptr;
    TreeItem* parent = nullptr;
    // A null or TVI_ROOT parent makes a top-level item.
    if (in->hParent && in->hParent != TVI_ROOT) {
        parent = m_state.model.find(in->hParent);
        if (!parent)
            return nullptr;
    }
    InsertPosition position = InsertPosition::After;
    const TreeItem* after = nullptr;
    // A null or TVI_LAST hInsertAfter appends; any other value must be an existing item to insert
    // after.
    if (in->hInsertAfter == TVI_FIRST)
        position = InsertPosition::First;
    else if (!in->hInsertAfter || in->hInsertAfter == TVI_LAST)
        position = InsertPosition::Last;
    else if (in->hInsertAfter == TVI_SORT)
        position = InsertPosition::Sorted;
    else if (!(after = m_state.model.find(in->hInsertAfter)))
        return nullptr;
    TreeItem item;
    apply(in->item, item);
    TreeItem* inserted = m_state.model.insert(parent, position, after, std::move(item));
    if (!inserted)
        return nullptr;
    refresh();
    return TreeViewModel::handle_of(inserted);
}

} // namespace mullion
