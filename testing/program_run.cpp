/*
 * Launches one program as a child process inside a fresh scratch directory, with an environment
 * built from the caller's own minus display and driver variables plus the settings given here. The
 * setters only record values and return the object for chaining; run reads them at each call, so
 * settings made between runs apply to later runs. The child's standard output and error go to one
 * file, which run reads back once the child has ended or been killed at the deadline.
 */
#include "program_run.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mullion::testing {

namespace {
// mkdtemp replaces the trailing XXXXXX in place and creates the directory; failure throws with the
// errno text.
std::filesystem::path make_scratch_directory(const std::string& program) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("mullion-" + program + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch directory: " +
                                 std::string(strerror(errno)));
    return pattern;
}

// A file that cannot be opened yields an empty string.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// Defaults: headless display, data and configuration folders inside the scratch directory, which
// is also the working directory until changed.
ProgramRun::ProgramRun(std::string program)
    : m_program(std::move(program)), m_directory(make_scratch_directory(m_program)) {
    m_working_directory = m_directory;
    m_environment["MULLION_DISPLAY"] = "headless";
    m_environment["XDG_DATA_HOME"] = (m_directory / "data").string();
    m_environment["XDG_CONFIG_HOME"] = (m_directory / "config").string();
}

ProgramRun& ProgramRun::executable(std::filesystem::path path) {
    m_executable = std::move(path);
    return *this;
}

ProgramRun& ProgramRun::working_directory(std::filesystem::path path) {
    m_working_directory = std::move(path);
    return *this;
}

ProgramRun& ProgramRun::environment(const std::string& name, const std::string& value) {
    m_environment[name] = value;
    return *this;
}

ProgramRun& ProgramRun::arguments(std::vector<std::string> args) {
    m_arguments = std::move(args);
    return *this;
}

ProgramRun& ProgramRun::file_size_limit(std::uintmax_t bytes) {
    m_file_size_limit = bytes;
    return *this;
}

// Throws when the variable is unset; run uses this directory with the program's name unless an
// executable was given.
std::filesystem::path ProgramRun::program_directory() {
    const char* dir = std::getenv("MULLION_PROGRAM_DIR");
    if (!dir)
        throw std::runtime_error("MULLION_PROGRAM_DIR is not set");
    return dir;
}

// MULLION_SCRIPT stays in the environment, so later runs of this object use the same script file.
ProgramResult ProgramRun::run_script(const std::string& script, std::chrono::seconds timeout) {
    const auto script_path = m_directory / "steps.script";
    std::ofstream(script_path) << script;
    m_environment["MULLION_SCRIPT"] = script_path.string();
    return run(timeout);
}

ProgramResult ProgramRun::run(std::chrono::seconds timeout) {
    const auto output_path = m_directory / "output.txt";
    const std::string executable =
        (m_executable.empty() ? program_directory() / m_program : m_executable).string();

    // The inherited environment keeps every variable except those set here and the display and
    // driver ones, so a host's DISPLAY or an outer run's MULLION_MONKEY never reaches the child
    // unless set explicitly. The name is the text before the first '='.
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!m_environment.count(name) && name != "DISPLAY" && name != "WAYLAND_DISPLAY" &&
            name != "MULLION_SCRIPT" && name != "MULLION_SNAPSHOT" && name != "MULLION_MONKEY")
            env_strings.push_back(entry);
    }
    for (const auto& [name, value] : m_environment)
        env_strings.push_back(name + "=" + value);

    // These pointers point into executable, m_arguments and env_strings, which are still alive
    // when execve runs in the child.
    std::vector<char*> argv{const_cast<char*>(executable.c_str())};
    for (auto& arg : m_arguments)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : env_strings)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Standard output and error share one file, truncated for each run, so their lines stay in
        // the order written.
        const int fd = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        // Statuses 126 for a failed chdir and 127 for a failed execve come from here, not from the
        // program.
        if (chdir(m_working_directory.c_str()) != 0)
            _exit(126);
        // With SIGXFSZ ignored, a write past the limit fails instead of killing the program; the
        // soft and hard limits are equal.
        if (m_file_size_limit) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{m_file_size_limit, m_file_size_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execve(executable.c_str(), argv.data(), envp.data());
        _exit(127);
    }

    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    // The child is reaped with a blocking wait on a helper thread; this thread sleeps until
    // either the child ends or the deadline passes.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    // The predicate in wait_until covers both a notify sent before the wait begins and spurious
    // wakeups.
    std::thread waiter([&] {
        waitpid(pid, &status, 0);
        std::lock_guard lock(mutex);
        done = true;
        ended.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        // After SIGKILL the waiter thread reaps the killed child, so join below returns.
        if (!ended.wait_until(lock, deadline, [&] { return done; })) {
            result.timed_out = true;
            kill(pid, SIGKILL);
        }
    }
    waiter.join();
    // exit_status is set only for a normal exit; a child ended by a signal keeps ProgramResult's
    // default value.
    if (WIFEXITED(status))
        result.exit_status = WEXITSTATUS(status);
    result.output = read_file(output_path);
    return result;
}

} // namespace mullion::testing
