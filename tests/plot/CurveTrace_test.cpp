/*
 * Checks TraceCurve, which walks a pen's logged entries through a CurveScale and tells a CurveSink
 * where the curve starts, restarts after a hole and continues. It also checks ColumnReducer, which
 * sits between TraceCurve and a sink and passes on only the points that decide each column.
 * PointLog records every call as a string, so the cases compare plain lists. In these cases -9999
 * and NaN are missing samples that break the line, while 9999 is a skipped sample the line joins
 * over.
 */
#include "plot/ColumnReducer.h"
#include "plot/CurveTrace.h"

#include "PlotFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {

using testing::PlotFixture;

// Writes the points it receives as "S(x,y)", "R(x,y)" and "C(x,y)"; entries
// placed by TraceCurve are turned into rows by the scale.
class PointLog : public CurveSink {
public:
    // Without a scale and values, only the CurvePoint overrides may be called on this log.
    PointLog() = default;
    PointLog(const CurveScale* scale, const double* values) : scale_(scale), values_(values) {}
    std::vector<std::string> points;
    void Start(CurvePoint p) override { Add("S", p); }
    void Restart(CurvePoint p) override { Add("R", p); }
    void Continue(CurvePoint p) override { Add("C", p); }
    // These overloads take a logged value and its index and map the value to a row through the
    // scale, so they need the two-argument constructor.
    void Start(int x, double logged, int) { Start({x, scale_->Row(logged)}); }
    void Restart(int x, double logged, int) { Restart({x, scale_->Row(logged)}); }
    void Continue(int x, double logged, int) { Continue({x, scale_->Row(logged)}); }
    // Continues at the one column x with each logged value from index first to last, inclusive.
    void ContinueSpan(int x, int first, int last) {
        for (int i = first; i <= last; ++i)
            Continue(x, values_[i], i);
    }

private:
    // Writes the coordinates as integers through std::to_string.
    void Add(const char* kind, CurvePoint p) {
        points.push_back(std::string(kind) + "(" + std::to_string(p.x) + "," + std::to_string(p.y) +
                         ")");
    }
    const CurveScale* scale_ = nullptr;
    const double* values_ = nullptr;
};

