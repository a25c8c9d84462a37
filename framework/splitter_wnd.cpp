/*
 * Splits the window's client area into a grid of panes, each a child window whose control ID holds
 * its row and column (IsChildPane reads the offset from AFX_IDW_PANE_FIRST as row * 16 + col).
 * Create makes a dynamic splitter with one view that the user can split and rejoin; CreateStatic
 * makes a fixed grid whose panes are then added with CreateView. RecalcLayout turns the ideal and
 * minimum sizes in m_rowInfo and m_colInfo into cell positions, then moves the panes and the
 * splitter's own scroll bar controls. A drag runs from OnLButtonDown through StartTracking and
 * OnMouseMove to StopTracking, which moves a divider, splits or deletes. Scroll messages from the
 * shared bars go to one pane, and SyncScrollPositions brings that pane's row or column to the same
 * position.
 */
#include "splitter_wnd.h"

#include "create_context.h"
#include "dc.h"
#include "frame_window.h"
#include "message_thunks.h"
#include "scroll_view.h"
#include "view.h"
#include "win_app.h"

#include <algorithm>

namespace {

// The coordinate that moves along an axis: y between rows, x between columns.
int along(bool bRows, CPoint point) {
    return bRows ? point.y : point.x;
}

// An 8 x 8 checkerboard, so the tracker shows as a grey band over anything.
const WORD kHalftonePattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

} // namespace

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

// ---- Creation ----

BOOL CSplitterWnd::Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin,
                          CCreateContext* pContext, DWORD dwStyle, UINT nID) {
    // The view class is kept so that later splits can use it when no active pane supplies a class.
    if (!pContext || !pContext->m_pNewViewClass || nMaxRows < 1 || nMaxCols < 1)
        return FALSE;
    // These must be set before CreateCommon, which sizes the row and column info by the maxima.
    m_nMaxRows = nMaxRows;
    m_nMaxCols = nMaxCols;
    m_bDynamic = (dwStyle & SPLS_DYNAMIC_SPLIT) != 0;
    m_pDynamicViewClass = pContext->m_pNewViewClass;
    if (!CreateCommon(pParentWnd, 1, 1, sizeMin, dwStyle, nID))
        return FALSE;
    // If the first pane fails, the splitter window is destroyed so that no splitter is left
    // without a pane.
    if (!CreateView(0, 0, m_pDynamicViewClass, sizeMin, pContext)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    // At most 16 of each, because a pane's ID and an intersection hit code both pack the position
    // as row * 16 + col.
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    m_nMaxRows = nRows;
    m_nMaxCols = nCols;
    // With no dynamic flag HasSplitBox is always false, so a static grid shows no split boxes and
    // never gains or loses panes by dragging.
    m_bDynamic = FALSE;
    return CreateCommon(pParentWnd, nRows, nCols, CSize(0, 0), dwStyle & ~SPLS_DYNAMIC_SPLIT, nID);
}

BOOL CSplitterWnd::CreateCommon(CWnd* pParentWnd, int nRows, int nCols, SIZE sizeMin, DWORD dwStyle,
                                UINT nID) {
    // Fails on a splitter that already has a window.
    if (!pParentWnd || m_hWnd)
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    m_sizeMin = sizeMin;
    // Every entry up to the maximum exists from the start, so SplitAt can read the minimum of the
    // entry after the last one before the count grows.
    m_rowInfo.assign(size_t(m_nMaxRows), CRowColInfo{sizeMin.cy, 0, 0, 0});
    m_colInfo.assign(size_t(m_nMaxCols), CRowColInfo{sizeMin.cx, 0, 0, 0});
    // The splitter draws the shared bars as controls of its own, not as the window's bars.
    m_bHasHScroll = (dwStyle & WS_HSCROLL) != 0;
    m_bHasVScroll = (dwStyle & WS_VSCROLL) != 0;
    // CS_DBLCLKS lets the split boxes receive the double click that OnLButtonDblClk handles.
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    if (!CWnd::Create(lpszClass, nullptr, dwStyle & ~(WS_HSCROLL | WS_VSCROLL), CRect(0, 0, 0, 0),
                      pParentWnd, nID))
        return FALSE;
    // Adds one vertical bar for each initial row and one horizontal bar for each initial column;
    // CreateScrollBar skips any axis whose style bit was not given.
    for (const Axis axis : {axisRows, axisColumns}) {
        for (int i = 0; i < Count(axis); ++i) {
            if (!CreateScrollBar(axis, i)) {
                DestroyWindow();
                return FALSE;
            }
        }
    }
    return TRUE;
}

// ForwardScroll turns a bar's ID back into its index as the distance from BarId(axis, 0), so the
// bars of one axis are found by consecutive IDs.
BOOL CSplitterWnd::CreateScrollBar(Axis axis, int i) {
    if (!HasBar(axis))
        return TRUE;
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (axis == axisRows ? SBS_VERT : SBS_HORZ);
    const HWND hBar =
        ::CreateWindowExA(0, "SCROLLBAR", "", dwStyle, 0, 0, 0, 0, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(BarId(axis, i))),
                          AfxGetInstanceHandle(), nullptr);
    if (!hBar)
        return FALSE;
    // Nothing to scroll until a pane says otherwise.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
    ::SetScrollInfo(hBar, SB_CTL, &info, FALSE);
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
    // Fails on a cell outside the current grid or one that already has a pane.
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !pViewClass || GetPane(row, col))
        return FALSE;
    // Any class that CreateObject builds but that is not a window is deleted here, and the call
    // fails.
    CObject* pObject = pViewClass->CreateObject();
    auto* pWnd = dynamic_cast<CWnd*>(pObject);
    if (!pWnd) {
        delete pObject;
        return FALSE;
    }
    // The initial size becomes the ideal size of the whole row and the whole column, so it also
    // sets the size of every other pane that shares them at the next layout.
    m_rowInfo[size_t(row)].nIdealSize = sizeInit.cy;
    m_colInfo[size_t(col)].nIdealSize = sizeInit.cx;
    // A view whose window could not be made has deleted itself.
    if (!pWnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(CPoint(0, 0), sizeInit), this,
                      UINT(IdFromRowCol(row, col)), pContext))
        return FALSE;
    // The layout is redone after each view, so the panes of a static grid fall into place as they
    // are added.
    RecalcLayout();
    return TRUE;
}

