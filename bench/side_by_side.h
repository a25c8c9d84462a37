// Two jobs timed side by side on a shared, noisy machine: they run in turn, several rounds,
// and the fastest run of each counts, so that both meet the same load and a run slowed down
// by another process does not decide the ratio. Work done within this thread is timed by the
// thread's processor time, which other processes do not enter; work that waits for the
// kernel's input and output or for another process is timed by the clock on the wall.
#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <type_traits>

enum class Timing { ThreadProcessor, Wall };

inline double now_seconds(Timing timing) {
    timespec now{};
    clock_gettime(timing == Timing::ThreadProcessor ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC,
                  &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A job is timed whole, unless it times itself: then it returns the seconds of the part that
// counts (after its own preparation).
template <class Job> double seconds_of(Job&& job, Timing timing) {
    if constexpr (std::is_same_v<std::invoke_result_t<Job&>, double>) {
        return job();
    } else {
        const double start = now_seconds(timing);
        job();
        return now_seconds(timing) - start;
    }
}

// The fastest time of `measured` over the fastest time of `baseline`.
template <class Measured, class Baseline>
double fastest_ratio(Measured&& measured, Baseline&& baseline, int rounds, Timing timing) {
    double fastest_measured = std::numeric_limits<double>::infinity();
    double fastest_baseline = fastest_measured;
    for (int round = 0; round < rounds; ++round) {
        fastest_measured = std::min(fastest_measured, seconds_of(measured, timing));
        fastest_baseline = std::min(fastest_baseline, seconds_of(baseline, timing));
    }
    return fastest_measured / fastest_baseline;
}
