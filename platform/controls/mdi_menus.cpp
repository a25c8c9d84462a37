/*
 * Edits an MDI frame's menus in place: the window list at the end of the window menu, and the
 * maximized child's items on the menu bar. Each remove function finds its items by looking at the
 * menu itself, so it needs no record of what was added: identifiers at or above first_id counted
 * from the end, or the HBMMENU_SYSTEM bitmap at position 0 and the button bitmaps at the end. The
 * child whose items the bar carries is kept as the data of the bar's first item.
 */
#include "controls/mdi_menus.h"

#include <string>

namespace mullion {

namespace {

constexpr size_t most_listed = 9;

// fType is cleared when the lookup fails, so the bitmap tests in is_child_button and
// child_of_items reject that position.
MENUITEMINFOA item_info(HMENU menu, int position) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_BITMAP | MIIM_DATA;
    if (!GetMenuItemInfoA(menu, UINT(position), TRUE, &info))
        info.fType = 0;
    return info;
}

// Matches the bitmaps add_child_items appends: minimize (enabled or grayed), restore and close.
bool is_child_button(const MENUITEMINFOA& info) {
    return (info.fType & MFT_BITMAP) &&
           (info.hbmpItem == HBMMENU_MBAR_MINIMIZE || info.hbmpItem == HBMMENU_MBAR_MINIMIZE_D ||
            info.hbmpItem == HBMMENU_MBAR_RESTORE || info.hbmpItem == HBMMENU_MBAR_CLOSE ||
            info.hbmpItem == HBMMENU_MBAR_CLOSE_D);
}

// With MF_BITMAP a predefined bitmap handle is passed where item text would go.
LPCSTR as_item(HBITMAP bitmap) {
    return reinterpret_cast<LPCSTR>(bitmap);
}

} // namespace

void append_window_list(HMENU window_menu, UINT first_id, const std::vector<HWND>& children,
                        HWND active) {
    if (!IsMenu(window_menu) || children.empty())
        return;
    std::vector<size_t> listed;
    // Indices into children are kept rather than places, since an item's command is first_id plus
    // the index. With twelve shown children and the eleventh active, indices 0 to 8 are taken and
    // the last is then replaced by 10.
    for (size_t i = 0; i < children.size(); ++i) {
        if (!(GetWindowLongA(children[i], GWL_STYLE) & WS_VISIBLE))
            continue;
        if (listed.size() < most_listed)
            listed.push_back(i);
        else if (children[i] == active)
            listed.back() = i;
    }
    if (listed.empty())
        return;
    AppendMenuA(window_menu, MF_SEPARATOR, 0, nullptr);
    for (size_t place = 0; place < listed.size(); ++place) {
        const HWND child = children[listed[place]];
        char title[256] = {};
        // A title longer than 255 characters is cut to fit the buffer and its terminator.
        GetWindowTextA(child, title, sizeof title);
        const std::string text = "&" + std::to_string(place + 1) + " " + title;
        AppendMenuA(window_menu, MF_STRING | (child == active ? MF_CHECKED : MF_UNCHECKED),
                    first_id + listed[place], text.c_str());
    }
}

void remove_window_list(HMENU window_menu, UINT first_id) {
    int count = GetMenuItemCount(window_menu);
    bool removed = false;
    // Separators (0) and popups (-1) end the list from below.
    while (count > 0) {
        const UINT id = GetMenuItemID(window_menu, count - 1);
        // The scan from the end stops at the first popup or at the first identifier below
        // first_id, so the frame's own items before the list stay.
        if (id == UINT(-1) || id < first_id)
            break;
        RemoveMenu(window_menu, UINT(--count), MF_BYPOSITION);
        removed = true;
    }
    // The separator goes only if list items went too, so a separator of the frame's own ending the
    // menu is kept when no list was there.
    if (removed && count > 0 &&
        (GetMenuState(window_menu, UINT(count - 1), MF_BYPOSITION) & MF_SEPARATOR))
        RemoveMenu(window_menu, UINT(count - 1), MF_BYPOSITION);
}

void add_child_items(HMENU bar, HWND child) {
    // Position 0 makes it the bar's first item, where child_of_items and Alt+- expect it.
    InsertMenuA(bar, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP,
                reinterpret_cast<UINT_PTR>(GetSystemMenu(child, FALSE)), as_item(HBMMENU_SYSTEM));
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_DATA;
    // The child's handle is kept as item data so child_of_items can later tell whose items the bar
    // carries.
    info.dwItemData = reinterpret_cast<ULONG_PTR>(child);
    SetMenuItemInfoA(bar, 0, TRUE, &info);
    const bool minimizable = GetWindowLongA(child, GWL_STYLE) & WS_MINIMIZEBOX;
    // MF_RIGHTJUSTIFY on the first button puts it and every item after it at the bar's right end.
    AppendMenuA(bar, MF_BITMAP | MF_RIGHTJUSTIFY | (minimizable ? MF_ENABLED : MF_GRAYED),
                SC_MINIMIZE,
                as_item(minimizable ? HBMMENU_MBAR_MINIMIZE : HBMMENU_MBAR_MINIMIZE_D));
    AppendMenuA(bar, MF_BITMAP, SC_RESTORE, as_item(HBMMENU_MBAR_RESTORE));
    AppendMenuA(bar, MF_BITMAP, SC_CLOSE, as_item(HBMMENU_MBAR_CLOSE));
}

HWND child_of_items(HMENU bar) {
    const MENUITEMINFOA first = item_info(bar, 0);
    if (!(first.fType & MFT_BITMAP) || first.hbmpItem != HBMMENU_SYSTEM)
        return nullptr;
    return reinterpret_cast<HWND>(first.dwItemData);
}

void remove_child_items(HMENU bar) {
    // The system menu stays the child's: the item is removed, not the menu destroyed.
    if (child_of_items(bar))
        RemoveMenu(bar, 0, MF_BYPOSITION);
    // Only trailing buttons are removed; the first item from the end that is no button ends the
    // loop, so the frame's own items stay.
    for (int last = GetMenuItemCount(bar) - 1; last >= 0 && is_child_button(item_info(bar, last));
         --last)
        RemoveMenu(bar, UINT(last), MF_BYPOSITION);
}

} // namespace mullion
