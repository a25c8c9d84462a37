// Timers: the list's bookkeeping, and WM_TIMER generation through the queue.
#include "tests/user/message_test_window.h"
#include "user/timer_list.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using mullion::TimerList;
using namespace std::chrono_literals;

// A default-constructed time point. Every list call takes the current time as an argument, so
// these tests need no clock.
const TimerList::TimePoint start{};

TEST(TimerList, IntervalIsClampedToTheTenMillisecondMinimum) {
    TimerList timers;
    const HWND hwnd = reinterpret_cast<HWND>(0x10);
    // A 1 ms interval is raised to 10 ms, so the timer is due at start + 10 ms.
    timers.set(hwnd, 1, 1, nullptr, start);
    // The filter passed to next_due and first_due; this one accepts every timer.
    auto all = [](const TimerList::Timer&) { return true; };
    EXPECT_EQ(timers.next_due(all), start + 10ms);
    EXPECT_EQ(timers.first_due(start + 9ms, all), nullptr);
    ASSERT_NE(timers.first_due(start + 10ms, all), nullptr);
}

TEST(TimerList, SettingAnExistingTimerReplacesAndResetsIt) {
    TimerList timers;
    const HWND hwnd = reinterpret_cast<HWND>(0x10);
    auto all = [](const TimerList::Timer&) { return true; };
    EXPECT_EQ(timers.set(hwnd, 5, 100, nullptr, start), 5u);
    // Setting the same window and id again restarts the timer from the new time: 50 + 300 = 350
    // ms. Only one entry remains, as the single kill shows.
    EXPECT_EQ(timers.set(hwnd, 5, 300, nullptr, start + 50ms), 5u);
    EXPECT_EQ(timers.next_due(all), start + 350ms);
    EXPECT_TRUE(timers.kill(hwnd, 5));
    EXPECT_FALSE(timers.kill(hwnd, 5));
    EXPECT_TRUE(timers.empty());
}

TEST(TimerList, ThreadTimersGetDistinctNonzeroIdentifiers) {
    TimerList timers;
    // No window and id 0 make the list choose an id itself.
    const UINT_PTR first = timers.set(nullptr, 0, 100, nullptr, start);
    const UINT_PTR second = timers.set(nullptr, 0, 100, nullptr, start);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    // Naming an existing thread timer replaces it rather than making another.
    EXPECT_EQ(timers.set(nullptr, first, 200, nullptr, start), first);
    EXPECT_TRUE(timers.kill(nullptr, first));
    EXPECT_TRUE(timers.kill(nullptr, second));
    EXPECT_TRUE(timers.empty());
}

TEST(TimerList, EarliestDueTimerFiresFirstAndIsRearmedOneIntervalLater) {
    TimerList timers;
    const HWND a = reinterpret_cast<HWND>(0x10);
    const HWND b = reinterpret_cast<HWND>(0x20);
    auto all = [](const TimerList::Timer&) { return true; };
    timers.set(a, 1, 30, nullptr, start);
    timers.set(b, 1, 20, nullptr, start);
    // At 40 ms both timers are due, a at 30 and b at 20. The earliest due time wins, so b is
    // returned.
    const TimerList::Timer* due = timers.first_due(start + 40ms, all);
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->hwnd, b);
    // Rearming b from 40 ms makes it due at 60 ms, which leaves a as the only timer due.
    timers.rearm(b, 1, start + 40ms);
    due = timers.first_due(start + 40ms, all);
    ASSERT_NE(due, nullptr);
    EXPECT_EQ(due->hwnd, a);
    timers.remove_window(a);
    // With a removed, only b remains, due at 40 + 20 = 60 ms.
    EXPECT_EQ(timers.next_due(all), start + 60ms);
}

class TimerTest : public ::testing::Test {
protected:
    // Messages are drained before and after each test so that leftovers from another test cannot
    // show up as the next message.
    void SetUp() override { drain_messages(); }
    void TearDown() override { drain_messages(); }
};

std::vector<std::pair<UINT_PTR, UINT>> g_timer_calls;

// Records each call so the tests can see whether dispatch reached the procedure.
void CALLBACK record_timer(HWND, UINT message, UINT_PTR id, DWORD) {
    g_timer_calls.emplace_back(id, message);
}

TEST_F(TimerTest, ThreadTimerWithProcedureIsCalledByDispatchMessage) {
    g_timer_calls.clear();
    const UINT_PTR id = SetTimer(nullptr, 0, 10, record_timer);
    ASSERT_NE(id, 0u);
    MSG message;
    // GetMessageA blocks until the 10 ms timer is due. The resulting message has no window, wParam
    // holds the id and lParam holds the procedure.
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(message.hwnd, nullptr);
    EXPECT_EQ(message.wParam, id);
    EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(record_timer));
    DispatchMessageA(&message);
    EXPECT_EQ(g_timer_calls, (std::vector<std::pair<UINT_PTR, UINT>>{{id, WM_TIMER}}));
    EXPECT_TRUE(KillTimer(nullptr, id));
    EXPECT_FALSE(KillTimer(nullptr, id));
}

TEST_F(TimerTest, WaitMessageReturnsWhenAWindowTimerIsDue) {
    MessageTestWindow window;
    // Drains the window's creation messages, so that WaitMessage can only return for the timer.
    drain_messages();
    ASSERT_NE(SetTimer(window.hwnd(), 7, 20, nullptr), 0u);
    EXPECT_TRUE(WaitMessage());
    MSG message;
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(message.hwnd, window.hwnd());
    EXPECT_EQ(message.wParam, 7u);
    // No procedure was given, so lParam is 0 and the window procedure receives the message.
    EXPECT_EQ(message.lParam, 0);
    DispatchMessageA(&message);
    EXPECT_EQ(window.received_numbers({WM_TIMER}), std::vector<UINT>{WM_TIMER});
    // Taking the message rearmed the timer: it is not due again at once.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_TRUE(KillTimer(window.hwnd(), 7));
}

TEST_F(TimerTest, DestroyingTheWindowKillsItsTimers) {
    auto window = std::make_unique<MessageTestWindow>();
    const HWND hwnd = window->hwnd();
    ASSERT_NE(SetTimer(hwnd, 3, 1000, nullptr), 0u);
    // Destroying the window removes its timer, so the later KillTimer finds nothing.
    window.reset();
    EXPECT_FALSE(KillTimer(hwnd, 3));
}

TEST_F(TimerTest, AnotherThreadsWindowCannotGetATimer) {
    MessageTestWindow window;
    UINT_PTR result = 1;
    // The window belongs to the test thread, so SetTimer called from another thread returns 0.
    std::thread([&] { result = SetTimer(window.hwnd(), 1, 100, nullptr); }).join();
    EXPECT_EQ(result, 0u);
}

TEST_F(TimerTest, DispatchIgnoresATimerProcedureThatWasNeverSet) {
    g_timer_calls.clear();
    // The lParam names record_timer, but no SetTimer call registered it. Dispatch must not call
    // it.
    const MSG forged{nullptr, WM_TIMER, 99, reinterpret_cast<LPARAM>(record_timer), 0, {0, 0}};
    DispatchMessageA(&forged);
    EXPECT_TRUE(g_timer_calls.empty());
}

} // namespace
