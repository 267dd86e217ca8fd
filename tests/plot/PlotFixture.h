#pragma once

#include "platform/DayNumber.h"
#include "plot/SampleBuffers.h"
#include "plot/TrendLayout.h"

#include <vector>

namespace tv::testing {

// A plot of 100 x 100 pixels at (10, 20) over a window of 100 minutes: a
// sample at minute m lies in column 10 + m, a value v of pen 1 (range 0..100)
// on row 120 - v.
struct PlotFixture {
    static constexpr int Left = 10;
    static constexpr int Top = 20;
    static constexpr int Bottom = 120;

    TrendLayout layout;
    SampleBuffers buffers{10};

    PlotFixture() {
        layout.StartTime = ToDayNumber(2026, 3, 14, 8, 0, 0);
        layout.Span = 100.0 / 1440.0;
        layout.PlotLeft = Left;
        layout.PlotTop = Top;
        layout.PlotWidth = 100;
        layout.PlotHeight = 100;
        layout.PenCount = 1;
        PenStyle& pen = layout.Pens[1];
        pen.Scale = 1;
        pen.RangeMin = 0;
        pen.RangeMax = 100;
        pen.WarnLow = -1000;
        pen.WarnHigh = 1000;
        pen.LineWidth = 1;
        pen.DataType = 4;
    }

    double Minute(double minute) const { return layout.StartTime + minute / 1440.0; }

    // Pen p gets one entry a minute from minute `first` on.
    void Fill(int pen, const std::vector<double>& values, double first = 0) {
        buffers.ClearPen(pen, layout.StartTime);
        for (std::size_t i = 0; i < values.size(); ++i)
            buffers.Append(pen, Minute(first + static_cast<double>(i)), values[i]);
    }
};

} // namespace tv::testing
