#pragma once

#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tv {

// A time as whole seconds since day 0; the sixtieth of a millisecond added
// keeps a time stored a hair below its second on that second.
std::int64_t WholeSecond(double dayNumber);

// Whether pen 1..PenCount has at least one sample: without one there is
// nothing to copy.
bool HasSamplesToCopy(const TrendLayout& layout, const SampleBuffers& buffers);

// The column heading of pen p: its PvName trimmed and in upper case, or
// "PENNA p" for a pen whose item has no name, so every column and chart
// series is told apart.
std::string PenHeading(const TrendWindowState& state, int pen);

// The value axis of the chart: the smallest RangeMin (at most 10000) and
// the largest RangeMax (at least -9999) of the pens.
struct ExportAxis {
    double minimum = 10000;
    double maximum = -9999;
};
ExportAxis ExportAxisOf(const TrendLayout& layout);

// The seconds between two rows: the shortest sampling period of the logged
// curves, at least one second; 9999 when no logged curve has a period.
int ExportStep(const TrendWindowState& state, const SampleBuffers& buffers);

// One row of the sheet: its time and, per pen 1..PenCount, the value in the
// pen's display units (the raw value over 10^Decimals), none for an empty
// cell.
struct ExportRow {
    double time = 0;
    std::array<std::optional<double>, PenSlotCount> values{};
};

// The rows of the time window, one every step from the start to the end
// inclusive. The row at offset s takes the first sample of each pen whose
// second lies in [start + s, start + s + step): one step wide at every row,
// so the first row is filled too and a later row never reaches into the
// samples of the next. A missing sample (-9999) gives an empty cell.
class ExportRows {
public:
    ExportRows(const TrendWindowState& state, const SampleBuffers& buffers);

    int Step() const { return step_; }
    // How many rows the window gives.
    std::int64_t Count() const { return spanSeconds_ / step_ + 1; }
    // Fills the next row; false after the last.
    bool Next(ExportRow& row);

private:
    std::optional<double> PenValue(int pen, std::int64_t second);

    const TrendWindowState& state_;
    const SampleBuffers& buffers_;
    int step_;
    std::int64_t startSecond_;
    std::int64_t spanSeconds_;
    std::int64_t offset_ = 0;
    std::array<int, PenSlotCount> cursors_{};
};

} // namespace tv
