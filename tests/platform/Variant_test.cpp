/*
 * Checks how ToNumber and ToText turn each kind of Variant into a number and a text, one row per
 * kind, plus the texts of non-finite doubles. True becomes -1. Text counts as a number only when
 * all of it is one, with blanks and a sign allowed. Dates become day numbers whose fraction is the
 * time of day.
 */
#include "platform/DayNumber.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <limits>

namespace tv {
namespace {

struct VariantCase {
    const char* name;
    Variant value;
    double number;
    const char* text;
};

void PrintTo(const VariantCase& value, std::ostream* out) {
    *out << value.name;
}

class VariantConversions : public testing::TestWithParam<VariantCase> {};

TEST_P(VariantConversions, ToNumber) {
    EXPECT_DOUBLE_EQ(ToNumber(GetParam().value), GetParam().number);
}

TEST_P(VariantConversions, ToText) {
    EXPECT_EQ(ToText(GetParam().value), GetParam().text);
}

// Worked: 46360.25 is the day number of "2026-12-04 06:00:00", the fraction 0.25 being six hours,
// and half a second more adds ".500" to the text. "1,5", "abc" and "inf" all give 0, -0.0 prints
// as "0", and 1e20 is written out with no exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, VariantConversions,
    testing::Values(
        VariantCase{"Null", Variant{}, 0, ""}, VariantCase{"True", true, -1, "-1"},
        VariantCase{"False", false, 0, "0"},
        VariantCase{"Integer", std::int64_t{-9999}, -9999, "-9999"},
        VariantCase{"Double", 0.1, 0.1, "0.1"}, VariantCase{"WholeDouble", 1500.0, 1500, "1500"},
        VariantCase{"SmallDouble", -0.00025, -0.00025, "-0.00025"},
        VariantCase{"LargeDouble", 1e20, 1e20, "100000000000000000000"},
        VariantCase{"MinusZero", -0.0, 0, "0"},
        VariantCase{"NumberText", std::string("12.5"), 12.5, "12.5"},
        VariantCase{"NumberTextWithBlanksAndSign", std::string(" +3e2 "), 300, " +3e2 "},
        VariantCase{"CommaText", std::string("1,5"), 0, "1,5"},
        VariantCase{"WordText", std::string("abc"), 0, "abc"},
        VariantCase{"InfinityText", std::string("inf"), 0, "inf"},
        VariantCase{"EmptyText", std::string(""), 0, ""},
        VariantCase{"IsoDateText", std::string("2026-12-04 06:00:00"), 46360.25,
                    "2026-12-04 06:00:00"},
        VariantCase{"Date", DateValue{46360.25}, 46360.25, "2026-12-04 06:00:00"},
        VariantCase{"DateWithMilliseconds", DateValue{ToDayNumber(2026, 12, 4, 6, 0, 0.5)},
                    ToDayNumber(2026, 12, 4, 6, 0, 0.5), "2026-12-04 06:00:00.500"}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN and both infinities have no digits, so each must come out as one of the fixed words checked
// here.
TEST(VariantText, NonFiniteNumbersHaveAText) {
    EXPECT_EQ(ToText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(ToText(std::numeric_limits<double>::infinity()), "Inf");
    EXPECT_EQ(ToText(-std::numeric_limits<double>::infinity()), "-Inf");
}

} // namespace
} // namespace tv
