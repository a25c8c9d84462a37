// The modal menu tracking loop (menu bar, system menu and TrackPopupMenu), the popup menu
// windows of class "#32768", TrackPopupMenu and EndMenu.
#include "user/menu_tracker.h"

#include "user/menu.h"
#include "user/menu_drawing.h"
#include "user/move_size.h"
#include "user/nonclient_layout.h"
#include "user/nonclient_paint.h"
#include "user/popup_menu_window.h"
#include "user/system_classes.h"

#include "kernel/ignored_argument.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <vector>

namespace mullion {

namespace {

constexpr int system_slot = -2; // the bar position of the system-menu icon
constexpr int no_selection = PopupMenuWindow::no_selection;
constexpr int submenu_overlap = 3;

class MenuTracker;
thread_local MenuTracker* active_tracker = nullptr;

class MenuTracker {
public:
    enum class Mode { MenuBar, Popup };

    // Only menu-bar mode reads the owner's bar and checks whether the caption shows a system-menu
    // icon. In popup mode m_bar stays null and there is no system slot, so bar hit-tests miss and
    // the bar keys do nothing.
    MenuTracker(HWND owner, Mode mode, UINT flags) : m_owner(owner), m_mode(mode), m_flags(flags) {
        if (m_mode == Mode::MenuBar) {
            m_bar = window_menu(owner);
            DWORD style = DWORD(GetWindowLongA(owner, GWL_STYLE));
            m_has_system_slot = has_caption(style) && (style & WS_SYSMENU);
        }
    }

    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    // When this is false there is nothing to highlight, and track_menu_from_keyboard beeps instead
    // of starting a loop.
    bool has_slots() const { return m_bar || m_has_system_slot; }
    int bar_count() const { return m_bar ? GetMenuItemCount(m_bar) : 0; }

    // Enters the loop: the first action (open a bar popup, select a bar item, open a popup)
    // runs once the owner has been told the menu loop started.
    template <class FirstAction> UINT run(HMENU init_menu, FirstAction first_action) {
        // The tracker is published before WM_ENTERMENULOOP so that EndMenu, called from the
        // owner's handlers, reaches it. The previous value is saved so that nested loops unwind in
        // order.
        MenuTracker* outer = active_tracker;
        active_tracker = this;
        SendMessageA(m_owner, WM_ENTERMENULOOP, m_mode == Mode::Popup, 0);
        SetCapture(m_owner);
        if (notify())
            SendMessageA(m_owner, WM_INITMENU, WPARAM(init_menu), 0);
        // first_action may already end the loop, for example when start_with_mouse_on_bar finds no
        // slot; the while loop then never fetches a message.
        first_action(*this);
        MSG msg{};
        while (!m_done) {
            // The loop also stops when another window takes capture or the owner is destroyed.
            // Those exits record no choice, so run returns 0.
            if (GetCapture() != m_owner || !IsWindow(m_owner))
                break;
            // GetMessageA returns 0 on WM_QUIT. The quit is posted again so that the caller's own
            // message loop still sees it and exits.
            if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
                PostQuitMessage(int(msg.wParam));
                break;
            }
            handle(msg);
        }
        // Cleanup runs on every exit path, in this order: destroy the popup levels, clear the bar
        // highlight, release capture, send the closing WM_MENUSELECT (flags 0xFFFF, null menu),
        // then send WM_EXITMENULOOP.
        close_popups_from(0);
        if (m_mode == Mode::MenuBar && IsWindow(m_owner))
            set_menu_bar_selection(m_owner, no_selection, BarSelection::None);
        if (GetCapture() == m_owner)
            ReleaseCapture();
        if (notify())
            SendMessageA(m_owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        SendMessageA(m_owner, WM_EXITMENULOOP, m_mode == Mode::Popup, 0);
        active_tracker = outer;
        if (!m_has_choice)
            return 0;
        if (!(m_flags & TPM_RETURNCMD))
            PostMessageA(m_owner, m_choice_is_system ? WM_SYSCOMMAND : WM_COMMAND, m_choice, 0);
        return m_choice;
    }

