#pragma once

#include "display/script.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace mullion {

// A monkey run: `events` random input events from `seed`, each written as a script line to the
// file `log_path` (when one is named) before it acts, so that the run can be replayed. A
// program still busy with an event after `hang_timeout` hangs.
struct MonkeyPlan {
    uint64_t seed = 0;
    int events = 0;
    std::string log_path;
    std::chrono::milliseconds hang_timeout = std::chrono::seconds(30);
};

// Runs a script's steps against the running program on a thread of its own. Steps that act on
// windows first wait until the program shows its first top-level window. A step that cannot be
// carried out ends the process with status 3, after a message naming the script's line.
// In a monkey run the steps are random events instead; once they are made the process ends
// with status 0, and a program still busy with one of them after the plan's hang timeout ends
// it with status 4.
class ScriptDriver {
public:
    explicit ScriptDriver(Script script);
    explicit ScriptDriver(MonkeyPlan plan);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    void start();
    // The program has ended with `result`: the remaining exit-code steps check it (the others
    // have nothing left to act on), and the call returns once the driver has finished.
    void program_ended(int result);

private:
    void run();
    void run_monkey();
    void run_step(const ScriptStep& step);
    [[noreturn]] void fail(const ScriptStep& step, const std::string& message);
    bool has_ended();
    // Waits until `condition` holds, re-checking whenever the screen changes (windows appear,
    // are retitled or go away by drawing); false on timeout or when the program ended first.
    template <class Condition>
    bool wait_for_screen(Condition condition, std::chrono::milliseconds timeout);

    void wait_for_first_window();
    HWND find_window(const ScriptStep& step, const std::string& title);
    POINT resolve(const ScriptStep& step, const ScriptPosition& position);
    void send(const std::vector<InputEvent>& events);
    void send_pointer(const ScriptStep& step);
    void put_on_clipboard(const ScriptStep& step);
    void drop_file(const ScriptStep& step);
    void expect_exit_code(const ScriptStep& step);
    void close_main_window();

    Script m_script;
    // Relative files of drop steps are found from here.
    std::filesystem::path m_script_directory;
    std::optional<MonkeyPlan> m_monkey;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::optional<int> m_program_result;
    bool m_first_window_seen = false;
};

} // namespace mullion
