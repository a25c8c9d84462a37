// GetProfileIntA: the one entry of the old user profile (WIN.INI) that programs still ask for.
#include "shell/mail_composer.h"

#include "windows.h"

UINT WINAPI GetProfileIntA(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault) {
    // [Mail] MAPI=1 says that Simple MAPI can hand mail to a composer.
    if (lpAppName && lpKeyName && lstrcmpiA(lpAppName, "Mail") == 0 &&
        lstrcmpiA(lpKeyName, "MAPI") == 0)
        return mullion::MailComposer::program().empty() ? 0 : 1;
    return UINT(nDefault);
}
