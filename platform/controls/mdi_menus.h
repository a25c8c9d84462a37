#pragma once

#include "windows.h"

#include <vector>

namespace mullion {

// The window list an MDI client keeps at the end of its window menu: a separator, then one item
// per child shown (WS_VISIBLE), "&1 Title", "&2 Title"... with the child's identifier as command,
// the active child checked. At most nine children are listed; an active child beyond the ninth
// takes the ninth place. children are in identifier order, the first having first_id.
void append_window_list(HMENU window_menu, UINT first_id, const std::vector<HWND>& children,
                        HWND active);
// Removes the separator and the items of a list appended by append_window_list.
void remove_window_list(HMENU window_menu, UINT first_id);

// The items a maximized child puts on its frame's menu bar: its system menu first (shown as
// the child's icon), its minimize, restore and close buttons at the bar's right end. The
// buttons send WM_COMMAND with SC_MINIMIZE, SC_RESTORE and SC_CLOSE to the frame.
void add_child_items(HMENU bar, HWND child);
void remove_child_items(HMENU bar);
// The child whose items the bar carries, or null.
HWND child_of_items(HMENU bar);

} // namespace mullion
