/*
 * Keeps a tree view's items as owned nodes under a hidden root marked expanded, together with a
 * table from each item's id to its node; that id is what the control's HTREEITEM handles carry.
 * Insertion and removal keep the table and the tree in step. The navigation helpers walk parent
 * pointers and sibling vectors, and the row helpers flatten the tree into on-screen rows,
 * descending only into expanded items. Callers pass nullptr to mean the root, and parent_of and
 * find report nullptr rather than the root.
 */
#include "controls/tree_view_model.h"

#include <algorithm>
#include <strings.h>

namespace mullion {

TreeViewModel::TreeViewModel() : m_root(std::make_unique<TreeItem>()) {
    m_root->state = TVIS_EXPANDED;
}

TreeItem* TreeViewModel::find(HTREEITEM handle) const {
    // A null handle and TVI_ROOT both give nullptr, which insert and sort_children take as the
    // root.
    if (!handle || handle == TVI_ROOT)
        return nullptr;
    // Unknown or already removed handles miss the table and give nullptr.
    const auto found = m_items.find(reinterpret_cast<uintptr_t>(handle));
    return found == m_items.end() ? nullptr : found->second;
}

HTREEITEM TreeViewModel::handle_of(const TreeItem* item) {
    return item ? reinterpret_cast<HTREEITEM>(item->id) : nullptr;
}

size_t TreeViewModel::insertion_index(const TreeItem* parent, InsertPosition position,
                                      const TreeItem* after, const std::string& text) const {
    const auto& siblings = parent->children;
    switch (position) {
    case InsertPosition::First:
        return 0;
    case InsertPosition::Last:
        return siblings.size();
    case InsertPosition::Sorted: {
        // After every sibling whose text sorts before or equal to the new one, ignoring case.
        size_t index = 0;
        // Siblings apple, Banana, cherry with new text banana: apple and Banana compare <= 0, so
        // the index is 2, and equal texts keep their insertion order.
        while (index < siblings.size() &&
               strcasecmp(siblings[index]->text.c_str(), text.c_str()) <= 0)
            ++index;
        return index;
    }
    case InsertPosition::After:
        for (size_t index = 0; index < siblings.size(); ++index)
            if (siblings[index].get() == after)
                return index + 1;
        break;
    }
    // One past the end is the failure value: an After item that is not a child of parent lands
    // here, and insert rejects it.
    return siblings.size() + 1;
}

TreeItem* TreeViewModel::insert(TreeItem* parent, InsertPosition position, const TreeItem* after,
                                TreeItem item) {
    if (!parent)
        parent = m_root.get();
    const size_t index = insertion_index(parent, position, after, item.text);
    if (index > parent->children.size())
        return nullptr;
    // The item arrives by value; any children it carried are dropped, so the new node starts as a
    // leaf with a fresh id.
    auto owned = std::make_unique<TreeItem>(std::move(item));
    owned->id = m_next_id++;
    owned->parent = parent;
    owned->children.clear();
    TreeItem* inserted = owned.get();
    parent->children.insert(parent->children.begin() + ptrdiff_t(index), std::move(owned));
    m_items.emplace(inserted->id, inserted);
    return inserted;
}

void TreeViewModel::forget(TreeItem* item) {
    // Ids of the whole subtree leave the table before remove erases the node, so no table entry is
    // left pointing at a destroyed node.
    for (const auto& child : item->children)
        forget(child.get());
    m_items.erase(item->id);
}

void TreeViewModel::remove(TreeItem* item) {
    // The hidden root cannot be removed.
    if (!item || item == m_root.get())
        return;
    forget(item);
    auto& siblings = item->parent->children;
    const auto at = std::find_if(siblings.begin(), siblings.end(),
                                 [item](const auto& sibling) { return sibling.get() == item; });
    if (at != siblings.end())
        siblings.erase(at);
}

void TreeViewModel::sort_children(TreeItem* parent, bool recursive) {
    if (!parent)
        parent = m_root.get();
    // Stable, so texts that are equal ignoring case keep their order.
    std::stable_sort(parent->children.begin(), parent->children.end(),
                     [](const auto& a, const auto& b) {
                         return strcasecmp(a->text.c_str(), b->text.c_str()) < 0;
                     });
    if (recursive)
        for (const auto& child : parent->children)
            sort_children(child.get(), true);
}

std::vector<TreeItem*> TreeViewModel::subtree(TreeItem* item) const {
    std::vector<TreeItem*> items;
    // Children are pushed last-first so the first child pops next, giving preorder that starts
    // with the item itself: A with children B and C, and B with child D, yields A, B, D, C.
    std::vector<TreeItem*> pending{item};
    while (!pending.empty()) {
        TreeItem* next = pending.back();
        pending.pop_back();
        items.push_back(next);
        for (auto child = next->children.rbegin(); child != next->children.rend(); ++child)
            pending.push_back(child->get());
    }
    return items;
}

TreeItem* TreeViewModel::first_child(const TreeItem* item) {
    return item && !item->children.empty() ? item->children.front().get() : nullptr;
}

TreeItem* TreeViewModel::next_sibling(const TreeItem* item) {
    if (!item || !item->parent)
        return nullptr;
    const auto& siblings = item->parent->children;
    for (size_t index = 0; index + 1 < siblings.size(); ++index)
        if (siblings[index].get() == item)
            return siblings[index + 1].get();
    return nullptr;
}

TreeItem* TreeViewModel::previous_sibling(const TreeItem* item) {
    if (!item || !item->parent)
        return nullptr;
    const auto& siblings = item->parent->children;
    for (size_t index = 1; index < siblings.size(); ++index)
        if (siblings[index].get() == item)
            return siblings[index - 1].get();
    return nullptr;
}

TreeItem* TreeViewModel::parent_of(const TreeItem* item) const {
    // A top-level item has the hidden root as parent and reports none.
    if (!item || item->parent == m_root.get())
        return nullptr;
    return item->parent;
}

int TreeViewModel::level(const TreeItem* item) {
    // Starting at -1 makes the hidden root -1 and a top-level item 0.
    int depth = -1;
    for (const TreeItem* at = item ? item->parent : nullptr; at; at = at->parent)
        ++depth;
    return depth;
}

bool TreeViewModel::is_descendant(const TreeItem* item, const TreeItem* ancestor) {
    // Strict: an item is not its own descendant.
    for (const TreeItem* at = item ? item->parent : nullptr; at; at = at->parent)
        if (at == ancestor)
            return true;
    return false;
}

bool TreeViewModel::is_shown(const TreeItem* item) const {
    if (!item)
        return false;
    // The hidden root's own state is not consulted.
    for (const TreeItem* at = item->parent; at && at != m_root.get(); at = at->parent)
        if (!at->expanded())
            return false;
    return true;
}

namespace {

void append_rows(const TreeItem& parent, std::vector<TreeItem*>& rows) {
    for (const auto& child : parent.children) {
        rows.push_back(child.get());
        if (child->expanded())
            append_rows(*child, rows);
    }
}

} // namespace

std::vector<TreeItem*> TreeViewModel::visible_items() const {
    std::vector<TreeItem*> rows;
    append_rows(*m_root, rows);
    return rows;
}

int TreeViewModel::row_of(const TreeItem* item) const {
    // Rebuilds the whole row list on every call; an item under a collapsed ancestor, or one not in
    // the tree, gives -1.
    const std::vector<TreeItem*> rows = visible_items();
    const auto at = std::find(rows.begin(), rows.end(), item);
    return at == rows.end() ? -1 : int(at - rows.begin());
}

TreeItem* TreeViewModel::next_visible(const TreeItem* item) const {
    if (!item)
        return nullptr;
    if (item->expanded() && !item->children.empty())
        return item->children.front().get();
    // With nothing shown below, climb until some ancestor has a later sibling; reaching the root
    // means the last visible row gives nullptr.
    for (const TreeItem* at = item; at && at != m_root.get(); at = at->parent)
        if (TreeItem* sibling = next_sibling(at))
            return sibling;
    return nullptr;
}

TreeItem* TreeViewModel::previous_visible(const TreeItem* item) const {
    if (!item)
        return nullptr;
    TreeItem* previous = previous_sibling(item);
    if (!previous)
        return parent_of(item);
    // The row above is the previous sibling's deepest last visible descendant, found by following
    // last children through expanded items.
    while (previous->expanded() && !previous->children.empty())
        previous = previous->children.back().get();
    return previous;
}

} // namespace mullion
