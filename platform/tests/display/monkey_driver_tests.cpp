// The driver's monkey mode against a window of this process: it logs every event it makes as a
// script step, ends the process once they are made, and ends it as hung when the window stops
// handling its input.
#include "display/script.h"
#include "display/script_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <unistd.h>

namespace mullion {
namespace {

bool g_block_on_input = false;

LRESULT CALLBACK target_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const bool input = (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
                       (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
    if (input && g_block_on_input) {
        // Never answers, as a handler caught in a deadlock would.
        std::promise<void> never;
        never.get_future().wait();
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// Shows a window filling most of the screen on a thread of its own, runs a monkey plan
// against it, and waits for the driver to end the process.
[[noreturn]] void run_monkey_against_a_window(MonkeyPlan plan) {
    std::promise<void> shown;
    std::thread([&shown] {
        WNDCLASSA window_class{};
        window_class.lpfnWndProc = target_procedure;
        window_class.lpszClassName = "MonkeyTarget";
        RegisterClassA(&window_class);
        CreateWindowExA(0, "MonkeyTarget", "Monkey Target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                        1000, 700, nullptr, nullptr, nullptr, nullptr);
        shown.set_value();
        MSG message;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
    }).detach();
    shown.get_future().wait();
    ScriptDriver driver(std::move(plan));
    driver.start();
    std::promise<void> forever;
    forever.get_future().wait();
    std::_Exit(9);
}

std::filesystem::path scratch_log(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("mullion-") + name + "-" + std::to_string(getpid()) + ".script");
}

TEST(MonkeyDriver, LogsEachEventAsAStepAndEndsTheProcessOnceTheyAreMade) {
    const auto log = scratch_log("monkey-log");
    EXPECT_EXIT(run_monkey_against_a_window(MonkeyPlan{17, 200, log.string()}),
                ::testing::ExitedWithCode(0), "monkey: seed 17: 200 events");
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(log);
    ScriptParseResult replay = parse_script(text, log.string());
    EXPECT_FALSE(replay.error);
    EXPECT_EQ(replay.script.steps.size(), 200u);
}

TEST(MonkeyDriver, AProgramThatStopsHandlingInputEndsWithStatusFourAsHung) {
    g_block_on_input = true;
    EXPECT_EXIT(
        run_monkey_against_a_window(MonkeyPlan{23, 100, "", std::chrono::milliseconds(500)}),
        ::testing::ExitedWithCode(4), "monkey: seed 23: hang: .* after event [0-9]+");
    g_block_on_input = false;
}

} // namespace
} // namespace mullion
