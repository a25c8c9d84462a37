#pragma once

#include <string>

namespace mullion {

// A way of showing the screen: a small table of operations, one implementation per file.
struct Presenter {
    const char* name;
    // Starts presenting under the window title given; false (with the reason) when it cannot.
    bool (*start)(const std::string& title, std::string& error);
    // Stops presenting and releases everything start() took. Safe when start() failed.
    void (*stop)();
};

extern const Presenter headless_presenter;
// Each visible top-level window its own host window.
extern const Presenter host_window_presenter;
// The whole screen in one host window.
extern const Presenter desktop_presenter;

// With a host display (DISPLAY or WAYLAND_DISPLAY set): the one-window desktop when
// MULLION_DISPLAY is "desktop", headless when it is "headless", host windows otherwise.
// Without one, headless. Null arguments stand for unset variables.
const Presenter& choose_presenter(const char* display, const char* wayland_display,
                                  const char* mullion_display);
const Presenter& choose_presenter_from_environment();

} // namespace mullion
