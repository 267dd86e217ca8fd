/*
 * Builds the comma-separated text copy of a trend window. CopyRange turns the window, or the zoom
 * band, into an inclusive range of whole seconds. WriteTextCopy makes one PenColumn per pen and
 * asks each for its field second by second, in rising order. Each column's cursor only moves
 * forward through that pen's samples. Every line goes to the sink, and a false return stops the
 * copy at once.
 */
#include "trenddata/TextCopy.h"

#include "platform/RecordsetCsv.h"
#include "shell/DisplayFormatter.h"
#include "shell/Translate.h"
#include "trenddata/ExportRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tv {

namespace {

// Both ends are whole seconds counted from day zero, and both get a line.
struct SecondRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
};

// The seconds of the copy: the zoom band when one is shown, else the window.
SecondRange CopyRange(const TrendWindowState& state) {
    const TrendLayout& layout = state.Layout;
    double from = 0;
    double to = layout.Span;
    if (state.SelectionShown) {
        from = state.CursorPos1 * layout.Span;
        to = state.CursorPos2 * layout.Span;
        if (from > to)
            std::swap(from, to);
    }
    // StartTime is in days; multiplied by 86400 and rounded, it becomes a whole second. A one-hour
    // window (Span 1/24) gives last = first + 3600, so 3601 data lines.
    const auto start = static_cast<std::int64_t>(std::llround(layout.StartTime * 86400));
    return {start + std::llround(from * 86400), start + std::llround(to * 86400)};
}

class PenColumn {
public:
    PenColumn(const SampleBuffers& buffers, const PenStyle& style, int pen)
        : times_(buffers.LogTime[static_cast<size_t>(pen)]),
          values_(buffers.LogValue[static_cast<size_t>(pen)]), count_(buffers.Count(pen)),
          style_(style) {}

    std::string Text(std::int64_t second, const FormatSettings& settings) {
        // A pen with no samples has count 0, which is below the starting cursor of 1, so every one
        // of its lines is n/a.
        if (cursor_ > count_)
            return "n/a";
        // Skips samples of earlier seconds. When several samples fall in the same second, the
        // first of them is the one used.
        while (cursor_ < count_ && WholeSecond(times_[static_cast<size_t>(cursor_)]) < second)
            ++cursor_;
        if (WholeSecond(times_[static_cast<size_t>(cursor_)]) != second)
            return "n/a";
        const double raw = values_[static_cast<size_t>(cursor_)];
        if (raw == MissingValue)
            return "n/a";
        return CsvField(DisplayText(EngineeringValue(raw, style_), DisplayKind::Number, settings));
    }

private:
    const SampleTimes& times_;
    const std::vector<double>& values_;
    int count_;
    const PenStyle& style_;
    int cursor_ = 1;
};

} // namespace

// Linear mapping: with PlcMin 0, PlcMax 1000, RangeMin 0 and RangeMax 100, a raw 250 becomes 25.
double EngineeringValue(double raw, const PenStyle& pen) {
    if (pen.PlcMax == pen.PlcMin)
        return raw;
    return (raw - pen.PlcMin) / (pen.PlcMax - pen.PlcMin) * (pen.RangeMax - pen.RangeMin) +
           pen.RangeMin;
}

void WriteTextCopy(const TrendWindowState& state, const SampleBuffers& buffers,
                   const FormatSettings& settings, const TextLineSink& sink) {
    const int pens = std::min<int>(state.Layout.PenCount, MaxCurvePens);
    std::string heading = CsvField(Translate("Data/Ora"));
    std::vector<PenColumn> columns;
    for (int pen = 1; pen <= pens; ++pen) {
        heading += ',';
        heading += CsvField(PenHeading(state, pen));
        columns.emplace_back(buffers, state.Layout.Pens[static_cast<size_t>(pen)], pen);
    }
    // A sink that refuses the heading gets no data lines at all.
    if (!sink(heading + "\r\n"))
        return;
    const SecondRange range = CopyRange(state);
    for (std::int64_t second = range.first; second <= range.last; ++second) {
        std::string line = CsvField(
            DisplayText(static_cast<double>(second) / 86400, DisplayKind::DateTime, settings));
        for (PenColumn& column : columns) {
            line += ',';
            line += column.Text(second, settings);
        }
        if (!sink(line + "\r\n"))
            return;
    }
}

} // namespace tv
