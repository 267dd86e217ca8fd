/*
 * Checks DrawCurve on a RecordingSurface, covering the lines it sends, their split and colour at
 * the warning rows, the dots of single-point pieces, the pen settings and the slot lookup. It also
 * checks the pixels it leaves on a QtSurface. The larger part draws many seeded sample sets twice,
 * once with DrawCurve and once with EverySamplePen fed every entry through EveryEntry, and demands
 * identical pixels. PointCount then bounds how many points the ColumnReducer lets through.
 */
#include "plot/DrawCurve.h"

#include "PlotFixture.h"
#include "RecordingSurface.h"
#include "platform/QtSurface.h"
#include "plot/ColorMode.h"
#include "plot/ColumnReducer.h"
#include "plot/CurveTrace.h"
#include "plot/PlotScale.h"
#include "plot/WarningZones.h"
#include "trenddata/DrawSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {

using testing::DrawCall;
using testing::PlotFixture;
using testing::RecordingSurface;

// Three distinct zone colours, so each segment's zone shows in its colour.
constexpr RgbColor Normal = Rgb(0, 128, 0);
constexpr RgbColor High = Rgb(255, 0, 0);
constexpr RgbColor Low = Rgb(0, 0, 255);

// Pen 1 with warning rows at 60 (WarnHigh 60) and 100 (WarnLow 20).
PlotFixture WarningPlot() {
    // Rows above 60 take ColorHigh, rows below 100 take ColorLow, and rows between them take
    // Color.
    PlotFixture plot;
    PenStyle& pen = plot.layout.Pens[1];
    pen.Color = Normal;
    pen.ColorHigh = High;
    pen.ColorLow = Low;
    pen.WarnHigh = 60;
    pen.WarnLow = 20;
    return plot;
}

// One recorded line with its ends and colour; the defaulted == lets whole lists be compared.
struct Segment {
    double x1, y1, x2, y2;
    RgbColor color;
    bool operator==(const Segment&) const = default;
};

void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") #" << s.color;
}

// Keeps only the Line calls, in drawing order.
std::vector<Segment> Segments(const RecordingSurface& surface) {
    std::vector<Segment> segments;
    for (const DrawCall& call : surface.Calls(DrawCall::Line))
        segments.push_back({call.x1, call.y1, call.x2, call.y2, call.color});
    return segments;
}

// Draws pen 1 on a fresh 200 by 200 recorder, setting the tag first, as MonoDrawsEveryZoneBlack
// needs.
std::vector<Segment> DrawnSegments(PlotFixture& plot, const std::string& tag = "") {
    RecordingSurface surface(200, 200);
    surface.SetTag(tag);
    DrawCurve(surface, plot.layout, 1, plot.buffers);
    return Segments(surface);
}

// Three values give two lines, because the first entry only positions the pen. All three stay
// between rows 60 and 100, so both lines are Normal.
TEST(DrawCurveTest, FirstPointOnlyPositionsAndSameZoneIsOnePiece) {
    PlotFixture plot = WarningPlot();
    plot.Fill(1, {30, 40, 50});
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{{10, 90, 11, 80, Normal}, {11, 80, 12, 70, Normal}}));
}

// Worked: 40 at minute 10 is (20, 80) and 80 at minute 20 is (30, 40). Row 60 lies halfway between
// them, so the split falls at column 25.
TEST(DrawCurveTest, ASegmentIntoTheHighZoneIsSplitAtWarnHigh) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    plot.buffers.Append(1, plot.Minute(10), 40);
    plot.buffers.Append(1, plot.Minute(20), 80);
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{{20, 80, 25, 60, Normal}, {25, 60, 30, 40, High}}));
}

// From (10, 40) to (18, 120) the line crosses row 60 a quarter of the way, at column 12, and row
// 100 at column 16. The parts come in the order of travel.
TEST(DrawCurveTest, ASegmentFromHighToLowCrossesBothLinesInOrder) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    plot.buffers.Append(1, plot.Minute(0), 80);
    plot.buffers.Append(1, plot.Minute(8), 0);
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{
                  {10, 40, 12, 60, High}, {12, 60, 16, 100, Normal}, {16, 100, 18, 120, Low}}));
}

