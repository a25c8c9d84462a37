#pragma once

namespace mullion {

// While it lives, keeps one harmless X error from ending the process. SDL wakes a waiting
// event loop from the thread that pushes an event by sending an X event to one of the loop's
// windows, over a connection of its own; when the loop has destroyed that window meanwhile,
// the server answers BadWindow, which Xlib's default handler turns into an exit (often only
// when the connection is closed, the first time its answers are read). The wakeup was not
// needed: the loop that destroyed the window was awake, and looks at its queue before it waits
// again. Every other error goes to the handler that was in place. Without an X display it has
// nothing to do.
class WakeupErrorFilter {
public:
    WakeupErrorFilter();
    ~WakeupErrorFilter();
    WakeupErrorFilter(const WakeupErrorFilter&) = delete;
    WakeupErrorFilter& operator=(const WakeupErrorFilter&) = delete;
};

} // namespace mullion