// The pen index is clamped to 0..8 only for the style and the values pointer, so pens 9 and -1
// read no array out of bounds. TraceCurve still gets the pen unchanged.
std::vector<std::string> Trace(PlotFixture& plot, int pen = 1) {
    const CurveScale scale(plot.layout, plot.layout.Pens[std::clamp(pen, 0, 8)]);
    PointLog log(&scale, plot.buffers.LogValue[std::clamp(pen, 0, 8)].data());
    TraceCurve(scale, plot.buffers, pen, log);
    return log.points;
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// One case: values placed by Fill a minute apart, and the calls expected from them.
struct GapCase {
    const char* name;
    std::vector<double> values;
    std::vector<std::string> points;
};

void PrintTo(const GapCase& value, std::ostream* out) {
    *out << value.name;
}

class GapRulesTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(GapRulesTest, PointsAndPieces) {
    PlotFixture plot;
    plot.Fill(1, GetParam().values);
    EXPECT_EQ(Trace(plot), GetParam().points);
}

// Worked: {5, 6, 7} land in columns 10, 11 and 12 on rows 115, 114 and 113. A skipped value is
// bridged only between real entries of one piece; after a hole, the next real entry restarts.
// Values beyond the range, the infinities and ±1e308 stay on rows 20 and 120.
INSTANTIATE_TEST_SUITE_P(
    Table, GapRulesTest,
    ::testing::Values(
        GapCase{"PlainSeries", {5, 6, 7}, {"S(10,115)", "C(11,114)", "C(12,113)"}},
        GapCase{"MissingStopsTheLine", {5, -9999, -9999, 7}, {"S(10,115)", "R(13,113)"}},
        GapCase{"LeadingMissingStartsAPieceAtTheFirstRealEntry",
                {-9999, -9999, 3, 4},
                {"R(12,117)", "C(13,116)"}},
        GapCase{"LoneSampleAfterALeadingGapIsADot", {-9999, 3}, {"R(11,117)"}},
        GapCase{"SkippedValueIsJoinedOver", {5, 9999, 7}, {"S(10,115)", "C(12,113)"}},
        GapCase{"SkippedValuesAreJoinedOver", {5, 9999, 9999, 7}, {"S(10,115)", "C(13,113)"}},
        GapCase{
            "LeadingSkippedStartsAtTheFirstRealEntry", {9999, 3, 4}, {"S(11,117)", "C(12,116)"}},
        GapCase{"SkippedAfterMissingDoesNotBridgeTheHole",
                {5, -9999, 9999, 7},
                {"S(10,115)", "R(13,113)"}},
        GapCase{"MissingAfterSkippedDoesNotBridgeTheHole",
                {5, 9999, -9999, 7},
                {"S(10,115)", "R(13,113)"}},
        GapCase{"HolesAndSkipsMixed",
                {5, 9999, -9999, 9999, -9999, 9999, 7, 9999, 8},
                {"S(10,115)", "R(16,113)", "C(18,112)"}},
        GapCase{"LeadingMissingThenSkipped", {-9999, 9999, 3}, {"R(12,117)"}},
        GapCase{
            "NaNThenSkippedDoesNotBridgeTheHole", {5, NaN, 9999, 7}, {"S(10,115)", "R(13,113)"}},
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
    plot.Fill(1, {1, 2, 3, 4, 5}, -2);
    plot.buffers.Append(1, plot.Minute(100), 50);
    plot.buffers.Append(1, plot.Minute(100.6), 60);
    EXPECT_EQ(Trace(plot),
              (std::vector<std::string>{"S(10,117)", "C(11,116)", "C(12,115)", "C(110,70)"}));
}

// With one decimal, data type 2 reads 253 as 25.3, which is row 120 - 25.3 = 94.7, drawn at 95.
// With data type 5 the value stays 253 and is held at the top row, 20.
TEST(TraceCurveTest, IntegerItemsAreScaledByTheirDecimals) {
    PlotFixture plot;
    plot.layout.Pens[1].Decimals = 1;
    plot.layout.Pens[1].DataType = 2;
    plot.Fill(1, {253});
    EXPECT_EQ(Trace(plot), std::vector<std::string>{"S(10,95)"});
    plot.layout.Pens[1].DataType = 5;
    EXPECT_EQ(Trace(plot), std::vector<std::string>{"S(10,20)"});
}

// With RangeMin equal to RangeMax the scale has no span, so every value goes to row 70, halfway
// between 20 and 120.
TEST(TraceCurveTest, AnEmptyRangeDrawsEveryValueOnTheMiddleRow) {
    PlotFixture plot;
    plot.layout.Pens[1].RangeMin = 40;
    plot.layout.Pens[1].RangeMax = 40;
    plot.Fill(1, {10, 40, 90});
    EXPECT_EQ(Trace(plot), (std::vector<std::string>{"S(10,70)", "C(11,70)", "C(12,70)"}));
}

// Each of these gives no calls at all: a zero, negative, NaN or infinite Span, a zero PlotWidth,
// or a pen outside 0..8.
TEST(TraceCurveTest, ANonsenseWindowDrawsNothing) {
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

// Element 0 of a pen's LogValue is read as the entry count. Setting it to 50000, more than the two
// entries, still yields two points, and NaN there yields none.
TEST(TraceCurveTest, ACountBeyondTheEntriesIsNotTrusted) {
    PlotFixture plot;
    plot.Fill(1, {1, 2});
    plot.buffers.LogValue[1][0] = 50000;
    EXPECT_EQ(Trace(plot).size(), 2u);
    plot.buffers.LogValue[1][0] = NaN;
    EXPECT_TRUE(Trace(plot).empty());
}

// The reducer keeps, per column, the points that decide the picture. Entries
// are given as (minute, value) of pen 1 of the fixture: minute m lies in
// column 10 + Int(m + 0.5), value v on row 120 - v.
struct ReduceCase {
    const char* name;
    std::vector<std::pair<double, double>> entries;
    std::vector<std::string> out;
};

void PrintTo(const ReduceCase& value, std::ostream* out) {
    *out << value.name;
}

class ColumnReducerTest : public ::testing::TestWithParam<ReduceCase> {};

// The entries are appended one by one to a cleared pen, so several can share a column. Flush is
// called after tracing, before the log is read.
TEST_P(ColumnReducerTest, KeepsWhatDecidesTheColumn) {
    PlotFixture plot;
    plot.buffers.ClearPen(1, plot.layout.StartTime);
    for (const auto& [minute, value] : GetParam().entries)
        plot.buffers.Append(1, plot.Minute(minute), value);
    const CurveScale scale(plot.layout, plot.layout.Pens[1]);
    PointLog log;
    ColumnReducer reducer(log, scale, plot.buffers, 1);
    TraceCurve(scale, plot.buffers, 1, reducer);
    reducer.Flush();
    EXPECT_EQ(log.points, GetParam().out);
}

// Entries at 3.0, 3.05, 3.1, ... minutes: all in column 13.
std::vector<std::pair<double, double>> InColumn13(const std::vector<double>& values) {
    std::vector<std::pair<double, double>> entries;
    for (std::size_t i = 0; i < values.size(); ++i)
        entries.emplace_back(3.0 + 0.05 * static_cast<double>(i), values[i]);
    return entries;
}

// For each piece and column, the reducer passes the first point, the two extreme rows (in these
// cases the larger row first), and the last stroke, which runs from the latest entry on another
// row to the last entry. Worked: values 50, 40, 63, 60, 60.2, 60 sit on rows 70, 80, 57, 60, 60,
// 60, so the last stroke runs from 57 to 60. A skipped entry adds no row, and a hole starts a new
// piece.
INSTANTIATE_TEST_SUITE_P(
    Table, ColumnReducerTest,
    ::testing::Values(ReduceCase{"OnePointAColumnPassesUnchanged",
                                 {{0, 5}, {1, 6}, {2, -9999}, {3, 7}, {4, 8}},
                                 {"S(10,115)", "C(11,114)", "R(13,113)", "C(14,112)"}},
                      ReduceCase{"FirstExtremesAndTheLastStroke",
                                 InColumn13({50, 45, 70, 48, 40, 60, 52, 55}),
                                 {"S(13,70)", "C(13,80)", "C(13,50)", "C(13,68)", "C(13,65)"}},
                      ReduceCase{"LastStrokeStartsAtTheLatestOtherRow",
                                 InColumn13({50, 40, 63, 60, 60.2, 60}),
                                 {"S(13,70)", "C(13,80)", "C(13,57)", "C(13,57)", "C(13,60)"}},
                      ReduceCase{"SkippedEntriesDrawNoStroke",
                                 InColumn13({50, 30, 70, 9999, 40, 40}),
                                 {"S(13,70)", "C(13,90)", "C(13,50)", "C(13,50)", "C(13,80)"}},
                      ReduceCase{"MissingThenSkippedStartANewPiece",
                                 InColumn13({50, 30, 70, -9999, 9999, 40, 40}),
                                 {"S(13,70)", "C(13,90)", "C(13,50)", "C(13,90)", "C(13,50)",
                                  "R(13,80)", "C(13,80)"}},
                      ReduceCase{"AllOnOneRow",
                                 InColumn13({50, 50.1, 49.9, 50}),
                                 {"S(13,70)", "C(13,70)", "C(13,70)", "C(13,70)", "C(13,70)"}},
                      ReduceCase{"PiecesInOneColumnStaySeparate",
                                 InColumn13({50, 52, 51, -9999, 10, 12, 11}),
                                 {"S(13,70)", "C(13,70)", "C(13,68)", "C(13,68)", "C(13,69)",
                                  "R(13,110)", "C(13,110)", "C(13,108)", "C(13,108)", "C(13,109)"}},
                      ReduceCase{"ValuesBeyondTheRangeKeepTheirEdge",
                                 InColumn13({50, 500, -500, 40, 45}),
                                 {"S(13,70)", "C(13,120)", "C(13,20)", "C(13,80)", "C(13,75)"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