// ---- Grid ----

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const {
    cyCur = m_rowInfo[size_t(row)].nCurSize;
    cyMin = m_rowInfo[size_t(row)].nMinSize;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const {
    cxCur = m_colInfo[size_t(col)].nCurSize;
    cxMin = m_colInfo[size_t(col)].nMinSize;
}

// Only the stored sizes change; they take effect at the next RecalcLayout.
void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin) {
    m_rowInfo[size_t(row)].nIdealSize = cyIdeal;
    m_rowInfo[size_t(row)].nMinSize = cyMin;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin) {
    m_colInfo[size_t(col)].nIdealSize = cxIdeal;
    m_colInfo[size_t(col)].nMinSize = cxMin;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (!m_hWnd || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols)
        return nullptr;
    // Returns null for an empty cell, and also for a child that has no permanent CWnd object.
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

BOOL CSplitterWnd::IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const {
    if (!pWnd || !pWnd->m_hWnd || !m_hWnd || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    // For example, an offset of 33 gives row 2, column 1; a child whose ID lies below the first
    // pane ID, or past the current grid, is not a pane.
    const int nOffset = ::GetDlgCtrlID(pWnd->m_hWnd) - AFX_IDW_PANE_FIRST;
    const int row = nOffset / 16;
    const int col = nOffset % 16;
    if (nOffset < 0 || row >= m_nRows || col >= m_nCols)
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

// ---- Layout ----

void CSplitterWnd::LayoutCells(std::vector<CRowColInfo>& cells, int nCount, int nLength) {
    // Each cell occupies its two edges, its size and a following divider. For nLength 300 with two
    // cells and a first ideal size of 100, the first cell starts at 0 with size min(100, 300 - 2 *
    // kPaneEdge), and the second starts at 2 * kPaneEdge + 100 + kDividerWidth and takes the rest.
    int nPosition = 0;
    for (int i = 0; i < nCount; ++i) {
        CRowColInfo& cell = cells[size_t(i)];
        cell.nStart = nPosition;
        const int nRoom = std::max(0, nLength - nPosition - 2 * kPaneEdge);
        // The last cell ignores its ideal and minimum sizes and takes all that remains, so the
        // cells always reach the far edge of the inside area.
        if (i == nCount - 1)
            cell.nCurSize = nRoom;
        else
            // A cell below its minimum is not shown; the others keep their ideal sizes.
            cell.nCurSize =
                cell.nIdealSize < cell.nMinSize ? 0 : std::clamp(cell.nIdealSize, 0, nRoom);
        nPosition += 2 * kPaneEdge + cell.nCurSize + kDividerWidth;
    }
}

// Removes the strips where the shared bars sit; the max keeps the rectangle from turning inside
// out when the window is smaller than a bar.
CRect CSplitterWnd::GetInsideRect() const {
    CRect rect;
    GetClientRect(&rect);
    if (m_bHasVScroll)
        rect.right = std::max(rect.left, rect.right - ::GetSystemMetrics(SM_CXVSCROLL));
    if (m_bHasHScroll)
        rect.bottom = std::max(rect.top, rect.bottom - ::GetSystemMetrics(SM_CYHSCROLL));
    return rect;
}

// The outer end of a cell, edges included; the divider after it begins here.
int CSplitterWnd::CellEnd(Axis axis, int i) const {
    const CRowColInfo& cell = Cells(axis)[size_t(i)];
    return cell.nStart + 2 * kPaneEdge + cell.nCurSize;
}

CRect CSplitterWnd::GetCellRect(int row, int col) const {
    return CRect(m_colInfo[size_t(col)].nStart, m_rowInfo[size_t(row)].nStart,
                 CellEnd(axisColumns, col), CellEnd(axisRows, row));
}

// Pane windows are inset by kPaneEdge, leaving room for the sunken edge that OnPaint draws around
// each cell.
CRect CSplitterWnd::GetPaneRect(int row, int col) const {
    CRect rect = GetCellRect(row, col);
    rect.DeflateRect(kPaneEdge, kPaneEdge);
    return rect;
}

// A split box is shown only on a dynamic splitter that has the bar for that axis and can still add
// a row or column.
BOOL CSplitterWnd::HasSplitBox(Axis axis) const {
    return m_bDynamic && HasBar(axis) && Count(axis) < MaxCount(axis);
}

CRect CSplitterWnd::GetRowSplitBoxRect() const {
    if (!HasSplitBox(axisRows))
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    // The row box sits at the top of the vertical bar strip, and the column box at the left of the
    // horizontal strip.
    return CRect(GetInsideRect().right, 0, client.right, kSplitBoxLength);
}

CRect CSplitterWnd::GetColumnSplitBoxRect() const {
    if (!HasSplitBox(axisColumns))
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    return CRect(0, GetInsideRect().bottom, kSplitBoxLength, client.bottom);
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    const CRect inside = GetInsideRect();
    LayoutCells(m_rowInfo, m_nRows, inside.Height());
    LayoutCells(m_colInfo, m_nCols, inside.Width());
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pPane = GetPane(row, col);
            if (!pPane)
                continue;
            // A nested splitter draws its panes' edges itself.
            const CRect rect =
                dynamic_cast<CSplitterWnd*>(pPane) ? GetCellRect(row, col) : GetPaneRect(row, col);
            pPane->MoveWindow(&rect, TRUE);
        }
    }
    // Each bar runs along its row or column; the last reaches the corner, the first leaves
    // room for the split box.
    for (const Axis axis : {axisRows, axisColumns}) {
        if (!HasBar(axis))
            continue;
        const bool bRows = axis == axisRows;
        for (int i = 0; i < Count(axis); ++i) {
            // The first bar starts below or beside the split box, and the max on the next line
            // keeps a bar from getting a negative length when its cell is smaller than the box.
            int nStart =
                i == 0 && HasSplitBox(axis) ? kSplitBoxLength : Cells(axis)[size_t(i)].nStart;
            int nEnd =
                i == Count(axis) - 1 ? (bRows ? inside.bottom : inside.right) : CellEnd(axis, i);
            nEnd = std::max(nStart, nEnd);
            const CRect rect = bRows ? CRect(inside.right, nStart, client.right, nEnd)
                                     : CRect(nStart, inside.bottom, nEnd, client.bottom);
            ::MoveWindow(::GetDlgItem(m_hWnd, int(BarId(axis, i))), rect.left, rect.top,
                         rect.Width(), rect.Height(), TRUE);
        }
    }
    // The edges, dividers and boxes; the panes repaint themselves as they move.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // Every resize redoes the whole layout from the stored ideal sizes.
    RecalcLayout();
}

// ---- Painting ----

BOOL CSplitterWnd::OnEraseBkgnd(CDC*) {
    return TRUE; // OnPaint fills everything between the panes
}

void CSplitterWnd::OnPaint() {
    CPaintDC dc(this);
    // The children (panes and bars) paint themselves; the splitter fills what lies between.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(hChild))
            continue;
        CRect rect;
        ::GetWindowRect(hChild, &rect);
        ScreenToClient(&rect);
        dc.ExcludeClipRect(rect.left, rect.top, rect.right, rect.bottom);
    }
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    for (int row = 0; row < m_nRows; ++row) {
        for (int col = 0; col < m_nCols; ++col) {
            // A nested splitter fills its whole cell and draws its own edges, so no edge is drawn
            // for it here.
            if (dynamic_cast<CSplitterWnd*>(GetPane(row, col)))
                continue;
            CRect cell = GetCellRect(row, col);
            dc.DrawEdge(&cell, EDGE_SUNKEN, BF_RECT);
        }
    }
    for (CRect box : {GetRowSplitBoxRect(), GetColumnSplitBoxRect()}) {
        if (!box.IsRectEmpty())
            dc.DrawEdge(&box, EDGE_RAISED, BF_RECT);
    }
}

