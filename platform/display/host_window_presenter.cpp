// The presenter of a host with a display: every visible top-level window is its own borderless
// SDL window on the host's desktop, at the window's place on the screen times the presentation
// scale, showing that rectangle of the screen. The screen takes the host desktop's size and
// host and screen keep the same windows in the same places and order, so that the host shows
// what the screen shows; the host's moves, focus, minimising and closing go back to the
// platform as requests.
#include "display/presenter.h"

#include "display/presentation_scale.h"
#include "display/sdl_event_loop.h"
#include "gdi/screen.h"
#include "gdi/screen_mode.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace mullion {

namespace {

// The smallest screen worth doubling: the classic VGA size.
constexpr int smallest_doubled_width = 640;
constexpr int smallest_doubled_height = 480;
// How many of our own moves of one host window may still wait for the host's report.
constexpr size_t remembered_moves = 16;

struct HostWindow {
    SDL_Window* window = nullptr;
    TopLevelWindow shown; // as the host window shows it now
    std::vector<uint32_t> icon;
    // Host positions this presenter asked for that the host has not reported yet: reports of
    // them are not the host's own moves.
    std::deque<SDL_Point> requested_positions;
    bool host_minimized = false;
    bool redraw_all = true;
};

class HostWindowPresenter : public SdlEventLoop {
public:
    // The top-level windows changed: they are read again on the presenter's thread.
    static void top_level_changed();

protected:
    bool open(const std::string&, std::string& error) override;
    void close() override;
    void show_changes() override;
    void handle_window_event(const SDL_Event& event) override;
    POINT pointer_on_screen() override;
    POINT event_point(Uint32 window_id, int x, int y);

private:
    void update_windows();
    void create_host_window(HostWindow& host, const TopLevelWindow& shown);
    void update_host_window(HostWindow& host, const TopLevelWindow& shown);
    void place_host_window(HostWindow& host, const RECT& rect);
    void update_icon(HostWindow& host);
    void follow_activation(HWND active);
    void draw(HostWindow& host, const RECT& area);
    void host_window_event(HWND handle, HostWindow& host, const SDL_WindowEvent& event);
    HostWindow* host_of(Uint32 window_id, HWND* handle = nullptr);
    SDL_Rect host_rect(const RECT& rect) const;

    std::map<HWND, HostWindow> m_windows;
    int m_scale = 1;
    // The host position of the screen's origin: the top left corner of the usable desktop.
    SDL_Point m_origin{0, 0};
    HWND m_active = nullptr;
    // The host window raised for our activation that the host has not focused yet: focus the
    // host reports for other windows meanwhile is older than the activation.
    SDL_Window* m_raising = nullptr;
    std::atomic<bool> m_windows_changed{true};
};

HostWindowPresenter& presenter() {
    static HostWindowPresenter host_windows;
    return host_windows;
}

void HostWindowPresenter::top_level_changed() {
    presenter().m_windows_changed = true;
    presenter().request_changes();
}

bool HostWindowPresenter::open(const std::string&, std::string& error) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        error = SDL_GetError();
        return false;
    }
    float dots_per_inch = 0.0f;
    if (SDL_GetDisplayDPI(0, nullptr, nullptr, &dots_per_inch) != 0)
        dots_per_inch = 0.0f;
    Screen& screen = Screen::instance();
    const char* screen_setting = std::getenv("MULLION_SCREEN");
    const bool screen_given = screen_setting && *screen_setting;
    const int least_width = screen_given ? screen.width() : smallest_doubled_width;
    const int least_height = screen_given ? screen.height() : smallest_doubled_height;
    m_scale =
        choose_presentation_scale(std::getenv("MULLION_SCALE"), dots_per_inch,
                                  usable.w >= 2 * least_width && usable.h >= 2 * least_height);
    // The screen is the host's desktop, unless MULLION_SCREEN says otherwise; no window exists
    // yet, so nothing has been drawn for another size.
    if (!screen_given)
        screen.set_mode(ScreenMode{usable.w / m_scale, usable.h / m_scale, 32});
    m_origin = SDL_Point{usable.x, usable.y};
    // The windows show their pixels through the display's own framebuffer: an accelerated one
    // would make SDL recreate each window on its first picture, losing what the host was told
    // about it (the owner it stays above).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that activates a window also reaches it: the window manager's WM_MOUSEACTIVATE
    // decides what the click does.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    m_windows_changed = true;
    set_top_level_listener(top_level_changed);
    return true;
}

void HostWindowPresenter::close() {
    set_top_level_listener(nullptr);
    for (auto& [handle, host] : m_windows)
        SDL_DestroyWindow(host.window);
    m_windows.clear();
    m_raising = nullptr;
    m_active = nullptr;
}

// Where a rectangle of the screen lies on the host's desktop (at least one pixel large).
SDL_Rect HostWindowPresenter::host_rect(const RECT& rect) const {
    return SDL_Rect{m_origin.x + int(rect.left) * m_scale, m_origin.y + int(rect.top) * m_scale,
                    std::max(1, int(rect.right - rect.left) * m_scale),
                    std::max(1, int(rect.bottom - rect.top) * m_scale)};
}