// Both entries fall in column 15, and the vertical stroke from row 70 to row 50 is still cut at
// row 60 into a Normal part and a High part.
TEST(DrawCurveTest, AVerticalCrossingSplitsInItsOwnColumn) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    plot.buffers.Append(1, plot.Minute(5), 50);
    plot.buffers.Append(1, plot.Minute(5.2), 70);
    EXPECT_EQ(DrawnSegments(plot),
              (std::vector<Segment>{{15, 60, 15, 70, Normal}, {15, 50, 15, 60, High}}));
}

// Rows 60 and 100 themselves count as Normal, so touching a warning row splits nothing.
TEST(DrawCurveTest, APointOnTheWarningRowBelongsToTheNormalZone) {
    PlotFixture plot = WarningPlot();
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

// Entries are placed one by one by minute, so several can share a column.
TEST_P(LoneSampleTest, IsDrawnAsADot) {
    PlotFixture plot = WarningPlot();
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    for (const auto& [minute, value] : GetParam().entries)
        plot.buffers.Append(1, plot.Minute(minute), value);
    EXPECT_EQ(DrawnSegments(plot), GetParam().segments);
}

// In "AfterAMissingSample", the lone first point (10, 115) lies below row 100, so its dot is Low,
// and the point after the hole at (13, 50) is High. "FirstPieceOnOnePixel" puts three entries on
// (14, 70), giving one dot and no line.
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

// The "MONO" tag turns every segment black. "ColorNoBgd" keeps the zone colours, shown by at least
// one High segment.
TEST(DrawCurveTest, MonoDrawsEveryZoneBlack) {
    PlotFixture plot = WarningPlot();
    plot.Fill(1, {80, 0, 80});
    for (const Segment& segment : DrawnSegments(plot, "MONO"))
        EXPECT_EQ(segment.color, ColorBlack);
    bool colored = false;
    for (const Segment& segment : DrawnSegments(plot, "ColorNoBgd"))
        colored |= segment.color == High;
    EXPECT_TRUE(colored);
}

// LineStyle 2 becomes DrawStyle::Dot. The line is drawn in Copy mode even though the surface was
// set to ExclusiveOr beforehand.
TEST(DrawCurveTest, PenSettingsComeFromThePenStyle) {
    PlotFixture plot = WarningPlot();
    plot.layout.Pens[1].LineWidth = 3;
    plot.layout.Pens[1].LineStyle = 2;
    plot.Fill(1, {30, 40});
    RecordingSurface surface(200, 200);
    surface.SetDrawMode(DrawMode::ExclusiveOr);
    DrawCurve(surface, plot.layout, 1, plot.buffers);
    ASSERT_EQ(surface.calls.size(), 1u);
    EXPECT_EQ(surface.calls[0].width, 3);
    EXPECT_EQ(surface.calls[0].style, DrawStyle::Dot);
    EXPECT_EQ(surface.calls[0].mode, DrawMode::Copy);
}

// Slot 5 lies beyond the two-entry table, and slot 0 draws nothing either. Slot 1, which holds the
// plot's layout, draws its single line.
TEST(DrawCurveTest, ASlotOutsideTheTableDrawsNothing) {
    PlotFixture plot = WarningPlot();
    plot.Fill(1, {30, 40});
    TrendWindowTable windows;
    windows.TrendWindows.resize(2);
    windows.TrendWindows[1].Layout = plot.layout;
    RecordingSurface surface(200, 200);
    DrawCurve(5, surface, 1, windows, plot.buffers);
    DrawCurve(0, surface, 1, windows, plot.buffers);
    EXPECT_TRUE(surface.calls.empty());
    DrawCurve(1, surface, 1, windows, plot.buffers);
    EXPECT_EQ(surface.calls.size(), 1u);
}

// Reads one pixel back as an RgbColor, for comparison with the zone colours.
RgbColor PixelAt(const QImage& image, int x, int y) {
    return FromQColor(QColor(image.pixel(x, y)));
}

// Columns 10 to 12 draw on row 70, and the holes at 13 and 14 stay white. The restart at column 15
// is still coloured, and the value 70 at column 17 sits on row 50 in High.
TEST(DrawCurveTest, GapsAndZonesOnThePicture) {
    PlotFixture plot = WarningPlot();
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

// The plain drawing that the per-column drawing must not change: every entry
// is a point, every stretch between two points, split where it crosses a
// warning row, is a line of its own in the colour of its zone, and a piece
// that draws nothing else is a dot.
class EverySamplePen : public CurveSink {
public:
    // zones_ is held by value, because DrawEverySample passes a temporary.
    EverySamplePen(Surface& surface, const WarningZones& zones)
        : surface_(surface), zones_(zones) {}

    // Ends the previous piece first. The start point counts as lone until a line of nonzero length
    // leaves it.
    void Start(CurvePoint point) override {
        Finish();
        surface_.MoveTo(point.x, point.y);
        last_ = point;
        lone_ = point;
    }
    // A piece after a hole begins with a dot at once, whatever follows.
    void Restart(CurvePoint point) override {
        Finish();
        Dot(point);
        last_ = point;
    }
    // A warning row splits the stretch only when the two ends lie strictly on opposite sides: from
    // row 80 to row 40, row 60 is crossed, but from 80 to 60 it is not. Rows are sorted by
    // distance from the start, so the cuts follow the direction of travel.
    void Continue(CurvePoint point) override {
        std::vector<int> levels;
        for (const int level : {zones_.highRow, zones_.lowRow})
            if ((last_.y < level) != (point.y < level) && (last_.y > level) != (point.y > level))
                levels.push_back(level);
        std::sort(levels.begin(), levels.end(),
                  [&](int a, int b) { return std::abs(a - last_.y) < std::abs(b - last_.y); });
        const CurvePoint from = last_;
        for (const int level : levels)
            Line({IntersectX(from.x, from.y, point.x, point.y, level), level});
        Line(point);
    }
    // Draws the dot of a first piece that never drew a line. It runs at each new piece and once at
    // the end.
    void Finish() {
        if (lone_)
            Dot(*lone_);
        lone_.reset();
    }

private:
    // A dot is a zero-length line, coloured by the zone of its row.
    void Dot(CurvePoint point) {
        surface_.MoveTo(point.x, point.y);
        surface_.LineTo(point.x, point.y, zones_.ColorAt(point.y));
    }
    // Moves to the same point are dropped, so they neither draw nor clear the lone point. Each
    // part takes the colour of its midpoint row, which lies inside one zone once the stretch is
    // cut at the warning rows.
    void Line(CurvePoint to) {
        if (to == last_)
            return;
        lone_.reset();
        surface_.LineTo(to.x, to.y, zones_.ColorAt((last_.y + to.y) / 2.0));
        last_ = to;
    }

    Surface& surface_;
    WarningZones zones_;
    CurvePoint last_;
    std::optional<CurvePoint> lone_;
};

// Sets width and style from the pen, feeds every entry unreduced through EveryEntry, and finally
// calls Finish. Without that call, a first piece that drew no line would lose its dot when no
// other piece follows.
void DrawEverySample(Surface& surface, const TrendLayout& layout, const SampleBuffers& buffers) {
    const PenStyle& style = layout.Pens[1];
    surface.SetDrawWidth(style.LineWidth);
    surface.SetDrawStyle(ToDrawStyle(style.LineStyle));
    const WarningRows rows = PenWarningRows(layout, style);
    EverySamplePen pen(surface,
                       {rows.high, rows.low, {style.ColorHigh, style.Color, style.ColorLow}});
    const CurveScale scale(layout, style);
    EveryEntry points(pen, scale, buffers, 1);
    TraceCurve(scale, buffers, 1, points);
    pen.Finish();
}

// The samples of a case: a noisy wave that crosses both warning rows, with
// holes and skipped samples; whole values that hover on the WarnHigh row,
// many of them right on it; values anywhere in the range, with a few holes
// and skipped samples; or a slow ramp through the whole range that falls
// back to its start within one column, three times.
enum class Data { Wave, Hover, Random, Ramp };

// A fixed seed makes each case reproducible. Each sample has a 1 in 200 chance (1 in 1000 for
// Random) of being missing, and the same chance of being skipped; Ramp has neither. Samples are
// spread evenly over the given minutes.
void FillSamples(PlotFixture& plot, Data data, unsigned seed, int samples, double minutes = 100) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 6);
    std::uniform_real_distribution<double> anywhere(-5, 105);
    std::uniform_int_distribution<int> event(0, data == Data::Random ? 999 : 199);
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    for (int i = 0; i < samples; ++i) {
        // An amplitude of 60 around 50 runs from -10 to 110, past both warning values and the
        // range. 20 radians over the run is a little more than three periods.
        const double wave = 50 + 60 * std::sin(20.0 * i / samples);
        // For Hover, noise with deviation 6 divided by 3 leaves a deviation of 2 around 60, and
        // rounding puts many values exactly on the row. For Ramp, 350 over a period of 110 wraps
        // three times, running from -5 to 105.
        const double sample = data == Data::Hover    ? std::round(60 + noise(random) / 3)
                              : data == Data::Random ? anywhere(random)
                              : data == Data::Ramp   ? std::fmod(350.0 * i / samples, 110) - 5
                                                     : wave + noise(random);
        const int e = data == Data::Ramp ? 2 : event(random);
        const double value = e == 0 ? MissingValue : e == 1 ? 9999 : sample;
        plot.buffers.Append(1, plot.Minute(minutes * i / samples), value);
    }
}

