// Posted thread messages, WM_QUIT and the retrieval filters.
#include "tests/user/message_test_window.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

namespace {

// First number of the private range used here; the tests add offsets of at most 5, so every posted
// number stays above WM_APP.
constexpr UINT first_private = WM_APP + 1;

// Empties the calling thread's queue before and after each test, so a message left behind, a
// pending quit included, cannot satisfy a later test's retrieval.
class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override { drain_messages(); }
    void TearDown() override { drain_messages(); }
};

TEST_F(MessageQueueTest, PostedThreadMessagesComeBackInOrderWithTheirParameters) {
    // A null window makes each post a thread message; the loop posts numbers +0, +1 and +2 with
    // wParam 10, 11 and 12 and lParam 0, -1 and -2, so every field shows which message came back.
    for (UINT i = 0; i < 3; ++i)
        ASSERT_TRUE(PostMessageA(nullptr, first_private + i, 10 + i, -static_cast<LPARAM>(i)));
    for (UINT i = 0; i < 3; ++i) {
        MSG message{};
        // A zero filter range takes the oldest message whatever its number, so with first-in,
        // first-out order the i-th removal must be the i-th post.
        ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(message.hwnd, nullptr);
        EXPECT_EQ(message.message, first_private + i);
        EXPECT_EQ(message.wParam, 10u + i);
        EXPECT_EQ(message.lParam, -static_cast<LPARAM>(i));
    }
    MSG message{};
    // After three removals the queue is empty, so nothing was queued twice.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, NoRemoveLeavesTheMessageAndRemoveTakesIt) {
    PostMessageA(nullptr, first_private, 1, 2);
    MSG message{};
    // Two peeks without removal both succeed and see the same head message.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, first_private);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, first_private);
    // After the single removal nothing remains, so the peeks made no copies.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, RangeFilterSkipsMessagesOutsideTheRangeWithoutLosingThem) {
    PostMessageA(nullptr, first_private, 0, 0);
    PostMessageA(nullptr, first_private + 5, 0, 0);
    PostMessageA(nullptr, first_private + 1, 0, 0);
    MSG message{};
    // The range +1..+5 is inclusive at both ends; the oldest message inside it is +5, so the older
    // +0 is skipped without being discarded.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, first_private + 1, first_private + 5, PM_REMOVE));
    EXPECT_EQ(message.message, first_private + 5);
    ASSERT_TRUE(PeekMessageA(&message, nullptr, first_private + 1, first_private + 5, PM_REMOVE));
    EXPECT_EQ(message.message, first_private + 1);
    // Both in-range messages are gone; the unfiltered peek that follows proves +0 survived the two
    // filtered passes.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, first_private + 1, first_private + 5, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, first_private);
}

TEST_F(MessageQueueTest, WindowFilterOfMinusOneTakesOnlyThreadMessages) {
    MessageTestWindow window;
    PostMessageA(window.hwnd(), first_private, 0, 0);
    PostMessageA(nullptr, first_private + 1, 0, 0);
    MSG message{};
    // A window filter of -1 matches only messages posted with a null window, so the thread message
    // comes back although the window's message was posted first.
    ASSERT_TRUE(PeekMessageA(&message, reinterpret_cast<HWND>(-1), first_private, first_private + 1,
                             PM_REMOVE));
    EXPECT_EQ(message.message, first_private + 1);
    EXPECT_FALSE(PeekMessageA(&message, reinterpret_cast<HWND>(-1), first_private,
                              first_private + 1, PM_REMOVE));
    // The window's message was kept and is still reachable by filtering on its handle.
    ASSERT_TRUE(PeekMessageA(&message, window.hwnd(), first_private, first_private + 1, PM_REMOVE));
    EXPECT_EQ(message.hwnd, window.hwnd());
}

