#include "display/monkey.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mullion {

namespace {

BOOL CALLBACK add_visible_window(HWND window, LPARAM scene_address) {
    if (!IsWindowVisible(window))
        return TRUE;
    MonkeyWindow seen;
    GetWindowRect(window, &seen.frame);
    GetClientRect(window, &seen.client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&seen.client), 2);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    seen.has_menu_bar = !(style & WS_CHILD) && GetMenu(window) != nullptr;
    seen.sizable = (style & WS_THICKFRAME) != 0;
    reinterpret_cast<MonkeyScene*>(scene_address)->windows.push_back(seen);
    return TRUE;
}

// Keys that act on whatever has the focus.
constexpr std::array<std::string_view, 21> plain_keys{
    "Enter", "Esc",   "Tab",  "Shift+Tab", "Space",          "Backspace", "Del",
    "Left",  "Right", "Up",   "Down",      "Home",           "End",       "PgUp",
    "PgDn",  "Ins",   "Apps", "Ctrl+Tab",  "Ctrl+Shift+Tab", "Shift+Ins", "Shift+Del",
};

// Keys that switch or close windows, rarer than the rest since closing the main window
// restarts the program.
constexpr std::array<std::string_view, 4> window_keys{"Alt+F4", "Ctrl+F4", "Ctrl+F6", "Alt+Space"};

// What `type` steps are made of: letters, digits and the punctuation of file names and numbers.
constexpr std::string_view typed_characters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;-_()\\/*?\"'<>|!@%&=+";

} // namespace

MonkeyScene capture_monkey_scene() {
    MonkeyScene scene;
    scene.screen = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    EnumWindows(add_visible_window, LPARAM(&scene));
    return scene;
}

Monkey::Monkey(uint64_t seed) : m_random(seed) {}

// "X Y" of the point, moved onto the screen: windows may reach past its edges.
std::string Monkey::at(POINT point) const {
    point.x = std::clamp<LONG>(point.x, 0, std::max<LONG>(m_screen.cx - 1, 0));
    point.y = std::clamp<LONG>(point.y, 0, std::max<LONG>(m_screen.cy - 1, 0));
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

uint64_t Monkey::below(uint64_t bound) {
    return bound == 0 ? 0 : m_random() % bound;
}

bool Monkey::chance(int percent) {
    return below(100) < uint64_t(percent);
}

POINT Monkey::point_in(const RECT& rect) {
    if (IsRectEmpty(&rect))
        return POINT{rect.left, rect.top};
    return POINT{LONG(rect.left + LONG(below(uint64_t(rect.right - rect.left)))),
                 LONG(rect.top + LONG(below(uint64_t(rect.bottom - rect.top))))};
}

// The topmost window half the time (a dialog or menu in front is what a person faces), else
// any window shown; none when nothing is shown.
const MonkeyWindow* Monkey::pick_window(const MonkeyScene& scene) {
    if (scene.windows.empty())
        return nullptr;
    if (chance(50))
        return &scene.windows.front();
    return &scene.windows[below(scene.windows.size())];
}

// Mostly a client area, sometimes a whole window with its frame, caption, menu bar and
// scroll bars, now and then anywhere on the screen.
POINT Monkey::pointer_target(const MonkeyScene& scene) {
    const RECT screen{0, 0, scene.screen.cx, scene.screen.cy};
    const MonkeyWindow* window = chance(90) ? pick_window(scene) : nullptr;
    if (!window)
        return point_in(screen);
    if (chance(70) && !IsRectEmpty(&window->client))
        return point_in(window->client);
    return point_in(window->frame);
}

std::string Monkey::drag(POINT from, POINT to) {
    const std::string button = chance(85) ? "" : " right";
    const int steps = int(below(3));
    for (int step = 1; step <= steps; ++step)
        m_pending.push_back("move " + at(POINT{from.x + (to.x - from.x) * step / (steps + 1),
                                               from.y + (to.y - from.y) * step / (steps + 1)}));
    m_pending.push_back("up " + at(to) + button);
    return "down " + at(from) + button;
}

std::string Monkey::pointer_event(const MonkeyScene& scene) {
    const POINT point = pointer_target(scene);
    const uint64_t kind = below(100);
    if (kind < 40)
        return "click " + at(point);
    if (kind < 55)
        return "click " + at(point) + " right";
    if (kind < 67)
        return "dblclick " + at(point);
    if (kind < 80)
        return "move " + at(point);
    // A drag ends near where it started as often as anywhere.
    const RECT near{point.x - 40, point.y - 40, point.x + 40, point.y + 40};
    return drag(point, chance(50) ? point_in(near) : pointer_target(scene));
}

// Menu bars, caption buttons, and the edges that resize or move a window.
std::string Monkey::window_event(const MonkeyScene& scene) {
    const MonkeyWindow* window = pick_window(scene);
    const RECT screen{0, 0, scene.screen.cx, scene.screen.cy};
    if (!window)
        return "move " + at(point_in(screen));
    const RECT& frame = window->frame;
    const RECT& client = window->client;
    const uint64_t kind = below(100);
    if (kind < 50 && window->has_menu_bar) {
        // The menu bar lies just above the client area; its items start at the left.
        const RECT bar{client.left, client.top - 14, std::min(client.right, client.left + 320),
                       client.top - 4};
        return "click " + at(point_in(bar));
    }
    if (kind < 70) {
        // The caption's buttons sit at its right end: close, maximize or restore, minimize.
        const RECT buttons{frame.right - 60, frame.top + 4, frame.right - 4, frame.top + 20};
        return "click " + at(point_in(buttons));
    }
    if (kind < 85 && window->sizable)
        return drag(POINT{frame.right - 2, frame.bottom - 2}, point_in(screen));
    // Dragging the caption moves the window.
    return drag(POINT{(frame.left + frame.right) / 2, frame.top + 8}, point_in(screen));
}

std::string Monkey::key_event() {
    const uint64_t kind = below(100);
    const char letter = char('A' + below(26));
    if (kind < 25)
        return std::string("key Alt+") + letter;
    if (kind < 40)
        return std::string("key Ctrl+") + letter;
    if (kind < 55) {
        static constexpr std::array<std::string_view, 4> modifiers{"", "", "Shift+", "Ctrl+"};
        return "key " + std::string(modifiers[below(modifiers.size())]) + "F" +
               std::to_string(1 + below(12));
    }
    if (kind < 58)
        return "key " + std::string(window_keys[below(window_keys.size())]);
    if (kind < 70)
        return std::string("key ") + letter;
    return "key " + std::string(plain_keys[below(plain_keys.size())]);
}

std::string Monkey::typed_text() {
    std::string text;
    const uint64_t length = 1 + below(12);
    while (text.size() < length)
        text += typed_characters[below(typed_characters.size())];
    // The step takes the rest of its line with the spaces around it trimmed.
    if (text.front() == ' ')
        text.front() = 'x';
    if (text.back() == ' ')
        text.back() = 'x';
    return text;
}

std::string Monkey::next_event(const MonkeyScene& scene) {
    m_screen = scene.screen;
    if (!m_pending.empty()) {
        std::string event = std::move(m_pending.front());
        m_pending.pop_front();
        return event;
    }
    const uint64_t kind = below(100);
    if (kind < 45)
        return pointer_event(scene);
    if (kind < 55)
        return window_event(scene);
    if (kind < 85)
        return key_event();
    if (kind < 97)
        return "type " + typed_text();
    return "clip " + typed_text();
}

} // namespace mullion
