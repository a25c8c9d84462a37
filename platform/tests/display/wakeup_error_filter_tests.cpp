// The X error filter of the SDL event loop: a BadWindow answer to a sent event is dropped,
// every other error still reaches the handler that was in place, which is back afterwards.
#include "display/wakeup_error_filter.h"

#include <gtest/gtest.h>

// After the test framework, whose names Xlib's macros (None, Bool) would clash with.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

int g_errors_seen = 0;

int count_error(Display*, XErrorEvent*) {
    ++g_errors_seen;
    return 0;
}

// Hands an error to the handler in place, as Xlib does.
void report(unsigned char error_code, unsigned char request_code) {
    const XErrorHandler current = XSetErrorHandler(nullptr);
    XSetErrorHandler(current);
    XErrorEvent error{};
    error.type = 0;
    error.error_code = error_code;
    error.request_code = request_code;
    current(nullptr, &error);
}

TEST(WakeupErrorFilter, DropsOnlyAnEventSentToAWindowThatIsGone) {
    const XErrorHandler original = XSetErrorHandler(count_error);
    g_errors_seen = 0;
    {
        const mullion::WakeupErrorFilter filter;
        report(BadWindow, X_SendEvent);
        EXPECT_EQ(g_errors_seen, 0);
        report(BadWindow, X_ConfigureWindow);
        report(BadMatch, X_SendEvent);
        EXPECT_EQ(g_errors_seen, 2);
    }
    report(BadWindow, X_SendEvent);
    EXPECT_EQ(g_errors_seen, 3) << "the handler before is back";
    XSetErrorHandler(original);
}

} // namespace
