// CEditView: a view that is a multi-line edit control. The view's window is an "EDIT" control
// whose messages pass through the view's message map first; the control paints, scrolls and
// edits itself. Every change of its text marks the document modified, and its text has no
// limit but the control's largest.
#pragma once

#include "edit.h"
#include "view.h"

class CEditView : public CView {
    DECLARE_DYNCREATE(CEditView)

public:
    CEditView() = default;

    // The view's edit control.
    CEdit& GetEditCtrl() const;
    // The length of the control's text.
    UINT GetBufferLength() const;

    // The window is an edit control with ES_MULTILINE added to the styles asked for.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The control draws its text itself.
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    // The text changed: the document is modified. The parent sees the notification too.
    afx_msg BOOL OnEditChange();

    // The control's functions, working on the view's own window.
    mutable CEdit m_edit;

    DECLARE_MESSAGE_MAP()
};
