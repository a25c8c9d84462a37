#include "shell/mail_composer.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace mullion {

namespace {

bool is_executable_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

std::optional<pid_t> start(const std::filesystem::path& program,
                           const std::vector<std::filesystem::path>& attachments) {
    std::vector<std::string> arguments{program.string()};
    for (const auto& attachment : attachments) {
        arguments.push_back("--attach");
        arguments.push_back(attachment.string());
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    return pid;
}

int exit_status_of(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the waiting thread shares with the thread whose loop it wakes.
struct ComposerWait {
    pid_t pid;
    DWORD thread_id;
    std::atomic<bool> ended{false};
    int status = -1;
};

DWORD WINAPI reap_composer(LPVOID parameter) {
    auto* wait = static_cast<ComposerWait*>(parameter);
    wait->status = exit_status_of(wait->pid);
    wait->ended = true;
    PostThreadMessageA(wait->thread_id, WM_NULL, 0, 0);
    return 0;
}

// Handles the thread's messages until the process ends; a waiting thread reaps the process
// and wakes the loop with an empty thread message. That thread is made by CreateThread, so
// the program is not idle (to a script's idle step) until the composer has ended. A WM_QUIT
// that arrives meanwhile ends the loop early and is posted again for the caller's loop once
// the process has ended.
int wait_handling_messages(pid_t pid) {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue exists from here
    ComposerWait wait{pid, GetCurrentThreadId()};
    HANDLE waiter = CreateThread(nullptr, 0, reap_composer, &wait, 0, nullptr);
    if (!waiter)
        return exit_status_of(pid);
    std::optional<int> quit_code;
    while (!wait.ended) {
        const BOOL retrieved = GetMessageA(&message, nullptr, 0, 0);
        if (retrieved == 0)
            quit_code = int(message.wParam);
        if (retrieved <= 0)
            break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    WaitForSingleObject(waiter, INFINITE);
    CloseHandle(waiter);
    if (quit_code)
        PostQuitMessage(*quit_code);
    return wait.status;
}

} // namespace

std::filesystem::path MailComposer::program() {
    const char* configured = std::getenv("MULLION_MAIL_COMMAND");
    const std::filesystem::path name = configured && *configured ? configured : "xdg-email";
    if (name.string().find('/') != std::string::npos)
        return is_executable_file(name) ? std::filesystem::absolute(name) : std::filesystem::path();
    const char* search = std::getenv("PATH");
    std::string_view directories = search ? search : "/usr/local/bin:/usr/bin:/bin";
    while (!directories.empty()) {
        const size_t end = std::min(directories.find(':'), directories.size());
        const std::filesystem::path candidate =
            std::filesystem::path(directories.substr(0, end)) / name;
        if (end > 0 && is_executable_file(candidate))
            return candidate;
        directories.remove_prefix(std::min(end + 1, directories.size()));
    }
    return {};
}

int MailComposer::compose(const std::vector<std::filesystem::path>& attachments, HWND owner) {
    const std::filesystem::path composer = program();
    if (composer.empty())
        return -1;
    const std::optional<pid_t> pid = start(composer, attachments);
    if (!pid)
        return -1;
    // The owner takes no input while the composer has the user's attention.
    const bool disable_owner = owner && IsWindowEnabled(owner);
    if (disable_owner)
        EnableWindow(owner, FALSE);
    const int status = wait_handling_messages(*pid);
    if (disable_owner)
        EnableWindow(owner, TRUE);
    return status;
}

} // namespace mullion