    // Only sets a flag. The current message finishes handling, and the loop stops before the next
    // GetMessageA. open_popup also checks the flag after WM_INITMENUPOPUP.
    void end() { m_done = true; }

    // --- Bar ---

    void select_bar_slot(int slot, bool open, bool select_first) {
        // Every open level closes first. The system slot gets no WM_MENUSELECT here because it is
        // not an item of m_bar. When the slot's popup opens, m_bar_open becomes true and the Open
        // highlight is kept, so Selected is drawn only when nothing opened.
        close_popups_from(0);
        m_bar_slot = slot;
        m_bar_open = false;
        if (slot != system_slot)
            notify_select(m_bar, slot, 0);
        if (open)
            open_bar_popup(select_first);
        if (!m_bar_open)
            set_menu_bar_selection(m_owner, slot, BarSelection::Selected);
    }

    void open_bar_popup(bool select_first) {
        HMENU popup = bar_slot_menu(m_bar_slot);
        if (!popup)
            return;
        POINT origin{0, 0};
        RECT window{};
        GetWindowRect(m_owner, &window);
        NonclientLayout layout = nonclient_layout(m_owner);
        // Places the popup in screen coordinates. The item rect is relative to the menu-bar area,
        // so both the window and menu-bar offsets are added. Example: window at (100,50), bar at
        // (4,30), item left 40 and bottom 18 gives (144,98).
        if (m_bar_slot == system_slot) {
            origin = POINT{window.left + layout.system_icon.left,
                           window.top + layout.caption.bottom + 1};
        } else {
            RECT item = bar_item_rect(m_bar_slot);
            origin = POINT{window.left + layout.menu_bar.left + item.left,
                           window.top + layout.menu_bar.top + item.bottom};
        }
        m_bar_open = true;
        set_menu_bar_selection(m_owner, m_bar_slot, BarSelection::Open);
        // A maximized MDI child's system menu sits on its frame's bar, naming the child.
        HWND child_of_system_menu = nullptr;
        MenuItem item;
        if (m_bar_slot != system_slot && item_at(m_bar, m_bar_slot, item) &&
            item.bitmap == HBMMENU_SYSTEM)
            child_of_system_menu = reinterpret_cast<HWND>(item.data);
        // WM_INITMENUPOPUP reports index 0 for the system slot and the bar position otherwise.
        open_popup(popup, origin, m_bar_slot == system_slot ? 0 : m_bar_slot,
                   m_bar_slot == system_slot, select_first, nullptr, child_of_system_menu);
    }

    void start_with_mouse_on_bar(POINT screen_point) {
        int slot = bar_slot_at(screen_point);
        if (slot == no_selection) {
            end();
            return;
        }
        m_button_down = true;
        select_bar_slot(slot, true, false);
        // This is set after select_bar_slot so that on_mouse does not take the rest of this same
        // press as a second click on the open item. The button-up clears it.
        m_opened_by_this_press = true;
    }

    // --- Popups ---

