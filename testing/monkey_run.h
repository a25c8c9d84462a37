#pragma once

#include "program_run.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace mullion::testing {

// What a monkey run of one program came to.
struct MonkeyReport {
    bool passed = false;
    int events = 0; // events made, over every start of the program
    int starts = 0;
    std::string text; // one line when the run passed; the seed, the finding and the last
                      // events when it failed
};

// Drives one built program headless with a seeded stream of random input (the driver's
// MULLION_MONKEY mode) until it has taken `events` events; a program that ends on the way
// (its main window closed) is started again for the rest of the stream. Everything it may
// touch lies in a scratch directory: drive C: (holding a copy of the files beside the
// programs), no drive for the host's root, the configuration and data folders, HOME and
// TMPDIR. The run fails when the program crashes, hangs, reports a sanitizer finding,
// changes a file beside the programs, or ends every time before taking input.
class MonkeyRun {
public:
    MonkeyRun(std::string program, uint64_t seed);

    MonkeyReport run(int events);

    // Where the run's scratch folders and event logs (events-N.script, one per start) are.
    const std::filesystem::path& directory() const { return m_run.directory(); }

private:
    std::string failure_text(int start, const ProgramResult& result,
                             const std::string& finding) const;

    std::string m_program;
    uint64_t m_seed;
    ProgramRun m_run;
};

// The seed of the start after `start` earlier ones: the run's own seed first, then seeds
// spread from it, so that one seed replays every start.
uint64_t monkey_start_seed(uint64_t seed, int start);

} // namespace mullion::testing
