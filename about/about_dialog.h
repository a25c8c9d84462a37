// CAboutDialog: the About box the samples share. Its template holds a static placeholder
// control where the main window's class icon goes; the dialog takes the placeholder's
// rectangle when it opens, destroys the placeholder, and paints the icon enlarged into that
// rectangle.
#pragma once

#include "framework.h"

class CAboutDialog : public CDialog {
public:
    // nIDTemplate is the dialog template, nIDIconPlaceholder the placeholder control in it.
    CAboutDialog(UINT nIDTemplate, UINT nIDIconPlaceholder, CWnd* pParentWnd);

    BOOL OnInitDialog() override;

protected:
    UINT m_nIDIconPlaceholder;
    CRect m_rcIcon; // client coordinates of the placeholder, which is destroyed

    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