// ---- Hit testing and tracking ----

int CSplitterWnd::DividerAt(Axis axis, int nPosition) const {
    // Divider i covers [CellEnd(i), CellEnd(i) + kDividerWidth); the last cell has no divider
    // after it, and -1 means no divider.
    for (int i = 0; i + 1 < Count(axis); ++i) {
        const int nEnd = CellEnd(axis, i);
        if (nPosition >= nEnd && nPosition < nEnd + kDividerWidth)
            return i;
    }
    return -1;
}

// Split boxes are tested before dividers. A point on both a row and a column divider gives one
// intersection code holding both indexes, and the tracking code depends on the order hitRowDivider
// < hitColumnDivider < hitIntersection.
int CSplitterWnd::HitTest(CPoint pt) const {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(pt))
        return hitNothing;
    if (GetRowSplitBoxRect().PtInRect(pt))
        return hitRowSplitBox;
    if (GetColumnSplitBoxRect().PtInRect(pt))
        return hitColumnSplitBox;
    const int row = DividerAt(axisRows, pt.y);
    const int col = DividerAt(axisColumns, pt.x);
    if (row >= 0 && col >= 0)
        return hitIntersection + row * 16 + col;
    if (row >= 0)
        return hitRowDivider + row;
    if (col >= 0)
        return hitColumnDivider + col;
    return hitNothing;
}

