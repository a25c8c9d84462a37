/*
 * A frame window that paints a configurable banner from its member settings. Erasing the
 * background fills the client area with a gradient or a solid colour, and painting then draws the
 * banner text over that fill. A WM_USER message carries a BannerSettings pointer in lParam; its
 * fields are copied into the members and the window is invalidated with erase, so the next erase
 * and paint both use the new values. Menu commands close the window, show the About box or reach
 * the settings handler.
 */
#include "main_window.h"

#include "about_dialog.h"
#include "banner_painting.h"

BEGIN_MESSAGE_MAP(CMainWindow, CFrameWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_COMMAND(IDM_OPTIONS_SETTINGS, OnOptionsSettings)
ON_COMMAND(IDM_OPTIONS_EXIT, OnOptionsExit)
ON_COMMAND(IDM_OPTIONS_ABOUT, OnOptionsAbout)
ON_MESSAGE(WM_USER, OnApplySettings)
END_MESSAGE_MAP()

CMainWindow::CMainWindow(LPCTSTR lpszTitle)
    : m_nFillType(1), m_nFillColor(BANNER_BLUE), m_strText("Hello, Mullion"), m_nTextHeight(72),
      m_bBold(TRUE), m_bItalic(TRUE), m_pSettingsDialog(nullptr) {
    Create(nullptr, lpszTitle, WS_OVERLAPPEDWINDOW, rectDefault, nullptr,
           MAKEINTRESOURCE(IDR_MAINFRAME));
}

BOOL CMainWindow::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    // A fill type of 1 selects the gradient; any other value gives the solid fill.
    if (m_nFillType == 1)
        DoGradientFill(pDC, rect);
    else
        DoSolidFill(pDC, rect);
    // Returning TRUE reports the background as erased, so no default erase paints over the fill.
    return TRUE;
}

void CMainWindow::OnPaint() {
    CRect rect;
    GetClientRect(&rect);
    // The CPaintDC begins painting after the erase, so the text lands on the finished fill.
    CPaintDC dc(this);
    DrawBannerText(&dc, rect);
}

void CMainWindow::DoSolidFill(CDC* pDC, const CRect& rect) {
    PaintSolidFill(pDC, rect, m_nFillColor);
}

void CMainWindow::DoGradientFill(CDC* pDC, const CRect& rect) {
    PaintGradientFill(pDC, rect, m_nFillColor);
}

void CMainWindow::DrawBannerText(CDC* pDC, const CRect& rect) {
    PaintBannerText(pDC, rect, m_strText, m_nTextHeight, m_bBold, m_bItalic);
}

void CMainWindow::OnOptionsExit() {
    // WM_CLOSE takes the same path as the close box, so closing ends the program the normal way.
    SendMessage(WM_CLOSE, 0, 0);
}

void CMainWindow::OnOptionsAbout() {
    CAboutDialog dlg(IDD_ABOUTDLG, IDC_ICONRECT, this);
    dlg.DoModal();
}

LRESULT CMainWindow::OnApplySettings(WPARAM, LPARAM lParam) {
    // The sender must pass a valid BannerSettings; each field is copied, so the pointer is not
    // kept past this call.
    const auto* settings = reinterpret_cast<const BannerSettings*>(lParam);
    m_nFillType = settings->nFillType;
    m_nFillColor = settings->nFillColor;
    m_strText = settings->strText;
    m_nTextHeight = settings->nTextHeight;
    m_bBold = settings->bBold;
    m_bItalic = settings->bItalic;
    // TRUE asks for an erase as well, so a new fill type or colour is repainted, not just the
    // text.
    Invalidate(TRUE);
    return 0;
}
