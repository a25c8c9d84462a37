#pragma once

#include "windows.h"

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace mullion {

// A visible top-level window as a monkey run aims at it, in screen pixels.
struct MonkeyWindow {
    RECT frame{};
    RECT client{};
    bool has_menu_bar = false;
    bool sizable = false;
};

// The screen and its visible top-level windows, topmost first.
struct MonkeyScene {
    SIZE screen{0, 0};
    std::vector<MonkeyWindow> windows;
};

// The scene the window manager shows now.
MonkeyScene capture_monkey_scene();

// A seeded stream of random input, as a person (or a cat on the keyboard) makes it: pointer
// moves, clicks, double clicks, right clicks and drags, mostly inside the windows shown; typed
// text; key combinations; clicks on menu bars and near the caption buttons; resizing drags.
// Every event is one line of the scripted driver's language, so a run's events can be logged
// and replayed as a script. A gesture of several steps (a drag: down, moves, up) comes out one
// step per call. The same seed and scenes give the same events.
class Monkey {
public:
    explicit Monkey(uint64_t seed);

    std::string next_event(const MonkeyScene& scene);

private:
    std::string at(POINT point) const;
    uint64_t below(uint64_t bound);
    bool chance(int percent);
    POINT point_in(const RECT& rect);
    const MonkeyWindow* pick_window(const MonkeyScene& scene);
    POINT pointer_target(const MonkeyScene& scene);
    std::string pointer_event(const MonkeyScene& scene);
    std::string drag(POINT from, POINT to);
    std::string window_event(const MonkeyScene& scene);
    std::string key_event();
    std::string typed_text();

    std::mt19937_64 m_random;
    std::deque<std::string> m_pending;
    SIZE m_screen{0, 0};
};

} // namespace mullion