// Only points in the splitter's own client area get a sizing cursor; panes and non-client hits
// keep the default handling.
BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT) {
    if (pWnd == this && nHitTest == HTCLIENT) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        const int ht = HitTest(point);
        LPCSTR lpszCursor = nullptr;
        if (ht >= hitIntersection)
            lpszCursor = IDC_SIZEALL;
        else if (ht >= hitColumnDivider || ht == hitColumnSplitBox)
            lpszCursor = IDC_SIZEWE;
        else if (ht != hitNothing)
            lpszCursor = IDC_SIZENS;
        if (lpszCursor) {
            ::SetCursor(::LoadCursorA(nullptr, lpszCursor));
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}

// A band kDividerWidth thick that spans the whole inside area across the axis at nPosition.
CRect CSplitterWnd::TrackerRect(Axis axis, int nPosition) const {
    const CRect inside = GetInsideRect();
    return axis == axisRows
               ? CRect(inside.left, nPosition, inside.right, nPosition + kDividerWidth)
               : CRect(nPosition, inside.top, nPosition + kDividerWidth, inside.bottom);
}

// An intersection hit tracks both axes at once; for example, hitIntersection + 1 * 16 + 2 tracks
// row divider 1 and column divider 2.
void CSplitterWnd::StartTracking(int ht, CPoint point) {
    const CRect inside = GetInsideRect();
    m_htTrack = ht;
    m_bTrackMoved = FALSE;
    for (const Axis axis : {axisRows, axisColumns}) {
        const bool bRows = axis == axisRows;
        // The divider the hit names along this axis, -1 for a split box, or none at all.
        int i = -2;
        if (ht == (bRows ? hitRowSplitBox : hitColumnSplitBox))
            i = -1;
        else if (ht >= hitIntersection)
            i = bRows ? (ht - hitIntersection) / 16 : (ht - hitIntersection) % 16;
        else if (ht >= (bRows ? hitRowDivider : hitColumnDivider) &&
                 ht < (bRows ? hitColumnDivider : hitIntersection))
            i = ht - (bRows ? hitRowDivider : hitColumnDivider);
        m_bTrackAxis[axis] = i >= -1;
        if (!m_bTrackAxis[axis])
            continue;
        const int nMouse = along(bRows, point);
        const int nInsideEnd = bRows ? inside.bottom : inside.right;
        // A split box's tracker starts under the mouse and may go anywhere inside; a divider
        // moves between the outer edges of its two cells.
        const int nPosition = i < 0 ? nMouse - kDividerWidth / 2 : CellEnd(axis, i);
        // The grab offset keeps the band from jumping to the mouse when the drag starts partway
        // across a divider.
        m_nTrackOffset[axis] = nMouse - nPosition;
        m_nTrackLow[axis] = i < 0 ? 0 : Cells(axis)[size_t(i)].nStart;
        // A divider may move from the start of its own cell to the end of the next one, or to the
        // inside edge when the next cell is the last; a split box may move over the whole inside
        // area.
        m_nTrackHigh[axis] =
            (i < 0 || i + 2 >= Count(axis) ? nInsideEnd : CellEnd(axis, i + 1)) - kDividerWidth;
        m_rectTracker[axis] =
            TrackerRect(axis, std::clamp(nPosition, m_nTrackLow[axis],
                                         std::max(m_nTrackLow[axis], m_nTrackHigh[axis])));
    }
    m_bTracking = TRUE;
    // The focus comes here so that Esc cancels; it goes back when the drag ends.
    m_hWndFocusBeforeTracking = ::GetFocus();
    SetFocus();
    SetCapture();
    // PATINVERT drawing is its own inverse, so each band drawn here is erased by drawing it again
    // in OnMouseMove or StopTracking.
    for (const Axis axis : {axisRows, axisColumns})
        if (m_bTrackAxis[axis])
            OnInvertTracker(m_rectTracker[axis]);
}

void CSplitterWnd::StopTracking(BOOL bAccept) {
    if (!m_bTracking)
        return;
    // The flag is cleared before ReleaseCapture because releasing the capture sends
    // WM_CAPTURECHANGED, which calls StopTracking(FALSE); that call then returns at once instead
    // of cancelling this one.
    m_bTracking = FALSE;
    for (const Axis axis : {axisRows, axisColumns})
        if (m_bTrackAxis[axis])
            OnInvertTracker(m_rectTracker[axis]);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_hWndFocusBeforeTracking && ::IsWindow(m_hWndFocusBeforeTracking))
        ::SetFocus(m_hWndFocusBeforeTracking);
    m_hWndFocusBeforeTracking = nullptr;
    if (!bAccept)
        return;
    // The tracker's top or left is the new start of the divider, the value that SplitAt and
    // ApplyDivider expect.
    const int nRowPosition = m_rectTracker[axisRows].top;
    const int nColumnPosition = m_rectTracker[axisColumns].left;
    if (m_htTrack == hitRowSplitBox) {
        // A click on the box that did not move asks for nothing.
        if (m_bTrackMoved)
            SplitRow(nRowPosition);
    } else if (m_htTrack == hitColumnSplitBox) {
        if (m_bTrackMoved)
            SplitColumn(nColumnPosition);
    } else if (m_htTrack >= hitIntersection) {
        ApplyDivider(axisRows, (m_htTrack - hitIntersection) / 16, nRowPosition);
        ApplyDivider(axisColumns, (m_htTrack - hitIntersection) % 16, nColumnPosition);
    } else if (m_htTrack >= hitColumnDivider) {
        ApplyDivider(axisColumns, m_htTrack - hitColumnDivider, nColumnPosition);
    } else if (m_htTrack >= hitRowDivider) {
        ApplyDivider(axisRows, m_htTrack - hitRowDivider, nRowPosition);
    }
}

