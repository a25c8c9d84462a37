// Two jobs timed side by side on a shared, noisy machine: they run in turn, several rounds,
// and the fastest run of each counts, so that both meet the same load and a run slowed down
// by another process does not decide the ratio.
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>
#include <type_traits>

// A job is timed whole, unless it times itself: then it returns the seconds of the part that
// counts (after its own preparation).
template <class Job> double seconds_of(Job&& job) {
    if constexpr (std::is_same_v<std::invoke_result_t<Job&>, double>) {
        return job();
    } else {
        const auto start = std::chrono::steady_clock::now();
        job();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

// The fastest time of `measured` over the fastest time of `baseline`.
template <class Measured, class Baseline>
double fastest_ratio(Measured&& measured, Baseline&& baseline, int rounds) {
    double fastest_measured = std::numeric_limits<double>::infinity();
    double fastest_baseline = fastest_measured;
    for (int round = 0; round < rounds; ++round) {
        fastest_measured = std::min(fastest_measured, seconds_of(measured));
        fastest_baseline = std::min(fastest_baseline, seconds_of(baseline));
    }
    return fastest_measured / fastest_baseline;
}
