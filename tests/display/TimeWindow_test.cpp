/*
 * Tests the time-window arithmetic on date values counted in days. It covers panning by fixed
 * shifts, keeping a window's end inside the supported range, midnight starts for yesterday and
 * today, and the real-time rules. The functions take and return plain doubles. The tests therefore
 * compare whole seconds, found by rounding the value times 86400, and use sub-second tolerances
 * where results are not exact.
 */
#include "display/TimeWindow.h"

#include "platform/DayNumber.h"

#include "PanCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace tv {
namespace {

constexpr double Second = 1.0 / 86400;

// The whole seconds of a date value, as the test reads them back.
long long WholeSeconds(double date) {
    // The value is rounded, not truncated, so a value just below a whole second still reads as
    // that second.
    return std::llround(date * 86400);
}

using test::PanCase;

class PanTest : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanTest, MovesTheStartByWholeSeconds) {
    const double start = ToDayNumber(2026, 12, 4, 14, 30, 15);
    const double moved = PannedStart(start, GetParam().index);
    EXPECT_EQ(WholeSeconds(moved) - WholeSeconds(start), GetParam().seconds);
    // The moved start lands on a whole second, within 1e-5 s.
    EXPECT_NEAR(moved * 86400, std::round(moved * 86400), 1e-5);
}

TEST_P(PanTest, DropsFractionsOfASecond) {
    // 15.7 s becomes 15 s: the fraction is dropped before the shift, not rounded up to 16.
    const double start = ToDayNumber(2026, 12, 4, 14, 30, 15.7);
    const double moved = PannedStart(start, GetParam().index);
    const double exact = ToDayNumber(2026, 12, 4, 14, 30, 15) + GetParam().seconds * Second;
    EXPECT_NEAR(moved, exact, 1e-3 * Second);
}

// Every start of a whole day at whole seconds moves by exactly the shift:
// the product with 86400 never lets a second fall to the one before.
TEST_P(PanTest, NeverLosesASecondToRounding) {
    const double day = ToDayNumber(2026, 12, 4);
    // Every seventh second of the day is tried, 12343 starts in all, and each must move by exactly
    // the shift.
    for (int second = 0; second < 86400; second += 7) {
        const double start = day + second * Second;
        const double moved = PannedStart(start, GetParam().index);
        ASSERT_EQ(WholeSeconds(moved) - WholeSeconds(start), GetParam().seconds) << second;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PanTest, test::PanCases(), test::PanCaseName);

struct DateRangeCase {
    const char* name;
    double start;
    double spanMinutes;
    bool endsInRange;
    double keptStart;
};

void PrintTo(const DateRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class DateRangeTest : public ::testing::TestWithParam<DateRangeCase> {};

TEST_P(DateRangeTest, TheWindowEndsByTheLastMoment) {
    const double span = GetParam().spanMinutes / 1440;
    // EndsInDateRange tells whether start plus span stays in range. The start from
    // StartInDateRange must itself pass that check.
    EXPECT_EQ(EndsInDateRange(GetParam().start, span), GetParam().endsInRange);
    const double kept = StartInDateRange(GetParam().start, span);
    EXPECT_EQ(WholeSeconds(kept), WholeSeconds(GetParam().keptStart));
    EXPECT_TRUE(EndsInDateRange(kept, span));
}

const double Today = ToDayNumber(2026, 12, 4, 14, 30, 15);
// A 480-minute window starting here ends exactly at 23:59:59 of its day.
const double LastEvening = ToDayNumber(9999, 12, 31, 15, 59, 59);

// In the later cases the kept start moves back to the latest start whose window ends on that last
// second. For the day-long window this is 23:59:59 one day earlier.
INSTANTIATE_TEST_SUITE_P(
    Table, DateRangeTest,
    ::testing::Values(DateRangeCase{"Today", Today, 480, true, Today},
                      DateRangeCase{"EndsAtTheLastSecond", LastEvening, 480, true, LastEvening},
                      DateRangeCase{"EndsASecondLater", LastEvening + Second, 480, false,
                                    LastEvening},
                      DateRangeCase{"StartsOnTheLastDay", ToDayNumber(9999, 12, 31, 20, 0, 0), 480,
                                    false, LastEvening},
                      DateRangeCase{"ADayLong", ToDayNumber(9999, 12, 31), 1440, false,
                                    ToDayNumber(9999, 12, 30, 23, 59, 59)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MidnightStartTest, YesterdayAndTodayStartAtMidnightWhateverTheHour) {
    for (double hour : {0.0, 0.0001, 13.5, 23.9999}) {
        const double now = ToDayNumber(2026, 12, 4) + hour / 24;
        // Argument 1 gives the previous day's midnight and 0 gives the current day's.
        EXPECT_EQ(MidnightStart(now, 1), ToDayNumber(2026, 12, 3)) << hour;
        EXPECT_EQ(MidnightStart(now, 0), ToDayNumber(2026, 12, 4)) << hour;
    }
}

struct RealTimeCase {
    const char* name;
    double lagSeconds;
    bool due;
};

void PrintTo(const RealTimeCase& value, std::ostream* out) {
    *out << value.name;
}

class RealTimeRuleTest : public ::testing::TestWithParam<RealTimeCase> {};

TEST_P(RealTimeRuleTest, MovesOnlyWhenTheEndLagsMoreThanTheRefreshPeriod) {
    // The refresh period is passed as a float. The 59 s and 61 s cases stay clear of the 60 s
    // limit, where the float's precision could decide the result.
    const float refresh = 60.0f / 86400.0f;
    const double now = ToDayNumber(2026, 12, 4, 14, 30, 15.25);
    const double span = 1.0 / 3;
    // The window ends lagSeconds before now, so a negative lag puts its end in the future.
    const double start = now - span - GetParam().lagSeconds * Second;
    EXPECT_EQ(RealTimeDue(now, start, span, refresh), GetParam().due);
}

INSTANTIATE_TEST_SUITE_P(Table, RealTimeRuleTest,
                         ::testing::Values(RealTimeCase{"EndsNow", 0, false},
                                           RealTimeCase{"FiftyNineSecondsAgo", 59, false},
                                           RealTimeCase{"SixtyOneSecondsAgo", 61, true},
                                           RealTimeCase{"AnHourAgo", 3600, true},
                                           RealTimeCase{"InTheFuture", -120, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RealTimeStartTest, PutsTheEndAtNowCutToWholeSeconds) {
    const double now = ToDayNumber(2026, 12, 4, 14, 30, 15.75);
    const double span = 1.0 / 3;
    const double start = RealTimeStart(now, span);
    // Eight hours before 14:30:15.75 is 06:30:15.75, which is cut to 06:30:15.
    EXPECT_NEAR(start, ToDayNumber(2026, 12, 4, 6, 30, 15), 1e-3 * Second);
}

} // namespace
} // namespace tv
