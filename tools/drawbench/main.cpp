// Repaint speed of a trend from the sample buffers: eight pens sampled every
// ten seconds, drawn at 1920 x 1080 over 8 hours, 1, 7 and 30 days, without
// any database. Prints, per window, the samples per pen, the time of
// DrawSystem, of the eight DrawCurve calls, of the whole repaint, and of
// turning the samples of the eight pens into the points drawn (included in
// the curves; a thin patterned pen draws every sample), each the median of
// several repaints.
//
//   drawbench [SHAPE] [--pen-style N] [--width N] [--every SECONDS]
//
// SHAPE is the shape of the samples: noisy (the default), smooth, flat or
// random (a new value anywhere in the range at every sample). --pen-style
// and --width give every pen that line style (0 solid ... 4 dash-dot-dot)
// and width; --every sets the sampling period. The options are read before
// Qt sees the command line, which would take a --style of its own.

#include "platform/DayNumber.h"
#include "platform/QtSurface.h"
#include "plot/ColumnReducer.h"
#include "plot/CurveTrace.h"
#include "plot/DrawCurve.h"
#include "plot/DrawSystem.h"
#include "plot/ZonePen.h"

#include "../BenchTiming.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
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
    tv::CurvePens curves{};
    tv::SampleBuffers buffers{10};
};

// The shape of the samples: "noisy" (a wave with fast noise on it), "smooth"
// (a slow wave, many samples to a pixel row), "flat" (one value) or "random"
// (anywhere in the range).
enum class Shape { Noisy, Smooth, Flat, Random };

struct Options {
    Shape shape = Shape::Noisy;
    int style = 0;
    int width = 1;
    double seconds = 10;
};

double Sample(Shape shape, int pen, int i, std::mt19937& random) {
    switch (shape) {
    case Shape::Smooth:
        return 50 + 45 * std::sin(i / (4000.0 + 500 * pen));
    case Shape::Flat:
        return 10.0 * pen;
    case Shape::Random:
        return std::uniform_real_distribution<double>(0, 100)(random);
    case Shape::Noisy:
        break;
    }
    return 50 + 45 * std::sin(i / (400.0 + 50 * pen)) + 4 * std::sin(i * 0.7);
}

void Fill(Trend& trend, double days, const Options& options) {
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
    const double perDay = 86400 / options.seconds;
    const int samples = static_cast<int>(days * perDay);
    std::mt19937 random(1);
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
        pen.LineWidth = static_cast<std::int16_t>(options.width);
        pen.LineStyle = static_cast<std::int16_t>(options.style);
        pen.DataType = 4;
        trend.curves[p] = true;
        trend.buffers.ClearPen(p, layout.StartTime);
        for (int i = 0; i < samples; ++i) {
            const double value = Sample(options.shape, p, i, random);
            trend.buffers.Append(p, layout.StartTime + i / perDay,
                                 i % 5000 < 30 ? tv::MissingValue : value);
        }
    }
}

// The points DrawCurve draws for the pen, counted.
void CountPoints(const Trend& trend, int pen, PointCount& count) {
    const tv::PenStyle& style = trend.layout.Pens[pen];
    const tv::CurveScale scale(trend.layout, style);
    if (tv::ShowsEveryStroke(style.LineWidth, tv::ToDrawStyle(style.LineStyle))) {
        tv::EveryEntry points(count, scale, trend.buffers, pen);
        tv::TraceCurve(scale, trend.buffers, pen, points);
        return;
    }
    tv::ColumnReducer reducer(count, scale, trend.buffers, pen);
    tv::TraceCurve(scale, trend.buffers, pen, reducer);
    reducer.Flush();
}

bool ParseShape(const std::string& name, Shape& shape) {
    static const std::pair<const char*, Shape> shapes[] = {{"noisy", Shape::Noisy},
                                                           {"smooth", Shape::Smooth},
                                                           {"flat", Shape::Flat},
                                                           {"random", Shape::Random}};
    for (const auto& [known, value] : shapes)
        if (name == known) {
            shape = value;
            return true;
        }
    return false;
}

// False for anything but the usage above.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (word == "--pen-style" && hasValue)
            options.style = std::atoi(argv[++i]);
        else if (word == "--width" && hasValue)
            options.width = std::atoi(argv[++i]);
        else if (word == "--every" && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (!ParseShape(word, options.shape))
            return false;
    }
    return options.seconds > 0 && options.width >= 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: drawbench [noisy|smooth|flat|random] [--pen-style N] "
                             "[--width N] [--every SECONDS]\n");
        return 2;
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    std::printf("%-8s %12s %12s %12s %12s %12s %12s\n", "days", "samples/pen", "points",
                "system ms", "curves ms", "repaint ms", "reduce ms");
    for (const double days : {1.0 / 3.0, 1.0, 7.0, 30.0}) {
        Trend trend;
        Fill(trend, days, options);
        tv::QtSurface surface(1920, 1080);
        std::vector<double> system, curves, total, reduce;
        PointCount count;
        for (int repeat = 0; repeat < 9; ++repeat) {
            const Clock::time_point start = Clock::now();
            tv::DrawSystem(surface, trend.layout, trend.curves, tv::FormatSettings{});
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
            for (int p = 1; p <= 8; ++p)
                CountPoints(trend, p, count);
            reduce.push_back(Milliseconds(Clock::now() - reduceStart));
        }
        std::printf("%-8.3g %12d %12ld %12.1f %12.1f %12.1f %12.1f\n", days, trend.buffers.Count(1),
                    count.points, Median(system), Median(curves), Median(total), Median(reduce));
    }
    return 0;
}
