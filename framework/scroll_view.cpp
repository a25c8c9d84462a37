/*
 * Scrolls a view over a document of fixed size. SetScrollSizes converts the total, page and line
 * sizes to device pixels once; after that, the only scrolling state is m_ptDevScroll, a device
 * offset from the document's top-left corner. UpdateBars recomputes both bars and clamps that
 * offset when the sizes or the window change. Scroll-bar messages go through OnScroll to
 * OnScrollBy, which clamps the new offset, scrolls the window and keeps a parent splitter in step.
 * OnPrepareDC shifts the viewport origin by the offset, so drawing code can use document
 * coordinates.
 */
#include "scroll_view.h"

#include "dc.h"
#include "message_thunks.h"
#include "splitter_wnd.h"

#include <algorithm>
#include <cstdlib>

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CSize CScrollView::ToDevice(SIZE sizeLogical) const {
    // The size is scaled through a screen DC set to the mapping mode. Measuring from the mapped
    // origin cancels the origin's own offset, and abs keeps sizes positive in modes whose y axis
    // points up.
    if (m_nMapMode == MM_TEXT)
        return CSize(sizeLogical);
    HDC hDC = ::GetDC(nullptr);
    ::SetMapMode(hDC, m_nMapMode);
    POINT pt{sizeLogical.cx, sizeLogical.cy};
    ::LPtoDP(hDC, &pt, 1);
    POINT origin{0, 0};
    ::LPtoDP(hDC, &origin, 1);
    ::ReleaseDC(nullptr, hDC);
    return CSize(std::abs(pt.x - origin.x), std::abs(pt.y - origin.y));
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine) {
    const int nOldMapMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = ToDevice(sizeTotal);
    m_pageDev = ToDevice(sizePage);
    m_lineDev = ToDevice(sizeLine);
    // A zero page or line size defaults to a tenth of the next larger size: a 2000-pixel-high
    // total gives a 200-pixel page and a 20-pixel line.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    // Before the window exists only the sizes are stored; the bars are set later, when OnSize
    // calls UpdateBars.
    if (!m_hWnd)
        return;
    UpdateBars();
    // A new mapping mode changes what every pixel shows, so the whole view is redrawn.
    if (nOldMapMode != m_nMapMode)
        Invalidate(TRUE);
}

CPoint CScrollView::GetScrollPosition() const {
    CPoint pt = GetDeviceScrollPosition();
    if (m_nMapMode == MM_TEXT)
        return pt;
    // Device distances from the origin, in logical units of the view's mapping mode.
    CClientDC dc(const_cast<CScrollView*>(this));
    dc.SetMapMode(m_nMapMode);
    dc.DPtoLP(&pt);
    return pt;
}

void CScrollView::ScrollToPosition(POINT pt) {
    if (m_nMapMode != MM_TEXT) {
        CClientDC dc(this);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&pt);
        // Modes whose y axis points up give negative device rows below the origin.
        pt.x = std::abs(pt.x);
        pt.y = std::abs(pt.y);
    }
    ScrollToDevicePosition(pt);
}

// The move goes through OnScrollBy, so the target is clamped to the scroll range and a splitter is
// kept in step.
void CScrollView::ScrollToDevicePosition(POINT ptDev) {
    const CPoint old = GetDeviceScrollPosition();
    OnScrollBy(CSize(ptDev.x - old.x, ptDev.y - old.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(m_nMapMode);
    const CPoint pt = GetDeviceScrollPosition();
    // With an offset of (0,50), device row 50 of the document is drawn at the window's top.
    pDC->SetViewportOrg(-pt.x, -pt.y);
    CView::OnPrepareDC(pDC, pInfo);
}

// Each component is zero when the document fits the client area in that direction.
CSize CScrollView::GetMaxScrollPosition() const {
    CRect rcClient;
    GetClientRect(&rcClient);
    return CSize(std::max(0, m_totalDev.cx - rcClient.Width()),
                 std::max(0, m_totalDev.cy - rcClient.Height()));
}

// The range is 0 to nMax, with nMax being total-1, and the page is the visible size, so a bar has
// nothing to scroll when the whole document fits. SIF_DISABLENOSCROLL keeps a splitter's shared
// bar control visible but disabled in that case.
void CScrollView::SetBarInfo(int nBar, int nMax, int nPage, int nPos) {
    SCROLLINFO info{
        sizeof(SCROLLINFO), SIF_ALL, 0, nMax, static_cast<UINT>(std::max(0, nPage)), nPos, 0};
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar)) {
        info.fMask |= SIF_DISABLENOSCROLL;
        ::SetScrollInfo(pBar->m_hWnd, SB_CTL, &info, TRUE);
    } else {
        ::SetScrollInfo(m_hWnd, nBar, &info, TRUE);
    }
}

void CScrollView::SetBarPosition(int nBar, int nPos) {
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        ::SetScrollPos(pBar->m_hWnd, SB_CTL, nPos, TRUE);
    else
        ::SetScrollPos(m_hWnd, nBar, nPos, TRUE);
}

