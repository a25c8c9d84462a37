/*
 * Runs one program again and again under the driver's monkey mode until the asked number of events
 * has been made, giving every start its own seed, event log and share of the remaining events. The
 * constructor builds the scratch drive and environment once; run then sets the per-start variables
 * before each ProgramRun::run and judges each start's result in a fixed order of checks. A
 * snapshot of the files beside the programs, taken before the first start, is compared after every
 * start. A failing run returns failure_text and keeps the scratch directory; a passing run deletes
 * it.
 */
#include "monkey_run.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace mullion::testing {

namespace {

namespace fs = std::filesystem;

// Exit statuses of the driver that run maps to findings.
constexpr int step_failed_status = 3;
constexpr int hang_status = 4;
// How many trailing event-log lines and output lines a failure report shows.
constexpr int last_events_shown = 20;
constexpr int output_lines_shown = 60;
constexpr int starts_without_input_allowed = 3;

// getline drops the newline, and a last line without one is still kept.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A file that cannot be opened yields no lines, so a start whose log was never written counts as
// making zero events.
std::vector<std::string> lines_of_file(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string last_lines(const std::vector<std::string>& lines, int count,
                       const std::string& indent) {
    std::string text;
    for (size_t i = lines.size() > size_t(count) ? lines.size() - count : 0; i < lines.size(); ++i)
        text += indent + lines[i] + "\n";
    return text;
}

// A regular file with the owner's execute bit counts as a program; everything else, directories
// included, is copied to drive C by the constructor.
bool is_program(const fs::directory_entry& entry) {
    return entry.is_regular_file() &&
           (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Size and modification time of every file under the programs' directory.
std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> files_beside_programs() {
    // Files are keyed by path, so a file counts as changed when its size or modification time
    // differs.
    std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(ProgramRun::program_directory()))
        if (entry.is_regular_file())
            files[entry.path()] = {entry.file_size(), entry.last_write_time()};
    return files;
}

// The first file beside the programs that is new or changed since `before`, or none.
std::string
changed_file(const std::map<fs::path, std::pair<uintmax_t, fs::file_time_type>>& before) {
    // Reports the first differing file in path order.
    for (const auto& [path, facts] : files_beside_programs()) {
        auto earlier = before.find(path);
        if (earlier == before.end() || earlier->second != facts)
            return path.string();
    }
    return "";
}

// A plain substring search of the whole captured output for any of these marks.
bool has_sanitizer_report(const std::string& output) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "ThreadSanitizer",
                             "UndefinedBehaviorSanitizer", "runtime error:"})
        if (output.find(mark) != std::string::npos)
            return true;
    return false;
}

} // namespace

// Start 0 returns the seed unchanged, so a run that never restarts uses exactly the printed seed.
uint64_t monkey_start_seed(uint64_t seed, int start) {
    if (start == 0)
        return seed;
    // splitmix64 of the seed advanced `start` steps: well spread and never the seed itself.
    uint64_t z = seed + uint64_t(start) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// m_program copies program before m_run's initialiser moves it away; the members' declaration
// order makes this hold.
MonkeyRun::MonkeyRun(std::string program, uint64_t seed)
    : m_program(program), m_seed(seed), m_run(std::move(program)) {
    // directory() reads m_run, which the initialiser list has already built.
    const fs::path drive_c = directory() / "c";
    for (const char* folder : {"c", "home", "tmp"})
        fs::create_directories(directory() / folder);
    // The programs' data files (Setup's configuration and source tree) on the scratch drive.
    for (const auto& entry : fs::directory_iterator(ProgramRun::program_directory()))
        if (!is_program(entry))
            fs::copy(entry.path(), drive_c / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    m_run.environment("MULLION_DRIVES", "C=" + drive_c.string() + ";Z=")
        .environment("HOME", (directory() / "home").string())
        .environment("TMPDIR", (directory() / "tmp").string())
        .environment("TZ", "UTC")
        .working_directory(drive_c);
}

std::string MonkeyRun::failure_text(int start, const ProgramResult& result,
                                    const std::string& finding) const {
    // Logs are numbered from 1 while start is counted from 0; this name must match the one run
    // writes.
    const fs::path log = directory() / ("events-" + std::to_string(start + 1) + ".script");
    // Both the run's seed and this start's derived seed are printed, so either can replay the
    // failing start.
    std::string text = "monkey " + m_program + ": seed " + std::to_string(m_seed) + ": " + finding +
                       " (start " + std::to_string(start + 1) + ", seed " +
                       std::to_string(monkey_start_seed(m_seed, start)) + ")\n";
    text += "last events (all in " + log.string() + ", a script that replays them):\n";
    text += last_lines(lines_of_file(log), last_events_shown, "  ");
    text += "program output:\n" + last_lines(lines_of(result.output), output_lines_shown, "  ");
    text += "scratch folders kept in " + directory().string() + "\n";
    return text;
}

MonkeyReport MonkeyRun::run(int events) {
    MonkeyReport report;
    // Taken once, so every start is judged against the tree as it was before the first one.
    const auto files_before = files_beside_programs();
    // Never reset, so three starts without input anywhere in the run fail it, not only three in a
    // row.
    int starts_without_input = 0;
    while (report.events < events) {
        // start is 0-based; report.starts already includes it.
        const int start = report.starts++;
        // Each start asks only for the events still owed: asking for 100, a first start that made
        // 40 leaves 60 for the second, under the second start's seed.
        const int remaining = events - report.events;
        const fs::path log = directory() / ("events-" + std::to_string(start + 1) + ".script");
        m_run
            .environment("MULLION_MONKEY", std::to_string(monkey_start_seed(m_seed, start)) + ":" +
                                               std::to_string(remaining))
            .environment("MULLION_MONKEY_LOG", log.string());
        // The driver reports a hang after 30 s; this limit only catches a stuck driver.
        const ProgramResult result = m_run.run(std::chrono::seconds(120 + remaining));
        // One log line per event made.
        const int made = int(lines_of_file(log).size());
        // A start that makes at least the remaining events ends the loop.
        report.events += made;

        // The first matching check decides the finding, so a killed program is reported as such
        // before its status is looked at, and a sanitizer report wins over the driver's own hang
        // or step status.
        std::string finding;
        if (result.timed_out)
            finding = "the program did not end and was killed";
        else if (result.exit_status < 0)
            finding = "crash: the program was ended by a signal";
        else if (has_sanitizer_report(result.output))
            finding = "sanitizer finding";
        else if (result.exit_status == hang_status)
            finding = "hang";
        else if (result.exit_status == step_failed_status)
            finding = "the driver could not make an event";
        else if (std::string file = changed_file(files_before); !file.empty())
            finding = "wrote outside its scratch folders: " + file;
        else if (made == 0 && ++starts_without_input == starts_without_input_allowed)
            finding = "the program ends before taking input";
        // Returns with passed still false, leaving the scratch folders for inspection.
        if (!finding.empty()) {
            report.text = failure_text(start, result, finding);
            return report;
        }
    }
    report.passed = true;
    report.text = "monkey " + m_program + ": seed " + std::to_string(m_seed) + ": " +
                  std::to_string(report.events) + " events in " + std::to_string(report.starts) +
                  (report.starts == 1 ? " start" : " starts") + ": passed\n";
    // The error_code overload keeps a failed removal from throwing after the run has passed.
    std::error_code ignored;
    fs::remove_all(directory(), ignored);
    return report;
}

} // namespace mullion::testing
