// The view of the top-level windows that a presenter showing each of them as a host window
// reads, and the notification that tells it to read again.
#include "user/host_link.h"

#include "user/focus.h"
#include "user/nonclient_paint.h"
#include "user/window.h"

#include <atomic>

namespace mullion {

namespace {

std::atomic<TopLevelListener>& top_level_listener() {
    static std::atomic<TopLevelListener> listener{nullptr};
    return listener;
}

// Set once the listener has been told of a change, until the list is read again: a burst of
// changes tells it once.
std::atomic<bool>& change_told() {
    static std::atomic<bool> told{false};
    return told;
}

bool is_popup(const Window& window) {
    return (window.style & WS_POPUP) && (window.style & WS_CAPTION) != WS_CAPTION && window.owner;
}

// The icon drawn over black and over white, as 0x00RRGGBB pixels.
std::vector<uint32_t> icon_over(HDC dc, const uint32_t* bits, HICON icon, int size,
                                int background) {
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(background)));
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    return std::vector<uint32_t>(bits, bits + size * size);
}

} // namespace

void note_top_level_change() {
    if (TopLevelListener listener = top_level_listener().load()) {
        if (!change_told().exchange(true))
            listener();
    }
}

void set_top_level_listener(TopLevelListener listener) {
    change_told() = false;
    top_level_listener() = listener;
}

TopLevelWindows visible_top_level_windows() {
    change_told() = false;
    TopLevelWindows result;
    std::lock_guard lock(window_manager_lock());
    for (const auto& window : desktop_window()->children) {
        if (!(window->style & WS_VISIBLE) || window->destroying)
            continue;
        TopLevelWindow& shown = result.windows.emplace_back();
        shown.handle = window->handle;
        shown.rect = window->rect;
        shown.text = window->text;
        shown.owner = window->owner;
        shown.popup = is_popup(*window);
        shown.enabled = !(window->style & WS_DISABLED);
        shown.minimized = (window->style & WS_MINIMIZE) != 0;
        shown.tool_window = (window->ex_style & WS_EX_TOOLWINDOW) != 0;
    }
    result.active = active_window_locked();
    result.focus = focus_window_locked();
    return result;
}

std::vector<uint32_t> window_icon_pixels(HWND window, int size) {
    if (!IsWindow(window) || size <= 0)
        return {};
    const HICON icon = caption_icon(window);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<uint32_t> pixels;
    if (bitmap) {
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        const auto* rows = static_cast<const uint32_t*>(bits);
        const std::vector<uint32_t> over_black = icon_over(dc, rows, icon, size, BLACK_BRUSH);
        const std::vector<uint32_t> over_white = icon_over(dc, rows, icon, size, WHITE_BRUSH);
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        // Where the mask lets the background through, the two drawings show black and white;
        // everywhere else the icon's own colour.
        pixels.resize(over_black.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t black = over_black[i] & 0xffffff;
            const uint32_t white = over_white[i] & 0xffffff;
            const bool transparent = black == 0 && white == 0xffffff;
            pixels[i] = transparent ? 0 : 0xff000000u | black;
        }
    }
    DeleteDC(dc);
    return pixels;
}

} // namespace mullion
