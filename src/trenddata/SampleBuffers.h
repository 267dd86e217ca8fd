#pragma once

#include "trenddata/TrendWindowState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tv {

// Marks a time at which the pen has no sample.
constexpr double MissingValue = -9999.0;

// The per-pen time and value series of the window drawn last, shared by all
// windows. LogValue[p][0] holds the number n of entries of pen p, entries
// 1..n follow in time order; LogTime[p][0] is the anchor time of a pen that
// had no row yet. The series grow as needed: MaxSamples is only what is
// reserved at start-up, so a long window keeps all its samples.
struct SampleBuffers {
    // minFreq: the shortest sampling period in seconds (values below one
    // second count as one second).
    explicit SampleBuffers(double minFreq = 10);

    int MaxSamples = 0;
    std::array<std::vector<double>, PenSlotCount> LogTime;
    std::array<std::vector<double>, PenSlotCount> LogValue;
    // The slot whose data the buffers hold; 0 = none.
    std::int16_t BufferWindow = 0;

    // Number of entries of pen p (0..8), never more than the series hold.
    int Count(int pen) const;
    // Drops the entries of pen p and sets its anchor time.
    void ClearPen(int pen, double anchorTime);
    // Appends entry n + 1 of pen p.
    void Append(int pen, double time, double value);
};

} // namespace tv
