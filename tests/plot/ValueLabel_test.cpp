/*
 * Checks the value labels on the plot's scale. ShortNumber always writes three significant digits
 * and a signed power of ten, using the decimal separator from FormatSettings, which is a comma by
 * default. ValueLabel keeps the pen's own format where the text fits the given width and falls
 * back to the short form otherwise. It measures text with RecordingSurface's 7-pixel characters.
 */
#include "plot/ValueLabel.h"

#include "RecordingSurface.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace tv {
namespace {

using testing::RecordingSurface;

struct ShortCase {
    const char* name;
    double value;
    const char* text;
};

void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortNumberTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortNumberTest, ThreeDigitsAndAPowerOfTen) {
    EXPECT_EQ(ShortNumber(GetParam().value, FormatSettings{}), GetParam().text);
}

// The mantissa is d,dd and the exponent has at least two digits. 9.999e39 rounds up to 10,0, so it
// moves to the next power: 1,00E+40. Infinity is written "Inf".
INSTANTIATE_TEST_SUITE_P(
    Table, ShortNumberTest,
    ::testing::Values(ShortCase{"Huge", 1e40, "1,00E+40"},
                      ShortCase{"LargestExponents", -1.5e300, "-1,50E+300"},
                      ShortCase{"RoundsUpToTheNextPower", 9.999e39, "1,00E+40"},
                      ShortCase{"Tiny", 2.5e-7, "2,50E-07"}, ShortCase{"Zero", 0, "0,00E+00"},
                      ShortCase{"Infinite", std::numeric_limits<double>::infinity(), "Inf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortNumberTest, FollowsTheRegionalDecimalSeparator) {
    FormatSettings settings;
    settings.decimalSep = '.';
    EXPECT_EQ(ShortNumber(1.25e12, settings), "1.25E+12");
}

// A 7-pixel character: 70 pixels hold ten characters.
TEST(ValueLabelTest, TheShortFormOnlyWhereThePensFormatDoesNotFit) {
    const RecordingSurface surface(800, 600);
    const FormatSettings settings;
    // "123456,5" is 8 characters, which is 56 pixels and fits in 70. "123456789,5" is 11
    // characters, which is 77 pixels, so it falls back to the short form.
    EXPECT_EQ(ValueLabel(surface, 123456.5, "0.0", 70, settings), "123456,5");
    EXPECT_EQ(ValueLabel(surface, 123456789.5, "0.0", 70, settings), "1,23E+08");
    EXPECT_EQ(ValueLabel(surface, 1e40, "0.0", 70, settings), "1,00E+40");
    EXPECT_EQ(ValueLabel(surface, -1e300, "0.0", 70, settings), "-1,00E+300");
    // At 14 pixels, neither form fits, and the expected text is still the pen's own format.
    EXPECT_EQ(ValueLabel(surface, -50, "0.0", 14, settings), "-50,0");
}

} // namespace
} // namespace tv
