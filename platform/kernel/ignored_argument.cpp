/*
 * Reports ignored arguments once per function and argument pair, and only while MULLION_DEBUG is
 * set.
 */
#include "kernel/ignored_argument.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace mullion {

void note_ignored_argument(const char* function, const char* argument) {
    if (!std::getenv("MULLION_DEBUG"))
        return;
    static std::mutex lock;
    static std::set<std::pair<std::string, std::string>> noted;
    std::lock_guard guard(lock);
    // emplace is true only for a pair not seen before; the mutex keeps concurrent callers off the
    // set.
    if (noted.emplace(function, argument).second)
        std::fprintf(stderr, "mullion: %s ignores its %s argument\n", function, argument);
}

} // namespace mullion
