/*
 * Checks the pure scale helpers behind the trend plot against hand-worked tables. The helpers
 * covered are the time-division step for a window span, the first division time, rounding to
 * 16-bit pixels, a value's fraction of its pen range, the divisor for integer samples, the row for
 * a fraction, and where a segment crosses a row. Most tests are value-parameterised: each case
 * struct carries a name, which PrintTo and the name generator lambda turn into the test's printed
 * name. No test shares state with another.
 */
#include "platform/DayNumber.h"
#include "plot/PlotScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tv {
namespace {

// One row of the step table: a window span in minutes and the division step, in minutes, expected
// for it.
struct StepCase {
    const char* name;
    double minutes;
    int step;
};

// Makes gtest print only the case name instead of dumping the struct's bytes in failure messages.
void PrintTo(const StepCase& value, std::ostream* out) {
    *out << value.name;
}

class TimeStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(TimeStepTest, StepFollowsTheSpanInMinutes) {
    // TimeStepMinutes takes the span in days, so the minutes are divided by 1440, the minutes in a
    // day.
    EXPECT_EQ(TimeStepMinutes(GetParam().minutes / 1440.0), GetParam().step);
}

// Spans up to 30 minutes give step 1, up to 90 give 5, up to 180 give 10, up to 360 give 15, and
// up to 720 give 30. Longer spans, negative spans and spans between the whole-minute bounds all
// give 60; for example, 30.5 minutes matches no row, so it gets 60 and not 5.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeStepTest,
    ::testing::Values(StepCase{"Zero", 0, 1}, StepCase{"EightMinutes", 8, 1},
                      StepCase{"ThirtyMinutes", 30, 1}, StepCase{"BetweenRows", 30.5, 60},
                      StepCase{"ThirtyOneMinutes", 31, 5}, StepCase{"NinetyMinutes", 90, 5},
                      StepCase{"NinetyAndAHalf", 90.5, 60}, StepCase{"NinetyOne", 91, 10},
                      StepCase{"ThreeHours", 180, 10}, StepCase{"ThreeHoursOneMinute", 181, 15},
                      StepCase{"SixHours", 360, 15}, StepCase{"SixHoursOneMinute", 361, 30},
                      StepCase{"EightHours", 480, 30}, StepCase{"TwelveHours", 720, 30},
                      StepCase{"TwelveHoursOneMinute", 721, 60}, StepCase{"OneDay", 1440, 60},
                      StepCase{"ThirtyDays", 43200, 60}, StepCase{"Negative", -5, 60}),
    [](const auto& info) { return std::string(info.param.name); });

// Day fractions are rarely exact in binary, and these spans must still land on the row their
// minutes name.
TEST(TimeStepTest, SpansBuiltFromDayFractionsFindTheirRow) {
    EXPECT_EQ(TimeStepMinutes(1.0 / 48.0), 1);
    // A third of a day is 480 minutes, which falls in the 361–720 row, so the step is 30.
    EXPECT_EQ(TimeStepMinutes(1.0 / 3.0), 30);
    // 0.1 + 0.2 − 0.3 is not zero in doubles but a tiny remainder, so the span is a hair over 30
    // minutes; the test expects the lookup to ignore noise of that size and keep step 1.
    EXPECT_EQ(TimeStepMinutes(0.1 + 0.2 - 0.3 + 30.0 / 1440.0), 1);
}

// One case for the first division: a start time of day, a step in minutes and the expected hour,
// minute and second of the first division.
struct DivisionCase {
    const char* name;
    int hour, minute, second;
    int step;
    int expectedHour, expectedMinute, expectedSecond;
};

void PrintTo(const DivisionCase& value, std::ostream* out) {
    *out << value.name;
}

class FirstDivisionTest : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(FirstDivisionTest, FirstMinuteOnTheStepKeepsTheSeconds) {
    const DivisionCase& c = GetParam();
    // The date is fixed, so only the time of day varies; FirstDivisionTime works on the day number
    // and the result is split back into parts.
    const double start = ToDayNumber(2026, 3, 14, c.hour, c.minute, c.second);
    const DateParts first = FromDayNumber(FirstDivisionTime(start, c.step));
    EXPECT_EQ(first.hour, c.expectedHour);
    EXPECT_EQ(first.minute, c.expectedMinute);
    EXPECT_EQ(first.second, c.expectedSecond);
}

