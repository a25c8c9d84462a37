/*
 * Sets up the application: the settings key and recent-file list, one multi-document template
 * whose shared menu gets swatch colour items, the main frame, shell registration and
 * drag-and-drop. The command line is then run. The template must be added before the shell command
 * runs, because File New and File Open create their windows through it.
 */
#include "sample_app.h"

#include "about_dialog.h"
#include "color_menu.h"
#include "main_frame.h"
#include "paint_doc.h"
#include "paint_view.h"
#include "resource.h"

CSampleApp theApp;

BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CSampleApp::InitInstance() {
    SetRegistryKey("Tellurion");
    LoadStdProfileSettings(4);
    // This is set before any view exists, so every view's right click uses the context menu.
    CPaintView::s_nIDContextMenu = IDR_PAINTCONTEXT;

    auto* pDocTemplate =
        new CMultiDocTemplate(IDR_PAINTTYPE, RUNTIME_CLASS(CPaintDoc), RUNTIME_CLASS(CMDIChildWnd),
                              RUNTIME_CLASS(CPaintView));
    // Every drawing window shows this menu, so its colour items are swatches everywhere.
    if (pDocTemplate->m_hMenuShared)
        MakeColorItemsOwnerDrawn(CMenu::FromHandle(pDocTemplate->m_hMenuShared));
    AddDocTemplate(pDocTemplate);

    auto* pMainFrame = new CMainFrame;
    // If the frame cannot load, returning FALSE ends the program before any window is shown.
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE))
        return FALSE;
    m_pMainWnd = pMainFrame;

    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    // A ".pnt" file dropped on the window is opened as File Open opens it.
    pMainFrame->DragAcceptFiles();

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // With no arguments the parsed command is File New, so the program starts with one empty
    // drawing.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();
    return TRUE;
}

void CSampleApp::OnAppAbout() {
    CAboutDialog dlg(IDD_ABOUTDLG, IDC_ICONRECT, m_pMainWnd);
    dlg.DoModal();
}
