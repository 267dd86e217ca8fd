/*
 * Tests DrawCurve, which traces pen 1 and draws it with a pen whose colour changes by zone: above
 * the WarnHigh row, between the rows, and below the WarnLow row. RecordingSurface captures each
 * line with its colour, width, style and mode, while QtSurface renders real pixels for the picture
 * tests. The last tests compare DrawCurve pixel by pixel against a plain drawing that sends every
 * entry to the pen. They run over noisy series with gaps and skipped entries, and also bound how
 * many points reach the pen per column.
 */
#include "display/DrawCurve.h"

#include "PlotFixture.h"
#include "RecordingSurface.h"
#include "display/ColorMode.h"
#include "display/ColumnReducer.h"
#include "display/CurveTrace.h"
#include "display/ZonePen.h"
#include "platform/QtSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {

using testing::DrawCall;
using testing::PlotFixture;
using testing::RecordingSurface;

// The zone colours set on pen 1: Normal between the warning rows, High above WarnHigh, Low below
// WarnLow.
constexpr RgbColor Normal = Rgb(0, 128, 0);
constexpr RgbColor High = Rgb(255, 0, 0);
constexpr RgbColor Low = Rgb(0, 0, 255);

// Pen 1 with warning rows at 60 (WarnHigh 60) and 100 (WarnLow 20).
PlotFixture WarningPlot() {
    // Rows grow downward, so the High zone lies at rows above 60 and the Low zone at rows below
    // 100.
    PlotFixture plot;
    PenStyle& pen = plot.layout.Pens[1];
    pen.Color = Normal;
    pen.ColorHigh = High;
    pen.ColorLow = Low;
    pen.WarnHigh = 60;
    pen.WarnLow = 20;
    return plot;
}

struct Segment {
    double x1, y1, x2, y2;
    RgbColor color;
    // The defaulted comparison lets gtest compare whole vectors of segments, and PrintTo shows
    // them on failure.
    bool operator==(const Segment&) const = default;
};

void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") #" << s.color;
}

// Keeps only the Line calls, with their ends and colour, in drawing order.
std::vector<Segment> Segments(const RecordingSurface& surface) {
    std::vector<Segment> segments;
    for (const DrawCall& call : surface.Calls(DrawCall::Line))
        segments.push_back({call.x1, call.y1, call.x2, call.y2, call.color});
    return segments;
}

std::vector<Segment> DrawnSegments(PlotFixture& plot, const std::string& tag = "") {
    // The tag is set on the surface before drawing, so a colour mode such as "MONO" applies to the
    // whole curve.
    RecordingSurface surface(200, 200);
    surface.SetTag(tag);
    DrawCurve(surface, plot.layout, 1, plot.buffers);
    return Segments(surface);
}

TEST(DrawCurveTest, FirstPointOnlyPositionsAndSameZoneIsOnePiece) {
    PlotFixture plot = WarningPlot();
    plot.Fill(1, {30, 40, 50});
    // 30, 40, 50 sit on rows 90, 80, 70 in the Normal zone: three points make two segments, and
    // the first point only sets the start.
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{{10, 90, 11, 80, Normal}, {11, 80, 12, 70, Normal}}));
}

TEST(DrawCurveTest, ASegmentIntoTheHighZoneIsSplitAtWarnHigh) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    plot.buffers.Append(1, plot.Minute(10), 40);
    plot.buffers.Append(1, plot.Minute(20), 80);
    // Worked: 40 at minute 10 is (20,80) and 80 at minute 20 is (30,40). Row 60 is reached
    // halfway, at x 25, so the segment splits there, Normal below and High above.
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{{20, 80, 25, 60, Normal}, {25, 60, 30, 40, High}}));
}

TEST(DrawCurveTest, ASegmentFromHighToLowCrossesBothLinesInOrder) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    plot.buffers.Append(1, plot.Minute(0), 80);
    plot.buffers.Append(1, plot.Minute(8), 0);
    // From (10,40) to (18,120) the row falls by 10 per column. It crosses row 60 at x 12 and row
    // 100 at x 16, giving High, Normal and Low pieces in order.
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{
                  {10, 40, 12, 60, High}, {12, 60, 16, 100, Normal}, {16, 100, 18, 120, Low}}));
}

