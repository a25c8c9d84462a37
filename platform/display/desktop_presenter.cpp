// The presenter of MULLION_DISPLAY=desktop: one SDL window the size of the screen, each screen
// pixel shown as a block of N x N host pixels (the presentation scale).
#include "display/presenter.h"

#include "display/presentation_scale.h"
#include "display/sdl_event_loop.h"
#include "gdi/screen.h"

#include <cstdlib>
#include <vector>

namespace mullion {

namespace {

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

class DesktopPresenter : public SdlEventLoop {
protected:
    bool open(const std::string& title, std::string& error) override {
        Screen& screen = Screen::instance();
        m_scale = presentation_scale(screen);
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    screen.width() * m_scale, screen.height() * m_scale, 0);
        // Enlarged pixels stay sharp blocks rather than blurring into each other.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (m_window)
            m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (m_renderer)
            m_texture =
                SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                  screen.width(), screen.height());
        if (!m_texture) {
            error = SDL_GetError();
            return false;
        }
        m_everything = true;
        return true;
    }

    void close() override {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
        if (m_window)
            SDL_DestroyWindow(m_window);
        m_texture = nullptr;
        m_renderer = nullptr;
        m_window = nullptr;
    }

    void show_changes() override {
        Screen& screen = Screen::instance();
        RECT changed = screen.take_changes();
        if (m_everything)
            changed = RECT{0, 0, screen.width(), screen.height()};
        m_everything = false;
        if (changed.right > changed.left && changed.bottom > changed.top) {
            SDL_Rect area{int(changed.left), int(changed.top), int(changed.right - changed.left),
                          int(changed.bottom - changed.top)};
            // The shown colours (an 8-bit screen's indices through its palette) of the area.
            std::vector<uint32_t> pixels(size_t(area.w) * size_t(area.h));
            screen.copy_shown(changed, pixels.data(), area.w);
            SDL_UpdateTexture(m_texture, &area, pixels.data(), area.w * 4);
        }
        SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
    }

    void handle_window_event(const SDL_Event& event) override {
        switch (event.type) {
        case SDL_MOUSEMOTION:
            inject_mouse(InputEvent::Type::MouseMove, screen_point(event.motion.x, event.motion.y),
                         0);
            break;
        case SDL_MOUSEBUTTONDOWN:
            inject_mouse(InputEvent::Type::ButtonDown, screen_point(event.button.x, event.button.y),
                         event.button.button);
            break;
        case SDL_MOUSEBUTTONUP:
            inject_mouse(InputEvent::Type::ButtonUp, screen_point(event.button.x, event.button.y),
                         event.button.button);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                // Closing the host window asks every top-level window to close; the program
                // decides.
                for (const TopLevelWindow& window : visible_top_level_windows().windows)
                    inject_request(InputEvent::Type::Close, window.handle);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                show_changes();
            }
            break;
        }
    }

    // The host's pointer, asked for because the host does not report pointer motion while it
    // drags files over the window; the platform's cursor stands in when the host cannot tell.
    POINT pointer_on_screen() override {
        Screen& screen = Screen::instance();
        int pointer_x = 0, pointer_y = 0, window_x = 0, window_y = 0;
        SDL_GetGlobalMouseState(&pointer_x, &pointer_y);
        SDL_GetWindowPosition(m_window, &window_x, &window_y);
        POINT point = screen_point(pointer_x - window_x, pointer_y - window_y);
        if (point.x < 0 || point.y < 0 || point.x >= screen.width() || point.y >= screen.height())
            GetCursorPos(&point);
        return point;
    }

private:
    // A host position in the window, in screen pixels (rounded down, left of and above the
    // window too).
    POINT screen_point(int x, int y) const {
        return POINT{scaled_down(x, m_scale), scaled_down(y, m_scale)};
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_scale = 1;
    bool m_everything = false;
};

DesktopPresenter& desktop() {
    static DesktopPresenter presenter;
    return presenter;
}

bool start_desktop(const std::string& title, std::string& error) {
    return desktop().start(title, error);
}

void stop_desktop() {
    desktop().stop();
}

} // namespace

const Presenter desktop_presenter{"SDL desktop", start_desktop, stop_desktop};

} // namespace mullion
