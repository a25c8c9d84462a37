#include "edit_view.h"

#include "document.h"
#include "message_reflection.h"

IMPLEMENT_DYNCREATE(CEditView, CView)

BEGIN_MESSAGE_MAP(CEditView, CView)
ON_WM_CREATE()
ON_WM_PAINT()
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnEditChange)
END_MESSAGE_MAP()

CEdit& CEditView::GetEditCtrl() const {
    // A view of the same window, not attached to it: the view stays the window's object.
    m_edit.m_hWnd = m_hWnd;
    return m_edit;
}

UINT CEditView::GetBufferLength() const {
    return static_cast<UINT>(::GetWindowTextLengthA(m_hWnd));
}

BOOL CEditView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = "EDIT";
    cs.style |= ES_MULTILINE;
    return CView::PreCreateWindow(cs);
}

void CEditView::OnDraw(CDC*) {}

int CEditView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The control's default limit (32,767 characters) would cut a long text short.
    GetEditCtrl().LimitText(0);
    return 0;
}

void CEditView::OnPaint() {
    Default();
}

BOOL CEditView::OnEditChange() {
    if (m_pDocument)
        m_pDocument->SetModifiedFlag();
    return FALSE;
}
