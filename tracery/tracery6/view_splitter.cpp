/*
 * Makes pane (0,0) active before each row split.
 */
#include "view_splitter.h"

BOOL CViewSplitter::SplitRow(int cyBefore) {
    SetActivePane(0, 0);
    return CSplitterWnd::SplitRow(cyBefore);
}
