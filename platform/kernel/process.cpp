// GetCommandLineA, GetStartupInfoA, ExitProcess and OutputDebugStringA.
#include "kernel/process.h"

#include "kernel/drive_map.h"
#include "windows.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mullion {

// Made on first use and never destroyed, since exit ends the process with _Exit.
Process& Process::instance() {
    static Process process;
    return process;
}

// Replaces whatever was read from /proc before. The command line is rebuilt from the converted
// arguments.
void Process::set_arguments(std::vector<std::string> arguments) {
    std::lock_guard guard(m_mutex);
    m_arguments = with_drive_paths(std::move(arguments));
    m_command_line = join_command_line(m_arguments);
    m_arguments_known = true;
}

// The caller holds m_mutex. After this or set_arguments, m_arguments_known stops any further read.
void Process::load_arguments_locked() {
    if (m_arguments_known)
        return;
    // Inside the test programs main() is not ours: the kernel keeps the arguments.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string all{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The kernel ends every argument with a NUL, so the loop stops after the last one without
    // adding an empty argument. A file that cannot be read yields no arguments. These arguments do
    // not pass through with_drive_paths.
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos)
            end = all.size();
        m_arguments.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    m_command_line = join_command_line(m_arguments);
    m_arguments_known = true;
}

char* Process::command_line() {
    std::lock_guard guard(m_mutex);
    load_arguments_locked();
    // The pointer is into m_command_line, so it stays valid until set_arguments rebuilds the line.
    return m_command_line.data();
}

std::string Process::arguments_line() {
    std::lock_guard guard(m_mutex);
    load_arguments_locked();
    if (m_arguments.size() < 2)
        return {};
    // The arguments are joined again rather than cut from the full line, so the quoting follows
    // join_command_line's rules.
    return join_command_line({m_arguments.begin() + 1, m_arguments.end()});
}

std::string Process::program_name() {
    std::lock_guard guard(m_mutex);
    load_arguments_locked();
    if (m_arguments.empty())
        return "mullion";
    // Only '/' separates directories, since argument 0 is never turned into a drive path. A dot at
    // position 0, as in ".hidden", is kept.
    std::string name = m_arguments.front();
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

void Process::set_exit_hook(std::function<int(int)> hook) {
    std::lock_guard guard(m_mutex);
    m_exit_hook = std::move(hook);
}

void Process::exit(int exit_code) {
    std::function<int(int)> hook;
    {
        std::lock_guard guard(m_mutex);
        // The hook is taken out under the lock and run without it, so it may call back into
        // Process.
        hook = std::move(m_exit_hook);
    }
    int status = hook ? hook(exit_code) : exit_code;
    // _Exit skips stdio's flushing, so buffered output is written here.
    std::fflush(nullptr);
    // Other threads may still be running: static objects are not torn down under them.
    std::_Exit(status);
}

std::vector<std::string> with_drive_paths(std::vector<std::string> arguments) {
    // Index 0, the program itself, is left as it is.
    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string& argument = arguments[i];
        std::error_code error;
        if (argument.empty() || argument[0] != '/' || !std::filesystem::exists(argument, error))
            continue;
        // A path no drive holds gives an empty result and keeps its host form.
        if (std::string drive_path = DriveMap::instance().windows_path(argument);
            !drive_path.empty())
            argument = std::move(drive_path);
    }
    return arguments;
}

std::string join_command_line(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        // An empty argument falls through to the quoted branch and becomes "".
        if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
            line += argument;
            continue;
        }
        line += '"';
        size_t backslashes = 0;
        for (char c : argument) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes are literal except before a quote, where each is doubled.
            line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, '\\');
        line += '"';
    }
    return line;
}

} // namespace mullion

using mullion::Process;

LPSTR WINAPI GetCommandLineA(void) {
    return Process::instance().command_line();
}

void WINAPI GetStartupInfoA(LPSTARTUPINFOA lpStartupInfo) {
    if (!lpStartupInfo)
        return;
    *lpStartupInfo = STARTUPINFOA{};
    // The structure is zeroed first, so every field but these three reads as 0 or null.
    lpStartupInfo->cb = sizeof(STARTUPINFOA);
    lpStartupInfo->dwFlags = STARTF_USESHOWWINDOW;
    lpStartupInfo->wShowWindow = SW_SHOWNORMAL;
}

void WINAPI ExitProcess(UINT uExitCode) {
    Process::instance().exit(int(uExitCode));
}

void WINAPI OutputDebugStringA(LPCSTR lpOutputString) {
    // The environment is read once, at the first call.
    static const bool enabled = std::getenv("MULLION_DEBUG") != nullptr;
    if (enabled && lpOutputString)
        std::fputs(lpOutputString, stderr);
}
