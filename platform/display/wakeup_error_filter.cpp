/*
 * Installs an Xlib error handler that swallows BadWindow errors caused by X_SendEvent requests and
 * hands every other error to the handler it replaced, which the destructor puts back.
 */
#include "display/wakeup_error_filter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace mullion {

namespace {

// Xlib keeps one handler for the process.
XErrorHandler handler_before = nullptr;

int filter_error(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return handler_before ? handler_before(display, error) : 0;
}

} // namespace

WakeupErrorFilter::WakeupErrorFilter() {
    handler_before = XSetErrorHandler(filter_error);
}

WakeupErrorFilter::~WakeupErrorFilter() {
    XSetErrorHandler(handler_before);
}

} // namespace mullion
