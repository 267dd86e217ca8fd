/*
 * Checks that SampleTimes, a series of day-number times, reads back every stored double bit for
 * bit. It also checks whether the series reports itself as Compact for each kind of input. A
 * series is started with Reset on its first time and extended with push_back; the cases build
 * whole-second series and then insert odd times into them. A last test uses SampleBuffers to show
 * that an empty series can take a new anchor and still be compact.
 */
#include "plot/SampleTimes.h"

#include "platform/DayNumber.h"
#include "plot/SampleBuffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace tv {
namespace {

// A series of times and whether the series is expected to stay compact after holding them all.
struct TimesCase {
    const char* name;
    std::vector<double> times;
    bool compact;
};

void PrintTo(const TimesCase& value, std::ostream* out) {
    *out << value.name;
}

// A fixed start of 14/03/2026 06:32:15, so every run sees the same times.
const double Start = ToDayNumber(2026, 3, 14, 6, 32, 15);

// Rounds the start to whole seconds, then adds k · step seconds, so every time is a whole number
// of seconds divided by 86400.
std::vector<double> WholeSeconds(double from, int count, int step) {
    std::vector<double> times;
    for (int k = 0; k < count; ++k)
        times.push_back((std::round(from * 86400) + k * step) / 86400.0);
    return times;
}

// Returns a copy with one extra time inserted before position at.
std::vector<double> With(std::vector<double> times, std::size_t at, double time) {
    times.insert(times.begin() + static_cast<std::ptrdiff_t>(at), time);
    return times;
}

class SampleTimesTest : public testing::TestWithParam<TimesCase> {};

// Every time reads back as the very double put in, whichever way it is held.
TEST_P(SampleTimesTest, ReadBackExactly) {
    SampleTimes times;
    // The first time anchors the series, and the rest are appended after it.
    times.Reset(GetParam().times.front());
    for (std::size_t k = 1; k < GetParam().times.size(); ++k)
        times.push_back(GetParam().times[k]);
    ASSERT_EQ(times.size(), GetParam().times.size());
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double expected = GetParam().times[k];
        // NaN never equals itself, so a NaN is accepted where a NaN was stored.
        EXPECT_TRUE(times[k] == expected || (std::isnan(times[k]) && std::isnan(expected))) << k;
    }
    EXPECT_EQ(times.Compact(), GetParam().compact);
}

// Whole-second series stay compact, even those that cover a year (3000 × 10512 s = 365 days), go
// back before the first time, or sit before day zero. A half-second time, times built by adding
// fractions to a start that may not round-trip, a 70-year gap, or a NaN make the series
// non-compact.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleTimesTest,
    testing::Values(
        TimesCase{"WholeSeconds", WholeSeconds(Start, 1000, 10), true},
        TimesCase{"AYearAtTenSeconds", WholeSeconds(Start, 3000, 10512), true},
        TimesCase{"BeforeTheFirst", With(WholeSeconds(Start, 10, 10), 5, Start - 30), true},
        TimesCase{"BeforeDayZero", WholeSeconds(-700.25, 50, 60), true},
        TimesCase{"Milliseconds", With(WholeSeconds(Start, 10, 10), 7, Start + 0.5 / 86400), false},
        TimesCase{"SumsOfFractions", {Start, Start + 10 / 86400.0, Start + 20 / 86400.0}, false},
        TimesCase{"SeventyYearsApart", {Start, Start + 70 * 365.25}, false},
        TimesCase{"NotANumber",
                  With(WholeSeconds(Start, 3, 10), 2, std::numeric_limits<double>::quiet_NaN()),
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// The anchor of a series without entries may be set anew, far from the one
// before, and the entries that follow are still held in four bytes.
TEST(SampleTimesTest, AnchorSetOnAnEmptySeriesStartsItAfresh) {
    const std::vector<double> seconds = WholeSeconds(Start, 2, 10);
    SampleBuffers buffers;
    // A fresh buffer reads 0 at entry 0 of pen 1's series.
    EXPECT_EQ(buffers.LogTime[1][0], 0);
    // Setting entry 0 while the series holds no samples re-anchors it at the new time instead of
    // storing an offset from the old anchor.
    buffers.LogTime[1].Set(0, seconds[0]);
    buffers.Append(1, seconds[1], 5);
    EXPECT_EQ(buffers.LogTime[1][0], seconds[0]);
    EXPECT_EQ(buffers.LogTime[1][1], seconds[1]);
    EXPECT_TRUE(buffers.LogTime[1].Compact());
}

} // namespace
} // namespace tv
