/*
 * Checks how ValuesTable turns a trend window's sample buffers into a table with one row per step
 * and one column per pen. The fixture fills an eight-hour window with two pens before every test.
 * A test may then change `state` or `buffers`, and only after that call `Table()`, which builds
 * the table from their contents at that moment. The tests cover row times and captions, and cell
 * text with a comma as the decimal separator. They also check that a missing marker or 9999 shows
 * as "n/a", that decimals scale the value by data type, that a zoom band is listed, and that empty
 * pens or a window with no pens still give a table.
 */
#include "trenddata/ValuesTable.h"

#include "platform/DayNumber.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tv {
namespace {

// Times are day numbers, so one second is 1/86400 of a day; 10 * Second is the 10 s step between
// rows.
constexpr double Second = 1.0 / 86400;

// Eight hours from 08:00: pen 1 sampled every 10 s (value = its second of
// the window), pen 2 every 60 s with a missing marker at 08:01 and 9999 at
// 08:02, both ending at 16:00.
class ValuesTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.TrendName = "Reattore";
        state.Layout.StartTime = ToDayNumber(2026, 12, 4, 8, 0, 0);
        // 8/24 of a day is eight hours, so the window ends 28800 s after the start.
        state.Layout.Span = 8.0 / 24;
        state.Layout.PenCount = 2;
        state.Sources[1].PvName = "ti101";
        // The spaces stay so the captions test can show them trimmed and upper-cased as "PI102".
        state.Sources[2].PvName = " pi102 ";
        for (int pen : {1, 2}) {
            state.Layout.Pens[pen].ValueFormat = "0.0";
            state.Layout.Pens[pen].DataType = 2;
            // Each pen is cleared at the window start before any Append.
            buffers.ClearPen(pen, state.Layout.StartTime);
        }
        // Pen 1 gets 2881 samples, at 0, 10, ... 28800 s, each worth its own second.
        for (int s = 0; s <= 8 * 3600; s += 10)
            buffers.Append(1, Start() + s * Second, s);
        // Pen 2 gets 481 samples a minute apart; the one at 60 s is MissingValue and the one at
        // 120 s is 9999, and both are expected as "n/a".
        for (int s = 0; s <= 8 * 3600; s += 60)
            buffers.Append(2, Start() + s * Second, s == 60 ? MissingValue : s == 120 ? 9999 : s);
    }

    double Start() const { return state.Layout.StartTime; }
    // The default minFreq of 10 gives rows 10 s apart, the period of pen 1; one test passes 60
    // instead.
    ValuesTable Table(double minFreq = 10) const {
        return ValuesTable(state, buffers, minFreq, FormatSettings{});
    }

    TrendWindowState state;
    SampleBuffers buffers{10};
};

TEST_F(ValuesTableTest, RowsAreOneStepApartAndNoneLiesAfterTheEnd) {
    const ValuesTable table = Table();
    // Eight hours at 10 s is 2881 rows, from 0 through 28800 s.
    ASSERT_GT(table.RowCount(), 2800);
    EXPECT_EQ(table.RowTime(0), Start());
    EXPECT_NEAR(table.RowTime(1) - table.RowTime(0), 10 * Second, 1e-9);
    const double last = table.RowTime(table.RowCount() - 1);
    EXPECT_LE(last, Start() + state.Layout.Span + 1e-9);
    // The last row lies less than one step before the end, so there is no room for another row.
    EXPECT_GT(last + 10 * Second, Start() + state.Layout.Span);
    // Caption 0 is the time column, and pens start at column 1.
    EXPECT_EQ(table.TimeText(0), "04/12/26 08:00:00");
    EXPECT_EQ(table.Caption(0), "Data / Ora");
    EXPECT_EQ(table.Caption(1), "TI101");
    EXPECT_EQ(table.Caption(2), "PI102");
}

