/*
 * These tests check that DataLogUnpacker turns data-log rows into per-pen entries in
 * SampleBuffers. Each row has a start, a period (Freq), a count of used samples and the samples
 * themselves. Rows go in through AddRow, then Finish, and each pen's entries are compared as
 * seconds from the window start and values. Gaps before, between and after rows come out as
 * MissingValue entries. Pens without rows get such entries every 10 s up to 539 s, 61 s before the
 * window's end. Separate tests cover RoundToSecond, the EntryLimit cap and a negative span.
 */
#include "platform/DayNumber.h"
#include "trenddata/DataLogUnpacker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tv {
namespace {

constexpr double Second = 1.0 / 86400.0;
// A short alias so expected entries can spell a missing value as M.
constexpr double M = MissingValue;

// A window of ten minutes from 10:00:00 with MinFreq 10 s; pen 1 is item 11,
// pen 2 item 12.
const double WindowStart = ToDayNumber(2026, 3, 14, 10, 0, 0);
// The window is ten minutes long, so its end is at 600 s and 61 s before the end is 539 s.
constexpr double WindowSeconds = 600;

// A data-log row of pen `item`: start second (from the window start), I_FREQ,
// I_USED and its samples.
struct Row {
    double start;
    double freq;
    double used;
    std::vector<double> samples;
    // Item 11 is pen 1 unless a case names another item.
    double item = 11;
    double end = std::numeric_limits<double>::quiet_NaN(); // NaN: the last sample's time
};

// An expected entry: second from the window start and value.
struct Entry {
    double second;
    double value;
};

// Steps from `from` while at most `to`. For example, Every(0, 539, 10) gives 0, 10, …, 530, which
// is 54 entries.
std::vector<Entry> Every(double from, double to, double step, double value = M) {
    std::vector<Entry> entries;
    for (double s = from; s <= to; s += step)
        entries.push_back({s, value});
    return entries;
}

std::vector<Entry> Join(std::initializer_list<std::vector<Entry>> parts) {
    std::vector<Entry> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct UnpackCase {
    const char* name;
    std::vector<Row> rows;
    std::vector<Entry> pen1;
    // Pen 2 has no row in most cases, so by default it expects only the missing entries every 10
    // s.
    std::vector<Entry> pen2 = Every(0, 539, 10);
    // Stays 0 in the cases where no row of pen 1 is read.
    double freq1 = 0; // PenFreq of pen 1 after the load
};

void PrintTo(const UnpackCase& value, std::ostream* out) {
    *out << value.name;
}

// Unless `end` is given, LogEnd is the time of the last used sample, start + (used − 1) × freq.
// For example, 35 + 1 × 10 = 45 s. Used below 1 counts as one sample, and samples beyond the row's
// capacity are dropped.
DataLogRow ToDataLogRow(const Row& row) {
    DataLogRow out;
    out.LogStart = WindowStart + row.start * Second;
    const double last = row.start + std::max(row.used - 1, 0.0) * row.freq;
    out.LogEnd = WindowStart + (std::isnan(row.end) ? last : row.end) * Second;
    out.ItemCode = row.item;
    out.Freq = row.freq;
    out.Used = row.used;
    for (std::size_t k = 0; k < row.samples.size() && k < out.Samples.size(); ++k)
        out.Samples[k] = row.samples[k];
    return out;
}

std::vector<double> Samples(double first, int count) {
    std::vector<double> values;
    for (int k = 0; k < count; ++k)
        values.push_back(first + k);
    return values;
}

class UnpackTest : public ::testing::TestWithParam<UnpackCase> {
protected:
    // Entries are compared from index 1 on; index 0 holds the window start, which is checked
    // separately.
    void ExpectPen(const SampleBuffers& buffers, int pen, const std::vector<Entry>& expected) {
        ASSERT_EQ(buffers.Count(pen), static_cast<int>(expected.size())) << "pen " << pen;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The stored day-number time is turned back into seconds from the window start, with a
            // thousandth of a second of slack.
            const double second = (buffers.LogTime[pen][i + 1] - WindowStart) / Second;
            EXPECT_NEAR(second, expected[i].second, 0.001) << "pen " << pen << " entry " << i + 1;
            EXPECT_EQ(buffers.LogValue[pen][i + 1], expected[i].value)
                << "pen " << pen << " entry " << i + 1;
        }
    }
};

TEST_P(UnpackTest, FillsTheBuffers) {
    TrendLayout layout;
    layout.StartTime = WindowStart;
    layout.Span = WindowSeconds * Second;
    layout.PenCount = 2;
    std::array<PenSource, PenSlotCount> sources{};
    sources[1].ItemCode = 11;
    sources[2].ItemCode = 12;
    SampleBuffers buffers(10);
    DataLogUnpacker unpacker(buffers, layout, sources, 10);
    for (const Row& row : GetParam().rows)
        unpacker.AddRow(ToDataLogRow(row));
    // Finish runs after all rows; without it the trailing gaps and the entries of pens without
    // rows are missing.
    unpacker.Finish();
    ExpectPen(buffers, 1, GetParam().pen1);
    ExpectPen(buffers, 2, GetParam().pen2);
    EXPECT_NEAR(buffers.LogTime[1][0], WindowStart, 1e-9);
    // PenFreq has index 0 plus one entry for each of the two pens.
    EXPECT_EQ(buffers.PenFreq.size(), 3u);
    EXPECT_EQ(buffers.PenFreq[1], GetParam().freq1);
}

// Twenty samples at 10 s from second 0: 0..190, then the trailing gap from
// the repeated time of the last sample up to 61 s before the end (539).
const std::vector<Entry> FullRow =
    Join({{{0, 1},    {10, 2},   {20, 3},   {30, 4},   {40, 5},   {50, 6},   {60, 7},
           {70, 8},   {80, 9},   {90, 10},  {100, 11}, {110, 12}, {120, 13}, {130, 14},
           {140, 15}, {150, 16}, {160, 17}, {170, 18}, {180, 19}, {190, 20}},
          Every(190, 539, 10)});

// In TwoMinuteHoleFilledAtThePreviousPeriod, the first row ends at 15 s with a period of 5 s. The
// hole up to 140 s is therefore filled with missing entries every 5 s, from 20 to 135 s, before
// the 10-second row. In LeadGapOf35Seconds, missing entries at 0, 10, 20 and 30 s precede the
// first sample at 35 s.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnpackTest,
    ::testing::Values(
        UnpackCase{"OneFullRow", {{0, 10, 20, Samples(1, 20)}}, FullRow, Every(0, 539, 10), 10},
        UnpackCase{
            "LeadGapOf35Seconds",
            {{35, 10, 2, {7, 8}}},
            Join({{{0, M}, {10, M}, {20, M}, {30, M}, {35, 7}, {45, 8}}, Every(45, 539, 10)}),
            Every(0, 539, 10),
            10},
        UnpackCase{"ThreeUsedAtFiveSeconds",
                   {{0, 5, 3, Samples(1, 20)}},
                   Join({{{0, 1}, {5, 2}, {10, 3}}, Every(10, 539, 5)}),
                   Every(0, 539, 10),
                   5},
        UnpackCase{"TwoMinuteHoleFilledAtThePreviousPeriod",
                   {{0, 5, 4, {1, 2, 3, 4}}, {140, 10, 1, {9}}},
                   Join({{{0, 1}, {5, 2}, {10, 3}, {15, 4}},
                         Every(20, 135, 5),
                         {{140, 9}},
                         Every(140, 539, 10)}),
                   Every(0, 539, 10),
                   10},
        UnpackCase{"NoRowForEitherPen", {}, Every(0, 539, 10), Every(0, 539, 10), 0},
        UnpackCase{"RowsOfAnUnknownItemAreLeftOut",
                   {{0, 10, 3, {1, 2, 3}, 99}},
                   Every(0, 539, 10),
                   Every(0, 539, 10),
                   0},
        UnpackCase{"EachPenGetsItsOwnRows",
                   {{0, 10, 1, {5}, 12}, {20, 10, 1, {6}, 11}},
                   Join({{{0, M}, {10, M}, {20, 6}}, Every(20, 539, 10)}),
                   Join({{{0, 5}}, Every(0, 539, 10)}),
                   10},
        UnpackCase{"UsedAboveTwentyReadsTwenty",
                   {{0, 10, 25, Samples(1, 20)}},
                   FullRow,
                   Every(0, 539, 10),
                   10},
        UnpackCase{"NegativeUsedReadsNothing",
                   {{0, 10, -3, Samples(1, 20), 11, 30}},
                   Every(0, 539, 10),
                   Every(0, 539, 10),
                   10},
        UnpackCase{"FreqZeroCountsAsMinFreq",
                   {{0, 0, 3, {1, 2, 3}, 11, 20}},
                   Join({{{0, 1}, {10, 2}, {20, 3}}, Every(20, 539, 10)}),
                   Every(0, 539, 10),
                   10},
        UnpackCase{"StartAfterEndIsLeftOut",
                   {{300, 10, 3, {1, 2, 3}, 11, 100}},
                   Every(0, 539, 10),
                   Every(0, 539, 10),
                   0},
        UnpackCase{"LastSampleAtSixtyOneSecondsBeforeTheEnd",
                   {{539, 10, 1, {4}}},
                   Join({Every(0, 530, 10), {{539, 4}, {539, M}}}),
                   Every(0, 539, 10),
                   10},
        UnpackCase{"LastSampleCloserToTheEndHasNoTrailingGap",
                   {{540, 10, 1, {4}}},
                   Join({Every(0, 530, 10), {{540, 4}}}),
                   Every(0, 539, 10),
                   10},
        UnpackCase{"FractionsOfASecondAreCut",
                   {{0.4, 10, 2, {1, 2}}},
                   Join({{{0, 1}, {10, 2}}, Every(10, 539, 10)}),
                   Every(0, 539, 10),
                   10}),
    [](const ::testing::TestParamInfo<UnpackCase>& info) { return info.param.name; });

