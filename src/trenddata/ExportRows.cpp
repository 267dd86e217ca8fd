/*
 * Turns a trend window's per-pen sample buffers into sheet rows spaced a fixed number of whole
 * seconds apart. ExportStep picks the spacing and ExportRows walks the window from its start
 * second to start plus span. For each pen it asks PenValue, which keeps a cursor into that pen's
 * sample arrays (read at 1..Count). The cursors mean rows must be taken in rising time through
 * Next, and each pen's samples are scanned once over the whole export.
 */
#include "trenddata/ExportRows.h"

#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr int NoStep = 9999;

} // namespace

// Example: a day number of 1.5 gives 1.5 × 86400 = 129600 seconds before the floor.
std::int64_t WholeSecond(double dayNumber) {
    return static_cast<std::int64_t>(std::floor(dayNumber * 86400 + 1.0 / 86400));
}

bool HasSamplesToCopy(const TrendLayout& layout, const SampleBuffers& buffers) {
    const int pens = std::min<int>(layout.PenCount, MaxCurvePens);
    for (int pen = 1; pen <= pens; ++pen) {
        if (buffers.Count(pen) > 0)
            return true;
    }
    return false;
}

std::string PenHeading(const TrendWindowState& state, int pen) {
    const std::string name = UpperCase(state.Sources[static_cast<size_t>(pen)].PvName.Trimmed());
    return name.empty() ? "PENNA " + std::to_string(pen) : name;
}

ExportAxis ExportAxisOf(const TrendLayout& layout) {
    ExportAxis axis;
    const int pens = std::min<int>(layout.PenCount, MaxCurvePens);
    for (int pen = 1; pen <= pens; ++pen) {
        axis.minimum = std::min(axis.minimum, layout.Pens[static_cast<size_t>(pen)].RangeMin);
        axis.maximum = std::max(axis.maximum, layout.Pens[static_cast<size_t>(pen)].RangeMax);
    }
    return axis;
}

// Only logged-curve pens that have a PenFreq slot count, and a period of 0 or less is ignored. For
// example, periods 5 and 2 give a step of 2.
int ExportStep(const TrendWindowState& state, const SampleBuffers& buffers) {
    double step = NoStep;
    const int pens = std::min<int>(state.Layout.PenCount, MaxCurvePens);
    for (int pen = 1; pen <= pens; ++pen) {
        if (state.Sources[static_cast<size_t>(pen)].ElabType != ElabLoggedCurve)
            continue;
        if (static_cast<size_t>(pen) >= buffers.PenFreq.size())
            continue;
        const double period = buffers.PenFreq[static_cast<size_t>(pen)];
        if (period > 0)
            step = std::min(step, period);
    }
    // A period below one second still gives one row a second: the rows are
    // whole seconds.
    return std::max(1, static_cast<int>(step));
}

// A negative span is clamped to 0 so the window still gives its start row. Cursors start at 1
// because samples are read from index 1.
ExportRows::ExportRows(const TrendWindowState& state, const SampleBuffers& buffers)
    : state_(state), buffers_(buffers), step_(ExportStep(state, buffers)),
      startSecond_(WholeSecond(state.Layout.StartTime)),
      spanSeconds_(std::max<std::int64_t>(0, WholeSecond(state.Layout.Span))) {
    cursors_.fill(1);
}

bool ExportRows::Next(ExportRow& row) {
    // Rows fall at offsets 0, step, 2·step and so on up to the span. For example, span 10 and step
    // 3 give offsets 0, 3, 6 and 9: the four rows that Count reports.
    if (offset_ > spanSeconds_)
        return false;
    const std::int64_t second = startSecond_ + offset_;
    row.time = static_cast<double>(second) / 86400;
    row.values.fill(std::nullopt);
    const int pens = std::min<int>(state_.Layout.PenCount, MaxCurvePens);
    for (int pen = 1; pen <= pens; ++pen)
        row.values[static_cast<size_t>(pen)] = PenValue(pen, second);
    offset_ += step_;
    return true;
}

std::optional<double> ExportRows::PenValue(int pen, std::int64_t second) {
    const int count = buffers_.Count(pen);
    int& cursor = cursors_[static_cast<size_t>(pen)];
    // Only a pen with no samples gets here: its cursor of 1 is above its count of 0.
    if (cursor > count)
        return std::nullopt;
    const SampleTimes& times = buffers_.LogTime[static_cast<size_t>(pen)];
    // The cursor stops on the first sample not earlier than this row, or on the last sample, and
    // the next row resumes from there.
    while (cursor < count && WholeSecond(times[static_cast<size_t>(cursor)]) < second)
        ++cursor;
    const std::int64_t sampleSecond = WholeSecond(times[static_cast<size_t>(cursor)]);
    // A sample at or past the next row's second is left under the cursor for that later row.
    if (sampleSecond < second || sampleSecond >= second + step_)
        return std::nullopt;
    const double value = buffers_.LogValue[static_cast<size_t>(pen)][static_cast<size_t>(cursor)];
    if (value == MissingValue)
        return std::nullopt;
    // Example: a raw 1234 with Decimals 2 gives 12.34.
    return value / std::pow(10.0, state_.Layout.Pens[static_cast<size_t>(pen)].Decimals);
}

} // namespace tv
