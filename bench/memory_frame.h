// What the drawing benchmarks share: a screen-compatible memory surface to draw on.
#pragma once

#include "framework.h"

class MemoryFrame {
public:
    MemoryFrame(int width, int height) : m_rect(0, 0, width, height) {
        // A client DC for no window is the screen's, so the context and bitmap take the screen's
        // format.
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        m_bitmap.CreateCompatibleBitmap(&screen, width, height);
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
    }
    // Members are destroyed in reverse order, so m_bitmap goes before m_dc; it must be deselected
    // first.
    ~MemoryFrame() { m_dc.SelectObject(m_pOldBitmap); }
    MemoryFrame(const MemoryFrame&) = delete;
    MemoryFrame& operator=(const MemoryFrame&) = delete;

    CDC* dc() { return &m_dc; }
    CRect rect() const { return m_rect; }

private:
    CRect m_rect;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
};
