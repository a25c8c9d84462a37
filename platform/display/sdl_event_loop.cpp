#include "display/sdl_event_loop.h"

#include "display/key_stroke.h"
#include "display/sdl_key_map.h"
#include "display/wakeup_error_filter.h"
#include "gdi/screen.h"
#include "shell/file_drop.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace mullion {

namespace {

// The loop that runs now: the screen's and the clipboard's callbacks are plain functions.
std::atomic<SdlEventLoop*> running_loop{nullptr};

void screen_changed() {
    if (SdlEventLoop* loop = running_loop.load())
        loop->request_changes();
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

} // namespace

bool SdlEventLoop::start(const std::string& title, std::string& error) {
    std::promise<std::string> started;
    std::future<std::string> result = started.get_future();
    m_thread = std::thread(&SdlEventLoop::run, this, title, std::move(started));
    error = result.get();
    if (!error.empty()) {
        m_thread.join();
        return false;
    }
    m_running = true;
    return true;
}

void SdlEventLoop::stop() {
    if (!m_running.exchange(false))
        return;
    push_request(Request::Stop);
    m_thread.join();
}

void SdlEventLoop::request_changes() {
    if (!m_changes_pending.exchange(true))
        push_request(Request::ShowChanges);
}

void SdlEventLoop::push_request(Request request, void* data) {
    SDL_Event event{};
    event.type = m_request_event;
    event.user.code = Sint32(request);
    event.user.data1 = data;
    if (SDL_PushEvent(&event) != 1 && request == Request::SetClipboard)
        delete static_cast<std::string*>(data);
}

void SdlEventLoop::inject_mouse(InputEvent::Type type, POINT position, Uint8 sdl_button) {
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

void SdlEventLoop::inject_request(InputEvent::Type type, HWND window, POINT position) {
    InputEvent event;
    event.type = type;
    event.window = window;
    event.position = position;
    inject_input(event);
}

// A program put text on the clipboard: the host gets it on the presenter's thread, which owns
// every SDL call. The event carries its own copy of the text.
void SdlEventLoop::export_clipboard_text(const std::string& host_text) {
    if (SdlEventLoop* loop = running_loop.load())
        loop->push_request(Request::SetClipboard, new std::string(host_text));
}

void SdlEventLoop::import_host_clipboard() {
    char* host_text = SDL_GetClipboardText();
    if (!host_text)
        return;
    if (host_text != m_exported_clipboard)
        set_clipboard_text_from_host(host_text);
    SDL_free(host_text);
}

// A file the host dropped: the files of one drop arrive one by one between its begin and
// complete events and reach the program as one WM_DROPFILES. A file that lies on no drive is
// left out.
void SdlEventLoop::take_dropped_file(char* host_path) {
    std::string path = dropped_file_path(host_path, "/");
    SDL_free(host_path);
    if (!path.empty())
        m_dropping.push_back(std::move(path));
    if (!m_drop_in_progress)
        drop_files(std::exchange(m_dropping, {}), pointer_on_screen());
}

bool SdlEventLoop::handle_event(const SDL_Event& event) {
    switch (event.type) {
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
        m_drop_in_progress = true;
        m_dropping.clear();
        break;
    case SDL_DROPFILE:
        take_dropped_file(event.drop.file);
        break;
    case SDL_DROPTEXT:
        SDL_free(event.drop.file); // dragged text is not a file
        break;
    case SDL_DROPCOMPLETE:
        m_drop_in_progress = false;
        drop_files(std::exchange(m_dropping, {}), pointer_on_screen());
        break;
    case SDL_CLIPBOARDUPDATE:
        import_host_clipboard();
        break;
    default:
        if (event.type != m_request_event) {
            handle_window_event(event);
            break;
        }
        switch (Request(event.user.code)) {
        case Request::Stop:
            return false;
        case Request::SetClipboard: {
            auto* host_text = static_cast<std::string*>(event.user.data1);
            m_exported_clipboard = *host_text;
            SDL_SetClipboardText(host_text->c_str());
            delete host_text;
            break;
        }
        case Request::ShowChanges:
            m_changes_pending = false;
            show_changes();
            break;
        }
        break;
    }
    return true;
}

void SdlEventLoop::run_events(const std::string& title, std::promise<std::string>& started) {
    std::string error;
    m_request_event = SDL_RegisterEvents(1);
    if (m_request_event == Uint32(-1)) {
        started.set_value("cannot register SDL events");
        return;
    }
    if (!open(title, error)) {
        started.set_value(error.empty() ? "cannot create the SDL window" : error);
        close();
        return;
    }
    SDL_StartTextInput();
    running_loop = this;
    show_changes();
    Screen::instance().set_change_callback(screen_changed);
    // The clipboard is the host's too.
    if (SDL_HasClipboardText())
        import_host_clipboard();
    set_clipboard_text_listener(export_clipboard_text);
    started.set_value({});

    SDL_Event event;
    while (SDL_WaitEvent(&event) && handle_event(event)) {
    }
    set_clipboard_text_listener(nullptr);
    Screen::instance().set_change_callback(nullptr);
    running_loop = nullptr;
    close();
}

void SdlEventLoop::run(std::string title, std::promise<std::string> started) {
    // Around SDL's whole life: SDL hands X errors on to the handler it found when it started,
    // and puts that one back before it closes its connections, where errors still unread on
    // them come out.
    const WakeupErrorFilter filter;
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
        run_events(title, started);
    SDL_Quit();
}

} // namespace mullion
