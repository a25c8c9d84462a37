/*
 * Sets up the single-document application: the registry key, a four-entry recent-file list, the
 * paint views' context menu id, and a template joining CPaintDoc, CMainFrame and CPaintView. It
 * then runs the command line through ProcessShellCommand.
 */
#include "sample_app.h"

#include "main_frame.h"
#include "resource.h"

#include <about_dialog.h>
#include <paint_doc.h>
#include <paint_view.h>

CSampleApp theApp;

BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

BOOL CSampleApp::InitInstance() {
    SetRegistryKey("Tellurion");
    LoadStdProfileSettings(4);
    CPaintView::s_nIDContextMenu = IDR_CONTEXTMENU;
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CPaintDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CPaintView)));
    RegisterShellFileTypes(TRUE);
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // ProcessShellCommand creates the main frame, so m_pMainWnd is set only after this call, and
    // DragAcceptFiles must come after it.
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // A ".pnt" file dropped on the window is opened as File Open opens it.
    m_pMainWnd->DragAcceptFiles();
    return TRUE;
}

void CSampleApp::OnAppAbout() {
    CAboutDialog dlg(IDD_ABOUTBOX, IDC_ABOUT_ICON, m_pMainWnd);
    dlg.DoModal();
}
