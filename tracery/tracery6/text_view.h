// CTextView: Tracery6's text pane, a read-only edit view that lists every line of the drawing as
// "Line (x1,y1)-(x2,y2)", one per text line, in the order they were drawn.
#pragma once

#include <framework.h>
#include <paint_doc.h>

class CTextView : public CEditView {
    DECLARE_DYNCREATE(CTextView)

public:
    CPaintDoc* GetDocument() const { return static_cast<CPaintDoc*>(m_pDocument); }

    // A read-only multi-line control with a vertical bar that scrolls automatically both ways.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Lists the document's lines anew.
    void OnInitialUpdate() override;
    // A line as hint is appended; anything else repaints the whole view.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

protected:
    // Adds the line's description at the end of the text. Listing a line is no edit of the
    // drawing: the document's modified flag stays as it was.
    void AppendLine(CLine* pLine);

    // Gives the control the 8-point interface font.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    CFont m_font;

    DECLARE_MESSAGE_MAP()
};