    // A system menu's choices go back as WM_SYSCOMMAND; that of a maximized MDI child
    // (system_window) is a bar popup whose choices go to the frame as WM_COMMAND.
    void open_popup(HMENU menu, POINT origin, int index_in_parent, bool system, bool select_first,
                    const RECT* avoid_parent = nullptr, HWND system_window = nullptr) {
        // States are refreshed before WM_INITMENUPOPUP, so the owner's handler sees them and any
        // change it makes is laid out below.
        if (system)
            update_system_menu_states(m_owner, menu);
        else if (system_window)
            update_system_menu_states(system_window, menu);
        if (notify())
            SendMessageA(m_owner, WM_INITMENUPOPUP, WPARAM(menu),
                         MAKELPARAM(index_in_parent, system || system_window ? 1 : 0));
        // The owner's WM_INITMENUPOPUP handler may end the menu or destroy the menu; in either
        // case no level is created.
        if (m_done || !IsMenu(menu))
            return;
        SIZE size = layout_popup_menu(menu, m_owner);
        int screen_width = GetSystemMetrics(SM_CXSCREEN);
        int screen_height = GetSystemMetrics(SM_CYSCREEN);
        // Off-screen popups are moved. Example: on a 640-wide screen, a 150-wide submenu at x 600
        // whose parent's left edge is 400 flips to 400-150+3 = 253. A level without a parent
        // shifts to 490 instead. Clamping to 0 comes last, keeping the top-left corner on screen.
        if (origin.x + size.cx > screen_width)
            origin.x = avoid_parent ? avoid_parent->left - size.cx + submenu_overlap
                                    : screen_width - size.cx;
        if (origin.y + size.cy > screen_height)
            origin.y = screen_height - size.cy;
        origin.x = std::max<LONG>(origin.x, 0);
        origin.y = std::max<LONG>(origin.y, 0);
        // The vector owns each level. pop_back in close_popups_from releases the innermost one.
        m_popups.push_back(std::make_unique<PopupMenuWindow>(menu, m_owner, origin, size, system));
        if (select_first)
            select_in_popup(m_popups.size() - 1, next_selectable(menu, no_selection, +1), false);
    }

    void close_popups_from(size_t level) {
        // Keeps the levels below index level. Closing everything turns the bar's Open highlight
        // back into Selected and keeps m_bar_slot, so the keyboard can carry on from the bar.
        while (m_popups.size() > level)
            m_popups.pop_back();
        if (level == 0 && m_bar_open) {
            m_bar_open = false;
            set_menu_bar_selection(m_owner, m_bar_slot, BarSelection::Selected);
        }
    }

    void select_in_popup(size_t level_index, int item, bool by_mouse) {
        PopupMenuWindow& level = *m_popups[level_index];
        // Returns early when nothing changes, so mouse moves within one item send no repeated
        // WM_MENUSELECT. A negative item clears the highlight without any notification.
        if (level.selected() == item)
            return;
        level.select(item);
        if (item >= 0)
            notify_select(level.menu(), item, by_mouse ? MF_MOUSESELECT : 0, level.system());
    }

    // Opens the submenu of the selected item of a level, if it has one.
    void open_submenu(size_t level_index, bool select_first) {
        const PopupMenuWindow& level = *m_popups[level_index];
        const int selected = level.selected();
        MenuItem item;
        if (selected < 0 || !item_at(level.menu(), selected, item) || !item.submenu)
            return;
        // Deeper levels close first, so each level has at most one submenu open.
        close_popups_from(level_index + 1);
        const RECT parent = level.rect();
        // item.rect is relative to the popup. The submenu starts submenu_overlap pixels inside the
        // parent's right edge and level with the item, raised by the same amount. Passing &parent
        // lets open_popup flip it to the parent's left side.
        const POINT origin{parent.right - submenu_overlap,
                           parent.top + item.rect.top - submenu_overlap};
        open_popup(item.submenu, origin, selected, false, select_first, &parent);
    }

    void choose(HMENU menu, int index, bool system) {
        MenuItem item;
        // Separators, grayed items and items holding a submenu are ignored and the loop keeps
        // running. A valid choice records the id and ends the loop, and run delivers the id.
        if (!item_at(menu, index, item) || item.is_separator() || item.is_grayed() || item.submenu)
            return;
        m_has_choice = true;
        m_choice = item.id;
        m_choice_is_system = system;
        end();
    }

    // --- Input ---

