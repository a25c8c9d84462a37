// MAPISendMail: the message's attachments handed to the user's mail composer.
#include "shell/mail_composer.h"
#include "kernel/host_path.h"
#include "kernel/ignored_argument.h"

#include <mapi.h>

using mullion::HostPath;
using mullion::MailComposer;

namespace {

// The composer's documented exit statuses (xdg-email): 0 success, 2 a file does not exist,
// 5 a file cannot be read; the others are failures of its own.
ULONG result_of_exit_status(int status) {
    switch (status) {
    case 0:
        return SUCCESS_SUCCESS;
    case 2:
        return MAPI_E_ATTACHMENT_NOT_FOUND;
    case 5:
        return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    default:
        return MAPI_E_FAILURE;
    }
}

} // namespace

ULONG WINAPI MAPISendMail(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiMessage lpMessage,
                          FLAGS flFlags, ULONG ulReserved) {
    // FIXME: the composer always opens for the user to finish and send; there is no session to
    // log on to, and the flags asking for a dialog or a logon are not looked at.
    mullion::note_ignored_argument("MAPISendMail", "lhSession", lhSession);
    mullion::note_ignored_argument("MAPISendMail", "flFlags", flFlags);
    mullion::note_ignored_argument("MAPISendMail", "ulReserved", ulReserved);
    if (!lpMessage || (lpMessage->nFileCount > 0 && !lpMessage->lpFiles))
        return MAPI_E_FAILURE;
    std::vector<std::filesystem::path> attachments;
    for (ULONG i = 0; i < lpMessage->nFileCount; ++i) {
        const LPCSTR path = lpMessage->lpFiles[i].lpszPathName;
        const HostPath host = HostPath::resolve(path ? path : "");
        if (!host.exists())
            return MAPI_E_ATTACHMENT_NOT_FOUND;
        attachments.push_back(host.host);
    }
    return result_of_exit_status(MailComposer::compose(attachments, HWND(ulUIParam)));
}