// m_bInsideUpdate blocks reentry: changing the bars changes the client area, which can send
// WM_SIZE and reach OnSize, which calls back here.
void CScrollView::UpdateBars() {
    if (m_bInsideUpdate || !m_hWnd)
        return;
    m_bInsideUpdate = TRUE;
    // The client area as it would be without the view's own bars; shared bars take no room.
    CRect rcClient;
    GetClientRect(&rcClient);
    const DWORD style = GetStyle();
    const int cxBar = GetScrollBarCtrl(SB_VERT) ? 0 : ::GetSystemMetrics(SM_CXVSCROLL);
    const int cyBar = GetScrollBarCtrl(SB_HORZ) ? 0 : ::GetSystemMetrics(SM_CYHSCROLL);
    CSize sizeClient(rcClient.Width() + ((style & WS_VSCROLL) ? cxBar : 0),
                     rcClient.Height() + ((style & WS_HSCROLL) ? cyBar : 0));
    // One bar takes room from the other direction, which may then need its bar too.
    bool bNeedH = false, bNeedV = false;
    CSize sizeVisible = sizeClient;
    // Two passes settle the case where each bar is needed only because of the other. Example:
    // client 400x300, bar size 17, total 410x290. Pass one needs only H, since 410 > 400. Pass two
    // takes 17 off the height, and 290 > 283, so V is needed too.
    for (int nPass = 0; nPass < 2; ++nPass) {
        sizeVisible =
            CSize(sizeClient.cx - (bNeedV ? cxBar : 0), sizeClient.cy - (bNeedH ? cyBar : 0));
        bNeedH = m_totalDev.cx > sizeVisible.cx;
        bNeedV = m_totalDev.cy > sizeVisible.cy;
    }
    sizeVisible = CSize(sizeClient.cx - (bNeedV ? cxBar : 0), sizeClient.cy - (bNeedH ? cyBar : 0));

    const CPoint old = m_ptDevScroll;
    // The offset is clamped to the new range, so a view that grew past the document's end scrolls
    // its content back.
    const CPoint pos(
        std::clamp(static_cast<int>(old.x), 0, std::max(0, m_totalDev.cx - sizeVisible.cx)),
        std::clamp(static_cast<int>(old.y), 0, std::max(0, m_totalDev.cy - sizeVisible.cy)));
    m_ptDevScroll = pos;
    SetBarInfo(SB_HORZ, m_totalDev.cx - 1, sizeVisible.cx, pos.x);
    SetBarInfo(SB_VERT, m_totalDev.cy - 1, sizeVisible.cy, pos.y);
    if (pos != old)
        ::ScrollWindow(m_hWnd, old.x - pos.x, old.y - pos.y, nullptr, nullptr);
    m_bInsideUpdate = FALSE;
}

// Only the bar whose direction changed is moved. ScrollWindow moves the pixels already drawn and
// invalidates the uncovered strip, so only that strip is repainted.
void CScrollView::MoveScrollPosition(CPoint ptDev) {
    const CPoint old = m_ptDevScroll;
    if (ptDev == old)
        return;
    m_ptDevScroll = ptDev;
    if (ptDev.x != old.x)
        SetBarPosition(SB_HORZ, ptDev.x);
    if (ptDev.y != old.y)
        SetBarPosition(SB_VERT, ptDev.y);
    ::ScrollWindow(m_hWnd, old.x - ptDev.x, old.y - ptDev.y, nullptr, nullptr);
}

BOOL CScrollView::OnScroll(int nBar, UINT nSBCode, UINT, BOOL bDoScroll) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    CScrollBar* pBar = GetScrollBarCtrl(nBar);
    if (!::GetScrollInfo(pBar ? pBar->m_hWnd : m_hWnd, pBar ? SB_CTL : nBar, &info))
        return FALSE;
    const bool bHorz = nBar == SB_HORZ;
    const int nLine = bHorz ? m_lineDev.cx : m_lineDev.cy;
    const int nPage = bHorz ? m_pageDev.cx : m_pageDev.cy;
    const int nOld = bHorz ? m_ptDevScroll.x : m_ptDevScroll.y;
    int nNew = nOld;
    switch (nSBCode) {
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = bHorz ? GetMaxScrollPosition().cx : GetMaxScrollPosition().cy;
        break;
    case SB_LINEUP:
        nNew -= nLine;
        break;
    case SB_LINEDOWN:
        nNew += nLine;
        break;
    case SB_PAGEUP:
        nNew -= nPage;
        break;
    case SB_PAGEDOWN:
        nNew += nPage;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The 32-bit tracking position rather than the message's 16 bits.
        nNew = info.nTrackPos;
        break;
    default:
        // Other codes, such as SB_ENDSCROLL, report no scroll.
        return FALSE;
    }
    const int nDelta = nNew - nOld;
    return OnScrollBy(bHorz ? CSize(nDelta, 0) : CSize(0, nDelta), bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    const CPoint old = m_ptDevScroll;
    const CSize sizeMax = GetMaxScrollPosition();
    // Clamped to 0 through the maximum, so a step past either end stops at the end, and a scroll
    // with no room to move returns FALSE.
    const CPoint pos(std::clamp(static_cast<int>(old.x + sizeScroll.cx), 0, int(sizeMax.cx)),
                     std::clamp(static_cast<int>(old.y + sizeScroll.cy), 0, int(sizeMax.cy)));
    if (pos == old)
        return FALSE;
    // With bDoScroll FALSE, the call only reports whether a scroll would happen.
    if (bDoScroll) {
        MoveScrollPosition(pos);
        if (CSplitterWnd* pSplitter = GetParentSplitter(this))
            pSplitter->SyncScrollPositions(this);
    }
    return TRUE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (IsViewBar(SB_VERT, pScrollBar))
        OnScroll(SB_VERT, nSBCode, nPos);
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (IsViewBar(SB_HORZ, pScrollBar))
        OnScroll(SB_HORZ, nSBCode, nPos);
}

BOOL CScrollView::IsViewBar(int nBar, const CScrollBar* pScrollBar) const {
    // Scroll bar controls inside the view are not the view's bars; a splitter's shared bar is.
    if (!pScrollBar || !pScrollBar->m_hWnd)
        return TRUE;
    const CScrollBar* pShared = GetScrollBarCtrl(nBar);
    return pShared && pShared->m_hWnd == pScrollBar->m_hWnd;
}