// Worked example: from 06:32:15 with step 5, the next minute divisible by 5 is 35, and the seconds
// are kept, giving 06:35:15. From 23:50:00 with step 15, the next division rolls into the
// following day at 00:00:00. A start already on the step stays put.
INSTANTIATE_TEST_SUITE_P(Table, FirstDivisionTest,
                         ::testing::Values(DivisionCase{"StepFiveFrom063215", 6, 32, 15, 5, 6, 35,
                                                        15},
                                           DivisionCase{"StepOneStaysPut", 6, 32, 15, 1, 6, 32, 15},
                                           DivisionCase{"AlreadyOnTheStep", 6, 30, 0, 30, 6, 30, 0},
                                           DivisionCase{"NextHour", 6, 59, 30, 60, 7, 0, 30},
                                           DivisionCase{"PastMidnight", 23, 50, 0, 15, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rounds to nearest with halves to even (2.5 → 2, 3.5 → 4, −2.5 → −2), clamps to the int16 limits,
// and maps NaN to 0.
TEST(ToInt16Test, NearestWithHalvesToEvenAndSaturation) {
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    EXPECT_EQ(ToInt16(-2.5), -2);
    EXPECT_EQ(ToInt16(2.4999), 2);
    EXPECT_EQ(ToInt16(40000), 32767);
    EXPECT_EQ(ToInt16(-1e300), -32768);
    EXPECT_EQ(ToInt16(std::numeric_limits<double>::quiet_NaN()), 0);
}

// One case for ValueFraction: a pen range, a value, and the expected fraction of the range.
struct FractionCase {
    const char* name;
    double rangeMin, rangeMax;
    double value;
    double fraction;
};

void PrintTo(const FractionCase& value, std::ostream* out) {
    *out << value.name;
}

class ValueFractionTest : public ::testing::TestWithParam<FractionCase> {};

TEST_P(ValueFractionTest, ValueAgainstTheRange) {
    // Only the range is set; every other pen field keeps its default.
    PenStyle pen;
    pen.RangeMin = GetParam().rangeMin;
    pen.RangeMax = GetParam().rangeMax;
    EXPECT_DOUBLE_EQ(ValueFraction(GetParam().value, pen), GetParam().fraction);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();

// The fraction is (value − RangeMin) / (RangeMax − RangeMin); in the reversed range 100..0, a
// value of 25 gives (25 − 100) / (0 − 100) = 0.75. For an empty range, the value at it gives 0.5,
// a value above gives +∞ and a value below gives −∞. Fractions outside 0..1 are kept, not clamped.
INSTANTIATE_TEST_SUITE_P(Table, ValueFractionTest,
                         ::testing::Values(FractionCase{"Middle", 0, 100, 50, 0.5},
                                           FractionCase{"Above", 0, 100, 150, 1.5},
                                           FractionCase{"Below", 0, 100, -20, -0.2},
                                           FractionCase{"ReversedRange", 100, 0, 25, 0.75},
                                           FractionCase{"EmptyRangeAtIt", 5, 5, 5, 0.5},
                                           FractionCase{"EmptyRangeAbove", 5, 5, 6, Infinity},
                                           FractionCase{"EmptyRangeBelow", 5, 5, 4, -Infinity}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SampleDivisorTest, IntegerItemsAreLoggedInTenthsOrHundredths) {
    PenStyle pen;
    pen.Decimals = 1;
    pen.DataType = 2;
    EXPECT_DOUBLE_EQ(253 / SampleDivisor(pen), 25.3);
    pen.Decimals = 2;
    EXPECT_DOUBLE_EQ(253 / SampleDivisor(pen), 2.53);
    pen.DataType = 4;
    EXPECT_DOUBLE_EQ(SampleDivisor(pen), 1);
    pen.DataType = 5;
    EXPECT_DOUBLE_EQ(SampleDivisor(pen), 1);
    pen.DataType = 2;
    pen.Decimals = 0;
    EXPECT_DOUBLE_EQ(SampleDivisor(pen), 1);
    pen.Decimals = -3;
    EXPECT_DOUBLE_EQ(SampleDivisor(pen), 1);
}

// The arguments are (fraction, bottom row, height), and rows count upward from the bottom. For
// 0.253, the offset is 25.3 pixels, giving row 175; for 0.255, the offset is 25.5, giving row 174.
// Infinite fractions are held a million pixels past the bottom in either direction, and NaN gives
// the bottom row.
TEST(FractionRowTest, RowsCountUpFromTheBottom) {
    EXPECT_EQ(FractionRow(0, 200, 100), 200);
    EXPECT_EQ(FractionRow(1, 200, 100), 100);
    EXPECT_EQ(FractionRow(0.253, 200, 100), 175);
    EXPECT_EQ(FractionRow(0.255, 200, 100), 174);
    EXPECT_EQ(FractionRow(Infinity, 200, 100), 200 - 1000000);
    EXPECT_EQ(FractionRow(-Infinity, 200, 100), 200 + 1000000);
    EXPECT_EQ(FractionRow(std::nan(""), 200, 100), 200);
}

// One case for IntersectX: a segment from (x1, y1) to (x2, y2), a row level, and the expected x
// where the segment meets that row.
struct IntersectCase {
    const char* name;
    double x1, y1, x2, y2;
    int level;
    int x;
};

void PrintTo(const IntersectCase& value, std::ostream* out) {
    *out << value.name;
}

class IntersectXTest : public ::testing::TestWithParam<IntersectCase> {};

TEST_P(IntersectXTest, CrossingOfTheRow) {
    const IntersectCase& c = GetParam();
    EXPECT_EQ(IntersectX(c.x1, c.y1, c.x2, c.y2, c.level), c.x);
}

// RoundsToNearest example: 100 + 3 · (33 − 40) / (30 − 40) = 102.1, which rounds to 102. A
// vertical segment returns its x, and a level equal to y1 returns x1.
INSTANTIATE_TEST_SUITE_P(Table, IntersectXTest,
                         ::testing::Values(IntersectCase{"Rising", 0, 0, 10, 100, 50, 5},
                                           IntersectCase{"Falling", 0, 10, 4, 0, 5, 2},
                                           IntersectCase{"RoundsToNearest", 100, 40, 103, 30, 33,
                                                         102},
                                           IntersectCase{"Vertical", 7, 10, 7, 90, 50, 7},
                                           IntersectCase{"AtTheFirstEnd", 10, 50, 20, 60, 50, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
