// CSplitterWnd: a window divided into rows and columns of panes, each pane a child window with
// the identifier AFX_IDW_PANE_FIRST + row * 16 + column. A static splitter has a fixed grid whose
// views the program creates one by one; a dynamic splitter starts with one pane made from the
// creation context's view class and lets the user add rows and columns (up to its maximum) by
// dragging or double-clicking the split boxes, and remove them by dragging a divider onto an
// edge. Dragging a divider shows an inverted tracker and resizes the panes on release.
//
// With WS_HSCROLL or WS_VSCROLL in its style the splitter owns the scroll bars of its panes: one
// horizontal bar under each column and one vertical bar beside each row, which the scrolling
// views of that column or row share, so that they scroll together in that direction.
#pragma once

#include "frame_window.h"
#include "window.h"

#include <vector>

class CScrollView;
class CView;
struct CCreateContext;
struct CRuntimeClass;

// The splitter lets the user split it (split boxes, dividers that remove panes at the edges).
#define SPLS_DYNAMIC_SPLIT 0x0001L

// Child identifiers of the shared scroll bars: one per column and one per row.
#define AFX_IDW_HSCROLL_FIRST 0xEA00
#define AFX_IDW_VSCROLL_FIRST 0xEA10

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    // The sunken edge the splitter draws around each pane (a pane that is itself a splitter
    // draws its own edges and covers this one).
    static constexpr int kPaneEdge = 2;
    // The gap between the edges of two neighbouring panes: the divider the user drags.
    static constexpr int kDividerWidth = 4;
    // The length of a split box along its scroll bar.
    static constexpr int kSplitBoxLength = 7;

    // What lies under a point of the splitter's client area (HitTest).
    enum HitTestValue {
        hitNothing = 0,
        hitRowSplitBox = 1,     // above the first vertical bar: adds a row
        hitColumnSplitBox = 2,  // left of the first horizontal bar: adds a column
        hitRowDivider = 100,    // plus the row above the divider
        hitColumnDivider = 200, // plus the column left of the divider
        hitIntersection = 300,  // plus row * 16 + column of the pane above and left of it
    };

    CSplitterWnd() = default;

    // A dynamic splitter of at most nMaxRows x nMaxCols panes that are never smaller than
    // sizeMin; its first pane is a view of pContext's view class.
    BOOL
    Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
           DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
           UINT nID = AFX_IDW_PANE_FIRST);
    // A static splitter of nRows x nCols panes, which the caller creates with CreateView.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // Creates the pane at row, col as a view (or other window) of pViewClass; sizeInit gives
    // the ideal width of its column and height of its row.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);

    // Grid.
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetMaxRowCount() const { return m_nMaxRows; }
    int GetMaxColumnCount() const { return m_nMaxCols; }
    // The current size of a row or column and its minimum.
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    // The ideal size a row or column gets when there is room, and the minimum below which it
    // is not shown; RecalcLayout applies them.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    CWnd* GetPane(int row, int col) const;
    BOOL IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const;
    // Lays the rows and columns out at their ideal sizes from the top left, the last row and
    // column taking what remains, and places the panes, bars and boxes.
    virtual void RecalcLayout();

    // Geometry in client coordinates, as RecalcLayout placed it.
    CRect GetPaneRect(int row, int col) const;
    CRect GetRowSplitBoxRect() const;
    CRect GetColumnSplitBoxRect() const;
    int HitTest(CPoint pt) const;

    // The active pane is the frame's active view when it is one of the panes, else the
    // focused pane; null when neither is.
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    // Makes the pane (pWnd, or the one at row, col) the frame's active view, or gives it the
    // focus when it is not a view.
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

    // Adds a row below the divider placed at cyBefore (a client y coordinate), whose views are
    // of the active pane's class (the creation context's view class when no pane is active).
    // FALSE when the splitter has its maximum rows or a pane would be under its minimum.
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    // Destroys the panes of a row or column; the others move up or left.
    virtual void DeleteRow(int rowDelete);
    virtual void DeleteColumn(int colDelete);

    // The bar shared by the panes of the column (SB_HORZ) or row (SB_VERT) of pPane, or null.
    CScrollBar* GetPaneScrollBar(const CWnd* pPane, int nBar) const;
    // The scrolling views that share a bar with pFrom take its position in that direction.
    void SyncScrollPositions(CScrollView* pFrom);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    // A shared bar's scroll request goes to a pane of its column or row.
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

