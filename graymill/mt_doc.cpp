/*
 * Keeps one picture read from a .bmp file, the palette it is drawn with on palette displays, and
 * the state of a gray-scale conversion that runs on a worker thread. Serialize loads the file by
 * its path through the platform loader and, on failure, leaves a reason in m_strLoadError for
 * ReportSaveLoadException to show. OnOpenDocument refuses to run while a conversion is going,
 * treats an empty file as no bitmap, and builds the palette. OnGrayScale starts the worker with
 * pointers to the bitmap, palette, critical section and stop event. ThreadFinished, ThreadAborted
 * and StopConversion each end in WaitForWorker, which joins the thread and clears m_bWorking.
 */
#include "mt_doc.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CMTDoc, CDocument)

BEGIN_MESSAGE_MAP(CMTDoc, CDocument)
ON_COMMAND(IDM_EFFECTS_GRAYSCALE, OnGrayScale)
ON_UPDATE_COMMAND_UI(IDM_EFFECTS_GRAYSCALE, OnUpdateGrayScaleUI)
END_MESSAGE_MAP()

CMTDoc::CMTDoc() : m_killEvent(FALSE, FALSE) {}

CMTDoc::~CMTDoc() {
    // Stopped before DeleteContents so the worker is no longer touching the bitmap and palette
    // when they are deleted.
    StopConversion();
    DeleteContents();
}

namespace {

// Why the platform's loader refused a file, in words for the user.
LPCTSTR LoadFailureReason(DWORD dwError) {
    // Any code not listed here falls to the damaged-file text.
    switch (dwError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "The file does not exist.";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_READ_FAULT:
        return "The file cannot be read.";
    case ERROR_BAD_FORMAT:
        return "The file is not a bitmap (.bmp) file.";
    case ERROR_HANDLE_EOF:
        return "The bitmap file ends before the whole picture.";
    case ERROR_NOT_SUPPORTED:
        return "The bitmap is of a kind this program cannot show.";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "The picture is too large to show.";
    default:
        return "The bitmap file is damaged.";
    }
}

} // namespace

void CMTDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        return;
    // The archive's contents are not read: the platform's loader reads the file by its path.
    const CString strPath = ar.GetFile()->GetFilePath();
    // LR_CREATEDIBSECTION keeps the picture as a section, whose colour table OnOpenDocument later
    // reads with GetDIBColorTable.
    auto hBitmap = static_cast<HBITMAP>(
        ::LoadImageA(nullptr, strPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!hBitmap) {
        m_strLoadError = LoadFailureReason(::GetLastError());
        // The exception makes the base OnOpenDocument fail and report through
        // ReportSaveLoadException, which picks up the reason stored just above.
        throw CArchiveException(CArchiveException::badIndex, strPath);
    }
    m_bitmap.Attach(hBitmap);
}

BOOL CMTDoc::OnOpenDocument(LPCTSTR lpszPathName) {
    // Checked before the base call, which would run DeleteContents and free the bitmap the worker
    // is still converting.
    if (m_bWorking) {
        AfxMessageBox("You must stop the gray scale conversion before opening another document",
                      MB_ICONSTOP);
        return FALSE;
    }
    BOOL bOpened = CDocument::OnOpenDocument(lpszPathName);
    if (bOpened && !GetBitmap()) {
        // An empty file never reaches Serialize; it is no more a bitmap than a damaged one, and
        // the previous picture is gone just the same.
        CString strMessage(lpszPathName);
        strMessage += "\n";
        strMessage += LoadFailureReason(ERROR_BAD_FORMAT);
        AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
        // Marking the document modified tells the single-document template that the old picture is
        // lost, so it resets to an untitled document rather than keep the old file's name.
        SetModifiedFlag(TRUE);
        bOpened = FALSE;
    }
    if (!bOpened) {
        POSITION pos = GetFirstViewPosition();
        // The view is initialised again from the now empty document, so it drops the old picture's
        // scroll size and statistics.
        if (CView* pView = pos ? GetNextView(pos) : nullptr)
            pView->OnInitialUpdate();
        return FALSE;
    }

    CWnd* pMainWnd = AfxGetMainWnd();
    CClientDC dc(pMainWnd);
    // Only palette displays get a palette; elsewhere GetPalette stays null.
    if (!(dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE))
        return TRUE;

    RGBQUAD colors[256];
    CDC dcMemory;
    dcMemory.CreateCompatibleDC(&dc);
    // Held while the bitmap is selected into the memory DC, because the bitmap is shared with the
    // worker under this lock.
    m_cs.Lock();
    CBitmap* pOldBitmap = dcMemory.SelectObject(&m_bitmap);
    const UINT nColors = ::GetDIBColorTable(dcMemory.GetSafeHdc(), 0, 256, colors);
    dcMemory.SelectObject(pOldBitmap);
    m_cs.Unlock();

    // The section keeps exactly the colour table of the file's header (its colours-used count,
    // or 2^bits for up to 8 bits per pixel); deeper images have none.
    LOGPALETTE* pLogPalette = nullptr;
    if (nColors > 0) {
        // Two WORD fields come first, then one entry per colour: 16 colours need 4 + 16 * 4 = 68
        // bytes.
        auto* pBytes = new BYTE[sizeof(WORD) * 2 + sizeof(PALETTEENTRY) * nColors];
        pLogPalette = reinterpret_cast<LOGPALETTE*>(pBytes);
        pLogPalette->palVersion = 0x300;
        pLogPalette->palNumEntries = WORD(nColors);
        for (UINT i = 0; i < nColors; ++i)
            pLogPalette->palPalEntry[i] =
                PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    } else {
        // Images without a colour table get a halftone palette.
        pLogPalette = CreateHalftone();
    }
    m_palette.CreatePalette(pLogPalette);
    // CreatePalette copies the entries, so the buffer is freed at once in both branches.
    FreeLogPalette(pLogPalette);
    return TRUE;
}

