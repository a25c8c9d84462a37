/*
 * A fixed banner window that draws its own blue gradient and the fixed text "Hello, Mullion" at
 * height 72, bold and italic. The erase handler builds one pen per gradient shade, draws each
 * client row as a horizontal line in the pen that the row's index selects, and frees the pens on
 * return. Painting then puts the text over that background.
 */
#include "main_window.h"

#include "banner_painting.h"
#include "resource.h"

#include <memory>

BEGIN_MESSAGE_MAP(CMainWindow, CFrameWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_COMMAND(IDM_OPTIONS_EXIT, OnOptionsExit)
ON_COMMAND(IDM_OPTIONS_ABOUT, OnOptionsAbout)
END_MESSAGE_MAP()

CMainWindow::CMainWindow() {
    Create(nullptr, "Panelry1", WS_OVERLAPPEDWINDOW, rectDefault, nullptr,
           MAKEINTRESOURCE(IDR_MAINFRAME));
}

// The gradient drawn with one horizontal line per row, in 64 pens of falling blue.
BOOL CMainWindow::OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);

    // The pens live only for this erase; each unique_ptr deletes its pen on return.
    std::unique_ptr<CPen> pens[BANNER_GRADIENT_STEPS];
    for (int k = 0; k < BANNER_GRADIENT_STEPS; k++)
        pens[k] = std::make_unique<CPen>(PS_SOLID, 1, BannerGradientColor(BANNER_BLUE, k));

    const int nWidth = rect.Width();
    const int nHeight = rect.Height();
    for (int y = 0; y < nHeight; y++) {
        // BannerGradientIndex maps the row and the client height to a pen index.
        pDC->SelectObject(pens[BannerGradientIndex(y, nHeight)].get());
        pDC->MoveTo(0, y);
        pDC->LineTo(nWidth, y);
    }
    // The stock pen goes back in before the pens are deleted, so the DC never holds a deleted pen.
    pDC->SelectStockObject(BLACK_PEN);
    return TRUE;
}

void CMainWindow::OnPaint() {
    CRect rect;
    GetClientRect(&rect);
    CPaintDC dc(this);
    PaintBannerText(&dc, rect, "Hello, Mullion", 72, TRUE, TRUE);
}

void CMainWindow::OnOptionsExit() {
    SendMessage(WM_CLOSE, 0, 0);
}

void CMainWindow::OnOptionsAbout() {
    CDialog dlg(IDD_ABOUTDLG, this);
    dlg.DoModal();
}
