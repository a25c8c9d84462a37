// monkey PROGRAM|all EVENTS [SEED]: a monkey run of one built program, or of every program of
// the disk one after another, with EVENTS random input events each. Without a seed one is
// drawn and printed. Exit status 0 when every run passed, 1 after the first failure.
#include "monkey_run.h"

#include <charconv>
#include <cstdio>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

template <class Number> bool parse_number(std::string_view text, Number& number) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The programs of the disk, as the build lists them.
std::vector<std::string> every_program() {
    std::vector<std::string> programs;
    std::istringstream list(MULLION_PROGRAMS);
    for (std::string name; std::getline(list, name, ',');)
        programs.push_back(name);
    return programs;
}

} // namespace

int main(int argc, char** argv) {
    int events = 0;
    uint64_t seed = std::random_device{}();
    if (argc < 3 || argc > 4 || !parse_number(argv[2], events) || events <= 0 ||
        (argc == 4 && !parse_number(argv[3], seed))) {
        std::fprintf(stderr, "usage: monkey PROGRAM|all EVENTS [SEED]\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::vector<std::string> programs =
        program == "all" ? every_program() : std::vector<std::string>{program};
    for (const std::string& name : programs) {
        mullion::testing::MonkeyRun run(name, seed);
        const mullion::testing::MonkeyReport report = run.run(events);
        std::fputs(report.text.c_str(), report.passed ? stdout : stderr);
        std::fflush(nullptr);
        if (!report.passed)
            return 1;
    }
    return 0;
}