HostWindow* HostWindowPresenter::host_of(Uint32 window_id, HWND* handle) {
    for (auto& [hwnd, host] : m_windows) {
        if (SDL_GetWindowID(host.window) == window_id) {
            if (handle)
                *handle = hwnd;
            return &host;
        }
    }
    return nullptr;
}

void HostWindowPresenter::show_changes() {
    const RECT changed = Screen::instance().take_changes();
    if (m_windows_changed.exchange(false))
        update_windows();
    for (auto& [handle, host] : m_windows) {
        if (host.host_minimized)
            continue;
        draw(host, std::exchange(host.redraw_all, false) ? host.shown.rect : changed);
    }
}

// Shows the area of the screen (in screen pixels) where it lies in the host window.
void HostWindowPresenter::draw(HostWindow& host, const RECT& area) {
    RECT part{};
    if (!IntersectRect(&part, &area, &host.shown.rect))
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(host.window);
    if (!surface)
        return;
    const int width = int(part.right - part.left);
    const int height = int(part.bottom - part.top);
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    Screen::instance().copy_shown(part, pixels.data(), width);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGB888);
    if (!source)
        return;
    SDL_Rect target{int(part.left - host.shown.rect.left) * m_scale,
                    int(part.top - host.shown.rect.top) * m_scale, width * m_scale,
                    height * m_scale};
    // Each screen pixel becomes an N x N block: SDL's scaled blit samples the nearest pixel.
    SDL_BlitScaled(source, nullptr, surface, &target);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(host.window, &target, 1);
}

// Brings the host windows in line with the visible top-level windows.
void HostWindowPresenter::update_windows() {
    const TopLevelWindows current = visible_top_level_windows();
    std::map<HWND, const TopLevelWindow*> listed;
    for (const TopLevelWindow& window : current.windows)
        listed[window.handle] = &window;
    // A window that is gone, or whose kind of host window changed, loses its host window.
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        const auto found = listed.find(it->first);
        if (found != listed.end() && found->second->popup == it->second.shown.popup &&
            found->second->tool_window == it->second.shown.tool_window) {
            ++it;
            continue;
        }
        if (m_raising == it->second.window)
            m_raising = nullptr;
        SDL_DestroyWindow(it->second.window);
        it = m_windows.erase(it);
    }
    // From the bottom up, so that windows the host stacks as they appear end in our order.
    for (auto it = current.windows.rbegin(); it != current.windows.rend(); ++it) {
        HostWindow& host = m_windows[it->handle];
        if (host.window)
            update_host_window(host, *it);
        else
            create_host_window(host, *it);
    }
    follow_activation(current.active);
}

void HostWindowPresenter::create_host_window(HostWindow& host, const TopLevelWindow& shown) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
    // Menus and drop-downs are the host's popups: above everything, never focused, and like
    // tool windows out of the taskbar.
    if (shown.popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (shown.tool_window)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    const SDL_Rect place = host_rect(shown.rect);
    host.window = SDL_CreateWindow(shown.text.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!host.window) {
        std::fprintf(stderr, "cannot create a host window for \"%s\": %s\n", shown.text.c_str(),
                     SDL_GetError());
        m_windows.erase(shown.handle);
        return;
    }
    host.shown = shown;
    SDL_ShowWindow(host.window);
    if (!shown.popup) {
        update_icon(host);
        // An owned window stays above its owner.
        const auto owner = m_windows.find(shown.owner);
        if (owner != m_windows.end() && owner->second.window)
            SDL_SetWindowModalFor(host.window, owner->second.window);
    }
    if (shown.minimized) {
        SDL_MinimizeWindow(host.window);
        host.host_minimized = true;
    }
    host.redraw_all = true;
}

void HostWindowPresenter::update_host_window(HostWindow& host, const TopLevelWindow& shown) {
    const TopLevelWindow before = std::exchange(host.shown, shown);
    if (shown.text != before.text)
        SDL_SetWindowTitle(host.window, shown.text.c_str());
    if (shown.owner != before.owner && !shown.popup) {
        const auto owner = m_windows.find(shown.owner);
        if (owner != m_windows.end())
            SDL_SetWindowModalFor(host.window, owner->second.window);
    }
    if (!shown.popup)
        update_icon(host);
    if (shown.minimized) {
        // A minimised window is the host's: its small place on the screen is not shown.
        if (!host.host_minimized)
            SDL_MinimizeWindow(host.window);
        host.host_minimized = true;
        return;
    }
    if (host.host_minimized) {
        SDL_RestoreWindow(host.window);
        host.host_minimized = false;
        host.redraw_all = true;
    }
    if (!EqualRect(&shown.rect, &before.rect) || before.minimized)
        place_host_window(host, shown.rect);
}