    void handle(MSG& msg) {
        UINT mouse_message = 0;
        POINT screen_point{};
        // Mouse messages go to on_mouse as screen points. Key downs are translated so the matching
        // WM_CHAR follows. Characters below space and all key ups are dropped. Everything else is
        // dispatched normally, so other windows keep painting.
        if (mouse_message_in_screen(msg, mouse_message, screen_point)) {
            on_mouse(mouse_message, screen_point);
            return;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            TranslateMessage(&msg);
            on_key(UINT(msg.wParam));
            return;
        case WM_CHAR:
        case WM_SYSCHAR:
            if (msg.wParam >= ' ')
                on_character(char(msg.wParam));
            return;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return;
        default:
            DispatchMessageA(&msg);
        }
    }

private:
    bool notify() const { return !(m_flags & TPM_NONOTIFY); }

    static bool item_at(HMENU menu, int index, MenuItem& item) {
        // Copies the item while holding the menu lock, so the caller works on a snapshot. An
        // unknown menu or an index out of range gives false.
        std::lock_guard lock(menu_lock());
        auto object = find_menu(menu);
        if (!object || index < 0 || size_t(index) >= object->items.size())
            return false;
        item = object->items[size_t(index)];
        return true;
    }

    static int next_selectable(HMENU menu, int from, int step) {
        int count = GetMenuItemCount(menu);
        for (int tried = 0, i = from; tried < count; ++tried) {
            // Walks at most count items cyclically and skips separators but not grayed items. A
            // negative start moving upward begins from count. With count 4: from 3 step +1 gives
            // 0; from 0 step -1 gives 3; from no selection step -1 gives 3. An empty menu, or one
            // of only separators, gives no_selection.
            i = ((i < 0 && step < 0 ? count : i) + step + count) % count;
            MenuItem item;
            if (item_at(menu, i, item) && !item.is_separator())
                return i;
        }
        return no_selection;
    }

