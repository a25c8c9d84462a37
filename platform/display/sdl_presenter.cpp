// The presenter of a host with a display: one SDL window the size of the screen, each screen
// pixel shown as a block of N x N host pixels (the presentation scale). Every SDL call happens
// on the presenter's own thread, which sleeps in SDL_WaitEvent until the host or the screen has
// something new.
#include "display/presenter.h"

#include "display/key_stroke.h"
#include "display/presentation_scale.h"
#include "display/sdl_key_map.h"
#include "gdi/screen.h"
#include "shell/file_drop.h"
#include "user/host_link.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <future>
#include <thread>
#include <utility>
#include <vector>

namespace mullion {

namespace {

enum class PresenterRequest : Sint32 { ShowChanges, Stop, SetClipboard };

struct SdlState {
    std::thread thread;
    Uint32 request_event = 0;
    // Set while a ShowChanges request waits in SDL's queue, so that a burst of drawing queues
    // only one.
    std::atomic<bool> changes_pending{false};
    std::atomic<bool> running{false};
    // The text this presenter last gave the host clipboard, so that the update SDL reports for
    // it is not taken for a copy on the host. Used on the presenter's thread only.
    std::string exported_clipboard;
    // The Windows paths of a drop of several files, between its begin and complete events.
    // Used on the presenter's thread only.
    std::vector<std::string> dropping;
    bool drop_in_progress = false;
};

SdlState& state() {
    static SdlState sdl;
    return sdl;
}

void push_request(PresenterRequest request) {
    SDL_Event event{};
    event.type = state().request_event;
    event.user.code = Sint32(request);
    SDL_PushEvent(&event);
}

// A program put text on the clipboard: the host gets it on the presenter's thread, which owns
// every SDL call. The event carries its own copy of the text.
void export_clipboard_text(const std::string& host_text) {
    SDL_Event event{};
    event.type = state().request_event;
    event.user.code = Sint32(PresenterRequest::SetClipboard);
    event.user.data1 = new std::string(host_text);
    if (SDL_PushEvent(&event) != 1)
        delete static_cast<std::string*>(event.user.data1);
}

void set_host_clipboard(std::string* host_text) {
    state().exported_clipboard = *host_text;
    SDL_SetClipboardText(host_text->c_str());
    delete host_text;
}

void import_host_clipboard() {
    char* host_text = SDL_GetClipboardText();
    if (!host_text)
        return;
    if (host_text != state().exported_clipboard)
        set_clipboard_text_from_host(host_text);
    SDL_free(host_text);
}

void screen_changed() {
    if (!state().changes_pending.exchange(true))
        push_request(PresenterRequest::ShowChanges);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int scale = 1;

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() {
        if (texture)
            SDL_DestroyTexture(texture);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
    }
};

// MULLION_SCALE, else what the density of the host's first display asks for.
int presentation_scale(const Screen& screen) {
    float dots_per_inch = 0.0f;
    if (SDL_GetDisplayDPI(0, nullptr, nullptr, &dots_per_inch) != 0)
        dots_per_inch = 0.0f;
    SDL_Rect usable{};
    const bool fits_doubled = SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
                              usable.w >= 2 * screen.width() && usable.h >= 2 * screen.height();
    return choose_presentation_scale(std::getenv("MULLION_SCALE"), dots_per_inch, fits_doubled);
}

bool open_window(Window& window, const std::string& title, std::string& error) {
    Screen& screen = Screen::instance();
    window.scale = presentation_scale(screen);
    window.window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         screen.width() * window.scale, screen.height() * window.scale, 0);
    // Enlarged pixels stay sharp blocks rather than blurring into each other.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (window.window)
        window.renderer = SDL_CreateRenderer(window.window, -1, 0);
    if (window.renderer)
        window.texture =
            SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                              screen.width(), screen.height());
    if (!window.texture) {
        error = SDL_GetError();
        if (error.empty())
            error = "cannot create the SDL window";
        return false;
    }
    return true;
}

void show_changes(Window& window, bool everything) {
    Screen& screen = Screen::instance();
    RECT changed = screen.take_changes();
    if (everything)
        changed = RECT{0, 0, screen.width(), screen.height()};
    if (changed.right > changed.left && changed.bottom > changed.top) {
        SDL_Rect area{int(changed.left), int(changed.top), int(changed.right - changed.left),
                      int(changed.bottom - changed.top)};
        // The shown colours (an 8-bit screen's indices through its palette) of the area.
        std::vector<uint32_t> pixels(size_t(area.w) * size_t(area.h));
        screen.copy_shown(changed, pixels.data(), area.w);
        SDL_UpdateTexture(window.texture, &area, pixels.data(), area.w * 4);
    }
    SDL_RenderCopy(window.renderer, window.texture, nullptr, nullptr);
    SDL_RenderPresent(window.renderer);
}

// A host position in the window, in screen pixels (rounded down, left of and above the
// window too).
POINT screen_point(const Window& window, int x, int y) {
    const auto down = [&](int v) { return (v >= 0 ? v : v - window.scale + 1) / window.scale; };
    return POINT{down(x), down(y)};
}

void inject_mouse(InputEvent::Type type, POINT position, Uint8 sdl_button) {
    InputEvent event;
    event.type = type;
    event.position = position;
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        event.button = InputEvent::Button::Left;
        break;
    case SDL_BUTTON_RIGHT:
        event.button = InputEvent::Button::Right;
        break;
    case SDL_BUTTON_MIDDLE:
        event.button = InputEvent::Button::Middle;
        break;
    default:
        if (type != InputEvent::Type::MouseMove)
            return;
    }
    inject_input(event);
}

void inject_key(InputEvent::Type type, SDL_Keycode keycode) {
    InputEvent event;
    event.type = type;
    event.virtual_key = virtual_key_from_sdl(keycode);
    if (event.virtual_key)
        inject_input(event);
}