// Pen 2 holds a sample a minute: the rows of that minute show the sample at
// or after their time, up to the very last sample of the window.
TEST_F(ValuesTableTest, EachRowShowsTheFirstSampleAtOrAfterItsTime) {
    const ValuesTable table = Table();
    // Row 3 is 08:00:30, where pen 1 has the sample worth 30.
    EXPECT_EQ(table.CellText(3, 1), "30,0");
    EXPECT_EQ(table.CellText(0, 2), "0,0");
    // Row 1 is 08:00:10, so the first pen 2 sample at or after it is the missing marker at 08:01.
    EXPECT_EQ(table.CellText(1, 2), "n/a") << "the missing marker at 08:01";
    // Row 7 is 08:01:10, which takes the 9999 at 08:02.
    EXPECT_EQ(table.CellText(7, 2), "n/a") << "9999 at 08:02";
    // Row 13 is 08:02:10, which takes the 180 at 08:03; row 18 is 08:03:00 exactly and takes the
    // same sample.
    EXPECT_EQ(table.CellText(13, 2), "180,0");
    EXPECT_EQ(table.CellText(18, 2), "180,0");
    const int last = table.RowCount() - 1;
    // Row last-3 is 15:59:30, and the next pen 2 sample is the final one at 16:00, worth 28800.
    EXPECT_EQ(table.CellText(last - 3, 2), "28800,0")
        << "the last sample shows in the rows before it";
    EXPECT_EQ(table.CellText(last, 2), "28800,0");
}

// Each case sets pen 1's Decimals and DataType and gives the expected text of row 30, which is
// 08:05:00 with raw value 300. With types 2 and 3 the value is divided by ten per decimal: 300,
// then 30, then 3. With types 4 and 5 it stays 300.
struct ScalingCase {
    const char* name;
    std::int16_t decimals;
    std::int16_t dataType;
    const char* text;
};

// gtest prints a parameter through PrintTo, so a failing case shows its name.
void PrintTo(const ScalingCase& scaling, std::ostream* out) {
    *out << scaling.name;
}

class ValuesScalingTest : public ValuesTableTest,
                          public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(ValuesScalingTest, FollowsDecimalsUnlessTheItemIsFloatingPoint) {
    state.Layout.Pens[1].Decimals = GetParam().decimals;
    state.Layout.Pens[1].DataType = GetParam().dataType;
    EXPECT_EQ(Table().CellText(30, 1), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ValuesScalingTest,
                         ::testing::Values(ScalingCase{"NoDecimals", 0, 2, "300,0"},
                                           ScalingCase{"OneDecimal", 1, 2, "30,0"},
                                           ScalingCase{"TwoDecimals", 2, 3, "3,0"},
                                           ScalingCase{"SingleUnscaled", 2, 4, "300,0"},
                                           ScalingCase{"DoubleUnscaled", 1, 5, "300,0"}),
                         [](const ::testing::TestParamInfo<ScalingCase>& info) {
                             // The case name becomes the suffix of the test name, for example
                             // NoDecimals.
                             return info.param.name;
                         });

// The band from 09:00:05 to 10:00:05, dragged either way.
TEST_F(ValuesTableTest, AZoomBandIsListedFromItsLeftEdge) {
    // Cursor positions are fractions of the span: 3605/28800 is 09:00:05 and 7205/28800 is
    // 10:00:05. The loop tries both orders, and each time the table starts at the smaller
    // position. An hour at 10 s is 360 steps, hence about 361 rows. Row 0 shows 3610, the first
    // pen 1 sample at or after 09:00:05.
    const double left = 3605.0 / 28800;
    const double right = 7205.0 / 28800;
    for (const auto& [pos1, pos2] : {std::pair{left, right}, std::pair{right, left}}) {
        state.SelectionShown = true;
        state.CursorPos1 = pos1;
        state.CursorPos2 = pos2;
        const ValuesTable table = Table();
        EXPECT_NEAR(table.RowTime(0), Start() + 3605 * Second, 1e-9) << pos1;
        EXPECT_EQ(table.CellText(0, 1), "3610,0") << pos1;
        EXPECT_NEAR(table.RowCount(), 361, 1) << pos1;
    }
}

TEST_F(ValuesTableTest, PensWithoutSamplesAndTrendsWithoutPensGiveASoundTable) {
    // After this pen 1 has no samples at all, and cells show "n/a" whether rows are 10 s or 60 s
    // apart.
    buffers.ClearPen(1, Start());
    EXPECT_EQ(Table().CellText(0, 1), "n/a");
    EXPECT_EQ(Table(60).CellText(10, 1), "n/a");
    // With no pens the table still has rows, carrying only the time column.
    state.Layout.PenCount = 0;
    const ValuesTable none = Table();
    EXPECT_EQ(none.PenCount(), 0);
    EXPECT_GT(none.RowCount(), 0);
}

} // namespace
} // namespace tv
