/*
 * Keeps the edit control's text in step with the document's lines. The initial update rebuilds the
 * text from every line. Each later update whose hint is a line adds just that one line at the end,
 * and any other update goes to the base view. The font is made once the window exists and lives as
 * long as the view.
 */
#include "text_view.h"

IMPLEMENT_DYNCREATE(CTextView, CEditView)

BEGIN_MESSAGE_MAP(CTextView, CEditView)
ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CTextView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CEditView::PreCreateWindow(cs))
        return FALSE;
    cs.style |= WS_VSCROLL | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;
    return TRUE;
}

int CTextView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEditView::OnCreate(lpCreateStruct) == -1)
        return -1;
    CClientDC dc(this);
    // A negative height asks for that character height in pixels: at 96 pixels per inch, 96 * 8 /
    // 72 gives 10 after integer division.
    m_font.CreateFont(-(dc.GetDeviceCaps(LOGPIXELSY) * 8 / 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                      FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
                      DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    SetFont(&m_font, FALSE);
    return 0;
}

void CTextView::OnInitialUpdate() {
    // Clearing first keeps a repeated initial update from listing the lines twice.
    SetWindowText("");
    const CPaintDoc* pDoc = GetDocument();
    for (int i = 0; i < pDoc->GetLineCount(); ++i)
        AppendLine(pDoc->GetLine(i));
}

void CTextView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    if (pHint && pHint->IsKindOf(RUNTIME_CLASS(CLine)))
        AppendLine(static_cast<CLine*>(pHint));
    else
        CEditView::OnUpdate(pSender, lHint, pHint);
}

void CTextView::AppendLine(CLine* pLine) {
    CEdit& edit = GetEditCtrl();
    // The last line, empty after the last line break, starts at the end of the text.
    const int nEnd = edit.LineIndex(edit.GetLineCount() - 1);
    edit.SetSel(nEnd, nEnd);
    CPaintDoc* pDoc = GetDocument();
    // Replacing text in an edit view can mark the document changed, so the flag is read before and
    // put back after.
    const BOOL bModified = pDoc->IsModified();
    edit.ReplaceSel(pLine->GetDescription());
    pDoc->SetModifiedFlag(bModified);
}