    void notify_select(HMENU menu, int index, UINT extra_flags, bool system = false) {
        if (!notify())
            return;
        MenuItem item;
        if (!item_at(menu, index, item))
            return;
        UINT flags = (item.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | MF_HILITE |
                     (item.type & (MF_OWNERDRAW | MF_BITMAP | MF_SEPARATOR)) | extra_flags |
                     (item.submenu ? MF_POPUP : 0) | (system ? MF_SYSMENU : 0);
        // For an item with a submenu, the low word carries the item's position, not an id.
        UINT id = item.submenu ? UINT(index) : item.id;
        SendMessageA(m_owner, WM_MENUSELECT, MAKEWPARAM(id, flags), LPARAM(menu));
    }

    HMENU bar_slot_menu(int slot) {
        // A null result marks a plain command slot; on_mouse and on_key then choose it instead of
        // opening it.
        if (slot == system_slot)
            return m_has_system_slot ? GetSystemMenu(m_owner, FALSE) : nullptr;
        return m_bar ? GetSubMenu(m_bar, slot) : nullptr;
    }

    RECT bar_item_rect(int slot) {
        MenuItem item;
        return item_at(m_bar, slot, item) ? item.rect : RECT{0, 0, 0, 0};
    }

    // The bar slot under a screen point: a menu bar item, the system icon, or none.
    int bar_slot_at(POINT screen_point) {
        // In popup mode every point misses the bar, so a press outside all levels ends the loop.
        if (m_mode != Mode::MenuBar)
            return no_selection;
        RECT window{};
        GetWindowRect(m_owner, &window);
        NonclientLayout layout = nonclient_layout(m_owner);
        POINT p{screen_point.x - window.left, screen_point.y - window.top};
        if (m_has_system_slot && PtInRect(&layout.system_icon, p))
            return system_slot;
        if (!m_bar || !PtInRect(&layout.menu_bar, p))
            return no_selection;
        return menu_item_from_point(m_bar,
                                    POINT{p.x - layout.menu_bar.left, p.y - layout.menu_bar.top});
    }

    // The slots in bar order: the system icon first, then the bar's items.
    int step_bar_slot(int step) {
        std::vector<int> slots;
        if (m_has_system_slot)
            slots.push_back(system_slot);
        for (int i = 0; i < bar_count(); ++i)
            slots.push_back(i);
        if (slots.empty())
            return no_selection;
        auto found = std::find(slots.begin(), slots.end(), m_bar_slot);
        // An unknown current slot counts as position 0. The double modulo keeps the index
        // non-negative. With slots {system, 0, 1, 2}, stepping -1 from system gives (-1 % 4 + 4) %
        // 4 = 3, which is bar item 2.
        int position = found == slots.end() ? 0 : int(found - slots.begin());
        int count = int(slots.size());
        return slots[size_t(((position + step) % count + count) % count)];
    }

    int popup_level_at(POINT screen_point) {
        // Searches the innermost level first, so a submenu wins where it overlaps its parent.
        // Returns -1 when the point lies in no level.
        for (int i = int(m_popups.size()) - 1; i >= 0; --i) {
            const RECT rect = m_popups[size_t(i)]->rect();
            if (PtInRect(&rect, screen_point))
                return i;
        }
        return -1;
    }

    void on_mouse(UINT message, POINT screen_point) {
        int level_index = popup_level_at(screen_point);
        int item = no_selection;
        if (level_index >= 0) {
            const PopupMenuWindow& level = *m_popups[size_t(level_index)];
            item = menu_item_from_point(level.menu(), POINT{screen_point.x - level.origin().x,
                                                            screen_point.y - level.origin().y});
        }
        // A point inside any popup level is handled there and is never tested against the bar.
        int slot = level_index < 0 ? bar_slot_at(screen_point) : no_selection;
        bool button_down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN ||
                           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK;
        // A right release chooses only with TPM_RIGHTBUTTON, but any right press still counts as a
        // press.
        bool button_up =
            message == WM_LBUTTONUP || (message == WM_RBUTTONUP && (m_flags & TPM_RIGHTBUTTON));
        if (button_down)
            m_button_down = true;

        if (level_index >= 0) {
            // Moving onto a new item closes the levels under it. A move over a gap in a level
            // (item negative) clears that level's highlight and closes its submenus.
            if (item >= 0 || message == WM_MOUSEMOVE) {
                close_popups_from(size_t(level_index) + 1 +
                                  (item >= 0 && item == m_popups[size_t(level_index)]->selected()));
                select_in_popup(size_t(level_index), item, true);
                if (item >= 0)
                    open_submenu(size_t(level_index), false);
            }
            // Releasing over an item chooses it. Because choose ignores separators, grayed items
            // and submenu holders, the menu stays open on those.
            if (button_up && item >= 0) {
                const PopupMenuWindow& level = *m_popups[size_t(level_index)];
                choose(level.menu(), item, level.system());
            }
        } else if (slot != no_selection) {
            bool switching = slot != m_bar_slot || !m_bar_open;
            // command means a bar item with no popup. Moving onto another slot opens it only while
            // a menu is open or the button is held, so hovering over an idle bar does nothing.
            bool command = slot != system_slot && !bar_slot_menu(slot);
            if (button_down && slot == m_bar_slot && m_bar_open && !m_opened_by_this_press) {
                end(); // a second click on the open item closes the menu
            } else if (button_up && command) {
                choose(m_bar, slot, false); // a command on the bar itself
            } else if (switching && (button_down || m_bar_open || m_button_down)) {
                select_bar_slot(slot, true, false);
                // A press that opens a slot is remembered, so that moving on that same press is
                // not taken as the second click that closes the item.
                m_opened_by_this_press = button_down;
            }
        } else if (button_down) {
            end(); // a click outside every menu closes them all
        }
        if (button_up) {
            m_button_down = false;
            m_opened_by_this_press = false;
        }
    }

    void on_key(UINT key) {
        switch (key) {
        case VK_MENU:
        case VK_F10:
            end();
            break;
        case VK_ESCAPE:
            // Escape closes only the innermost level while there is a parent to return to: a lower
            // level, or the bar in bar mode. With a lone TrackPopupMenu level, or nothing open, it
            // ends the loop.
            if (m_popups.size() > 1 || (m_popups.size() == 1 && m_mode == Mode::MenuBar))
                close_popups_from(m_popups.size() - 1);
            else
                end();
            break;
        case VK_UP:
        case VK_DOWN:
            // With nothing open, Up or Down in bar mode opens the current slot's popup with its
            // first selectable item chosen.
            if (m_popups.empty()) {
                if (m_mode == Mode::MenuBar)
                    open_bar_popup(true);
            } else {
                size_t last = m_popups.size() - 1;
                select_in_popup(last,
                                next_selectable(m_popups[last]->menu(), m_popups[last]->selected(),
                                                key == VK_DOWN ? +1 : -1),
                                false);
            }
            break;
        case VK_LEFT:
            // Left closes a submenu. Otherwise it moves the bar selection one slot left, reopening
            // a popup only if one was open, with its first item selected.
            if (m_popups.size() > 1)
                close_popups_from(m_popups.size() - 1);
            else if (m_mode == Mode::MenuBar)
                select_bar_slot(step_bar_slot(-1), m_bar_open, true);
            break;
        case VK_RIGHT: {
            MenuItem item;
            // Right enters the selected item's submenu. Otherwise it moves to the next bar slot,
            // wrapping from the last item to the system icon, or to item 0.
            if (!m_popups.empty() &&
                item_at(m_popups.back()->menu(), m_popups.back()->selected(), item) && item.submenu)
                open_submenu(m_popups.size() - 1, true);
            else if (m_mode == Mode::MenuBar)
                select_bar_slot(step_bar_slot(+1), m_bar_open, true);
            break;
        }
        case VK_RETURN:
            // With nothing open, Return opens the current slot's popup, or chooses it when it is a
            // bar command. Inside a level, Return opens the selected item's submenu or chooses
            // that item.
            if (m_popups.empty()) {
                if (m_mode == Mode::MenuBar && bar_slot_menu(m_bar_slot))
                    open_bar_popup(true);
                else if (m_mode == Mode::MenuBar && m_bar_slot >= 0)
                    choose(m_bar, m_bar_slot, false);
            } else {
                const PopupMenuWindow& level = *m_popups.back();
                MenuItem item;
                if (item_at(level.menu(), level.selected(), item) && item.submenu)
                    open_submenu(m_popups.size() - 1, true);
                else
                    choose(level.menu(), level.selected(), level.system());
            }
            break;
        default:
            break;
        }
    }

    void on_character(char character) {
        // Space on the bar with nothing open opens the system menu. Other characters are matched
        // case-insensitively against the innermost level's mnemonics, or the bar's when nothing is
        // open.
        if (character == ' ' && m_mode == Mode::MenuBar && m_popups.empty() && m_has_system_slot) {
            select_bar_slot(system_slot, true, true);
            return;
        }
        bool in_popup = !m_popups.empty();
        HMENU menu = in_popup ? m_popups.back()->menu() : m_bar;
        if (!menu)
            return;
        char wanted = char(std::tolower(static_cast<unsigned char>(character)));
        std::vector<int> matches;
        std::vector<MenuItem> items = menu_items_snapshot(menu);
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].is_separator() && items[i].mnemonic() == wanted)
                matches.push_back(int(i));
        int current = in_popup ? m_popups.back()->selected() : m_bar_slot;
        if (matches.size() > 1) {
            // Several items share the mnemonic: each press selects the next one.
            auto next = std::upper_bound(matches.begin(), matches.end(), current);
            int target = next == matches.end() ? matches.front() : *next;
            if (in_popup)
                select_in_popup(m_popups.size() - 1, target, false);
            else
                select_bar_slot(target, false, false);
            return;
        }
        if (matches.size() == 1) {
            activate(menu, matches.front(), in_popup);
            return;
        }
        // With no match the owner decides. Its high word picks close, execute or select of the
        // position in its low word; any other answer beeps.
        bool system = in_popup && m_popups.back()->system();
        LRESULT answer = SendMessageA(
            m_owner, WM_MENUCHAR,
            MAKEWPARAM(BYTE(character), (in_popup ? MF_POPUP : 0) | (system ? MF_SYSMENU : 0)),
            LPARAM(menu));
        switch (HIWORD(answer)) {
        case MNC_CLOSE:
            end();
            break;
        case MNC_EXECUTE:
            activate(menu, int(LOWORD(answer)), in_popup);
            break;
        case MNC_SELECT:
            if (in_popup)
                select_in_popup(m_popups.size() - 1, int(LOWORD(answer)), false);
            else
                select_bar_slot(int(LOWORD(answer)), false, false);
            break;
        default:
            MessageBeep(0);
            break;
        }
    }

