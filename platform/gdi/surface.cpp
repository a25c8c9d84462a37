#include "gdi/surface.h"

#include <cstring>

namespace mullion {

Surface::Surface(int width, int height, uint32_t fill) {
    resize(width, height, fill);
}

void Surface::resize(int width, int height, uint32_t fill) {
    if (fill == 0) {
        // The library's memset clears with the widest stores the processor has, where
        // assign() stores a value at a time (new bitmaps are cleared to black, many per
        // second).
        resize_unset(width, height);
        std::memset(m_pixels.data(), 0, m_pixels.size() * sizeof(uint32_t));
        return;
    }
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    m_pixels.assign(size_t(m_width) * size_t(m_height), fill);
}

void Surface::resize_unset(int width, int height) {
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    // Emptied first, so that growing copies no old pixels.
    m_pixels.clear();
    m_pixels.resize(size_t(m_width) * size_t(m_height));
}

} // namespace mullion