// Moves and sizes the host window to a rectangle of the screen.
void HostWindowPresenter::place_host_window(HostWindow& host, const RECT& rect) {
    const SDL_Rect place = host_rect(rect);
    SDL_Rect old{};
    SDL_GetWindowPosition(host.window, &old.x, &old.y);
    SDL_GetWindowSize(host.window, &old.w, &old.h);
    if (old.w != place.w || old.h != place.h) {
        SDL_SetWindowSize(host.window, place.w, place.h);
        host.redraw_all = true;
    }
    if (old.x != place.x || old.y != place.y) {
        if (host.requested_positions.size() == remembered_moves)
            host.requested_positions.pop_front();
        host.requested_positions.push_back(SDL_Point{place.x, place.y});
        SDL_SetWindowPosition(host.window, place.x, place.y);
    }
}

void HostWindowPresenter::update_icon(HostWindow& host) {
    const int size = GetSystemMetrics(SM_CXSMICON);
    std::vector<uint32_t> icon = window_icon_pixels(host.shown.handle, size);
    if (icon.empty() || icon == host.icon)
        return;
    host.icon = std::move(icon);
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            host.icon.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(host.window, surface);
        SDL_FreeSurface(surface);
    }
}

// Our activation raises the host window and gives it the host's focus.
void HostWindowPresenter::follow_activation(HWND active) {
    if (active == m_active)
        return;
    m_active = active;
    const auto found = m_windows.find(active);
    if (found == m_windows.end() || found->second.shown.popup || found->second.host_minimized)
        return;
    SDL_Window* window = found->second.window;
    if (SDL_GetKeyboardFocus() == window)
        return;
    SDL_RaiseWindow(window);
    m_raising = window;
}

void HostWindowPresenter::host_window_event(HWND handle, HostWindow& host,
                                            const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED: {
        const SDL_Point reported{event.data1, event.data2};
        auto& requested = host.requested_positions;
        const auto ours = std::find_if(requested.begin(), requested.end(), [&](SDL_Point p) {
            return p.x == reported.x && p.y == reported.y;
        });
        if (ours != requested.end()) {
            requested.erase(requested.begin(), ours + 1);
            break;
        }
        // The host moved the window: ours follows.
        if (!host.host_minimized)
            inject_request(InputEvent::Type::Move, handle,
                           POINT{scaled_down(reported.x - m_origin.x, m_scale),
                                 scaled_down(reported.y - m_origin.y, m_scale)});
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
        host.redraw_all = true;
        request_changes();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (m_raising && m_raising != host.window)
            break; // from before our own activation
        m_raising = nullptr;
        if (handle != m_active)
            inject_request(InputEvent::Type::Activate, handle);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!host.shown.minimized)
            inject_request(InputEvent::Type::Minimize, handle);
        host.host_minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (host.host_minimized) {
            host.host_minimized = false;
            host.redraw_all = true;
            if (host.shown.minimized)
                inject_request(InputEvent::Type::Restore, handle);
            request_changes();
        }
        break;
    case SDL_WINDOWEVENT_CLOSE:
        inject_request(InputEvent::Type::Close, handle);
        break;
    }
}

void HostWindowPresenter::handle_window_event(const SDL_Event& event) {
    HWND handle = nullptr;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        inject_mouse(InputEvent::Type::MouseMove,
                     event_point(event.motion.windowID, event.motion.x, event.motion.y), 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        inject_mouse(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::ButtonDown
                                                       : InputEvent::Type::ButtonUp,
                     event_point(event.button.windowID, event.button.x, event.button.y),
                     event.button.button);
        break;
    case SDL_WINDOWEVENT:
        if (HostWindow* host = host_of(event.window.windowID, &handle))
            host_window_event(handle, *host, event.window);
        break;
    }
}

// Where a mouse event happened on the screen. SDL reports it relative to the host window it is
// in (or, while a button is down, the window it went down in) where that window was when the
// event happened: exact, and a quick click or drag lands where it began. Only while the host
// has yet to carry out a move this presenter asked for (a caption dragged with the mouse) is
// the window's place uncertain; then the pointer's present place on the desktop stands in.
POINT HostWindowPresenter::event_point(Uint32 window_id, int x, int y) {
    HostWindow* host = host_of(window_id);
    if (!host || !host->requested_positions.empty())
        return pointer_on_screen();
    int window_x = 0, window_y = 0;
    SDL_GetWindowPosition(host->window, &window_x, &window_y);
    return POINT{scaled_down(window_x + x - m_origin.x, m_scale),
                 scaled_down(window_y + y - m_origin.y, m_scale)};
}

// The host's pointer on the screen, where it is now.
POINT HostWindowPresenter::pointer_on_screen() {
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return POINT{scaled_down(x - m_origin.x, m_scale), scaled_down(y - m_origin.y, m_scale)};
}

bool start_host_windows(const std::string& title, std::string& error) {
    return presenter().start(title, error);
}

void stop_host_windows() {
    presenter().stop();
}

} // namespace

const Presenter host_window_presenter{"SDL host windows", start_host_windows, stop_host_windows};

} // namespace mullion
