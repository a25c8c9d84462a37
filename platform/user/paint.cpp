/*
 * Keeps each window's painting state (an update region in client coordinates plus erase_pending,
 * frame_pending and internal_paint) and finds the window a thread should paint next.
 * redraw_window_area applies RedrawWindow flags to a window and recurses into its visible
 * children; invalidate_subtree and invalidate_screen_area mark whole subtrees or uncovered parts
 * of the screen; drop_subtree_painting clears every flag. Whenever a window becomes due, mark_due
 * asks for its thread to be woken once window_manager_lock() is released.
 * next_window_needing_paint takes that lock itself and walks the tree depth first, each window
 * before its children.
 */
#include "user/paint.h"

#include "user/visible_region.h"

namespace mullion {

namespace {
// The client rectangle moved to its own origin, e.g. client {10,20,110,70} gives {0,0,100,50}.
RECT client_area(const Window* window) {
    return {0, 0, window->client.right - window->client.left,
            window->client.bottom - window->client.top};
}

// A window has a frame exactly when its window rectangle differs from its client rectangle.
bool has_frame(const Window* window) {
    return !(window->rect == window->client);
}

// Only a window that is actually due wakes its thread, and the wake waits for the lock's release.
void mark_due(Window* window) {
    if (needs_paint(window))
        wake_after_unlock(window->thread_id);
}

// RDW_ALLCHILDREN wins over everything; otherwise either RDW_NOCHILDREN or WS_CLIPCHILDREN stops
// the recursion.
bool children_included(const Window* window, UINT flags) {
    if (flags & RDW_ALLCHILDREN)
        return true;
    return !(flags & RDW_NOCHILDREN) && !(window->style & WS_CLIPCHILDREN);
}
} // namespace

bool needs_paint(const Window* window) {
    return !window->update.empty() || window->internal_paint || window->frame_pending;
}

// Hidden windows and the desktop are skipped together with their children. redraw_disabled blocks
// only invalidation; validation and the erase and internal-paint flags still apply.
void redraw_window_area(Window* window, const Region& area, UINT flags) {
    if (!is_visible(window) || window->is_desktop())
        return;
    if ((flags & RDW_INVALIDATE) && !window->redraw_disabled) {
        const Region client_part = area.intersected(client_area(window));
        if (!client_part.empty()) {
            window->update = window->update.united(client_part);
            if (flags & RDW_ERASE)
                window->erase_pending = true;
        }
        // frame_pending is set only when the area reaches into the window rectangle outside the
        // client area.
        if ((flags & RDW_FRAME) && has_frame(window) &&
            !area.intersected(window_rect_in_client(window))
                 .subtracted(client_area(window))
                 .empty())
            window->frame_pending = true;
    }
    if (flags & RDW_INTERNALPAINT)
        window->internal_paint = true;
    if (flags & RDW_VALIDATE) {
        // The erase flag survives a partial validation and is dropped only once the update region
        // is empty.
        window->update = window->update.subtracted(area);
        if (window->update.empty())
            window->erase_pending = false;
        if (flags & RDW_NOFRAME)
            window->frame_pending = false;
        if (flags & RDW_NOINTERNALPAINT)
            window->internal_paint = false;
    }
    // Checked after invalidation, so RDW_NOERASE beats RDW_ERASE in the same call.
    if (flags & RDW_NOERASE)
        window->erase_pending = false;
    mark_due(window);

    if (!children_included(window, flags))
        return;
    // Children see the area in their own client coordinates; what covers a child's frame
    // repaints that frame too.
    const UINT child_flags = (flags & RDW_INVALIDATE) ? flags | RDW_FRAME : flags;
    for (auto& child : window->children) {
        if (!(child->style & WS_VISIBLE))
            continue;
        // The part inside the child's rectangle is shifted so the child's client origin becomes
        // 0,0; a child whose client starts at 20,30 sees point 25,35 as 5,5.
        Region child_area = area.intersected(child->rect);
        if (child_area.empty())
            continue;
        child_area.offset(-child->client.left, -child->client.top);
        redraw_window_area(child.get(), child_area, child_flags);
    }
}

void invalidate_subtree(Window* window) {
    std::vector<Window*> windows;
    collect_subtree(window, windows);
    for (Window* w : windows) {
        if (!is_visible(w) || w->redraw_disabled)
            continue;
        // The desktop just takes its whole client as its update region, with no erase, frame or
        // wake.
        if (w->is_desktop()) {
            w->update = Region(w->client);
            continue;
        }
        const RECT area = client_area(w);
        w->update = Region(area);
        // An empty client (zero width or height) leaves the earlier erase flag as it was.
        w->erase_pending = !w->update.empty() || w->erase_pending;
        w->frame_pending = w->frame_pending || has_frame(w);
        mark_due(w);
    }
}

void invalidate_screen_area(const Region& area, Window* root) {
    if (area.empty())
        return;
    std::vector<Window*> windows;
    collect_subtree(root ? root : desktop_window(), windows);
    for (Window* w : windows) {
        if (w->redraw_disabled)
            continue;
        // Each window's visible region on screen, cut to the uncovered area; the client part is
        // then moved into client coordinates.
        const Region shown = visible_region(w, VisibleArea::Whole).intersected(area);
        if (shown.empty())
            continue;
        const RECT client = client_rect_on_screen(w);
        Region client_part = shown.intersected(client);
        if (!client_part.empty()) {
            client_part.offset(-client.left, -client.top);
            w->update = w->update.united(client_part);
            w->erase_pending = true;
        }
        // Anything shown outside the client rectangle means the frame repaints as well.
        if (!shown.subtracted(client).empty())
            w->frame_pending = true;
        mark_due(w);
    }
}

void drop_subtree_painting(Window* window) {
    std::vector<Window*> windows;
    collect_subtree(window, windows);
    // All four flags are cleared for each window of the subtree, and no thread is woken.
    for (Window* w : windows) {
        w->update.clear();
        w->erase_pending = false;
        w->frame_pending = false;
        w->internal_paint = false;
    }
}

namespace {
// A hidden window hides its whole subtree; the desktop is searched through but never returned. The
// first due window in depth-first order, parent before children, wins.
Window* find_window_needing_paint(Window* window, DWORD thread_id) {
    if (!(window->style & WS_VISIBLE) && !window->is_desktop())
        return nullptr;
    if (window->thread_id == thread_id && !window->is_desktop() && needs_paint(window))
        return window;
    for (auto& child : window->children) {
        if (Window* found = find_window_needing_paint(child.get(), thread_id))
            return found;
    }
    return nullptr;
}
} // namespace

// With a filter only that window's subtree is searched; an unknown or invisible filter window
// gives null.
HWND next_window_needing_paint(DWORD thread_id, HWND filter) {
    std::lock_guard lock(window_manager_lock());
    Window* root = desktop_window();
    if (filter) {
        root = find_window(filter);
        if (!root || !is_visible(root))
            return nullptr;
    }
    Window* found = find_window_needing_paint(root, thread_id);
    return found ? found->handle : nullptr;
}

bool thread_needs_paint(DWORD thread_id) {
    return next_window_needing_paint(thread_id, nullptr) != nullptr;
}

} // namespace mullion
