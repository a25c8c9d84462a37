// CSampleApp: Tracery6's application object: a single document of lines shown in a split
// frame, with the recent-file list kept under the "Tellurion" registry key.
#pragma once

#include <framework.h>

class CSampleApp : public CWinApp {
public:
    BOOL InitInstance() override;

protected:
    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};