    // A mnemonic's item: a popup item opens, a command is chosen (a grayed one only selected).
    void activate(HMENU menu, int index, bool in_popup) {
        MenuItem item;
        if (!item_at(menu, index, item))
            return;
        if (!in_popup) {
            // The slot is selected and opened first. A command item has no popup, so it is then
            // chosen directly.
            select_bar_slot(index, true, true);
            if (!item.submenu)
                choose(m_bar, index, false);
            return;
        }
        size_t last = m_popups.size() - 1;
        select_in_popup(last, index, false);
        if (item.submenu)
            open_submenu(last, true);
        else
            choose(menu, index, m_popups[last]->system());
    }

    HWND m_owner;
    Mode m_mode;
    UINT m_flags;
    HMENU m_bar = nullptr;
    bool m_has_system_slot = false;
    // An item index, system_slot or no_selection. It survives closing the popups so that the bar
    // keeps its highlight.
    int m_bar_slot = no_selection;
    // True while the popup of m_bar_slot is open; left and right moves keep the popup open when
    // this is true.
    bool m_bar_open = false;
    // A mouse button is held, which lets a drag across the bar switch slots with no menu open.
    bool m_button_down = false;
    bool m_opened_by_this_press = false;
    // The open levels, outermost first.
    std::vector<std::unique_ptr<PopupMenuWindow>> m_popups;
    bool m_done = false;
    // Set only by choose; run reads these fields after the loop ends.
    bool m_has_choice = false;
    UINT m_choice = 0;
    bool m_choice_is_system = false;
};

HWND menu_owner_root(HWND hwnd) {
    // Keyboard menus belong to the top-level window, so a key pressed in a child window reaches
    // the frame's bar. When GetAncestor gives null, the window itself is used.
    HWND root = GetAncestor(hwnd, GA_ROOT);
    return root ? root : hwnd;
}

} // namespace

