/*
 * Sets up and keeps the per-pen series so that entry 0 of each value series always holds the count
 * that Count, ClearPen and Append agree on.
 */
#include "plot/SampleBuffers.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// One day of samples at the shortest period, plus room for gaps: the size the
// series are reserved with.
int InitialReservation(double minFreq) {
    // A period of 10 seconds reserves 8640 + 5000 = 13640 entries. A NaN or infinite period counts
    // as one second.
    const double period = std::max(std::isfinite(minFreq) ? minFreq : 1.0, 1.0);
    return static_cast<int>(std::lround(static_cast<float>(86400.0 / period))) + 5000;
}

} // namespace

SampleBuffers::SampleBuffers(double minFreq) : MaxSamples(InitialReservation(minFreq)) {
    for (int pen = 0; pen < PenSlotCount; ++pen) {
        LogTime[pen].reserve(static_cast<std::size_t>(MaxSamples) + 1);
        LogValue[pen].reserve(static_cast<std::size_t>(MaxSamples) + 1);
        // Each pen starts with anchor time 0 and a count of 0.
        LogTime[pen].Reset(0.0);
        LogValue[pen].assign(1, 0.0);
    }
}

int SampleBuffers::Count(int pen) const {
    const std::vector<double>& values = LogValue[pen];
    const double stored = values.empty() ? 0.0 : values[0];
    const double held = static_cast<double>(std::min(values.size(), LogTime[pen].size()));
    // A NaN or non-positive count gives 0. Any other count is capped at the entries actually held
    // after index 0.
    if (!(stored > 0))
        return 0;
    return static_cast<int>(std::min(stored, held - 1));
}

void SampleBuffers::ClearPen(int pen, double anchorTime, int expected) {
    LogTime[pen].Reset(anchorTime);
    LogValue[pen].assign(1, 0.0);
    // expected is clamped to 0..EntryLimit, with one more slot for index 0, so a negative value
    // reserves only that slot.
    const std::size_t room = static_cast<std::size_t>(std::clamp(expected, 0, EntryLimit)) + 1;
    LogTime[pen].reserve(room);
    LogValue[pen].reserve(room);
}

void SampleBuffers::Append(int pen, double time, double value) {
    LogTime[pen].push_back(time);
    LogValue[pen].push_back(value);
    // The count is rewritten after each push, so it stays equal to the entries after index 0.
    LogValue[pen][0] = static_cast<double>(LogValue[pen].size() - 1);
}

} // namespace tv