void CSplitterWnd::OnInvertTracker(const CRect& rect) {
    // Drawn over the panes: the splitter's own device context is not clipped by its children.
    CBitmap pattern;
    pattern.CreateBitmap(8, 8, 1, 1, kHalftonePattern);
    CBrush brush;
    brush.CreatePatternBrush(&pattern);
    CDC* pDC = GetDC();
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    pDC->SelectObject(pOldBrush);
    ReleaseDC(pDC);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point) {
    // A second button press during a drag is ignored, and a press that hits nothing starts no
    // drag.
    if (m_bTracking)
        return;
    const int ht = HitTest(point);
    if (ht != hitNothing)
        StartTracking(ht, point);
}

void CSplitterWnd::OnLButtonDblClk(UINT, CPoint point) {
    // A double click on a split box splits in the middle.
    const CRect inside = GetInsideRect();
    const int ht = HitTest(point);
    // The middle position is a divider start measured from the top or left of the inside area.
    if (ht == hitRowSplitBox)
        SplitRow((inside.Height() - kDividerWidth) / 2);
    else if (ht == hitColumnSplitBox)
        SplitColumn((inside.Width() - kDividerWidth) / 2);
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_bTracking)
        return;
    for (const Axis axis : {axisRows, axisColumns}) {
        if (!m_bTrackAxis[axis])
            continue;
        // The position is clamped to the range set in StartTracking; the band is redrawn, and the
        // drag counts as moved, only when the rectangle actually changes.
        const int nPosition =
            std::clamp(along(axis == axisRows, point) - m_nTrackOffset[axis], m_nTrackLow[axis],
                       std::max(m_nTrackLow[axis], m_nTrackHigh[axis]));
        const CRect rect = TrackerRect(axis, nPosition);
        if (rect == m_rectTracker[axis])
            continue;
        OnInvertTracker(m_rectTracker[axis]);
        m_rectTracker[axis] = rect;
        OnInvertTracker(m_rectTracker[axis]);
        m_bTrackMoved = TRUE;
    }
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint) {
    // When no drag is running StopTracking does nothing, so a stray button release changes
    // nothing.
    StopTracking(TRUE);
}