void CMTDoc::ReportSaveLoadException(LPCTSTR lpszPathName, const CObject* e, BOOL bSaving,
                                     UINT nIDPDefault) {
    // Saves, and failures with no recorded reason, get the framework's own message.
    if (bSaving || m_strLoadError.IsEmpty()) {
        CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
        return;
    }
    CString strMessage(lpszPathName);
    strMessage += "\n";
    strMessage += m_strLoadError;
    // Cleared so that a later failure without its own reason does not show this one.
    m_strLoadError.Empty();
    AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
}

void CMTDoc::DeleteContents() {
    if (m_bitmap.GetSafeHandle())
        m_bitmap.DeleteObject();
    if (m_palette.GetSafeHandle())
        m_palette.DeleteObject();
    CDocument::DeleteContents();
}

void CMTDoc::OnCloseDocument() {
    StopConversion();
    CDocument::OnCloseDocument();
}

void CMTDoc::OnGrayScale() {
    // The same command stops a running conversion: the worker sees the event and posts its aborted
    // message, and the thread is joined in ThreadAborted.
    if (m_bWorking) {
        m_killEvent.SetEvent();
        return;
    }
    m_threadParams.pWnd = AfxGetMainWnd();
    m_threadParams.pBitmap = &m_bitmap;
    m_threadParams.pPalette = &m_palette;
    m_threadParams.pCriticalSection = &m_cs;
    m_threadParams.pKillEvent = &m_killEvent;
    // The event resets itself on each wait, but a stop set after the last run ended would
    // otherwise end this run at once.
    m_killEvent.ResetEvent();
    m_pThread =
        AfxBeginThread(ThreadFunc, &m_threadParams, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    // If creation fails, m_bWorking stays FALSE and the command still offers to start.
    if (!m_pThread)
        return;
    m_pThread->m_bAutoDelete = FALSE;
    m_hThread = m_pThread->m_hThread;
    m_bWorking = TRUE;
    m_pThread->ResumeThread();
}

void CMTDoc::OnUpdateGrayScaleUI(CCmdUI* pCmdUI) {
    if (m_bWorking) {
        pCmdUI->SetText("Stop &Gray Scale Conversion");
        pCmdUI->Enable(TRUE);
    } else {
        pCmdUI->SetText("Convert to &Gray Scale");
        pCmdUI->Enable(GetBitmap() != nullptr);
    }
}

void CMTDoc::WaitForWorker() {
    // The handle is null when no worker was started, and deleting a null pointer does nothing.
    if (m_hThread)
        ::WaitForSingleObject(m_hThread, INFINITE);
    delete m_pThread;
    m_pThread = nullptr;
    m_hThread = nullptr;
    m_bWorking = FALSE;
}

void CMTDoc::ThreadFinished() {
    WaitForWorker();
    // Only a palette display has a palette; there it is replaced with the 64-level gray one.
    if (m_palette.GetSafeHandle()) {
        m_palette.DeleteObject();
        LOGPALETTE* pLogPalette = CreateGrayScale();
        m_palette.CreatePalette(pLogPalette);
        FreeLogPalette(pLogPalette);
    }
    UpdateAllViews(nullptr);
}

void CMTDoc::ThreadAborted() {
    WaitForWorker();
}

void CMTDoc::StopConversion() {
    if (!m_bWorking)
        return;
    m_killEvent.SetEvent();
    WaitForWorker();
}
