// The MDI client with DefFrameProcA and DefMDIChildProcA: the window list in the window menu,
// activation (messages, the next and previous child, clicks), the cascade, tile and icon
// geometry, and a maximized child's items on the frame's menu bar and title in its caption.
#include "windows.h"

#include "gdi/region.h"
#include "tests/user/input_test_support.h"
#include "user/nonclient_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The client numbers the window-menu entries and the children's control ids from 100. Later
// children take 101, 102 and so on.
constexpr UINT first_child_id = 100;

// Activation records one WM_MDIACTIVATE as a child received it: the child that received it, then
// wparam (the child losing activation) and lparam (the child gaining it).
struct Activation {
    HWND receiver;
    HWND deactivated;
    HWND activated;
};

// One log shared by child_proc and the tests. SetUp clears it, and the activation test clears it
// again before it acts.
std::vector<Activation>& activations() {
    static std::vector<Activation> log;
    return log;
}

// g_client is set in SetUp once the client exists and cleared in TearDown. Until it is set,
// frame_proc passes a null client to DefFrameProcA.
HWND g_client = nullptr;

// Everything goes to DefFrameProcA. That is how window-menu commands and the maximized child's bar
// items reach the client in the tests below.
LRESULT CALLBACK frame_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefFrameProcA(hwnd, g_client, message, wparam, lparam);
}

// Each activation is logged before default handling, so the log keeps the order in which the
// children were told.
LRESULT CALLBACK child_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_MDIACTIVATE)
        activations().push_back(
            {hwnd, reinterpret_cast<HWND>(wparam), reinterpret_cast<HWND>(lparam)});
    return DefMDIChildProcA(hwnd, message, wparam, lparam);
}

// Three classes are registered: the frame, a plain inner window for the click test, and the MDI
// child with an icon. Results are not checked, so registering again in later tests leaves the
// earlier classes in place.
void register_classes() {
    WNDCLASSA description{};
    description.lpfnWndProc = frame_proc;
    description.hInstance = GetModuleHandleA(nullptr);
    description.lpszClassName = "MdiTestFrame";
    RegisterClassA(&description);
    description.lpfnWndProc = DefWindowProcA;
    description.lpszClassName = "MdiTestInner";
    RegisterClassA(&description);
    description.lpfnWndProc = child_proc;
    description.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    description.lpszClassName = "MdiTestChild";
    RegisterClassA(&description);
}

class MdiClientTest : public ::testing::Test {
protected:
    // The Window menu gets its own Cascade item first, so the client's entries follow it. The
    // client is created with the Window menu and the first id, then resized to fill the frame's
    // client area, since it was made 0 by 0. Messages are drained and the log cleared so each test
    // starts from quiet state.
    void SetUp() override {
        register_classes();
        m_menu = CreateMenu();
        AppendMenuA(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&File");
        m_window_menu = CreatePopupMenu();
        AppendMenuA(m_window_menu, MF_STRING, 1, "&Cascade");
        AppendMenuA(m_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(m_window_menu), "&Window");
        m_frame = CreateWindowExA(0, "MdiTestFrame", "MDI Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 640, 480, nullptr, m_menu, nullptr, nullptr);
        CLIENTCREATESTRUCT settings{m_window_menu, first_child_id};
        g_client = CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   0, 0, 0, 0, m_frame, nullptr, nullptr, &settings);
        RECT frame_client{};
        GetClientRect(m_frame, &frame_client);
        // Without this resize the client would have no area, and the cascade and tile geometry
        // would have nothing to divide.
        MoveWindow(g_client, 0, 0, frame_client.right, frame_client.bottom, TRUE);
        SetActiveWindow(m_frame);
        drain_messages();
        activations().clear();
    }
    // Destroying the frame also takes the client and children with it. Clearing g_client keeps the
    // next test's frame from using a destroyed handle.
    void TearDown() override {
        DestroyWindow(m_frame);
        g_client = nullptr;
        drain_messages();
    }

    // Position and size are left to CW_USEDEFAULT, and style and lParam are 0. WM_MDICREATE
    // returns the new child's handle.
    static HWND create(const char* title) {
        MDICREATESTRUCTA request{"MdiTestChild",
                                 title,
                                 GetModuleHandleA(nullptr),
                                 CW_USEDEFAULT,
                                 CW_USEDEFAULT,
                                 CW_USEDEFAULT,
                                 CW_USEDEFAULT,
                                 0,
                                 0};
        return reinterpret_cast<HWND>(
            SendMessageA(g_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&request)));
    }

