// Device contexts that draw on the screen for a window.
#include "gdi/display_dc.h"
#include "gdi/device_context.h"
#include "gdi/stock_objects.h"

namespace mullion {

namespace {

// Copies every target field, then marks the cached effective clip stale, because the surface,
// origin and visible region all feed into it.
void apply_target(DeviceContext& dc, const DisplayTarget& target) {
    dc.display_surface = target.surface;
    dc.display_origin = target.origin;
    dc.display_visible = target.visible;
    dc.window = target.window;
    dc.target_changed();
}

} // namespace

// The type is set and the target applied before the default state is filled in. The shared context
// goes into the handle table, and the handle it returns is the HDC.
HDC create_display_dc(const DisplayTarget& target) {
    auto dc = std::make_shared<DeviceContext>();
    dc->type = DeviceContext::Type::Display;
    apply_target(*dc, target);
    initialize_default_state(*dc);
    return static_cast<HDC>(HandleTable::instance().insert(dc));
}

// A handle that names no context, or names a memory context, is ignored silently.
void retarget_display_dc(HDC hdc, const DisplayTarget& target) {
    auto dc = HandleTable::instance().get<DeviceContext>(hdc);
    if (dc && dc->type == DeviceContext::Type::Display)
        apply_target(*dc, target);
}

HWND display_dc_window(HDC hdc) {
    auto dc = HandleTable::instance().get<DeviceContext>(hdc);
    // Memory contexts and unknown handles both give null.
    return dc && dc->type == DeviceContext::Type::Display ? dc->window : nullptr;
}

} // namespace mullion