TEST(DrawCurveTest, AVerticalCrossingSplitsInItsOwnColumn) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    plot.buffers.Append(1, plot.Minute(5), 50);
    plot.buffers.Append(1, plot.Minute(5.2), 70);
    // Minutes 5 and 5.2 both fall in column 15, at rows 70 and 50. The split at row 60 therefore
    // gives two vertical pieces in that column.
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{{15, 60, 15, 70, Normal}, {15, 50, 15, 60, High}}));
}

TEST(DrawCurveTest, APointOnTheWarningRowBelongsToTheNormalZone) {
    PlotFixture plot = WarningPlot();
    // Values 60 and 20 lie exactly on rows 60 and 100, and all three segments stay Normal.
    plot.Fill(1, {60, 60, 20, 20});
    EXPECT_EQ(DrawnSegments(plot), (std::vector<Segment>{{10, 60, 11, 60, Normal},
                                                         {11, 60, 12, 100, Normal},
                                                         {12, 100, 13, 100, Normal}}));
}

// Pieces of a single point are dots: a piece after a missing sample always
// begins with one, a first piece only when it draws nothing else. Entries are
// (minute, value) of pen 1 of the warning plot.
struct DotCase {
    const char* name;
    std::vector<std::pair<double, double>> entries;
    std::vector<Segment> segments;
};

void PrintTo(const DotCase& value, std::ostream* out) {
    *out << value.name;
}

class LoneSampleTest : public ::testing::TestWithParam<DotCase> {};

