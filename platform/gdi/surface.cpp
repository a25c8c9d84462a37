#include "gdi/surface.h"

namespace mullion {

Surface::Surface(int width, int height, uint32_t fill) {
    resize(width, height, fill);
}

void Surface::resize(int width, int height, uint32_t fill) {
    m_width = width > 0 ? width : 0;
    m_height = height > 0 ? height : 0;
    const size_t count = size_t(m_width) * size_t(m_height);
    if (fill == 0) {
        // Value-initialized elements are cleared by the library's memset, with the widest
        // stores the processor has, where assign() stores a value at a time (new bitmaps are
        // cleared to black, many per second).
        m_pixels.clear();
        m_pixels.resize(count);
        return;
    }
    m_pixels.assign(count, fill);
}

} // namespace mullion