void CSplitterWnd::OnKeyDown(UINT nChar, UINT, UINT) {
    // Esc reaches the splitter only during a drag, because StartTracking gave it the focus.
    if (nChar == VK_ESCAPE)
        StopTracking(FALSE);
}

LRESULT CSplitterWnd::OnCaptureChanged(WPARAM, LPARAM) {
    // Another window took the mouse: the drag ends without a change.
    StopTracking(FALSE);
    return 0;
}

// ---- Splitting and removing ----

CRuntimeClass* CSplitterWnd::GetSplitViewClass(CCreateContext& context) {
    // An active pane supplies its own class even when it is not a view; otherwise the class given
    // to Create is used, and then that of the model view. The document and the last view come from
    // the active view, else from the pane at 0, 0.
    CWnd* pActive = GetActivePane();
    CView* pModel = dynamic_cast<CView*>(pActive);
    if (!pModel)
        pModel = dynamic_cast<CView*>(GetPane(0, 0));
    CRuntimeClass* pClass = pActive ? pActive->GetRuntimeClass() : m_pDynamicViewClass;
    if (!pClass && pModel)
        pClass = pModel->GetRuntimeClass();
    context.m_pNewViewClass = pClass;
    context.m_pCurrentDoc = pModel ? pModel->GetDocument() : nullptr;
    context.m_pLastView = pModel;
    context.m_pCurrentFrame = GetParentFrame();
    return pClass;
}

BOOL CSplitterWnd::SplitRow(int cyBefore) {
    return SplitAt(axisRows, cyBefore);
}

BOOL CSplitterWnd::SplitColumn(int cxBefore) {
    return SplitAt(axisColumns, cxBefore);
}

// Only the last row or column splits. nBefore is where the new divider starts, nFirst is what
// stays before it and nSecond what the new cell gets; for a last cell starting at 200 and nBefore
// 260, nFirst is 60 - 2 * kPaneEdge.
BOOL CSplitterWnd::SplitAt(Axis axis, int nBefore) {
    const int iLast = Count(axis) - 1;
    if (!m_hWnd || Count(axis) >= MaxCount(axis))
        return FALSE;
    // The last row or column gives the new one the part after the divider.
    std::vector<CRowColInfo>& cells = Cells(axis);
    const int nFirst = nBefore - cells[size_t(iLast)].nStart - 2 * kPaneEdge;
    const int nSecond = CellEnd(axis, iLast) - (nBefore + kDividerWidth) - 2 * kPaneEdge;
    if (nFirst < cells[size_t(iLast)].nMinSize || nSecond < cells[size_t(iLast) + 1].nMinSize)
        return FALSE;
    CCreateContext context;
    CRuntimeClass* pClass = GetSplitViewClass(context);
    if (!pClass)
        return FALSE;
    const int iNew = iLast + 1;
    // The bar is made first, so that a failure here leaves the grid unchanged.
    if (!CreateScrollBar(axis, iNew))
        return FALSE;
    cells[size_t(iLast)].nIdealSize = nFirst;
    // The count grows before the views are made, because CreateView rejects cells outside the
    // current count.
    ++Count(axis);
    const std::vector<CRowColInfo>& across = Cells(axis == axisRows ? axisColumns : axisRows);
    for (int j = 0; j < Count(axis == axisRows ? axisColumns : axisRows); ++j) {
        const int nAcross = across[size_t(j)].nIdealSize;
        const CSize sizeInit = axis == axisRows ? CSize(nAcross, nSecond) : CSize(nSecond, nAcross);
        const BOOL bCreated = axis == axisRows ? CreateView(iNew, j, pClass, sizeInit, &context)
                                               : CreateView(j, iNew, pClass, sizeInit, &context);
        // DeleteAt takes away the partly filled row or column together with the bar just made for
        // it.
        if (!bCreated) {
            DeleteAt(axis, iNew);
            return FALSE;
        }
    }
    // The layout runs before OnInitialUpdate, so each new view starts up with its final size.
    RecalcLayout();
    for (int j = 0; j < Count(axis == axisRows ? axisColumns : axisRows); ++j) {
        auto* pView = dynamic_cast<CView*>(PaneAt(axis, iNew, j));
        if (!pView)
            continue;
        pView->OnInitialUpdate();
        // The new pane shares the bar across its neighbour's: it takes that position.
        if (auto* pNeighbour = dynamic_cast<CScrollView*>(PaneAt(axis, iLast, j)))
            SyncScrollPositions(pNeighbour);
    }
    return TRUE;
}

