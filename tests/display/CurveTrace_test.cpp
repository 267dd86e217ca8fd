/*
 * Tests TraceCurve, which turns one pen's logged entries into Start, Restart and Continue points
 * on a sink. Also tests ColumnReducer, which thins points that share a pixel column. PointLog
 * records each point as text, so a whole trace compares as one vector. The expectations show the
 * fixture putting minute m at column 10 + m and value v at row 120 - v, clamped to rows 20 to 120.
 * In the gap cases, -9999 and NaN break the line, while 9999 is jumped over.
 */
#include "display/CurveTrace.h"

#include "PlotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tv {
namespace {

using testing::PlotFixture;

// Writes the points it receives as "S(x,y)", "R(x,y)" and "C(x,y)".
class PointLog : public CurveSink {
public:
    std::vector<std::string> points;
    void Start(CurvePoint p) override { Add("S", p); }
    void Restart(CurvePoint p) override { Add("R", p); }
    void Continue(CurvePoint p) override { Add("C", p); }

private:
    void Add(const char* kind, CurvePoint p) {
        points.push_back(std::string(kind) + "(" + std::to_string(p.x) + "," + std::to_string(p.y) +
                         ")");
    }
};

// Traces pen 1 by default through a fresh PointLog and returns its text.
std::vector<std::string> Trace(PlotFixture& plot, int pen = 1) {
    PointLog log;
    TraceCurve(plot.layout, pen, plot.buffers, log);
    return log.points;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct GapCase {
    const char* name;
    std::vector<double> values;
    std::vector<std::string> points;
};

class GapRulesTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapRulesTest, PointsAndPieces) {
    PlotFixture plot;
    // Fill puts the values on consecutive minutes from the window's start, one per column.
    plot.Fill(1, GetParam().values);
    EXPECT_EQ(Trace(plot), GetParam().points);
}

// Worked: 5, 6, 7 land at (10,115), (11,114), (12,113). After two missing entries, 7 comes back as
// R(13,113); a 9999 between 5 and 7 leaves C(12,113) joined to the 5. In OnlyTheEntryBeforeCounts
// the 9999 just before 7 makes it a Continue. Out-of-range, infinite and ±1e308 values clamp to
// rows 20 and 120.
INSTANTIATE_TEST_SUITE_P(
    Table, GapRulesTest,
    ::testing::Values(
        GapCase{"PlainSeries", {5, 6, 7}, {"S(10,115)", "C(11,114)", "C(12,113)"}},
        GapCase{"MissingStopsTheLine", {5, -9999, -9999, 7}, {"S(10,115)", "R(13,113)"}},
        GapCase{"LeadingMissingStartsAtTheFirstRealEntry",
                {-9999, -9999, 3, 4},
                {"S(12,117)", "C(13,116)"}},
        GapCase{"SkippedValueIsJoinedOver", {5, 9999, 7}, {"S(10,115)", "C(12,113)"}},
        GapCase{"OnlyTheEntryBeforeCounts", {5, -9999, 9999, 7}, {"S(10,115)", "C(13,113)"}},
        GapCase{"NaNIsMissing", {5, NaN, 7}, {"S(10,115)", "R(12,113)"}},
        GapCase{"TrailingMissingDrawsNothing", {5, 6, -9999}, {"S(10,115)", "C(11,114)"}},
        GapCase{"AllMissing", {-9999, -9999}, {}},
        GapCase{"OutOfRangeOnTheEdges",
                {150, -20, Infinity, -Infinity},
                {"S(10,20)", "C(11,120)", "C(12,20)", "C(13,120)"}},
        GapCase{"HugeValues", {1e308, -1e308}, {"S(10,20)", "C(11,120)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TraceCurveTest, EntriesOutsideTheWindowAreLeftOut) {
    PlotFixture plot;
    // The third argument starts the series two minutes before the window, so 1 and 2 fall outside
    // and the trace begins with 3 at (10,117).
    plot.Fill(1, {1, 2, 3, 4, 5}, -2);
    plot.buffers.Append(1, plot.Minute(100), 50);
    // Minute 100 still draws at column 110, while minute 100.6 lies past the window and is left
    // out.
    plot.buffers.Append(1, plot.Minute(100.6), 60);
    EXPECT_EQ(Trace(plot),
              (std::vector<std::string>{"S(10,117)", "C(11,116)", "C(12,115)", "C(110,70)"}));
}

TEST(TraceCurveTest, IntegerItemsAreScaledByTheirDecimals) {
    PlotFixture plot;
    // With one decimal, a DataType 2 value of 253 is read as 25.3 and lands on row 95, 120 - 25.3
    // rounded. DataType 5 takes 253 as it is, which clamps to row 20.
    plot.layout.Pens[1].Decimals = 1;
    plot.layout.Pens[1].DataType = 2;
    plot.Fill(1, {253});
    EXPECT_EQ(Trace(plot), std::vector<std::string>{"S(10,95)"});
    plot.layout.Pens[1].DataType = 5;
    EXPECT_EQ(Trace(plot), std::vector<std::string>{"S(10,20)"});
}

TEST(TraceCurveTest, AnEmptyRangeDrawsEveryValueOnTheMiddleRow) {
    PlotFixture plot;
    // A range of zero width puts every value on row 70, halfway between rows 20 and 120.
    plot.layout.Pens[1].RangeMin = 40;
    plot.layout.Pens[1].RangeMax = 40;
    plot.Fill(1, {10, 40, 90});
    EXPECT_EQ(Trace(plot), (std::vector<std::string>{"S(10,70)", "C(11,70)", "C(12,70)"}));
}

TEST(TraceCurveTest, ANonsenseWindowDrawsNothing) {
    // Zero, negative, NaN and infinite spans, a zero plot width, and pen numbers 9 and -1 all give
    // an empty trace.
    for (double span : {0.0, -1.0, NaN, Infinity}) {
        PlotFixture plot;
        plot.Fill(1, {1, 2, 3});
        plot.layout.Span = span;
        EXPECT_TRUE(Trace(plot).empty()) << span;
    }
    PlotFixture plot;
    plot.Fill(1, {1, 2, 3});
    plot.layout.PlotWidth = 0;
    EXPECT_TRUE(Trace(plot).empty());
    EXPECT_TRUE(Trace(plot, 9).empty());
    EXPECT_TRUE(Trace(plot, -1).empty());
}

TEST(TraceCurveTest, ACountBeyondTheEntriesIsNotTrusted) {
    PlotFixture plot;
    plot.Fill(1, {1, 2});
    // Entry 0 of a pen's LogValue holds the count. A count of 50000 over two entries still traces
    // just two points, and a NaN count traces none.
    plot.buffers.LogValue[1][0] = 50000;
    EXPECT_EQ(Trace(plot).size(), 2u);
    plot.buffers.LogValue[1][0] = NaN;
    EXPECT_TRUE(Trace(plot).empty());
}

// The reducer keeps, per column, the points that decide the picture.
struct ReduceCase {
    const char* name;
    std::vector<std::string> in;
    std::vector<std::string> out;
};

class ColumnReducerTest : public ::testing::TestWithParam<ReduceCase> {};

TEST_P(ColumnReducerTest, KeepsWhatDecidesTheColumn) {
    PointLog log;
    ColumnReducer reducer(log);
    // Each point is parsed back from its text, a kind letter then "(x,y)", and fed to the reducer
    // by that letter.
    for (const std::string& point : GetParam().in) {
        int x = 0, y = 0;
        std::sscanf(point.c_str() + 1, "(%d,%d)", &x, &y);
        if (point[0] == 'S')
            reducer.Start({x, y});
        else if (point[0] == 'R')
            reducer.Restart({x, y});
        else
            reducer.Continue({x, y});
    }
    // Flush hands over whatever the reducer still holds for the last column.
    reducer.Flush();
    EXPECT_EQ(log.points, GetParam().out);
}

// Worked, in column 3: 50, 45, 48, 40, 60, 52 keeps the first 50, the low 40, the high 60 and the
// last 52. Narrowing swings such as 50, 10, 90, 20, 80, 50 all stay. A Restart inside a column
// keeps the pieces apart, and four equal rows collapse to two.
INSTANTIATE_TEST_SUITE_P(
    Table, ColumnReducerTest,
    ::testing::Values(
        ReduceCase{"OnePointAColumnPassesUnchanged",
                   {"S(1,5)", "C(2,6)", "R(4,7)", "C(5,8)"},
                   {"S(1,5)", "C(2,6)", "R(4,7)", "C(5,8)"}},
        ReduceCase{"FirstExtremesAndLast",
                   {"C(3,50)", "C(3,45)", "C(3,48)", "C(3,40)", "C(3,60)", "C(3,52)"},
                   {"C(3,50)", "C(3,40)", "C(3,60)", "C(3,52)"}},
        ReduceCase{"SwingsThatNarrowAreAllKept",
                   {"C(3,50)", "C(3,10)", "C(3,90)", "C(3,20)", "C(3,80)", "C(3,50)"},
                   {"C(3,50)", "C(3,10)", "C(3,90)", "C(3,20)", "C(3,80)", "C(3,50)"}},
        ReduceCase{"WideningSwingsFromTheEndAreKept",
                   {"C(3,50)", "C(3,60)", "C(3,55)", "C(3,58)", "C(3,56)"},
                   {"C(3,50)", "C(3,60)", "C(3,55)", "C(3,58)", "C(3,56)"}},
        ReduceCase{"SwingsThatLaterOnesCoverAreDropped",
                   {"C(3,50)", "C(3,55)", "C(3,45)", "C(3,60)", "C(3,40)", "C(3,52)"},
                   {"C(3,50)", "C(3,60)", "C(3,40)", "C(3,52)"}},
        ReduceCase{"PiecesInOneColumnStaySeparate",
                   {"S(3,50)", "C(3,52)", "C(3,51)", "R(3,10)", "C(3,12)", "C(3,11)", "C(4,0)"},
                   {"S(3,50)", "C(3,52)", "C(3,51)", "R(3,10)", "C(3,12)", "C(3,11)", "C(4,0)"}},
        ReduceCase{"RepeatedRowsCollapse",
                   {"C(3,50)", "C(3,50)", "C(3,50)", "C(3,50)"},
                   {"C(3,50)", "C(3,50)"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