void register_menu_classes() {
    PopupMenuWindow::register_window_class();
}

void track_menu_bar_with_mouse(HWND owner, POINT screen_point) {
    MenuTracker tracker(owner, MenuTracker::Mode::MenuBar, 0);
    HMENU bar = window_menu(owner);
    // Without a bar the function returns before run, so the owner gets no menu-loop messages.
    if (!bar)
        return;
    tracker.run(bar, [&](MenuTracker& t) { t.start_with_mouse_on_bar(screen_point); });
}

void track_system_menu_with_mouse(HWND owner) {
    MenuTracker tracker(owner, MenuTracker::Mode::MenuBar, 0);
    HMENU system_menu = GetSystemMenu(owner, FALSE);
    if (!system_menu)
        return;
    tracker.run(system_menu, [](MenuTracker& t) { t.select_bar_slot(system_slot, true, false); });
}

void track_menu_from_keyboard(HWND owner, char character) {
    owner = menu_owner_root(owner);
    MenuTracker tracker(owner, MenuTracker::Mode::MenuBar, 0);
    if (!tracker.has_slots()) {
        MessageBeep(0);
        return;
    }
    HMENU bar = window_menu(owner);
    HMENU init_menu = bar ? bar : GetSystemMenu(owner, FALSE);
    // Character 0 only highlights the first bar item, or the system icon when the bar is empty,
    // and opens nothing.
    if (character == 0) {
        int first = bar && GetMenuItemCount(bar) > 0 ? 0 : system_slot;
        tracker.run(init_menu, [&](MenuTracker& t) { t.select_bar_slot(first, false, false); });
        return;
    }
    if (character == ' ') {
        if (!GetSystemMenu(owner, FALSE)) {
            MessageBeep(0);
            return;
        }
        tracker.run(init_menu, [](MenuTracker& t) { t.select_bar_slot(system_slot, true, true); });
        return;
    }
    // Alt+key: the bar item with that mnemonic opens (or, for a command, is chosen).
    char wanted = char(std::tolower(static_cast<unsigned char>(character)));
    // Here the first matching bar item wins even when several share the mnemonic.
    std::vector<MenuItem> items = bar ? menu_items_snapshot(bar) : std::vector<MenuItem>{};
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].mnemonic() != wanted)
            continue;
        int index = int(i);
        tracker.run(init_menu, [&](MenuTracker& t) { t.select_bar_slot(index, true, true); });
        return;
    }
    LRESULT answer = SendMessageA(owner, WM_MENUCHAR, MAKEWPARAM(BYTE(character), 0), LPARAM(bar));
    // Execute and select both just open the named slot here. MNC_CLOSE is silent, and any other
    // answer beeps.
    if (HIWORD(answer) == MNC_EXECUTE || HIWORD(answer) == MNC_SELECT) {
        int index = int(LOWORD(answer));
        tracker.run(init_menu, [&](MenuTracker& t) { t.select_bar_slot(index, true, true); });
        return;
    }
    if (HIWORD(answer) != MNC_CLOSE)
        MessageBeep(0);
}

} // namespace mullion

