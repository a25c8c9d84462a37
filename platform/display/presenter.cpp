/*
 * Chooses a presenter from the DISPLAY, WAYLAND_DISPLAY and MULLION_DISPLAY environment variables.
 */
#include "display/presenter.h"

#include <cstdlib>
#include <cstring>

namespace mullion {

const Presenter& choose_presenter(const char* display, const char* wayland_display,
                                  const char* mullion_display) {
    auto is_set = [](const char* value) { return value && *value; };
    const auto asks_for = [&](const char* mode) {
        return mullion_display && std::strcmp(mullion_display, mode) == 0;
    };
    // "headless" wins even when a host display is present, and an empty DISPLAY counts as unset.
    // Matching is exact, so "Desktop" gives host windows.
    if (asks_for("headless") || !(is_set(display) || is_set(wayland_display)))
        return headless_presenter;
    return asks_for("desktop") ? desktop_presenter : host_window_presenter;
}

const Presenter& choose_presenter_from_environment() {
    return choose_presenter(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                            std::getenv("MULLION_DISPLAY"));
}

} // namespace mullion