// RoundToSecond cuts down to whole seconds: t + 0.7 s gives t, and t − 0.5 s gives t − 1 s. A
// value a hair below t (−1e-7 s) still gives t.
TEST(RoundToSecondTest, CutsToWholeSecondsWithAGuard) {
    const double t = ToDayNumber(2026, 3, 14, 10, 0, 15);
    EXPECT_NEAR(RoundToSecond(t + 0.7 * Second), t, 1e-12);
    EXPECT_NEAR(RoundToSecond(t - 1e-7 * Second), t, 1e-12);
    EXPECT_NEAR(RoundToSecond(t - 0.5 * Second), t - Second, 1e-12);
}

// The entries of one pen without rows over a window of `spanDays` at the
// period minFreq.
int EntriesWithoutRows(double spanDays, double minFreq) {
    // No row is added, so every entry comes from Finish filling the whole window at the period
    // minFreq.
    TrendLayout layout;
    layout.StartTime = WindowStart;
    layout.Span = spanDays;
    layout.PenCount = 1;
    std::array<PenSource, PenSlotCount> sources{};
    sources[1].ItemCode = 11;
    SampleBuffers buffers(minFreq);
    DataLogUnpacker unpacker(buffers, layout, sources, minFreq);
    unpacker.Finish();
    return buffers.Count(1);
}

TEST(UnpackTest, AWindowOfYearsIsCutAtTheEntryLimit) {
    // Ten years at one second would be about 315 million entries, so the count stops at
    // EntryLimit.
    EXPECT_EQ(EntriesWithoutRows(3650, 1), SampleBuffers::EntryLimit);
}

TEST(UnpackTest, AWindowThatEndsBeforeItStartsHoldsNothing) {
    // A span of −1 day leaves the pen without a single entry.
    EXPECT_EQ(EntriesWithoutRows(-1, 10), 0);
}

} // namespace
} // namespace tv
