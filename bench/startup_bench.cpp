// Start-up of every program the build makes: each runs headless with the script "idle, quit",
// which waits for its first window and for the program to become idle, then ends the process.
// The time is from the start of the process to its end; "fastest_ms" is the fastest of the
// runs and "processor_ms" the least processor time (user and system) a run took. The
// "ratio_to_true" counter relates it to starting and reaping /bin/true, measured in the same run.
#include "built_programs.h"
#include "side_by_side.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A scratch directory for the script and for the programs' registry and drive C:.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "mullion-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        std::ofstream(script()) << "idle\nquit\n";
    }
    ~Scratch() {
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    fs::path script() const { return m_root / "start.script"; }
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

// The environment of a headless run: this process's, without a display or other script.
std::vector<std::string> program_environment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && !name.starts_with("MULLION_") &&
            !name.starts_with("XDG_"))
            entries.push_back(text);
    }
    entries.push_back("MULLION_DISPLAY=headless");
    entries.push_back("MULLION_SCRIPT=" + scratch().script().string());
    entries.push_back("XDG_DATA_HOME=" + (scratch().root() / "data").string());
    entries.push_back("XDG_CONFIG_HOME=" + (scratch().root() / "config").string());
    return entries;
}

// The processor time the last run's process used, user and system.
double g_processor_seconds = 0;

// Starts the program in its own directory (Setup reads its two files from there), waits for
// its end and returns the seconds it took, or -1 when it failed.
double run_seconds(const std::string& path) {
    std::vector<std::string> environment = program_environment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    const std::string directory = fs::path(path).parent_path().string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_processor_seconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return seconds;
}

void start_to_first_idle(benchmark::State& state, const std::string& path) {
    double fastest = std::numeric_limits<double>::infinity();
    double processor = fastest;
    for (auto _ : state) {
        const double seconds = run_seconds(path);
        if (seconds < 0) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(seconds);
        fastest = std::min(fastest, seconds);
        processor = std::min(processor, g_processor_seconds);
    }
    state.counters["fastest_ms"] = fastest * 1000;
    state.counters["processor_ms"] = processor * 1000;
    state.counters["ratio_to_true"] =
        fastest_ratio([&] { return run_seconds(path); }, [] { return run_seconds("/bin/true"); }, 3,
                      Timing::Wall);
}

} // namespace

int main(int argc, char** argv) {
    for (const BuiltProgram& program : built_programs)
        benchmark::RegisterBenchmark(program.name, start_to_first_idle, std::string(program.path))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
