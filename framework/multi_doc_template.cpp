/*
 * Keeps the template's open documents in a vector and hands them out as POSITION cookies. It loads
 * the shared menu and accelerators, and numbers untitled documents. Opening creates the document,
 * then its frame, then runs OnNewDocument or OnOpenDocument, and only then the frame's initial
 * update. A failure after the frame exists destroys the frame instead of deleting the document.
 */
#include "multi_doc_template.h"

#include "document.h"
#include "frame_window.h"
#include "view.h"
#include "win_app.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {

// Positions are index plus one, so index 0 gives 1 and a null POSITION is kept to mean the end of
// the list.
POSITION to_position(size_t index) {
    return reinterpret_cast<POSITION>(index + 1);
}

size_t from_position(POSITION position) {
    return reinterpret_cast<size_t>(position) - 1;
}

} // namespace

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                     CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {
    LoadTemplate();
}

// RemoveDocument erases from m_docList, so the loop walks a copy of the list.
CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents that outlive their template no longer refer to it.
    for (CDocument* pDoc : std::vector<CDocument*>(m_docList))
        RemoveDocument(pDoc);
}

void CMultiDocTemplate::LoadTemplate() {
    CDocTemplate::LoadTemplate();
    const HINSTANCE instance = AfxGetResourceHandle();
    // The resources are loaded only if the base LoadTemplate left them null.
    if (!m_hMenuShared)
        m_hMenuShared = ::LoadMenuA(instance, MAKEINTRESOURCEA(m_nIDResource));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(m_nIDResource));
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const {
    return m_docList.empty() ? nullptr : to_position(0);
}

// Returns the document at rPos and advances it. With two documents, position 1 yields the first
// and sets rPos to 2; position 2 yields the second and sets it to null.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
    const size_t index = from_position(rPos);
    rPos = index + 1 < m_docList.size() ? to_position(index + 1) : nullptr;
    return m_docList[index];
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    std::erase(m_docList, pDoc);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    // With docName "Sheet" the titles run "Sheet1", "Sheet2", and so on. The counter is never
    // lowered, so closing a document does not free its number.
    if (!GetDocString(title, docName))
        title = "Untitled";
    CString number;
    number.Format("%u", ++m_nUntitledCount);
    pDocument->SetTitle(title + number);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    if (lpszPathName) {
        CDocument* pOpen = nullptr;
        if (MatchDocType(lpszPathName, pOpen) == yesAlreadyOpen) {
            POSITION pos = pOpen->GetFirstViewPosition();
            // Only the frame of the document's first view is activated; a document with no views
            // is returned without activation.
            if (CFrameWnd* pFrame = pos ? pOpen->GetNextView(pos)->GetParentFrame() : nullptr)
                pFrame->ActivateFrame();
            return pOpen;
        }
    }
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument) {
        AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
        return nullptr;
    }
    // The frame must not take the document with it if it fails.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    // Restored before the frame check, so the document keeps its own setting whether the frame
    // succeeds or not.
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        AfxMessageBox("Failed to create empty document.", MB_ICONEXCLAMATION);
        delete pDocument;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // Destroying the frame closes the document with its last view.
            pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        // The user has been told what failed.
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // The path is recorded only after the file has opened successfully.
        pDocument->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
