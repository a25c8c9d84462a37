// CMultiDocTemplate: the template of a program that keeps any number of documents open, each in
// its own MDI child windows. New documents are named after the template's document name ("Untitled"
// when that part of the document string is empty) followed by 1, 2, ...; the shared menu and
// accelerators (resource nIDResource) are loaded with the template, so a program can adjust the
// menu before registering the template.
#pragma once

#include "doc_template.h"

#include <vector>

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)

public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    void LoadTemplate() override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    // A new document in a new child window, or the file opened; a file already open is only
    // brought forward.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    std::vector<CDocument*> m_docList;
    UINT m_nUntitledCount = 0;
};
