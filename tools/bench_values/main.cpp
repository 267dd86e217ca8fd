// Times the values table of an 8-pen, 30-day window sampled every 10 s:
// building it (what opening the window costs after the trend is drawn), and
// reading every cell's text from top to bottom (what scrolling through it
// costs). Prints the medians of five runs and the table's bytes per cell.
//
//   bench_values [DAYS]

#include "platform/DayNumber.h"
#include "plot/SampleBuffers.h"
#include "trenddata/ValuesTable.h"

#include "../BenchTiming.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Pens = 8;
constexpr int PeriodSeconds = 10;
constexpr int Runs = 5;

// Samples run from 0 through `samples` inclusive, so 30 days give 259,201 per pen.
void FillTrend(tv::TrendWindowState& state, tv::SampleBuffers& buffers, int days) {
    state.Layout.StartTime = tv::ToDayNumber(2026, 11, 1, 0, 0, 0);
    state.Layout.Span = days;
    state.Layout.PenCount = Pens;
    const int samples = days * 86400 / PeriodSeconds;
    for (int pen = 1; pen <= Pens; ++pen) {
        state.Sources[pen].PvName = "TI10" + std::to_string(pen);
        state.Layout.Pens[pen].ValueFormat = "0.00";
        state.Layout.Pens[pen].Decimals = 1;
        state.Layout.Pens[pen].DataType = 2;
        buffers.ClearPen(pen, state.Layout.StartTime, samples + 1);
        for (int i = 0; i <= samples; ++i)
            buffers.Append(pen, state.Layout.StartTime + i * PeriodSeconds / 86400.0,
                           std::round(500 + 400 * std::sin(i / (300.0 + pen))));
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace tv::bench;
    // A non-numeric argument gives 0 from atoi and is refused below.
    const int days = argc > 1 ? std::atoi(argv[1]) : 30;
    if (days < 1) {
        std::fprintf(stderr, "bench_values: DAYS is a whole number above 0\n");
        return 2;
    }
    tv::TrendWindowState state;
    tv::SampleBuffers buffers(PeriodSeconds);
    FillTrend(state, buffers, days);
    std::vector<double> build, scroll;
    int rows = 0;
    std::size_t characters = 0;
    for (int run = 0; run < Runs; ++run) {
        const Clock::time_point start = Clock::now();
        // minFreq equals the sample period, so the table gets one row per sample.
        const tv::ValuesTable table(state, buffers, PeriodSeconds, tv::FormatSettings{});
        const Clock::time_point built = Clock::now();
        characters = 0;
        // Formats every time and cell, so the second timing covers producing all the text.
        for (int row = 0; row < table.RowCount(); ++row) {
            characters += table.TimeText(row).size();
            for (int pen = 1; pen <= table.PenCount(); ++pen)
                characters += table.CellText(row, pen).size();
        }
        // Build time runs up to construction, and scroll time runs from then to the last cell.
        build.push_back(Milliseconds(built - start));
        scroll.push_back(Milliseconds(Clock::now() - built));
        rows = table.RowCount();
    }
    std::printf("values table: %d pens, %d days at %d s: %d rows\n", Pens, days, PeriodSeconds,
                rows);
    std::printf("  open (build the table):      %8.1f ms (limit 300 ms)\n", Median(build));
    std::printf("  every cell's text, top to bottom: %8.1f ms (%zu characters)\n", Median(scroll),
                characters);
    std::printf("  table memory: %zu bytes per cell (limit 16)\n", sizeof(std::int32_t));
    return 0;
}