TEST_F(MessageQueueTest, WindowFilterIncludesTheWindowsChildren) {
    MessageTestWindow parent;
    MessageTestWindow other;
    // The child uses the class the parent's constructor registered but passes no creation
    // parameter, so its procedure finds no object and goes straight to DefWindowProcA.
    const HWND child =
        CreateWindowExA(0, "MessageTest", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                        parent.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(child);
    PostMessageA(other.hwnd(), first_private, 0, 0);
    PostMessageA(child, first_private + 1, 0, 0);
    MSG message{};
    // Filtering on the parent returns the child's message; the message for the unrelated window
    // stays out of reach, so the second peek finds nothing.
    ASSERT_TRUE(PeekMessageA(&message, parent.hwnd(), first_private, first_private + 1, PM_REMOVE));
    EXPECT_EQ(message.hwnd, child);
    EXPECT_FALSE(
        PeekMessageA(&message, parent.hwnd(), first_private, first_private + 1, PM_REMOVE));
}

TEST_F(MessageQueueTest, InvalidWindowFilterFailsGetMessageWithMinusOne) {
    MSG message{};
    // An arbitrary handle value that the test expects to name no window.
    const HWND bogus = reinterpret_cast<HWND>(0x12345670);
    // For an invalid filter window GetMessageA returns -1, not 0 or a positive value, and sets the
    // last error; PeekMessageA simply reports nothing.
    EXPECT_EQ(GetMessageA(&message, bogus, 0, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(PeekMessageA(&message, bogus, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitComesAfterThePostedMessagesAndCarriesTheExitCode) {
    PostMessageA(nullptr, first_private, 0, 0);
    // The quit is not queued in order: the message posted after it is still retrieved before
    // WM_QUIT.
    PostQuitMessage(42);
    PostMessageA(nullptr, first_private + 1, 0, 0);
    MSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, first_private);
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(message.message, first_private + 1);
    // GetMessageA returns 0 for WM_QUIT and puts the exit code, 42, in wParam.
    EXPECT_EQ(GetMessageA(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(message.wParam, 42u);
    // Retrieving WM_QUIT clears the flag.
    EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitIsRetrievedWhateverTheFilter) {
    PostQuitMessage(3);
    MSG message{};
    // The range first_private..first_private excludes WM_QUIT's number, yet the quit is still
    // returned; PM_NOREMOVE keeps it for the filtered GetMessageA below.
    ASSERT_TRUE(PeekMessageA(&message, nullptr, first_private, first_private, PM_NOREMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(GetMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST), 0);
    EXPECT_EQ(message.wParam, 3u);
}

TEST_F(MessageQueueTest, PostThreadMessageToAThreadWithoutQueueFails) {
    DWORD thread_id = 0;
    std::mutex mutex;
    std::condition_variable changed;
    bool posted = false;
    // The worker publishes its id and then waits without calling any message function, so it has
    // no queue but stays alive while the post is tried.
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        thread_id = GetCurrentThreadId();
        changed.notify_all();
        // Waiting releases the mutex, which lets the main thread's wait for the id proceed.
        changed.wait(lock, [&] { return posted; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return thread_id != 0; });
    }
    // The thread exists but has no queue, so the post must fail.
    EXPECT_FALSE(PostThreadMessageA(thread_id, first_private, 0, 0));
    {
        std::lock_guard lock(mutex);
        posted = true;
    }
    // Releases the worker only after the failed post, so it cannot exit early and turn the check
    // into one about a finished thread.
    changed.notify_all();
    worker.join();
}

TEST_F(MessageQueueTest, PostThreadMessageWakesAThreadBlockedInGetMessage) {
    DWORD worker_id = 0;
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<UINT> received;
    int exit_code = -1;
    std::thread worker([&] {
        MSG message;
        // The queue must exist before the id is published, or the posts below could fail as in the
        // previous test.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE); // creates the queue
        {
            std::lock_guard lock(mutex);
            worker_id = GetCurrentThreadId();
        }
        ready.notify_all();
        // GetMessageA returns 0 on WM_QUIT and -1 on error; the loop stops on either.
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            received.push_back(message.message);
        exit_code = static_cast<int>(message.wParam);
    });
    {
        std::unique_lock lock(mutex);
        ready.wait(lock, [&] { return worker_id != 0; });
    }
    EXPECT_TRUE(PostThreadMessageA(worker_id, first_private, 0, 0));
    EXPECT_TRUE(PostThreadMessageA(worker_id, first_private + 1, 0, 0));
    // WM_QUIT sent through PostThreadMessageA ends the worker's loop, and its wParam of 7 becomes
    // the exit code.
    EXPECT_TRUE(PostThreadMessageA(worker_id, WM_QUIT, 7, 0));
    // The worker writes received and exit_code without locking; joining first makes those writes
    // visible to the checks.
    worker.join();
    EXPECT_EQ(received, (std::vector<UINT>{first_private, first_private + 1}));
    EXPECT_EQ(exit_code, 7);
}

TEST_F(MessageQueueTest, GetMessageTimeAndPosDescribeTheLastMessageRetrieved) {
    const DWORD before = GetTickCount();
    PostMessageA(nullptr, first_private, 0, 0);
    MSG message{};
    ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
    EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), message.time);
    // Unsigned differences from the earlier tick keep this true across a counter wrap: the message
    // time lies between before and now.
    EXPECT_LE(message.time - before, GetTickCount() - before);
    POINT cursor;
    GetCursorPos(&cursor);
    const DWORD position = GetMessagePos();
    // GetMessagePos packs x in the low word and y in the high word; the SHORT cast sign-extends,
    // so negative coordinates compare correctly.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(position)), message.pt.x);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(position)), message.pt.y);
    // The stored point is the cursor position; this holds only if the cursor did not move between
    // retrieval and GetCursorPos.
    EXPECT_EQ(message.pt.x, cursor.x);
    EXPECT_EQ(message.pt.y, cursor.y);
}

TEST(ThreadBasics, ThreadIdsAreStableNonzeroAndDistinct) {
    const DWORD mine = GetCurrentThreadId();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(GetCurrentThreadId(), mine);
    DWORD other = 0;
    // Joining before the checks orders the worker's write of other before its reads.
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, 0u);
    EXPECT_NE(other, mine);
}

TEST(ThreadBasics, LastErrorIsPerThread) {
    SetLastError(1234);
    std::thread([] {
        // A new thread starts with last error 0, and its own SetLastError(5) must not change the
        // creating thread's value.
        EXPECT_EQ(GetLastError(), 0u);
        SetLastError(5);
    }).join();
    EXPECT_EQ(GetLastError(), 1234u);
}

} // namespace
