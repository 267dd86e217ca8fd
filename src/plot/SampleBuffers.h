#pragma once

#include "plot/SampleTimes.h"
#include "plot/TrendLayout.h"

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
// reserved at start-up, so a long window keeps all its samples, up to
// EntryLimit entries a pen.
struct SampleBuffers {
    // minFreq: the shortest sampling period in seconds (values below one
    // second count as one second).
    explicit SampleBuffers(double minFreq = 10);

    // No pen holds more entries than this (48 MB a pen, 64 MB when its times
    // are not whole seconds): a window of years at a short period is cut
    // rather than exhausting the memory.
    static constexpr int EntryLimit = 1 << 22;

    int MaxSamples = 0;
    std::array<SampleTimes, PenSlotCount> LogTime;
    std::array<std::vector<double>, PenSlotCount> LogValue;
    // I_FREQ of each pen's last row, seconds, index 0..PenCount; re-created
    // at each read of the data log.
    std::vector<double> PenFreq;
    // The slot whose data the buffers hold; 0 = none.
    std::int16_t BufferWindow = 0;

    // Number of entries of pen p (0..8), never more than the series hold.
    int Count(int pen) const;
    // Whether pen p holds EntryLimit entries.
    bool Full(int pen) const { return LogValue[pen].size() > EntryLimit; }
    // Drops the entries of pen p, sets its anchor time and makes room for
    // `expected` entries.
    void ClearPen(int pen, double anchorTime, int expected = 0);
    // Appends entry n + 1 of pen p.
    void Append(int pen, double time, double value);
};

} // namespace tv
