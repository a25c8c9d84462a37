#pragma once

namespace mullion {

// While it lives, keeps one harmless X error from ending the process. SDL wakes a waiting
// event loop from the thread that pushes an event by sending an X event to one of the loop's
// windows, over a connection of its own; when the loop has destroyed that window meanwhile,
// the server answers BadWindow, which Xlib's default handler turns into an exit. The wakeup is
// not needed then: the loop that destroyed the window is awake, and looks at its queue before
// it waits again. Every other error goes to the handler that was in place.
class WakeupErrorFilter {
public:
    // `active`: whether SDL drives an X display (the filter does nothing otherwise).
    explicit WakeupErrorFilter(bool active);
    ~WakeupErrorFilter();
    WakeupErrorFilter(const WakeupErrorFilter&) = delete;
    WakeupErrorFilter& operator=(const WakeupErrorFilter&) = delete;

private:
    bool m_active;
};

} // namespace mullion