void CSplitterWnd::DeleteRow(int rowDelete) {
    DeleteAt(axisRows, rowDelete);
}

void CSplitterWnd::DeleteColumn(int colDelete) {
    DeleteAt(axisColumns, colDelete);
}

void CSplitterWnd::DeleteAt(Axis axis, int iDelete) {
    const Axis across = axis == axisRows ? axisColumns : axisRows;
    // The last remaining row or column is never deleted, nor is an index outside the grid.
    if (iDelete < 0 || iDelete >= Count(axis) || Count(axis) <= 1)
        return;
    // The active view moves to the pane that stays in its place before its window goes.
    int row = -1;
    int col = -1;
    if (GetActivePane(&row, &col) && (axis == axisRows ? row : col) == iDelete) {
        // The neighbour before it keeps the activation, or the one after it when the first is
        // deleted.
        const int iKept = iDelete == 0 ? 1 : iDelete - 1;
        if (axis == axisRows)
            SetActivePane(iKept, col);
        else
            SetActivePane(row, iKept);
    }
    for (int j = 0; j < Count(across); ++j)
        if (CWnd* pPane = PaneAt(axis, iDelete, j))
            pPane->DestroyWindow();
    // The panes after it move back one place; their bars now are those of their new place.
    for (int i = iDelete + 1; i < Count(axis); ++i) {
        for (int j = 0; j < Count(across); ++j) {
            if (CWnd* pPane = PaneAt(axis, i, j))
                ::SetWindowLongPtrA(pPane->m_hWnd, GWLP_ID,
                                    axis == axisRows ? IdFromRowCol(i - 1, j)
                                                     : IdFromRowCol(j, i - 1));
        }
    }
    // Erasing and appending a fresh entry keeps the vector at its maximum length, with the new
    // entry built from the minimum size given at creation.
    std::vector<CRowColInfo>& cells = Cells(axis);
    cells.erase(cells.begin() + iDelete);
    cells.push_back(CRowColInfo{axis == axisRows ? int(m_sizeMin.cy) : int(m_sizeMin.cx), 0, 0, 0});
    --Count(axis);
    // The bars are not renumbered; the bar at the old last index goes away, and each remaining bar
    // serves whichever row or column now holds its index.
    if (HasBar(axis))
        ::DestroyWindow(::GetDlgItem(m_hWnd, int(BarId(axis, Count(axis)))));
    RecalcLayout();
    // Each scroll view resets its bars, because it may now sit beside a bar that showed another
    // pane's position.
    for (int i = 0; i < Count(axis); ++i)
        for (int j = 0; j < Count(across); ++j)
            if (auto* pView = dynamic_cast<CScrollView*>(PaneAt(axis, i, j)))
                pView->UpdateBars();
}

// i is the divider between cells i and i + 1, and nPosition is its new start, worked out as in
// SplitAt.
void CSplitterWnd::ApplyDivider(Axis axis, int i, int nPosition) {
    if (i < 0 || i + 1 >= Count(axis))
        return;
    std::vector<CRowColInfo>& cells = Cells(axis);
    const int nFirst = nPosition - cells[size_t(i)].nStart - 2 * kPaneEdge;
    const int nSecond = CellEnd(axis, i + 1) - (nPosition + kDividerWidth) - 2 * kPaneEdge;
    // Dragged onto the edge of a dynamic splitter, a pane too small to show goes away.
    if (m_bDynamic && nFirst < cells[size_t(i)].nMinSize) {
        DeleteAt(axis, i);
        return;
    }
    if (m_bDynamic && nSecond < cells[size_t(i) + 1].nMinSize) {
        DeleteAt(axis, i + 1);
        return;
    }
    // In a static grid a cell dragged below its minimum keeps that size, and LayoutCells then
    // hides it.
    cells[size_t(i)].nIdealSize = std::max(0, nFirst);
    // The last cell's ideal size is left alone, since LayoutCells gives the last cell whatever
    // room remains.
    if (i + 1 < Count(axis) - 1)
        cells[size_t(i) + 1].nIdealSize = std::max(0, nSecond);
    RecalcLayout();
}

