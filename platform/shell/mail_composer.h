#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mullion {

// The user's mail composer: the program MULLION_MAIL_COMMAND names, else the desktop's
// xdg-email, started as `PROGRAM --attach FILE...` with the host paths of the attachments.
class MailComposer {
public:
    // The composer's program: MULLION_MAIL_COMMAND's value when set, else "xdg-email"; a name
    // without a slash is looked up in PATH. Empty when no such executable file exists.
    static std::filesystem::path program();

    // Runs the composer on the files and waits for it to end. While it runs, the owner window
    // (when not null) is disabled and the calling thread goes on handling its messages, as in
    // a modal dialog. Returns the composer's exit status, or -1 when it could not be started
    // or did not end normally.
    static int compose(const std::vector<std::filesystem::path>& attachments, HWND owner);
};

} // namespace mullion