struct SameCase {
    std::string name;
    unsigned seed;
    int samples;
    int width;
    Data data = Data::Wave;
    int style = 0;
    // The time window in hours; 0 for the fixture's 100 minutes.
    double hours = 0;
};

void PrintTo(const SameCase& value, std::ostream* out) {
    *out << value.name;
}

class ColumnDrawingTest : public ::testing::TestWithParam<SameCase> {};

// Both pictures start white on a 140 by 150 surface, and any differing pixel fails the test. The
// colour counts catch a case that never leaves one zone. Hover skips the Low check because it
// stays near 60.
TEST_P(ColumnDrawingTest, GivesTheSamePictureAsEverySample) {
    const SameCase& param = GetParam();
    PlotFixture plot = WarningPlot();
    plot.layout.Pens[1].LineWidth = static_cast<std::int16_t>(param.width);
    plot.layout.Pens[1].LineStyle = static_cast<std::int16_t>(param.style);
    // Span is in days, so 100 minutes is 100 / 1440 and eight hours is 480 / 1440.
    const double minutes = param.hours > 0 ? param.hours * 60 : 100;
    plot.layout.Span = minutes / 1440;
    FillSamples(plot, param.data, param.seed, param.samples, minutes);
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
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            differing += expected.pixel(x, y) != actual.pixel(x, y);
            ++colors[PixelAt(actual, x, y)];
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(colors[High], 0);
    EXPECT_GT(colors[Normal], 0);
    if (param.data != Data::Hover)
        EXPECT_GT(colors[Low], 0);
}

