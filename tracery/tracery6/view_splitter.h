// CViewSplitter: the splitter of Tracery6's drawing pane. A new row copies the splitter's
// active pane, and the frame's active view may be the text pane beside this splitter; so the
// splitter first makes its own first pane the active view, and the new row is a drawing view.
#pragma once

#include <framework.h>

class CViewSplitter : public CSplitterWnd {
public:
    BOOL SplitRow(int cyBefore) override;
};