    // When a pointer is given, WM_MDIGETACTIVE also writes through it whether the active child is
    // maximized.
    HWND active(BOOL* maximized = nullptr) const {
        return reinterpret_cast<HWND>(
            SendMessageA(g_client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    }

    // The items after the window menu's own: "text id" with "*" for a check mark.
    std::vector<std::string> window_list() const {
        std::vector<std::string> items;
        // Position 0 is the menu's own Cascade item, so the loop starts at 1. The separator the
        // client adds shows as "-".
        for (int i = 1; i < GetMenuItemCount(m_window_menu); ++i) {
            char text[64] = {};
            GetMenuStringA(m_window_menu, UINT(i), text, sizeof text, MF_BYPOSITION);
            const UINT state = GetMenuState(m_window_menu, UINT(i), MF_BYPOSITION);
            items.push_back((state & MF_SEPARATOR)
                                ? std::string("-")
                                : std::string(text) + " " +
                                      std::to_string(GetMenuItemID(m_window_menu, i)) +
                                      ((state & MF_CHECKED) ? "*" : ""));
        }
        return items;
    }

    static RECT in_client(HWND child) {
        RECT rect{};
        GetWindowRect(child, &rect);
        // The RECT is mapped as its two corner POINTs from screen to client coordinates.
        MapWindowPoints(nullptr, g_client, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    static SIZE area() {
        RECT rect{};
        GetClientRect(g_client, &rect);
        return SIZE{rect.right, rect.bottom};
    }

    // Keys go down in order and up in reverse, as a chord. The pump then offers each message to
    // TranslateMDISysAccel before normal dispatch, as a frame's loop would.
    static void press(std::vector<UINT> keys) {
        for (UINT key : keys)
            inject_key(key, true);
        for (auto key = keys.rbegin(); key != keys.rend(); ++key)
            inject_key(*key, false);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateMDISysAccel(g_client, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    std::string frame_text() const {
        char text[128] = {};
        GetWindowTextA(m_frame, text, sizeof text);
        return text;
    }

    HMENU m_menu = nullptr;
    HMENU m_window_menu = nullptr;
    HWND m_frame = nullptr;
};

TEST_F(MdiClientTest, WindowListNamesTheChildrenAndChecksTheActiveOne) {
    const HWND a = create("Alpha");
    const HWND b = create("Beta");
    create("Gamma");
    // The client adds a separator, then an entry "&n title" with id 100 + n - 1 for each child.
    // Gamma, created last and therefore active, is checked.
    EXPECT_EQ(window_list(),
              (std::vector<std::string>{"-", "&1 Alpha 100", "&2 Beta 101", "&3 Gamma 102*"}));
    // Choosing an entry from the menu activates its child.
    SendMessageA(m_frame, WM_COMMAND, 100, 0);
    EXPECT_EQ(active(), a);
    EXPECT_EQ(window_list()[1], "&1 Alpha 100*");
    SetWindowTextA(b, "Renamed");
    EXPECT_EQ(window_list()[2], "&2 Renamed 101");
    // The identifiers close up behind a destroyed child.
    SendMessageA(g_client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(window_list(), (std::vector<std::string>{"-", "&1 Renamed 100", "&2 Gamma 101*"}));
    EXPECT_EQ(GetDlgCtrlID(b), 100);
    // Nine entries at most; an active child beyond them takes the ninth place.
    for (int i = 3; i <= 10; ++i)
        create(("Doc" + std::to_string(i)).c_str());
    ASSERT_EQ(window_list().size(), 10u);
    EXPECT_EQ(window_list()[9], "&9 Doc10 109*");
}

TEST_F(MdiClientTest, ActivationTellsBothChildrenAndKeysWalkThroughTheChildren) {
    const HWND a = create("A");
    const HWND b = create("B");
    const HWND c = create("C");
    activations().clear();
    // C, the previously active child, is told first, then B. Both messages carry C as the child
    // losing activation and B as the child gaining it.
    SendMessageA(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b), 0);
    ASSERT_EQ(activations().size(), 2u);
    EXPECT_EQ(activations()[0].receiver, c);
    EXPECT_EQ(activations()[1].receiver, b);
    for (const Activation& told : activations()) {
        EXPECT_EQ(told.deactivated, c);
        EXPECT_EQ(told.activated, b);
    }
    EXPECT_EQ(GetWindow(g_client, GW_CHILD), b) << "the active child comes to the top";
    EXPECT_EQ(GetFocus(), b);

    // z-order B, C, A. Ctrl+F6 activates the child beneath and sends the old one to the
    // bottom, so repeated presses visit every child.
    std::vector<HWND> visited;
    for (int i = 0; i < 3; ++i) {
        press({VK_CONTROL, VK_F6});
        visited.push_back(active());
    }
    EXPECT_EQ(visited, (std::vector<HWND>{c, a, b}));
    // Ctrl+Shift+F6 goes the other way: the bottom child.
    press({VK_CONTROL, VK_SHIFT, VK_F6});
    EXPECT_EQ(active(), a);
    // Ctrl+F4 closes the active child; the next one in z-order takes over.
    press({VK_CONTROL, VK_F4});
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(active(), b);
    // Without Ctrl the keys are left alone.
    MSG plain{GetFocus(), WM_KEYDOWN, VK_F6, 0, 0, {0, 0}};
    EXPECT_FALSE(TranslateMDISysAccel(g_client, &plain));
}

TEST_F(MdiClientTest, ClicksInsideOrOnTheCaptionOfAnInactiveChildActivateIt) {
    const HWND a = create("A");
    const HWND b = create("B");
    create("C");
    // Vertical tiling lays the three children side by side, so each one's client area and caption
    // can be hit by a click.
    SendMessageA(g_client, WM_MDITILE, MDITILE_VERTICAL, 0);
    // A window inside B covering its client area: the click reaches B's ancestors.
    RECT b_client{};
    GetClientRect(b, &b_client);
    // The inner window fills B's client area, so the click lands on it rather than on B itself.
    const HWND inner =
        CreateWindowExA(0, "MdiTestInner", "", WS_CHILD | WS_VISIBLE, 0, 0, b_client.right,
                        b_client.bottom, b, nullptr, nullptr, nullptr);
    RECT inner_rect{};
    GetWindowRect(inner, &inner_rect);
    inject_click((inner_rect.left + inner_rect.right) / 2,
                 (inner_rect.top + inner_rect.bottom) / 2);
    drain_messages();
    EXPECT_EQ(active(), b);

    RECT a_rect{};
    GetWindowRect(a, &a_rect);
    // The caption rectangle is relative to the window's top-left corner, so it is offset by a_rect
    // to give a screen point at the caption's centre.
    const mullion::NonclientLayout layout = mullion::nonclient_layout(a);
    inject_click(a_rect.left + (layout.caption.left + layout.caption.right) / 2,
                 a_rect.top + (layout.caption.top + layout.caption.bottom) / 2);
    drain_messages();
    EXPECT_EQ(active(), a);
}

TEST_F(MdiClientTest, CascadeStepsByTheCaptionAndFrameAndWrapsWhereWindowsWouldShrink) {
    const HWND a = create("A");
    const HWND b = create("B");
    const HWND c = create("C");
    SendMessageA(g_client, WM_MDICASCADE, 0, 0);
    // step is one caption height plus one sizing-frame height.
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
    const SIZE size = area();
    // Each window is the area less two steps. The third window, offset by two steps, then ends
    // exactly at the area's right and bottom edges.
    const int width = size.cx - 2 * step;
    const int height = size.cy - 2 * step;
    // The bottom window of the z-order first, the active one last and on top.
    EXPECT_EQ(in_client(a), (RECT{0, 0, width, height}));
    EXPECT_EQ(in_client(b), (RECT{step, step, step + width, step + height}));
    EXPECT_EQ(in_client(c), (RECT{2 * step, 2 * step, 2 * step + width, 2 * step + height}));
    EXPECT_EQ(active(), c);

    // In a small area only as many steps fit as keep each window at least half the area.
    MoveWindow(g_client, 0, 0, 160, 120, TRUE);
    // slots counts the offsets that fit in half the height. For example, with a step of 27: 1 + 60
    // / 27 = 3. Children are created until there are more than slots, so the cascade must wrap.
    const int slots = 1 + (120 / 2) / step;
    std::vector<HWND> more = {a, b, c};
    while (int(more.size()) <= slots)
        more.push_back(create("More"));
    SendMessageA(g_client, WM_MDICASCADE, 0, 0);
    // Positions wrap modulo slots. With four windows and three slots the last one returns to left
    // 0.
    EXPECT_EQ(in_client(more.back()).left, (int(more.size()) - 1) % slots * step);
    // The first window is the area less (slots - 1) steps, so the window at the last offset still
    // ends at the edges.
    EXPECT_EQ(in_client(more.front()),
              (RECT{0, 0, 160 - (slots - 1) * step, 120 - (slots - 1) * step}));
}

TEST_F(MdiClientTest, TileMakesColumnsOrRowsOfTheFloorOfTheSquareRoot) {
    std::vector<HWND> children;
    for (const char* title : {"1", "2", "3", "4", "5"})
        children.push_back(create(title));
    const SIZE size = area();
    const int w = size.cx;
    const int h = size.cy;
    // Five windows, two per line: three lines holding one, two and two, the active child
    // first.
    SendMessageA(g_client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    EXPECT_EQ(in_client(children[4]), (RECT{0, 0, w, h / 3}));
    EXPECT_EQ(in_client(children[3]), (RECT{0, h / 3, w / 2, 2 * h / 3}));
    EXPECT_EQ(in_client(children[2]), (RECT{w / 2, h / 3, w, 2 * h / 3}));
    EXPECT_EQ(in_client(children[0]), (RECT{w / 2, 2 * h / 3, w, h}));
    SendMessageA(g_client, WM_MDITILE, MDITILE_VERTICAL, 0);
    // Vertically there are three columns. children[4] fills the first, and children[1] takes the
    // top half of the third.
    EXPECT_EQ(in_client(children[4]), (RECT{0, 0, w / 3, h}));
    EXPECT_EQ(in_client(children[1]), (RECT{2 * w / 3, 0, w, h / 2}));

    // Icons keep their row along the bottom free of tiled windows.
    ShowWindow(children[0], SW_MINIMIZE);
    ShowWindow(children[1], SW_MINIMIZE);
    const int icon_w = GetSystemMetrics(SM_CXMINIMIZED);
    const int icon_h = GetSystemMetrics(SM_CYMINIMIZED);
    EXPECT_EQ(in_client(children[0]), (RECT{0, h - icon_h, icon_w, h}));
    EXPECT_EQ(in_client(children[1]), (RECT{icon_w, h - icon_h, 2 * icon_w, h}));
    SendMessageA(g_client, WM_MDITILE, MDITILE_VERTICAL, 0);
    // Retiling stops icon_h above the bottom, leaving the icon row clear.
    EXPECT_EQ(in_client(children[4]), (RECT{0, 0, w / 3, h - icon_h}));
    // Arrange Icons closes the gap a restored icon leaves.
    ShowWindow(children[0], SW_RESTORE);
    SendMessageA(g_client, WM_MDIICONARRANGE, 0, 0);
    // Restoring children[0] leaves position 0 empty. Arranging moves children[1] into it.
    EXPECT_EQ(in_client(children[1]), (RECT{0, h - icon_h, icon_w, h}));
}

TEST_F(MdiClientTest, MaximizedChildPutsItsItemsOnTheBarAndItsTitleInTheCaption) {
    const HWND b = create("B");
    const HWND c = create("C");
    SendMessageA(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    BOOL maximized = FALSE;
    EXPECT_EQ(active(&maximized), b);
    EXPECT_TRUE(maximized);
    // Both client rectangles are mapped to the screen. The maximized child's client area equals
    // the MDI client's, so its caption and borders lie outside.
    RECT area_on_screen{}, child_client{};
    GetClientRect(g_client, &area_on_screen);
    MapWindowPoints(g_client, nullptr, reinterpret_cast<POINT*>(&area_on_screen), 2);
    GetClientRect(b, &child_client);
    MapWindowPoints(b, nullptr, reinterpret_cast<POINT*>(&child_client), 2);
    EXPECT_EQ(child_client, area_on_screen) << "the frame lies outside the client area";
    EXPECT_EQ(frame_text(), "MDI Frame - B");

    // Each bar item is encoded as follows. The system-menu bitmap item becomes 'B' or 'C', from
    // the child handle in its item data, and its submenu must be that child's system menu. A popup
    // becomes 0, and any other item becomes its command id. The expected bar is the child's menu,
    // File, Window, then the minimize, restore and close buttons.
    const auto bar_items = [&] {
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(m_menu); ++i) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_BITMAP | MIIM_SUBMENU | MIIM_DATA;
            GetMenuItemInfoA(m_menu, UINT(i), TRUE, &info);
            if (info.hbmpItem == HBMMENU_SYSTEM) {
                EXPECT_EQ(info.hSubMenu,
                          GetSystemMenu(reinterpret_cast<HWND>(info.dwItemData), FALSE));
                ids.push_back(UINT(info.dwItemData == reinterpret_cast<ULONG_PTR>(c) ? 'C' : 'B'));
            } else {
                ids.push_back(info.hSubMenu ? 0 : info.wID);
            }
        }
        return ids;
    };
    EXPECT_EQ(bar_items(), (std::vector<UINT>{'B', 0, 0, SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));

    // Another child activated takes the maximized state over.
    SendMessageA(g_client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c), 0);
    EXPECT_TRUE(IsZoomed(c));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(bar_items(), (std::vector<UINT>{'C', 0, 0, SC_MINIMIZE, SC_RESTORE, SC_CLOSE}));
    EXPECT_EQ(frame_text(), "MDI Frame - C");

    // The restore button (a command on the bar) restores the child and takes the items away.
    SendMessageA(m_frame, WM_COMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(c));
    EXPECT_EQ(bar_items(), (std::vector<UINT>{0, 0}));
    EXPECT_EQ(frame_text(), "MDI Frame");

    // Closing the maximized child maximizes the next one in its place.
    SendMessageA(g_client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(c), 0);
    SendMessageA(m_frame, WM_COMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(c));
    EXPECT_EQ(active(&maximized), b);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(frame_text(), "MDI Frame - B");
}

} // namespace
