/*
 * Builds the cell index grid of the values table and turns cells into text on demand. The
 * constructor picks the range and calls Build. Build steps through the rows and advances one
 * forward-only cursor per pen to the first sample at or after each row's time. CellText, TimeText
 * and Caption read the state and buffers later through the references kept, so both must outlive
 * the table.
 */
#include "trenddata/ValuesTable.h"

#include "platform/Text.h"
#include "plot/PlotScale.h"
#include "shell/DisplayFormatter.h"
#include "shell/Translate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tv {

namespace {

constexpr double SecondsPerDay = 86400;
// A stored 9999 is shown as n/a, the same as MissingValue.
constexpr double AlsoMissing = 9999;
// Row times summed a step at a time carry rounding errors far below a
// millisecond; a sample at a row's whole second belongs to that row.
constexpr double TieGuard = 0.001 / SecondsPerDay;

} // namespace

ValuesRange ValuesTableRange(const TrendWindowState& state) {
    if (!state.SelectionShown)
        return {0, state.Layout.Span};
    ValuesRange range{state.CursorPos1 * state.Layout.Span, state.CursorPos2 * state.Layout.Span};
    if (range.from > range.to)
        std::swap(range.from, range.to);
    return range;
}

ValuesTable::ValuesTable(const TrendWindowState& state, const SampleBuffers& buffers,
                         double minFreqSeconds, FormatSettings settings)
    : state_(state), buffers_(buffers), settings_(settings),
      step_(std::max(minFreqSeconds, 1.0) / SecondsPerDay),
      penCount_(std::clamp<int>(state.Layout.PenCount, 0, MaxCurvePens)) {
    const ValuesRange range = ValuesTableRange(state);
    start_ = state.Layout.StartTime + range.from;
    Build(range.from, range.to);
}

// The row times are accumulated a step at a time, so whether the row at the
// very end is there depends on that sum, not on a product.
void ValuesTable::Build(double from, double to) {
    std::array<int, PenSlotCount> cursor{};
    cursor.fill(1);
    for (double offset = from; offset <= to; offset += step_) {
        // Moving the row time a millisecond earlier lets a sample stamped at the row's exact
        // second still match. This holds even when the summed offset has drifted just past that
        // second.
        const double time = state_.Layout.StartTime + offset - TieGuard;
        for (int pen = 1; pen <= penCount_; ++pen) {
            const int count = buffers_.Count(pen);
            int& at = cursor[static_cast<std::size_t>(pen)];
            const SampleTimes& times = buffers_.LogTime[static_cast<std::size_t>(pen)];
            while (at < count && times[static_cast<std::size_t>(at)] < time)
                ++at;
            // When every sample is earlier, the cursor stops on the last one, which fails the time
            // test, so the cell is -1. A pen with no samples also gets -1.
            const bool found =
                at <= count && count > 0 && time <= times[static_cast<std::size_t>(at)];
            cells_.push_back(found ? at : -1);
        }
        ++rowCount_;
    }
}

double ValuesTable::RowTime(int row) const {
    // Computed from the row number, not from the running sum that Build used.
    return start_ + row * step_;
}

std::string ValuesTable::TimeText(int row) const {
    return DisplayText(RowTime(row), DisplayKind::DateTime, settings_);
}

std::string ValuesTable::CellText(int row, int pen) const {
    // Row-major index: with three pens, row 2 pen 1 is cell 6.
    const std::int32_t index = cells_[static_cast<std::size_t>(row) * penCount_ + pen - 1];
    if (index < 0)
        return "n/a";
    const double value =
        buffers_.LogValue[static_cast<std::size_t>(pen)][static_cast<std::size_t>(index)];
    if (value == MissingValue || value == AlsoMissing)
        return "n/a";
    const PenStyle& style = state_.Layout.Pens[static_cast<std::size_t>(pen)];
    return Format(value / SampleDivisor(style), style.ValueFormat, settings_);
}

std::string ValuesTable::Caption(int column) const {
    if (column == 0)
        return Translate("Data / Ora");
    // Pens are numbered from 1, so column p reads Sources[p].
    return UpperCase(state_.Sources[static_cast<std::size_t>(column)].PvName.Trimmed());
}

} // namespace tv
