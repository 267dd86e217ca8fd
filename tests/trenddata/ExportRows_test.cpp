/*
 * Checks ExportRows, which walks the fixture window one export step at a time from its start and
 * gives a time and one cell per pen for each row. It also checks the helpers beside it: the step,
 * the chart axis, the test for samples to copy and the pen headings. PenColumn builds a fresh
 * ExportRows and drains it with Next, so each call starts again from the first row.
 */
#include "trenddata/ExportFixture.h"
#include "trenddata/ExportRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tv::test {
namespace {

using Column = std::vector<std::optional<double>>;

// The cells of one pen, row by row.
Column PenColumn(ExportWindow& window, int pen) {
    ExportRows rows(window.state, window.buffers);
    Column column;
    ExportRow row;
    while (rows.Next(row))
        column.push_back(row.values[static_cast<size_t>(pen)]);
    return column;
}

TEST(ExportRows, OneRowPerStepWithTheFirstRowFilled) {
    ExportWindow window(40, {{"TT101", 10, {{0, 5}, {10, 6}, {20, 7}, {30, 8}, {40, 9}}}});
    EXPECT_EQ(PenColumn(window, 1), (Column{5, 6, 7, 8, 9}));
}

TEST(ExportRows, RowTimesAreWholeStepsFromTheStart) {
    ExportWindow window(20, {{"TT101", 10, {}}});
    ExportRows rows(window.state, window.buffers);
    // A 20 s span with a 10 s step gives rows at 0, 10 and 20 s, because both ends count.
    EXPECT_EQ(rows.Count(), 3);
    ExportRow row;
    std::vector<double> times;
    while (rows.Next(row))
        times.push_back(row.time);
    ASSERT_EQ(times.size(), 3u);
    // Times are compared by whole second, not as exact day-number doubles.
    EXPECT_EQ(WholeSecond(times[2]), WholeSecond(ExportWindow::Start()) + 20);
}

TEST(ExportRows, MissingSampleIsAnEmptyCell) {
    ExportWindow window(20, {{"TT101", 10, {{0, 5}, {10, MissingValue}, {20, 7}}}});
    EXPECT_EQ(PenColumn(window, 1), (Column{5, std::nullopt, 7}));
}

TEST(ExportRows, ASampleFillsOnlyTheRowOfItsStep) {
    // Pen 2 samples every 30 s: its value lands on the row of its own step,
    // never on a later row.
    ExportWindow window(60, {{"FAST", 10, {}}, {"SLOW", 30, {{0, 1}, {33, 2}, {60, 3}}}});
    // The step is the 10 s period of pen 1, so 60 s gives seven rows, and the sample at 33 s goes
    // to the row at 30 s, index 3.
    EXPECT_EQ(PenColumn(window, 2),
              (Column{1, std::nullopt, std::nullopt, 2, std::nullopt, std::nullopt, 3}));
}

TEST(ExportRows, ValuesAreInTheDisplayUnitsOfThePen) {
    ExportWindow window(0, {{"FT301", 10, {{0, 1234}}, 0, 100, 2}});
    // Raw 1234 with 2 decimals reads 12.34, and a zero span still gives one row.
    EXPECT_EQ(PenColumn(window, 1), (Column{12.34}));
}

TEST(ExportRows, StepIsTheShortestPeriodOfTheLoggedCurves) {
    ExportWindow window(60, {{"A", 30, {}}, {"B", 5, {}}, {"C", 20, {}}});
    EXPECT_EQ(ExportStep(window.state, window.buffers), 5);
    // Turning pen 2 into a phase item drops its 5 s period, leaving the shorter of 30 and 20.
    window.state.Sources[2].ElabType = ElabPhaseItem;
    EXPECT_EQ(ExportStep(window.state, window.buffers), 20);
    window.buffers.PenFreq[1] = 0.5;
    // A 0.5 s period gives a step of 1, not 0.5.
    EXPECT_EQ(ExportStep(window.state, window.buffers), 1);
}

TEST(ExportRows, NoLoggedCurveGivesTheLongStep) {
    ExportWindow window(60, {{"A", 0, {}}});
    // With only a zero period there is no logged-curve period to take, and the step comes out as
    // 9999.
    EXPECT_EQ(ExportStep(window.state, window.buffers), 9999);
}

TEST(ExportRows, AxisCoversTheWidestRangeOfThePens) {
    ExportWindow window(10, {{"A", 10, {}, -50, 100}, {"B", 10, {}, 0, 400}});
    const ExportAxis axis = ExportAxisOf(window.state.Layout);
    EXPECT_EQ(axis.minimum, -50);
    EXPECT_EQ(axis.maximum, 400);
}

TEST(ExportRows, NoSamplesNothingToCopy) {
    ExportWindow empty(10, {{"A", 10, {}}, {"B", 10, {}}});
    EXPECT_FALSE(HasSamplesToCopy(empty.state.Layout, empty.buffers));
    // One stored entry is enough, even when its value is missing.
    ExportWindow one(10, {{"A", 10, {}}, {"B", 10, {{5, MissingValue}}}});
    EXPECT_TRUE(HasSamplesToCopy(one.state.Layout, one.buffers));
}

TEST(ExportRows, HeadingIsTheNameInUpperCaseOrThePenNumber) {
    // The name is trimmed and upper-cased, and an empty name falls back to PENNA and the pen
    // number.
    ExportWindow window(10, {{"  tt101 temp  ", 10, {}}, {"", 10, {}}});
    EXPECT_EQ(PenHeading(window.state, 1), "TT101 TEMP");
    EXPECT_EQ(PenHeading(window.state, 2), "PENNA 2");
}

} // namespace
} // namespace tv::test