TEST_P(LoneSampleTest, IsDrawnAsADot) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    // Entries are appended in order after the pen is cleared at the layout's start.
    for (const auto& [minute, value] : GetParam().entries)
        plot.buffers.Append(1, plot.Minute(minute), value);
    EXPECT_EQ(DrawnSegments(plot), GetParam().segments);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoneSampleTest,
    ::testing::Values(
        DotCase{"AfterAMissingSample",
                {{0, 5}, {1, -9999}, {2, -9999}, {3, 70}},
                {{10, 115, 10, 115, Low}, {13, 50, 13, 50, High}}},
        DotCase{"OnlySampleAfterALeadingGap", {{0, -9999}, {1, 50}}, {{11, 70, 11, 70, Normal}}},
        DotCase{"OnlySample", {{4, 50}}, {{14, 70, 14, 70, Normal}}},
        DotCase{"FirstPieceOnOnePixel",
                {{4, 50}, {4.1, 50.2}, {4.2, 49.9}, {6, -9999}},
                {{14, 70, 14, 70, Normal}}},
        DotCase{"FirstPieceWithALineHasNoDot",
                {{0, 50}, {1, 55}, {2, -9999}},
                {{10, 70, 11, 65, Normal}}},
        DotCase{"SkippedAfterAHoleStillStartsANewPiece",
                {{0, 9999}, {1, 50}, {2, -9999}, {3, 9999}, {4, 55}},
                {{11, 70, 11, 70, Normal}, {14, 65, 14, 65, Normal}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawCurveTest, MonoDrawsEveryZoneBlack) {
    PlotFixture plot = WarningPlot();
    plot.Fill(1, {80, 0, 80});
    // "MONO" turns every segment black, while "ColorNoBgd" keeps the High colour for the 80s.
    for (const Segment& segment : DrawnSegments(plot, "MONO"))
        EXPECT_EQ(segment.color, ColorBlack);
    bool colored = false;
    for (const Segment& segment : DrawnSegments(plot, "ColorNoBgd"))
        colored |= segment.color == High;
    EXPECT_TRUE(colored);
}

TEST(DrawCurveTest, PenSettingsComeFromThePenStyle) {
    PlotFixture plot = WarningPlot();
    plot.layout.Pens[1].LineWidth = 3;
    plot.layout.Pens[1].LineStyle = 2;
    plot.Fill(1, {30, 40});
    RecordingSurface surface(200, 200);
    // The ExclusiveOr mode set beforehand is replaced by Copy, LineStyle 2 becomes DrawStyle::Dot,
    // and two points give one call with width 3.
    surface.SetDrawMode(DrawMode::ExclusiveOr);
    DrawCurve(surface, plot.layout, 1, plot.buffers);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_EQ(surface.calls[0].width, 3);
    EXPECT_EQ(surface.calls[0].style, DrawStyle::Dot);
    EXPECT_EQ(surface.calls[0].mode, DrawMode::Copy);
}

TEST(DrawCurveTest, ASlotOutsideTheTableDrawsNothing) {
    PlotFixture plot = WarningPlot();
    plot.Fill(1, {30, 40});
    TrendWindowTable windows;
    windows.TrendWindows.resize(2);
    windows.TrendWindows[1].Layout = plot.layout;
    RecordingSurface surface(200, 200);
    // Slot 5 is past the two-entry table and slot 0 draws nothing either; only slot 1, holding the
    // layout, gives its single line.
    DrawCurve(5, surface, 1, windows, plot.buffers);
    DrawCurve(0, surface, 1, windows, plot.buffers);
    EXPECT_TRUE(surface.calls.empty());
    DrawCurve(1, surface, 1, windows, plot.buffers);
    EXPECT_EQ(surface.calls.size(), 1u);
}

RgbColor PixelAt(const QImage& image, int x, int y) {
    return FromQColor(QColor(image.pixel(x, y)));
}

TEST(DrawCurveTest, GapsAndZonesOnThePicture) {
    PlotFixture plot = WarningPlot();
    // Eight values at columns 10 to 17. 50 is on row 70 at columns 10 to 12, and the missing
    // entries at 13 and 14 leave those pixels white. 50 returns at 15, and 70 on row 50 falls in
    // the High zone at 16 and 17.
    plot.Fill(1, {50, 50, 50, -9999, -9999, 50, 70, 70});
    QtSurface surface(130, 130);
    surface.Clear(ColorWhite);
    DrawCurve(surface, plot.layout, 1, plot.buffers);
    const QImage& image = surface.Image();
    EXPECT_EQ(PixelAt(image, 10, 70), Normal);
    EXPECT_EQ(PixelAt(image, 12, 70), Normal);
    EXPECT_EQ(PixelAt(image, 13, 70), ColorWhite);
    EXPECT_EQ(PixelAt(image, 14, 70), ColorWhite);
    EXPECT_EQ(PixelAt(image, 15, 70), Normal);
    EXPECT_EQ(PixelAt(image, 17, 50), High);
}

// Hands every entry to the pen as a point.
struct EveryPoint {
    CurveSink& pen;
    const CurveScale& scale;
    const double* values;
    // Row maps the logged value to a pixel row; the entry index passed by TraceCurve is ignored.
    void Start(int x, double logged, int) { pen.Start({x, scale.Row(logged)}); }
    void Restart(int x, double logged, int) { pen.Restart({x, scale.Row(logged)}); }
    void Continue(int x, double logged, int) { pen.Continue({x, scale.Row(logged)}); }
    // Sends each entry from first to last, inclusive, as a Continue in column x.
    void ContinueSpan(int x, int first, int last) {
        for (int i = first; i <= last; ++i)
            Continue(x, values[i], i);
    }
};

// The plain drawing that the column reducer must not change: every entry
// goes to the pen.
void DrawEverySample(Surface& surface, const TrendLayout& layout, const SampleBuffers& buffers) {
    const PenStyle& style = layout.Pens[1];
    surface.SetDrawWidth(style.LineWidth);
    // Draws solid lines at the pen's width, with zone colours from the warning rows in the order
    // High, Normal, Low.
    surface.SetDrawStyle(DrawStyle::Solid);
    const WarningRows rows = PenWarningRows(layout, style);
    ZonePen pen(surface, rows.high, rows.low, {style.ColorHigh, style.Color, style.ColorLow});
    const CurveScale scale(layout, style);
    EveryPoint points{pen, scale, buffers.LogValue[1].data()};
    TraceCurve(scale, buffers, 1, points);
    // Finish is called once every point has been handed over.
    pen.Finish();
}

// A noisy series with holes and skipped samples: a wave that crosses both
// warning rows, or whole values that hover on the WarnHigh row, many of them
// right on it.
void FillNoisy(PlotFixture& plot, unsigned seed, int samples, bool hover = false) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 6);
    std::uniform_int_distribution<int> event(0, 199);
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    for (int i = 0; i < samples; ++i) {
        // The wave runs from -10 to 110 around 50, crossing both warning values, 60 and 20. Hover
        // rounds 60 plus a third of the noise to a whole number, so many samples land exactly on
        // 60.
        const double wave = 50 + 60 * std::sin(20.0 * i / samples);
        const double sample = hover ? std::round(60 + noise(random) / 3) : wave + noise(random);
        // Of 200 equally likely events, 0 makes the entry missing and 1 makes it 9999; the rest
        // keep the sample. Samples are spread evenly over minutes 0 to 100.
        const int e = event(random);
        const double value = e == 0 ? MissingValue : e == 1 ? 9999 : sample;
        plot.buffers.Append(1, plot.Minute(100.0 * i / samples), value);
    }
}

