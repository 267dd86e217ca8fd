#pragma once

// Timing helpers shared by the benchmarks under tools/.

#include <algorithm>
#include <chrono>
#include <vector>

namespace tv::bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The middle value: a run disturbed by another process does not move it.
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace tv::bench
