/*
 * Creates the desktop window on first use and paints the parts of it that are waiting to be drawn.
 * desktop_window builds it once through a function-local static: a visible popup covering the
 * whole screen, registered in the handle table as permanent, with its whole client area marked for
 * update. paint_pending_desktop takes that update region, keeps only the part that is visible,
 * clears the region and fills the kept part with the background color directly on the screen
 * surface. GetDesktopWindow takes the window manager guard before it reads the handle.
 */
#include "user/desktop.h"

#include "gdi/screen.h"
#include "gdi/draw_session.h"
#include "user/visible_region.h"

namespace mullion {

namespace {
LRESULT CALLBACK desktop_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

std::shared_ptr<Window> create_desktop() {
    WNDCLASSEXA description{};
    description.cbSize = sizeof(description);
    description.lpfnWndProc = desktop_window_proc;
    // By the Win32 convention, a system color index plus one can stand in for a brush.
    description.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
    description.lpszClassName = "#32769";
    register_window_class(description, true);

    auto desktop = std::make_shared<Window>();
    desktop->window_class = find_window_class("#32769", nullptr);
    // The window is counted against the class it was found from.
    desktop->window_class->window_count++;
    desktop->procedure = desktop_window_proc;
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_POPUP;
    const Screen& screen = Screen::instance();
    desktop->rect = {0, 0, screen.width(), screen.height()};
    desktop->client = desktop->rect;
    desktop->normal_rect = desktop->rect;
    desktop->size_messages_pending = false;
    desktop->handle = static_cast<HWND>(HandleTable::instance().insert_permanent(desktop));
    // The screen starts out as bare desktop.
    desktop->update = Region(desktop->client);
    return desktop;
}
} // namespace

Window* desktop_window() {
    // The local static is initialized once, on the first call, and C++ guarantees this even when
    // threads race for it.
    static std::shared_ptr<Window> desktop = create_desktop();
    return desktop.get();
}

void paint_pending_desktop() {
    Window* desktop = desktop_window();
    if (desktop->update.empty())
        return;
    const Region area = desktop->update.intersected(visible_region(desktop, VisibleArea::Client));
    // The region is cleared even when nothing visible remains, so covered parts are dropped rather
    // than kept for a later pass.
    desktop->update.clear();
    desktop->erase_pending = false;
    if (area.empty())
        return;
    // The COLORREF is converted into the screen surface's pixel format before it is used in the
    // fill.
    const uint32_t pixel = Screen::instance().pixel_for(GetSysColor(COLOR_BACKGROUND));
    DrawSession session(Screen::instance().surface(), area);
    session.fill_rop2(area, pixel, R2_COPYPEN);
}

} // namespace mullion

HWND WINAPI GetDesktopWindow(void) {
    mullion::WindowManagerGuard guard;
    return mullion::desktop_window()->handle;
}