struct SameCase {
    const char* name;
    unsigned seed;
    int samples;
    int width;
    bool hover = false;
};

void PrintTo(const SameCase& value, std::ostream* out) {
    *out << value.name;
}

class ColumnDrawingTest : public ::testing::TestWithParam<SameCase> {};

TEST_P(ColumnDrawingTest, GivesTheSamePictureAsEverySample) {
    PlotFixture plot = WarningPlot();
    // LineWidth is a 16-bit field, so the case's width is narrowed to fit.
    plot.layout.Pens[1].LineWidth = static_cast<std::int16_t>(GetParam().width);
    FillNoisy(plot, GetParam().seed, GetParam().samples, GetParam().hover);
    QtSurface everySample(140, 150);
    everySample.Clear(ColorWhite);
    DrawEverySample(everySample, plot.layout, plot.buffers);
    QtSurface perColumn(140, 150);
    perColumn.Clear(ColorWhite);
    DrawCurve(perColumn, plot.layout, 1, plot.buffers);
    const QImage& expected = everySample.Image();
    const QImage& actual = perColumn.Image();
    int differing = 0;
    std::map<RgbColor, int> colors;
    // Every pixel must match; the colours of the reduced drawing are counted at the same time.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            differing += expected.pixel(x, y) != actual.pixel(x, y);
            ++colors[PixelAt(actual, x, y)];
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(colors[High], 0);
    EXPECT_GT(colors[Normal], 0);
    // The Low colour is required only for the wave, since the hovering data stays around 60.
    if (!GetParam().hover)
        EXPECT_GT(colors[Low], 0);
}

// Counts the points that reach it.
struct PointCount : CurveSink {
    int points = 0;
    int pieces = 0;
    // Each Start or Restart opens a piece and also counts as a point.
    void Start(CurvePoint) override { ++points, ++pieces; }
    void Restart(CurvePoint) override { ++points, ++pieces; }
    void Continue(CurvePoint) override { ++points; }
};

TEST(ColumnDrawingTest, PassesAtMostFivePointsAPieceInEachColumn) {
    PlotFixture plot = WarningPlot();
    FillNoisy(plot, 7, 20000);
    const CurveScale scale(plot.layout, plot.layout.Pens[1]);
    PointCount every;
    EveryPoint points{every, scale, plot.buffers.LogValue[1].data()};
    TraceCurve(scale, plot.buffers, 1, points);
    PointCount reduced;
    ColumnReducer reducer(reduced, scale, plot.buffers, 1);
    TraceCurve(scale, plot.buffers, 1, reducer);
    reducer.Flush();
    // With about 1 in 200 entries missing, more than 19000 of 20000 samples reach the pen. The
    // reducer must keep the same pieces and pass at most 5 × (101 columns + pieces) points, since
    // minutes 0 to 100 cover columns 10 to 110.
    EXPECT_GT(every.points, 19000);
    EXPECT_EQ(reduced.pieces, every.pieces);
    EXPECT_LE(reduced.points, 5 * (101 + every.pieces));
}

// As their names say, the MissingThenSkipped cases use seeds and sample counts that put a missing
// entry and a 9999 entry in one column.
INSTANTIATE_TEST_SUITE_P(Table, ColumnDrawingTest,
                         ::testing::Values(SameCase{"FewerSamplesThanColumns", 1, 60, 1},
                                           SameCase{"ThinLine", 2, 8000, 1},
                                           SameCase{"ThinLineOtherData", 3, 20000, 1},
                                           SameCase{"TwoPixelLine", 4, 8000, 2},
                                           SameCase{"ThreePixelLine", 5, 8000, 3},
                                           SameCase{"FivePixelLine", 6, 3000, 5},
                                           SameCase{"HoveringOnWarnHigh", 8, 8000, 1, true},
                                           SameCase{"HoveringOtherData", 9, 30000, 1, true},
                                           SameCase{"HoveringWide", 10, 8000, 3, true},
                                           SameCase{"MissingThenSkippedInOneColumn", 105, 4785, 1},
                                           SameCase{"MissingThenSkippedWide", 305, 8185, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