// Counts the points that reach it.
struct PointCount : CurveSink {
    int points = 0;
    int pieces = 0;
    // The comma operator counts a point and a piece in one statement.
    void Start(CurvePoint) override { ++points, ++pieces; }
    void Restart(CurvePoint) override { ++points, ++pieces; }
    void Continue(CurvePoint) override { ++points; }
};

// With 20000 samples and about 1 in 100 missing or skipped, over 19000 points remain. Minutes 0 to
// 100 cover columns 10 to 110, which is 101 columns, and each piece can begin in a column already
// counted. Five points per column and piece therefore bound the reduced count at 5 × (101 +
// pieces).
TEST(ColumnDrawingTest, PassesAtMostFivePointsAPieceInEachColumn) {
    PlotFixture plot = WarningPlot();
    FillSamples(plot, Data::Wave, 7, 20000);
    const CurveScale scale(plot.layout, plot.layout.Pens[1]);
    PointCount every;
    EveryEntry points(every, scale, plot.buffers, 1);
    TraceCurve(scale, plot.buffers, 1, points);
    PointCount reduced;
    ColumnReducer reducer(reduced, scale, plot.buffers, 1);
    TraceCurve(scale, plot.buffers, 1, reducer);
    reducer.Flush();
    EXPECT_GT(every.points, 19000);
    EXPECT_EQ(reduced.pieces, every.pieces);
    EXPECT_LE(reduced.points, 5 * (101 + every.pieces));
}

