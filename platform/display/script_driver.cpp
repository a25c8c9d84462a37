/*
 * Drives the running program from a parsed script, or from a seeded stream of random events, on a
 * thread that start() launches. Each step is resolved against the program's visible windows (by
 * screen point, by client point in a titled window, or by control id) and turned into injected
 * input, clipboard text, a file drop, a snapshot, a window dump or a check. A failed step prints
 * the script name and line and exits the process. Waits sleep on screen-change notifications or on
 * a condition variable that program_ended() signals, so they stop early once the program has
 * ended. Steps that need a window first wait, once, for the program's first visible window.
 */
#include "display/script_driver.h"

#include "shell/file_drop.h"
#include "user/host_link.h"
#include "kernel/atomic_file.h"
#include "display/monkey.h"
#include "display/png_writer.h"
#include "gdi/screen.h"
#include "display/window_dump.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mullion {

namespace {

using namespace std::chrono_literals;

// Bounds each idle wait made after input, before a capture and in idle steps.
constexpr auto idle_timeout = 2s;
constexpr auto find_window_timeout = 2s;
constexpr auto first_window_timeout = 10s;
constexpr auto wait_window_timeout = 5s;
constexpr auto exit_code_timeout = 10s;
// The process exits with 3 when a step cannot be carried out and with 4 when a monkey event hangs.
constexpr int step_failed_status = 3;
constexpr int hang_status = 4;

// Passed through the LPARAM of EnumWindows so that the callback can read the wanted title and
// write back the match.
struct TitleSearch {
    const std::string* title;
    HWND found;
};

BOOL CALLBACK match_title(HWND window, LPARAM search_address) {
    auto* search = reinterpret_cast<TitleSearch*>(search_address);
    if (!IsWindowVisible(window))
        return TRUE;
    // GetWindowTextA stores at most 1023 characters plus the terminator, so a longer wanted title
    // can never compare equal.
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    if (*search->title != text)
        return TRUE;
    search->found = window;
    // Returning FALSE stops the enumeration, so the first matching window wins.
    return FALSE;
}

// The topmost visible top-level window with that title.
HWND visible_window_titled(const std::string& title) {
    TitleSearch search{&title, nullptr};
    EnumWindows(match_title, LPARAM(&search));
    return search.found;
}

BOOL CALLBACK match_visible(HWND window, LPARAM found) {
    if (!IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

BOOL CALLBACK match_main_window(HWND window, LPARAM found) {
    // A main window here is one that is visible and has no owner, so owned windows are passed
    // over.
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND first_window(WNDENUMPROC match) {
    HWND found = nullptr;
    EnumWindows(match, LPARAM(&found));
    return found;
}

// The control with that id among the window's descendants, a visible one first.
HWND find_control(HWND parent, int id) {
    HWND hidden_match = nullptr;
    // A depth-first walk with an explicit stack. Every child is pushed, so grandchildren are
    // searched too, and a visible match returns at once from any depth.
    std::vector<HWND> pending{parent};
    while (!pending.empty()) {
        HWND window = pending.back();
        pending.pop_back();
        for (HWND child = GetWindow(window, GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(child) == id) {
                if (IsWindowVisible(child))
                    return child;
                // Only the first hidden match is kept, as the fallback for when no visible control
                // has the id.
                if (!hidden_match)
                    hidden_match = child;
            }
            pending.push_back(child);
        }
    }
    return hidden_match;
}

InputEvent mouse_event(InputEvent::Type type, POINT point,
                       InputEvent::Button button = InputEvent::Button::Left) {
    InputEvent event;
    event.type = type;
    event.position = point;
    event.button = button;
    return event;
}

} // namespace

// Made absolute at construction, so relative drop paths are resolved against the script file's own
// directory.
ScriptDriver::ScriptDriver(Script script)
    : m_script(std::move(script)),
      m_script_directory(std::filesystem::absolute(m_script.file_name).parent_path()) {}

// A monkey driver has no steps and no script directory. The name only labels messages and is
// handed to the parser for each generated event.
ScriptDriver::ScriptDriver(MonkeyPlan plan) : m_monkey(std::move(plan)) {
    m_script.file_name = "MULLION_MONKEY";
}

ScriptDriver::~ScriptDriver() {
    if (m_thread.joinable())
        m_thread.join();
}

// The thread captures this, so the driver must outlive it. Either program_ended() or the
// destructor joins it.
void ScriptDriver::start() {
    m_thread = std::thread([this] { run(); });
}

void ScriptDriver::program_ended(int result) {
    {
        std::lock_guard guard(m_mutex);
        // Only the first result counts. A later call returns without notifying or joining.
        if (m_program_result)
            return;
        m_program_result = result;
    }
    m_condition.notify_all();
    // Also wakes any wait_for_screen, whose loop then sees has_ended() and returns.
    Screen::instance().wake_change_waiters();
    // A call from the driver's own thread skips the join, because std::thread::join on the calling
    // thread throws.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool ScriptDriver::has_ended() {
    std::lock_guard guard(m_mutex);
    return m_program_result.has_value();
}

void ScriptDriver::fail(const ScriptStep& step, const std::string& message) {
    std::fprintf(stderr, "script %s:%d: %s\n", m_script.file_name.c_str(), step.line,
                 message.c_str());
    // Flushes every stdio stream, since _Exit neither flushes buffers nor runs destructors.
    std::fflush(nullptr);
    std::_Exit(step_failed_status);
}

template <class Condition>
bool ScriptDriver::wait_for_screen(Condition condition, std::chrono::milliseconds timeout) {
    Screen& screen = Screen::instance();
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Read before the condition is checked, so that the wait below is for a change made after
        // this check.
        uint64_t seen = screen.change_count();
        if (condition())
            return true;
        // On timeout or program end the condition gets one last check, so a state reached at the
        // deadline still counts as success.
        if (has_ended() || !screen.wait_for_change(seen, deadline))
            return condition();
    }
}

void ScriptDriver::run() {
    if (m_monkey) {
        run_monkey();
        return;
    }
    for (const ScriptStep& step : m_script.steps) {
        // Once the program has ended, only exit-code steps still run. The others are skipped
        // without failing.
        if (has_ended() && step.kind != ScriptStep::Kind::ExitCode)
            continue;
        if (step.needs_window())
            wait_for_first_window();
        run_step(step);
        // Each input step lets the program drain its queues, so that the next step acts on the
        // state this input produced.
        if (step.is_input())
            wait_until_idle(IdleKind::QueuesEmpty, idle_timeout);
    }
}

void ScriptDriver::run_monkey() {
    FILE* log = nullptr;
    // An empty log_path means that no log is written.
    if (!m_monkey->log_path.empty() && !(log = std::fopen(m_monkey->log_path.c_str(), "w"))) {
        std::fprintf(stderr, "monkey: cannot write %s\n", m_monkey->log_path.c_str());
        std::fflush(nullptr);
        std::_Exit(step_failed_status);
    }
    Monkey monkey(m_monkey->seed);
    wait_for_first_window();
    int made = 0;
    while (made < m_monkey->events && !has_ended()) {
        // Each event is chosen from the scene captured now, so a run depends on the seed and on
        // what the program shows.
        const std::string event = monkey.next_event(capture_monkey_scene());
        ++made;
        // Logged before it acts, so that the log holds the event a crash happened in.
        if (log) {
            std::fprintf(log, "%s\n", event.c_str());
            std::fflush(log);
        }
        ScriptParseResult parsed = parse_script(event, m_script.file_name);
        // A generated event must parse into exactly one step. Anything else ends the run with
        // status 3.
        if (parsed.error || parsed.script.steps.size() != 1) {
            std::fprintf(stderr, "monkey: event %d is no step: %s\n", made, event.c_str());
            std::fflush(nullptr);
            std::_Exit(step_failed_status);
        }
        ScriptStep step = parsed.script.steps.front();
        // The event's count becomes the step's line, so failure messages name the event by the
        // same position it has in the log.
        step.line = made;
        run_step(step);
        if (!wait_until_idle(IdleKind::QueuesEmpty, m_monkey->hang_timeout)) {
            std::fprintf(stderr,
                         "monkey: seed %llu: hang: the program was still busy %lld ms "
                         "after event %d (%s)\n",
                         static_cast<unsigned long long>(m_monkey->seed),
                         static_cast<long long>(m_monkey->hang_timeout.count()), made,
                         event.c_str());
            std::fflush(nullptr);
            std::_Exit(hang_status);
        }
    }
    if (log)
        std::fclose(log);
    std::fprintf(stderr, "monkey: seed %llu: %d events\n",
                 static_cast<unsigned long long>(m_monkey->seed), made);
    std::fflush(nullptr);
    // When the program has already ended, the process is not ended here; otherwise a completed run
    // exits with status 0.
    if (!has_ended())
        std::_Exit(0);
}

void ScriptDriver::wait_for_first_window() {
    // Only the first call waits. Later steps that need a window go straight on.
    if (m_first_window_seen)
        return;
    // Showing a window draws it, which wakes the wait; a program that never shows one gets
    // its steps anyway after the timeout. The program then finishes starting up (creating the
    // rest of its windows) before the first step acts.
    wait_for_screen([] { return first_window(match_visible) != nullptr; }, first_window_timeout);
    wait_until_idle(IdleKind::IdleStopped, idle_timeout);
    m_first_window_seen = true;
}

HWND ScriptDriver::find_window(const ScriptStep& step, const std::string& title) {
    HWND window = nullptr;
    // The lambda stores each lookup in window, so after the wait it holds the handle from the last
    // check, or null.
    wait_for_screen([&] { return (window = visible_window_titled(title)) != nullptr; },
                    find_window_timeout);
    if (!window)
        fail(step, "no visible window titled \"" + title + "\"");
    return window;
}

POINT ScriptDriver::resolve(const ScriptStep& step, const ScriptPosition& position) {
    switch (position.form) {
    case ScriptPosition::Form::Screen:
        return position.point;
    case ScriptPosition::Form::Client: {
        POINT point = position.point;
        // Converts the step's client coordinates of the titled window to screen coordinates. A
        // missing window fails inside find_window.
        ClientToScreen(find_window(step, position.title), &point);
        return point;
    }
    case ScriptPosition::Form::Control: {
        HWND control = find_control(find_window(step, position.title), position.control_id);
        if (!control)
            fail(step, "no control " + std::to_string(position.control_id) + " in \"" +
                           position.title + "\"");
        RECT rect{};
        GetWindowRect(control, &rect);
        // The centre of the control's screen rectangle: for example (10,20)-(110,60) gives
        // (60,40).
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    }
    // Reached only for a form value outside the enumerators.
    return position.point;
}

void ScriptDriver::send(const std::vector<InputEvent>& events) {
    for (const InputEvent& event : events)
        inject_input(event);
}

void ScriptDriver::send_pointer(const ScriptStep& step) {
    using Type = InputEvent::Type;
    POINT point = resolve(step, step.position);
    // The pointer travels to the place before a button acts there, as a hand moves a mouse.
    std::vector<InputEvent> events{mouse_event(Type::MouseMove, point)};
    // Presses use the step's button. The leading move keeps the default button.
    auto press = [&](Type type) { events.push_back(mouse_event(type, point, step.button)); };
    switch (step.kind) {
    case ScriptStep::Kind::Down:
        press(Type::ButtonDown);
        break;
    case ScriptStep::Kind::Up:
        press(Type::ButtonUp);
        break;
    case ScriptStep::Kind::Click:
        press(Type::ButtonDown);
        press(Type::ButtonUp);
        break;
    case ScriptStep::Kind::DoubleClick:
        // A double click is two down-up pairs at the same point, sent in one batch after the
        // single move.
        for (int click = 0; click < 2; ++click) {
            press(Type::ButtonDown);
            press(Type::ButtonUp);
        }
        break;
    // A Move step sends only the leading MouseMove.
    default:
        break;
    }
    send(events);
}

void ScriptDriver::put_on_clipboard(const ScriptStep& step) {
    // Room for the text and its terminating zero, which CF_TEXT data needs.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, step.text.size() + 1);
    char* data = memory ? static_cast<char*>(GlobalLock(memory)) : nullptr;
    if (!data)
        fail(step, "clip: out of memory");
    std::memcpy(data, step.text.c_str(), step.text.size() + 1);
    GlobalUnlock(memory);
    // With no owner window. If the clipboard cannot be opened, the memory is released before the
    // step fails.
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        fail(step, "clip: the clipboard is in use");
    }
    EmptyClipboard();
    // On success the clipboard takes ownership of the memory, so it is freed here only when
    // SetClipboardData fails.
    if (!SetClipboardData(CF_TEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

// Drops the file as the host's file manager would, at the step's position (where the pointer
// first travels) or at the cursor. A file on no drive, or a place where no window takes
// files, drops nothing: the script goes on, and says so.
void ScriptDriver::drop_file(const ScriptStep& step) {
    POINT point{};
    if (step.has_position) {
        point = resolve(step, step.position);
        send({mouse_event(InputEvent::Type::MouseMove, point)});
    } else {
        GetCursorPos(&point);
    }
    const std::string path = dropped_file_path(step.text, m_script_directory);
    const char* refusal = path.empty()                 ? "the file lies on no drive"
                          : !drop_files({path}, point) ? "no window there accepts files"
                                                       : nullptr;
    if (refusal)
        std::fprintf(stderr, "script %s:%d: drop: %s; nothing dropped\n",
                     m_script.file_name.c_str(), step.line, refusal);
}

void ScriptDriver::expect_exit_code(const ScriptStep& step) {
    std::unique_lock guard(m_mutex);
    // Sleeps on the condition variable that program_ended() notifies. The predicate also covers a
    // result that was set before the wait began.
    if (!m_condition.wait_for(guard, exit_code_timeout,
                              [&] { return m_program_result.has_value(); }))
        fail(step, "exit-code: the program did not end within 10 seconds");
    // The lock is still held, so the value compared is the one the wait observed.
    if (*m_program_result != step.number)
        fail(step, "exit-code: the program ended with " + std::to_string(*m_program_result) +
                       ", expected " + std::to_string(step.number));
}

void ScriptDriver::close_main_window() {
    // Posted, not sent, so the driver does not wait for the program to handle the close. With no
    // visible unowned window, nothing happens.
    if (HWND main_window = first_window(match_main_window))
        PostMessageA(main_window, WM_CLOSE, 0, 0);
}

void ScriptDriver::run_step(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    std::string error;
    switch (step.kind) {
    case Kind::Move:
    case Kind::Down:
    case Kind::Up:
    case Kind::Click:
    case Kind::DoubleClick:
        send_pointer(step);
        break;
    case Kind::Key:
        send(step.key.events());
        break;
    case Kind::Type:
        // Each UTF-8 character is typed as the key stroke that produces it, with its own events.
        for (std::string_view character : split_utf8_characters(step.text))
            send(key_stroke_for_character(character).events());
        break;
    case Kind::Idle:
        // Not a failure: a program may rightly keep asking for idle time (polling), but a
        // script's author wants to know that the wait ran out.
        if (!wait_until_idle(IdleKind::IdleStopped, idle_timeout))
            std::fprintf(stderr,
                         "script %s:%d: idle: the program still asks for idle time after 2 s\n",
                         m_script.file_name.c_str(), step.line);
        break;
    case Kind::Sleep: {
        // Waits on the condition variable instead of sleeping the thread, so program_ended() cuts
        // the pause short. step.number is taken as milliseconds.
        std::unique_lock guard(m_mutex);
        m_condition.wait_for(guard, std::chrono::milliseconds(step.number),
                             [&] { return m_program_result.has_value(); });
        break;
    }
    case Kind::Shot:
        // The capture goes ahead even if the queues do not empty within the timeout, because the
        // result of the wait is not checked.
        wait_until_idle(IdleKind::QueuesEmpty, idle_timeout);
        if (!write_screen_snapshot(step.text, error))
            fail(step, "shot: " + error);
        break;
    case Kind::Dump:
        wait_until_idle(IdleKind::QueuesEmpty, idle_timeout);
        if (!AtomicFile::write(step.text, dump_windows_json(), error))
            fail(step, "dump: " + error);
        break;
    case Kind::Clip:
        put_on_clipboard(step);
        break;
    case Kind::Drop:
        drop_file(step);
        break;
    case Kind::WaitWindow: {
        // A positive number is the limit in seconds; zero or less falls back to
        // wait_window_timeout. For example, 12 waits 12 s and 0 waits 5 s.
        const auto limit =
            step.number > 0 ? std::chrono::seconds(step.number) : wait_window_timeout;
        if (!wait_for_screen([&] { return visible_window_titled(step.text) != nullptr; }, limit))
            fail(step, "wait-window: no visible window titled \"" + step.text + "\" within " +
                           std::to_string(limit.count()) + " seconds");
        break;
    }
    case Kind::ExitCode:
        expect_exit_code(step);
        break;
    case Kind::Quit:
        // Ends the whole process with status 0 at once, whatever the program is doing. No break is
        // needed because _Exit does not return.
        std::fflush(nullptr);
        std::_Exit(0);
    case Kind::CloseMainWindow:
        close_main_window();
        break;
    }
}

} // namespace mullion
