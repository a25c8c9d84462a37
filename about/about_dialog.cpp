/*
 * OnInitDialog must run before any paint: it records the placeholder's rectangle in client
 * coordinates and destroys the control, and OnPaint then draws the main window's class icon scaled
 * into that rectangle.
 */
#include "about_dialog.h"

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(UINT nIDTemplate, UINT nIDIconPlaceholder, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_nIDIconPlaceholder(nIDIconPlaceholder) {}

BOOL CAboutDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    CWnd* pStatic = GetDlgItem(static_cast<int>(m_nIDIconPlaceholder));
    pStatic->GetWindowRect(&m_rcIcon);
    pStatic->DestroyWindow();
    // GetWindowRect gives screen coordinates, while the paint DC works in the dialog's client
    // coordinates.
    ScreenToClient(&m_rcIcon);
    return TRUE;
}

void CAboutDialog::OnPaint() {
    CPaintDC dc(this);
    CWnd* pMainWnd = AfxGetMainWnd();
    const HICON hIcon =
        pMainWnd ? reinterpret_cast<HICON>(::GetClassLongPtrA(pMainWnd->m_hWnd, GCL_HICON))
                 : nullptr;
    if (!hIcon)
        return;

    CDC dcMem;
    dcMem.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 32, 32);
    CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
    // The face colour behind the icon fills its transparent pixels, since SRCCOPY copies all 32 x
    // 32 of them.
    CBrush brush(::GetSysColor(COLOR_3DFACE));
    dcMem.FillRect(CRect(0, 0, 32, 32), &brush);
    dcMem.DrawIcon(0, 0, hIcon);
    dc.StretchBlt(m_rcIcon.left, m_rcIcon.top, m_rcIcon.Width(), m_rcIcon.Height(), &dcMem, 0, 0,
                  32, 32, SRCCOPY);
    dcMem.SelectObject(pOldBitmap);
}