void inject_text(const char* text) {
    for (std::string_view character : split_utf8_characters(text)) {
        InputEvent event;
        event.type = InputEvent::Type::Text;
        character.copy(event.text, sizeof(event.text) - 1);
        inject_input(event);
    }
}

// Where the host's pointer is on the screen: the host does not report pointer motion while
// it drags files over the window, so the pointer is asked for; the platform's cursor stands in
// when the host cannot tell.
POINT drop_point(Window& window) {
    Screen& screen = Screen::instance();
    int pointer_x = 0, pointer_y = 0, window_x = 0, window_y = 0;
    SDL_GetGlobalMouseState(&pointer_x, &pointer_y);
    SDL_GetWindowPosition(window.window, &window_x, &window_y);
    POINT point = screen_point(window, pointer_x - window_x, pointer_y - window_y);
    if (point.x < 0 || point.y < 0 || point.x >= screen.width() || point.y >= screen.height())
        GetCursorPos(&point);
    return point;
}

// A file the host dropped: the files of one drop arrive one by one between its begin and
// complete events and reach the program as one WM_DROPFILES. A file that lies on no drive is
// left out.
void take_dropped_file(Window& window, char* host_path) {
    std::string path = dropped_file_path(host_path, "/");
    SDL_free(host_path);
    if (!path.empty())
        state().dropping.push_back(std::move(path));
    if (!state().drop_in_progress)
        drop_files(std::exchange(state().dropping, {}), drop_point(window));
}

BOOL CALLBACK post_close(HWND window, LPARAM) {
    if (IsWindowVisible(window))
        PostMessageA(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// Closing the host window asks every visible top-level window to close; the program decides.
void request_close() {
    EnumWindows(post_close, 0);
}

// Returns false when the presenter was asked to stop.
bool handle_event(Window& window, const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        inject_mouse(InputEvent::Type::MouseMove,
                     screen_point(window, event.motion.x, event.motion.y), 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
        inject_mouse(InputEvent::Type::ButtonDown,
                     screen_point(window, event.button.x, event.button.y), event.button.button);
        break;
    case SDL_MOUSEBUTTONUP:
        inject_mouse(InputEvent::Type::ButtonUp,
                     screen_point(window, event.button.x, event.button.y), event.button.button);
        break;
    case SDL_KEYDOWN:
        inject_key(InputEvent::Type::KeyDown, event.key.keysym.sym);
        break;
    case SDL_KEYUP:
        inject_key(InputEvent::Type::KeyUp, event.key.keysym.sym);
        break;
    case SDL_TEXTINPUT:
        inject_text(event.text.text);
        break;
    case SDL_DROPBEGIN:
        state().drop_in_progress = true;
        state().dropping.clear();
        break;
    case SDL_DROPFILE:
        take_dropped_file(window, event.drop.file);
        break;
    case SDL_DROPTEXT:
        SDL_free(event.drop.file); // dragged text is not a file
        break;
    case SDL_DROPCOMPLETE:
        state().drop_in_progress = false;
        drop_files(std::exchange(state().dropping, {}), drop_point(window));
        break;
    case SDL_CLIPBOARDUPDATE:
        import_host_clipboard();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            request_close();
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            show_changes(window, false);
        break;
    default:
        if (event.type == state().request_event) {
            if (PresenterRequest(event.user.code) == PresenterRequest::Stop)
                return false;
            if (PresenterRequest(event.user.code) == PresenterRequest::SetClipboard) {
                set_host_clipboard(static_cast<std::string*>(event.user.data1));
                break;
            }
            state().changes_pending = false;
            show_changes(window, false);
        }
        break;
    }
    return true;
}

void run_presenter(const std::string& title, std::promise<std::string>& started) {
    Window window;
    std::string error;
    state().request_event = SDL_RegisterEvents(1);
    if (state().request_event == Uint32(-1) || !open_window(window, title, error)) {
        started.set_value(error.empty() ? "cannot register SDL events" : error);
        return;
    }
    SDL_StartTextInput();
    show_changes(window, true);
    Screen::instance().set_change_callback(screen_changed);
    // The clipboard is the host's too.
    if (SDL_HasClipboardText())
        import_host_clipboard();
    set_clipboard_text_listener(export_clipboard_text);
    started.set_value({});

    SDL_Event event;
    while (SDL_WaitEvent(&event) && handle_event(window, event)) {
    }
    set_clipboard_text_listener(nullptr);
    Screen::instance().set_change_callback(nullptr);
}

void presenter_thread(std::string title, std::promise<std::string> started) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::string error = SDL_GetError();
        started.set_value(error.empty() ? "SDL_Init failed" : error);
        return;
    }
    // Unable to reach the host's display, SDL falls back to drawing off screen: that shows
    // nothing, so it counts as a failure unless SDL_VIDEODRIVER asked for it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!std::getenv("SDL_VIDEODRIVER") && driver && std::strcmp(driver, "offscreen") == 0)
        started.set_value("the host display cannot be opened");
    else
        run_presenter(title, started);
    SDL_Quit();
}

bool start_sdl(const std::string& title, std::string& error) {
    std::promise<std::string> started;
    std::future<std::string> result = started.get_future();
    state().thread = std::thread(presenter_thread, title, std::move(started));
    error = result.get();
    if (!error.empty()) {
        state().thread.join();
        return false;
    }
    state().running = true;
    return true;
}

void stop_sdl() {
    if (!state().running.exchange(false))
        return;
    push_request(PresenterRequest::Stop);
    state().thread.join();
}

} // namespace

const Presenter sdl_presenter{"SDL", start_sdl, stop_sdl};

} // namespace mullion
