/*
 * Helpers that build mullion::InputEvent values and pass them to mullion::inject_input, so tests
 * feed keys, text and mouse buttons through the path device input takes; none of it is handled
 * until pump_translated drains the thread's queue, translating keys so they also yield character
 * messages.
 */
#pragma once

#include "tests/user/message_test_window.h"
#include "user/host_link.h"

#include <cstring>
#include <string>

// Injects hardware input as a presenter would.
inline void inject_key(UINT virtual_key, bool down) {
    mullion::InputEvent event;
    event.type = down ? mullion::InputEvent::Type::KeyDown : mullion::InputEvent::Type::KeyUp;
    event.virtual_key = virtual_key;
    mullion::inject_input(event);
}

// Press is injected before release; a test that needs a held key calls inject_key alone.
inline void inject_tap(UINT virtual_key) {
    inject_key(virtual_key, true);
    inject_key(virtual_key, false);
}

inline void inject_text(const char* text) {
    mullion::InputEvent event;
    event.type = mullion::InputEvent::Type::Text;
    // Text longer than the buffer less one byte is cut short.
    std::strncpy(event.text, text, sizeof event.text - 1);
    mullion::inject_input(event);
}

inline void inject_mouse(mullion::InputEvent::Type type, LONG x, LONG y,
                         mullion::InputEvent::Button button = mullion::InputEvent::Button::Left) {
    mullion::InputEvent event;
    event.type = type;
    event.position = POINT{x, y};
    event.button = button;
    mullion::inject_input(event);
}

// No move is injected before the press, unlike MenuTestWindow::inject_click.
inline void inject_click(LONG x, LONG y) {
    inject_mouse(mullion::InputEvent::Type::ButtonDown, x, y);
    inject_mouse(mullion::InputEvent::Type::ButtonUp, x, y);
}

// Retrieves, translates and dispatches everything waiting, as a program's loop does.
inline void pump_translated() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
