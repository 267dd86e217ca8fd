/*
 * Builds a trend window state and matching sample buffers from a short list of pens, so export
 * tests give only span, periods, ranges, decimals and samples. The constructor numbers pens from 1
 * and writes each one's source, style and period. It then appends that pen's samples at the fixed
 * start plus their seconds turned into day fractions.
 */
#pragma once

#include "platform/DayNumber.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <string>
#include <utility>
#include <vector>

namespace tv::test {

// A window from 10:00:00 on 14 March 2026 with pens whose samples are given
// as (seconds after the start, raw value).
struct ExportWindow {
    struct Pen {
        std::string name;
        double period = 10;
        std::vector<std::pair<double, double>> samples;
        double rangeMin = 0;
        double rangeMax = 100;
        std::int16_t decimals = 0;
    };

    static double Start() { return ToDayNumber(2026, 3, 14, 10, 0, 0); }

    ExportWindow(int spanSeconds, const std::vector<Pen>& pens) {
        state.TrendName = "Prova";
        state.Layout.StartTime = Start();
        state.Layout.Span = spanSeconds / 86400.0;
        state.Layout.PenCount = static_cast<std::int16_t>(pens.size());
        // PenFreq is indexed by pen number, so it has one entry more than there are pens, and
        // entry 0 stays 0.
        buffers.PenFreq.assign(pens.size() + 1, 0);
        for (size_t i = 0; i < pens.size(); ++i) {
            const int pen = static_cast<int>(i) + 1;
            const Pen& source = pens[i];
            state.Sources[static_cast<size_t>(pen)].PvName = source.name;
            state.Sources[static_cast<size_t>(pen)].ElabType = ElabLoggedCurve;
            PenStyle& style = state.Layout.Pens[static_cast<size_t>(pen)];
            style.RangeMin = source.rangeMin;
            style.RangeMax = source.rangeMax;
            style.Decimals = source.decimals;
            buffers.PenFreq[static_cast<size_t>(pen)] = source.period;
            buffers.ClearPen(pen, Start());
            // Times are day numbers, so a sample 10 s after the start sits 10/86400 of a day
            // later.
            for (const auto& [second, value] : source.samples)
                buffers.Append(pen, Start() + second / 86400.0, value);
        }
    }

    TrendWindowState state;
    SampleBuffers buffers;
};

} // namespace tv::test