// ---- Active pane ----

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) {
    // The frame's active view counts only when it is a direct pane of this splitter; otherwise the
    // window that has the focus is tried.
    CFrameWnd* pFrame = GetParentFrame();
    CWnd* pPane = pFrame ? pFrame->GetActiveView() : nullptr;
    if (!IsChildPane(pPane, pRow, pCol)) {
        pPane = CWnd::FromHandlePermanent(::GetFocus());
        if (!IsChildPane(pPane, pRow, pCol))
            return nullptr;
    }
    return pPane;
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* pWnd) {
    CWnd* pPane = pWnd ? pWnd : GetPane(row, col);
    if (!pPane)
        return;
    auto* pView = dynamic_cast<CView*>(pPane);
    CFrameWnd* pFrame = GetParentFrame();
    // Views are activated through the frame so that it records the active view; other panes only
    // get the focus.
    if (pView && pFrame)
        pFrame->SetActiveView(pView);
    else
        pPane->SetFocus();
}

// ---- Shared scroll bars ----

CScrollBar* CSplitterWnd::GetPaneScrollBar(const CWnd* pPane, int nBar) const {
    int row = 0;
    int col = 0;
    if (!IsChildPane(pPane, &row, &col))
        return nullptr;
    // A pane's vertical bar is the one for its row and its horizontal bar the one for its column;
    // the result is null for a window that is not a pane, for another bar code, or when that axis
    // has no bar.
    const Axis axis = nBar == SB_VERT ? axisRows : axisColumns;
    if ((nBar != SB_VERT && nBar != SB_HORZ) || !HasBar(axis))
        return nullptr;
    return CScrollBar::FromHandle(
        ::GetDlgItem(m_hWnd, int(BarId(axis, axis == axisRows ? row : col))));
}

void CSplitterWnd::SyncScrollPositions(CScrollView* pFrom) {
    int row = 0;
    int col = 0;
    if (!IsChildPane(pFrom, &row, &col))
        return;
    // The source pane's vertical position goes along its row, and its horizontal position along
    // its column.
    SyncScrollAlong(axisRows, row, pFrom);
    SyncScrollAlong(axisColumns, col, pFrom);
}

void CSplitterWnd::SyncScrollAlong(Axis axis, int i, CScrollView* pFrom) {
    // A row's panes share its vertical bar, a column's its horizontal one.
    if (!HasBar(axis))
        return;
    const Axis across = axis == axisRows ? axisColumns : axisRows;
    const CPoint ptFrom = pFrom->GetDeviceScrollPosition();
    for (int j = 0; j < Count(across); ++j) {
        auto* pView = dynamic_cast<CScrollView*>(PaneAt(axis, i, j));
        if (!pView || pView == pFrom)
            continue;
        CPoint pt = pView->GetDeviceScrollPosition();
        // The position is clamped to each pane's own maximum, because panes along a bar can have
        // different client sizes.
        const CSize sizeMax = pView->GetMaxScrollPosition();
        if (axis == axisRows)
            pt.y = std::clamp(static_cast<int>(ptFrom.y), 0, static_cast<int>(sizeMax.cy));
        else
            pt.x = std::clamp(static_cast<int>(ptFrom.x), 0, static_cast<int>(sizeMax.cx));
        // MoveScrollPosition moves only this pane, so the sync does not call back into the
        // splitter.
        pView->MoveScrollPosition(pt);
    }
}

void CSplitterWnd::ForwardScroll(Axis axis, UINT message, WPARAM wParam, CScrollBar* pScrollBar) {
    if (!pScrollBar || !pScrollBar->m_hWnd)
        return;
    // The bar's index along its axis comes from its ID; a bar outside the current count is
    // ignored.
    const int i = ::GetDlgCtrlID(pScrollBar->m_hWnd) - int(BarId(axis, 0));
    if (i < 0 || i >= Count(axis))
        return;
    // The active pane scrolls when it uses this bar, else the first pane along it; the view
    // brings the others along.
    int row = -1;
    int col = -1;
    int j = 0;
    if (GetActivePane(&row, &col) && (axis == axisRows ? row : col) == i)
        j = axis == axisRows ? col : row;
    // The bar's handle goes in lParam, so the view can recognise the message as coming from the
    // bar it shares.
    if (CWnd* pPane = PaneAt(axis, i, j))
        pPane->SendMessage(message, wParam, reinterpret_cast<LPARAM>(pScrollBar->m_hWnd));
}

void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // Horizontal bars belong to columns, so they are forwarded along the column axis.
    ForwardScroll(axisColumns, WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), pScrollBar);
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    ForwardScroll(axisRows, WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), pScrollBar);
}
