// Repaint speed of a trend from the sample buffers: eight pens sampled every
// ten seconds, drawn at 1920 x 1080 over 8 hours, 1, 7 and 30 days, without
// any database. Prints, per window, the samples per pen, the time of
// DrawSystem, of the eight DrawCurve calls, of the whole repaint, and of
// reducing the samples of the eight pens to the points drawn (included in the
// curves), each the median of several repaints. The argument chooses the
// shape of the samples: noisy (the default), smooth or flat.

#include "display/ColumnReducer.h"
#include "display/CurveTrace.h"
#include "display/DrawCurve.h"
#include "display/DrawSystem.h"
#include "platform/DayNumber.h"
#include "platform/QtSurface.h"

#include "../BenchTiming.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using tv::bench::Clock;
using tv::bench::Median;
using tv::bench::Milliseconds;

// Counts the points the column reducer passes on.
struct PointCount : tv::CurveSink {
    long points = 0;
    void Start(tv::CurvePoint) override { ++points; }
    void Restart(tv::CurvePoint) override { ++points; }
    void Continue(tv::CurvePoint) override { ++points; }
};

struct Trend {
    tv::TrendLayout layout;
    std::array<tv::PenSource, tv::PenSlotCount> sources{};
    tv::SampleBuffers buffers{10};
};

// The shape of the samples: "noisy" (a wave with fast noise on it), "smooth"
// (a slow wave, many samples to a pixel row) or "flat" (one value).
enum class Shape { Noisy, Smooth, Flat };

double Sample(Shape shape, int pen, int i) {
    switch (shape) {
    case Shape::Smooth:
        return 50 + 45 * std::sin(i / (4000.0 + 500 * pen));
    case Shape::Flat:
        return 10.0 * pen;
    case Shape::Noisy:
        break;
    }
    return 50 + 45 * std::sin(i / (400.0 + 50 * pen)) + 4 * std::sin(i * 0.7);
}

void Fill(Trend& trend, double days, Shape shape) {
    tv::TrendLayout& layout = trend.layout;
    layout.BackColor = tv::Rgb(0, 0, 0);
    layout.AxisColor = tv::Rgb(255, 255, 255);
    layout.AxisWidth = 1;
    layout.YDivisions = 10;
    layout.GridXColor = layout.GridYColor = tv::Rgb(80, 80, 80);
    layout.GridXStyle = layout.GridYStyle = 2;
    layout.ShowGrid = 7;
    layout.StartTime = tv::ToDayNumber(2026, 1, 1);
    layout.Span = days;
    layout.TimeFormat = "hh:mm";
    layout.PenCount = 8;
    const int samples = static_cast<int>(days * 8640);
    for (int p = 1; p <= 8; ++p) {
        tv::PenStyle& pen = layout.Pens[p];
        pen.Scale = 1;
        pen.RangeMax = 100;
        pen.ValueFormat = "0.0";
        pen.Color = tv::PaletteColor(8 + p);
        pen.ColorHigh = tv::PaletteColor(12);
        pen.ColorLow = tv::PaletteColor(9);
        pen.WarnHigh = 85;
        pen.WarnLow = 15;
        pen.LineWidth = 1;
        pen.DataType = 4;
        trend.sources[p].ElabType = tv::ElabLoggedCurve;
        trend.buffers.ClearPen(p, layout.StartTime);
        for (int i = 0; i < samples; ++i) {
            const double value = Sample(shape, p, i);
            trend.buffers.Append(p, layout.StartTime + i / 8640.0,
                                 i % 5000 < 30 ? tv::MissingValue : value);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string name = argc > 1 ? argv[1] : "noisy";
    if (name != "noisy" && name != "smooth" && name != "flat") {
        std::fprintf(stderr, "usage: drawbench [noisy|smooth|flat]\n");
        return 2;
    }
    const Shape shape = name == "smooth" ? Shape::Smooth
                        : name == "flat" ? Shape::Flat
                                         : Shape::Noisy;
    std::printf("%-8s %12s %12s %12s %12s %12s %12s\n", "days", "samples/pen", "points",
                "system ms", "curves ms", "repaint ms", "reduce ms");
    for (const double days : {1.0 / 3.0, 1.0, 7.0, 30.0}) {
        Trend trend;
        Fill(trend, days, shape);
        tv::QtSurface surface(1920, 1080);
        std::vector<double> system, curves, total, reduce;
        PointCount count;
        for (int repeat = 0; repeat < 9; ++repeat) {
            const Clock::time_point start = Clock::now();
            tv::DrawSystem(surface, trend.layout, trend.sources, tv::FormatSettings{});
            const Clock::time_point drawn = Clock::now();
            for (int p = 1; p <= 8; ++p)
                tv::DrawCurve(surface, trend.layout, p, trend.buffers);
            surface.Image();
            const Clock::time_point end = Clock::now();
            system.push_back(Milliseconds(drawn - start));
            curves.push_back(Milliseconds(end - drawn));
            total.push_back(Milliseconds(end - start));
            count.points = 0;
            const Clock::time_point reduceStart = Clock::now();
            for (int p = 1; p <= 8; ++p) {
                const tv::CurveScale scale(trend.layout, trend.layout.Pens[p]);
                tv::ColumnReducer reducer(count, scale, trend.buffers, p);
                tv::TraceCurve(scale, trend.buffers, p, reducer);
                reducer.Flush();
            }
            reduce.push_back(Milliseconds(Clock::now() - reduceStart));
        }
        std::printf("%-8.3g %12d %12ld %12.1f %12.1f %12.1f %12.1f\n", days, trend.buffers.Count(1),
                    count.points, Median(system), Median(curves), Median(total), Median(reduce));
    }
    return 0;
}