using namespace mullion;

BOOL WINAPI TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                           const RECT* prcRect) {
    // FIXME: a click inside prcRect closes the menu like any click outside it; nReserved is
    // reserved and must be 0.
    note_ignored_argument("TrackPopupMenu", "nReserved", nReserved);
    note_ignored_argument("TrackPopupMenu", "prcRect", prcRect);
    // Refused while a menu loop already runs on this thread.
    if (!IsMenu(hMenu) || !IsWindow(hWnd) || active_tracker)
        return FALSE;
    MenuTracker tracker(hWnd, MenuTracker::Mode::Popup, uFlags);
    UINT result = tracker.run(hMenu, [&](MenuTracker& t) {
        // The alignment flags place the point relative to the popup's size, known only after
        // layout; measure first.
        SIZE size = layout_popup_menu(hMenu, hWnd);
        // Example: with TPM_RIGHTALIGN and TPM_BOTTOMALIGN at (300,200) and a 120x80 popup, the
        // origin becomes (180,120). open_popup then moves it back on screen if needed.
        POINT origin{x, y};
        if (uFlags & TPM_CENTERALIGN)
            origin.x -= size.cx / 2;
        else if (uFlags & TPM_RIGHTALIGN)
            origin.x -= size.cx;
        if (uFlags & TPM_VCENTERALIGN)
            origin.y -= size.cy / 2;
        else if (uFlags & TPM_BOTTOMALIGN)
            origin.y -= size.cy;
        t.open_popup(hMenu, origin, 0, false, false);
    });
    // Without TPM_RETURNCMD the result is TRUE even when nothing was chosen. With it the result is
    // the chosen id, or 0.
    return (uFlags & TPM_RETURNCMD) ? BOOL(result) : TRUE;
}

BOOL WINAPI EndMenu(void) {
    if (!active_tracker)
        return FALSE;
    // Ends only the innermost loop on the calling thread. That loop exits after the message it is
    // handling.
    active_tracker->end();
    return TRUE;
}