protected:
    // One row or column: the size of its panes' client areas, and where its cells begin.
    struct CRowColInfo {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
        int nStart = 0; // the outer edge of the cells, at their sunken edge
    };
    // Rows and columns behave alike; the functions below work on either.
    enum Axis { axisRows, axisColumns };

    // Draws or erases the tracker (drawing it twice restores the screen).
    virtual void OnInvertTracker(const CRect& rect);

    BOOL CreateCommon(CWnd* pParentWnd, int nRows, int nCols, SIZE sizeMin, DWORD dwStyle,
                      UINT nID);
    // The area the panes share: the client area less the shared bars.
    CRect GetInsideRect() const;
    // The cell's outer rectangle, its sunken edge included.
    CRect GetCellRect(int row, int col) const;

    // Along an axis: its rows or columns, how many there are and may be, the pane at index i
    // of the axis and j across it, and whether the splitter shares a bar along it (a vertical
    // bar beside each row, a horizontal bar under each column).
    std::vector<CRowColInfo>& Cells(Axis axis) { return axis == axisRows ? m_rowInfo : m_colInfo; }
    const std::vector<CRowColInfo>& Cells(Axis axis) const {
        return axis == axisRows ? m_rowInfo : m_colInfo;
    }
    int& Count(Axis axis) { return axis == axisRows ? m_nRows : m_nCols; }
    int Count(Axis axis) const { return axis == axisRows ? m_nRows : m_nCols; }
    int MaxCount(Axis axis) const { return axis == axisRows ? m_nMaxRows : m_nMaxCols; }
    CWnd* PaneAt(Axis axis, int i, int j) const {
        return axis == axisRows ? GetPane(i, j) : GetPane(j, i);
    }
    BOOL HasBar(Axis axis) const { return axis == axisRows ? m_bHasVScroll : m_bHasHScroll; }
    UINT BarId(Axis axis, int i) const {
        return (axis == axisRows ? AFX_IDW_VSCROLL_FIRST : AFX_IDW_HSCROLL_FIRST) + i;
    }
    // Whether the split box that adds cells along the axis is shown.
    BOOL HasSplitBox(Axis axis) const;
    // The end of the cell i, its sunken edge included.
    int CellEnd(Axis axis, int i) const;

    // The cells' positions and sizes along an axis of nLength pixels.
    static void LayoutCells(std::vector<CRowColInfo>& cells, int nCount, int nLength);
    BOOL CreateScrollBar(Axis axis, int i);
    BOOL SplitAt(Axis axis, int nBefore);
    void DeleteAt(Axis axis, int iDelete);
    // Where a divider dragged to nPosition leaves the cells on both sides of it: resized, or
    // one of them removed in a dynamic splitter.
    void ApplyDivider(Axis axis, int i, int nPosition);
    // The index of the cell whose following divider holds nPosition, or -1.
    int DividerAt(Axis axis, int nPosition) const;
    // The scrolling views of row or column i take pFrom's position along the axis.
    void SyncScrollAlong(Axis axis, int i, CScrollView* pFrom);
    void ForwardScroll(Axis axis, UINT message, WPARAM wParam, CScrollBar* pScrollBar);
    // The view class and document a new pane copies.
    CRuntimeClass* GetSplitViewClass(CCreateContext& context);

    void StartTracking(int ht, CPoint point);
    // The tracker band along the axis starting at nPosition.
    CRect TrackerRect(Axis axis, int nPosition) const;
    void StopTracking(BOOL bAccept);

    int m_nMaxRows = 1;
    int m_nMaxCols = 1;
    int m_nRows = 1;
    int m_nCols = 1;
    std::vector<CRowColInfo> m_rowInfo;
    std::vector<CRowColInfo> m_colInfo;
    BOOL m_bDynamic = FALSE;
    BOOL m_bHasHScroll = FALSE;
    BOOL m_bHasVScroll = FALSE;
    CRuntimeClass* m_pDynamicViewClass = nullptr;
    CSize m_sizeMin;

    // Dragging a divider or split box: along each axis, whether it moves, the tracker's band,
    // its first coordinate's range, and where in the band the mouse holds it.
    BOOL m_bTracking = FALSE;
    int m_htTrack = hitNothing;
    BOOL m_bTrackMoved = FALSE;
    BOOL m_bTrackAxis[2] = {FALSE, FALSE};
    CRect m_rectTracker[2];
    int m_nTrackLow[2] = {0, 0};
    int m_nTrackHigh[2] = {0, 0};
    int m_nTrackOffset[2] = {0, 0};
    HWND m_hWndFocusBeforeTracking = nullptr;

    DECLARE_MESSAGE_MAP()
};
