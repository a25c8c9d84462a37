/*
 * Sets up and tears down the run around a program. It records the arguments, builds a scripted
 * driver from the environment, starts a presenter with headless as the fallback, and installs an
 * exit hook. finish is reached through that hook and from the destructor, and an atomic flag lets
 * only the first call end the driver and stop the presenter. Bad MULLION_SCRIPT or MULLION_MONKEY
 * settings end the process before the program starts.
 */
#include "display/program_session.h"

#include "user/host_link.h"

#include "kernel/process.h"
#include "gdi/screen.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mullion {

namespace {

constexpr int script_error_status = 2;

// _Exit skips atexit handlers and static destructors, and whether it flushes streams is left to
// the implementation, so every output stream is flushed first.
[[noreturn]] void script_error(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(nullptr);
    std::_Exit(script_error_status);
}

// MULLION_MONKEY=SEED:EVENTS, with the events logged to MULLION_MONKEY_LOG when it is set.
MonkeyPlan monkey_plan(std::string_view spec) {
    MonkeyPlan plan;
    const size_t colon = spec.find(':');
    const std::string_view seed = spec.substr(0, colon);
    const std::string_view events =
        colon == std::string_view::npos ? std::string_view() : spec.substr(colon + 1);
    auto [seed_end, seed_error] =
        std::from_chars(seed.data(), seed.data() + seed.size(), plan.seed);
    auto [events_end, events_error] =
        std::from_chars(events.data(), events.data() + events.size(), plan.events);
    // Both halves must be whole numbers that fill their text. "42:1000" gives seed 42 and 1000
    // events, while "42", "42:", "x:5" and "42:-1" are all rejected.
    if (seed.empty() || events.empty() || seed_error != std::errc() ||
        events_error != std::errc() || seed_end != seed.data() + seed.size() ||
        events_end != events.data() + events.size() || plan.events < 0)
        script_error("MULLION_MONKEY: \"" + std::string(spec) + "\" is not SEED:EVENTS");
    if (const char* log = std::getenv("MULLION_MONKEY_LOG"))
        plan.log_path = log;
    return plan;
}

// The script MULLION_SCRIPT names, the snapshot run MULLION_SNAPSHOT asks for, or the monkey
// run of MULLION_MONKEY.
std::unique_ptr<ScriptDriver> driver_from_environment() {
    const char* script_path = std::getenv("MULLION_SCRIPT");
    const char* monkey = std::getenv("MULLION_MONKEY");
    const char* snapshot_path = std::getenv("MULLION_SNAPSHOT");
    // A script takes precedence over a snapshot, and a snapshot over a monkey run. Empty values
    // count as unset.
    if (script_path && *script_path) {
        std::ifstream file(script_path, std::ios::binary);
        if (!file)
            script_error(std::string("script ") + script_path + ": cannot be read");
        std::stringstream text;
        text << file.rdbuf();
        ScriptParseResult parsed = parse_script(text.str(), script_path);
        if (parsed.error)
            script_error("script " + std::string(script_path) + ":" +
                         std::to_string(parsed.error->line) + ": " + parsed.error->message);
        return std::make_unique<ScriptDriver>(std::move(parsed.script));
    }
    if (snapshot_path && *snapshot_path)
        return std::make_unique<ScriptDriver>(snapshot_script(snapshot_path));
    if (monkey && *monkey)
        return std::make_unique<ScriptDriver>(monkey_plan(monkey));
    return nullptr;
}

} // namespace

ProgramSession::ProgramSession(int argc, char** argv) {
    Process& process = Process::instance();
    process.set_arguments(std::vector<std::string>(argv, argv + argc));
    m_driver = driver_from_environment();

    Screen::instance();
    m_presenter = &choose_presenter_from_environment();
    std::string error;
    // If the chosen presenter cannot start, the message names it and gives its reason, and the run
    // falls back to headless.
    if (!m_presenter->start(process.program_name(), error)) {
        std::fprintf(stderr, "%s display unavailable (%s); running headless\n", m_presenter->name,
                     error.c_str());
        m_presenter = &headless_presenter;
        m_presenter->start(process.program_name(), error);
    }
    // Installed after a presenter is running, so a program that ends through the process's exit
    // path still reaches finish and stops it.
    process.set_exit_hook([this](int result) { return finish(result); });
    if (m_driver)
        m_driver->start();
}

ProgramSession::~ProgramSession() {
    finish(0);
}

std::string ProgramSession::arguments_line() const {
    return Process::instance().arguments_line();
}

int ProgramSession::finish(int result) {
    // Every call after the first returns the result untouched, so the presenter is stopped once.
    if (m_finished.exchange(true))
        return result;
    retire_current_thread_queue();
    if (m_driver)
        m_driver->program_ended(result);
    m_presenter->stop();
    return result;
}

} // namespace mullion