// Each case fixes the seed, sample count and line width. Widths up to 5 check that thick lines
// cover the same pixels either way.
INSTANTIATE_TEST_SUITE_P(Table, ColumnDrawingTest,
                         ::testing::Values(SameCase{"FewerSamplesThanColumns", 1, 60, 1},
                                           SameCase{"ThinLine", 2, 8000, 1},
                                           SameCase{"ThinLineOtherData", 3, 20000, 1},
                                           SameCase{"TwoPixelLine", 4, 8000, 2},
                                           SameCase{"ThreePixelLine", 5, 8000, 3},
                                           SameCase{"FivePixelLine", 6, 3000, 5},
                                           SameCase{"HoveringOnWarnHigh", 8, 8000, 1, Data::Hover},
                                           SameCase{"HoveringOtherData", 9, 30000, 1, Data::Hover},
                                           SameCase{"HoveringWide", 10, 8000, 3, Data::Hover},
                                           SameCase{"MissingThenSkippedInOneColumn", 105, 4785, 1},
                                           SameCase{"MissingThenSkippedWide", 305, 8185, 4}),
                         [](const auto& info) { return info.param.name; });

// Every patterned style in widths 1 to 3, each on: random values at one
// sample a second over 8 hours (hundreds of strokes a column, split at both
// warning rows again and again); a ramp at one sample a second over 8 hours;
// random values at one sample every two columns (lines from column to
// column, split at the warning rows); the noisy wave with its holes; values
// hovering on the WarnHigh row.
std::vector<SameCase> PatternedCases() {
    // Indexed by LineStyle - 1 only to name each case; style 2 is Dot, as
    // PenSettingsComeFromThePenStyle checks.
    static const char* const styles[] = {"Dash", "Dot", "DashDot", "DashDotDot"};
    struct Samples {
        const char* name;
        Data data;
        int samples;
        double hours;
    };
    // 28800 samples over 8 hours is one a second. 50 samples over 100 minutes is one every two
    // minutes, which puts them two columns apart.
    static const Samples samples[] = {{"RandomEverySecond", Data::Random, 28800, 8},
                                      {"RampEverySecond", Data::Ramp, 28800, 8},
                                      {"RandomEveryTwoColumns", Data::Random, 50, 0},
                                      {"Wave", Data::Wave, 8000, 0},
                                      {"Hovering", Data::Hover, 8000, 0}};
    std::vector<SameCase> cases;
    // 4 styles × 3 widths × 5 sample kinds give 60 cases, with seeds 401 to 460.
    unsigned seed = 400;
    for (int style = 1; style <= 4; ++style)
        for (int width = 1; width <= 3; ++width)
            for (const Samples& kind : samples)
                cases.push_back(
                    {std::string(styles[style - 1]) + "Width" + std::to_string(width) + kind.name,
                     ++seed, kind.samples, width, kind.data, style, kind.hours});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Styles, ColumnDrawingTest, ::testing::ValuesIn(PatternedCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tv
