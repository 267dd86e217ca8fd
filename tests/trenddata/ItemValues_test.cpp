/*
 * Checks ItemValueText, which gives the readout text of one pen at a given time, or nullopt when
 * the label should keep what it shows. The table builds pen 3 in a fresh SampleBuffers with the
 * samples described below. It varies the time, elaboration type, decimals and data type, and the
 * expected texts use a comma as the decimal separator.
 */
#include "trenddata/ItemValues.h"

#include "platform/DayNumber.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tv {
namespace {

// Day numbers count days, so one second is 1/86400 of a day.
constexpr double Second = 1.0 / 86400;
const double Start = ToDayNumber(2026, 12, 4, 10, 0, 0);

// A pen sampled every ten seconds: 412 at 10:00:00, missing at 10:00:10,
// 418 at 10:00:20, 420 at 10:00:40 (10:00:30 was not logged).
struct ReadoutCase {
    const char* name;
    double secondsAfterStart;
    std::int16_t elabType;
    std::int16_t decimals;
    std::int16_t dataType;
    std::optional<std::string> text;
};

void PrintTo(const ReadoutCase& readout, std::ostream* out) {
    *out << readout.name;
}

class ItemValueTextTest : public ::testing::TestWithParam<ReadoutCase> {};

TEST_P(ItemValueTextTest, TakesTheFirstSampleWithinOnePeriod) {
    const ReadoutCase& readout = GetParam();
    SampleBuffers buffers(10);
    buffers.ClearPen(3, Start);
    buffers.Append(3, Start, 412);
    buffers.Append(3, Start + 10 * Second, MissingValue);
    buffers.Append(3, Start + 20 * Second, 418);
    buffers.Append(3, Start + 40 * Second, 420);
    PenSource source;
    source.ElabType = readout.elabType;
    source.AcqFreq = 10;
    PenStyle style;
    style.Decimals = readout.decimals;
    style.DataType = readout.dataType;
    // The format fixes one decimal place, so 412 reads 412,0.
    style.ValueFormat = "0.0";
    FormatSettings settings;
    EXPECT_EQ(ItemValueText(buffers, 3, source, style, Start + readout.secondsAfterStart * Second,
                            settings),
              readout.text);
}

// The look-up takes the first stored entry within one 10 s period of the time, on either side. At
// 18 s that is the missing entry at 10 s, not 418 at 20 s, and at 21 s it is 418. At 51 s, 11 s
// past 420, nothing is found and the label is kept. Decimals divide only data type 2, so 418 with
// 1 decimal reads 41,8.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemValueTextTest,
    ::testing::Values(ReadoutCase{"OnASample", 0, 1, 0, 2, "412,0"},
                      ReadoutCase{"NotTheNearestButTheFirstWithinThePeriod", 18, 1, 0, 2, "n/a"},
                      ReadoutCase{"MissingSampleIsNotAvailable", 11, 1, 0, 2, "n/a"},
                      ReadoutCase{"ScaledByItsDecimals", 21, 1, 1, 2, "41,8"},
                      ReadoutCase{"FloatingPointItemsAreNotScaled", 21, 1, 1, 4, "418,0"},
                      ReadoutCase{"DoubleItemsAreNotScaled", 21, 1, 2, 5, "418,0"},
                      ReadoutCase{"WithinOnePeriodAfterTheLastSample", 49, 1, 0, 2, "420,0"},
                      ReadoutCase{"WithinOnePeriodBeforeTheFirstSample", -9, 1, 0, 2, "412,0"},
                      ReadoutCase{"FartherThanOnePeriodKeepsTheLabel", 51, 1, 0, 2, std::nullopt},
                      ReadoutCase{"NotALoggedCurve", 0, 2, 0, 2, std::nullopt}),
    [](const ::testing::TestParamInfo<ReadoutCase>& info) { return info.param.name; });

// Both a pen never cleared and a cleared pen with no entries keep the label.
TEST(ItemValueText, APenWithoutSamplesKeepsItsLabel) {
    SampleBuffers buffers(10);
    PenSource source;
    source.ElabType = ElabLoggedCurve;
    source.AcqFreq = 10;
    EXPECT_EQ(ItemValueText(buffers, 1, source, PenStyle{}, Start, FormatSettings{}), std::nullopt);
    buffers.ClearPen(1, Start);
    EXPECT_EQ(ItemValueText(buffers, 1, source, PenStyle{}, Start, FormatSettings{}), std::nullopt);
}

} // namespace
} // namespace tv
