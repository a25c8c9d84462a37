/*
 * Shows one level of a popup menu in its own window. The constructor creates a topmost,
 * non-activating popup, stores the object's pointer in GWLP_USERDATA so window_proc can reach it,
 * and paints at once. select redraws with a new highlighted item through GetDC, and WM_PAINT draws
 * through the same draw. The destructor clears the pointer before destroying the window, so late
 * messages find null and draw nothing. Creation fails, leaving m_window null, unless
 * register_window_class has run.
 */
#include "user/popup_menu_window.h"

#include "user/menu_drawing.h"

namespace mullion {

namespace {

constexpr const char* popup_menu_class = "#32768";

} // namespace

void PopupMenuWindow::register_window_class() {
    WNDCLASSA window_class{};
    window_class.style = CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS;
    window_class.lpfnWndProc = window_proc;
    window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    window_class.lpszClassName = popup_menu_class;
    RegisterClassA(&window_class);
}

PopupMenuWindow::PopupMenuWindow(HMENU menu, HWND owner, POINT origin, SIZE size, bool system)
    : m_menu(menu), m_owner(owner), m_origin(origin), m_size(size), m_system(system) {
    m_window =
        CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, popup_menu_class, "", WS_POPUP, origin.x,
                        origin.y, size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (!m_window)
        return;
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
    UpdateWindow(m_window);
}

PopupMenuWindow::~PopupMenuWindow() {
    if (!m_window)
        return;
    SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
    DestroyWindow(m_window);
}

void PopupMenuWindow::select(int item) {
    m_selected = item;
    if (!m_window)
        return;
    HDC dc = GetDC(m_window);
    draw(dc);
    ReleaseDC(m_window, dc);
}

void PopupMenuWindow::draw(HDC dc) const {
    draw_popup_menu(dc, m_menu, m_size, m_selected, m_owner);
}

LRESULT CALLBACK PopupMenuWindow::window_proc(HWND hwnd, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(hwnd, &paint);
        const auto* level =
            reinterpret_cast<const PopupMenuWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (dc && level)
            level->draw(dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    // Reports the background as erased without drawing anything, so the menu drawing alone fills
    // the window.
    case WM_ERASEBKGND:
        return 1;
    // Clicking the menu never activates it, so the owner keeps the focus.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}

} // namespace mullion
