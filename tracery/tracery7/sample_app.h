// CSampleApp: Tracery7's application object. It opens any number of drawings, each in its own
// windows inside the main frame.
#pragma once

#include <framework.h>

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

protected:
    DECLARE_MESSAGE_MAP()
};
