#include "platform/LeadingNumber.h"
#include "platform/RunTimeError.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

struct LeadingCase {
    const char* name;
    const char* text;
    double expected;
};

class LeadingNumberTest : public ::testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberTheTextStartsWith) {
    EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumberTest,
    ::testing::Values(
        LeadingCase{"Empty", "", 0}, LeadingCase{"Blanks", "   ", 0},
        LeadingCase{"Letters", "abc", 0}, LeadingCase{"Whole", "42", 42},
        LeadingCase{"LeadingBlanks", "  7", 7}, LeadingCase{"StopsAtLetter", "12abc", 12},
        LeadingCase{"StopsAtBlank", "1 2", 1}, LeadingCase{"Negative", "-5", -5},
        LeadingCase{"Plus", "+5", 5}, LeadingCase{"Decimals", "2.75x", 2.75},
        LeadingCase{"PointFirst", ".5", 0.5}, LeadingCase{"TrailingPoint", "3.", 3},
        LeadingCase{"CommaIsNoPoint", "3,5", 3}, LeadingCase{"Exponent", "-3.5e2x", -350},
        LeadingCase{"ExponentD", "1D3", 1000}, LeadingCase{"ExponentWithoutDigits", "4e", 4},
        LeadingCase{"SignAlone", "-", 0}, LeadingCase{"PointAlone", ".", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoundCase {
    const char* name;
    double value;
    int expected; // ignored when overflow
    bool overflow;
};

class RoundToInt16Test : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16Test, RoundsHalvesToEvenWithinSixteenBits) {
    const RoundCase& c = GetParam();
    if (!c.overflow) {
        EXPECT_EQ(RoundToInt16(c.value), c.expected);
        return;
    }
    try {
        RoundToInt16(c.value);
        ADD_FAILURE() << "no overflow for " << c.value;
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), rterr::Overflow);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToInt16Test,
                         ::testing::Values(RoundCase{"HalfDown", 2.5, 2, false},
                                           RoundCase{"HalfUp", 3.5, 4, false},
                                           RoundCase{"NegativeHalf", -2.5, -2, false},
                                           RoundCase{"Nearest", 2.6, 3, false},
                                           RoundCase{"Largest", 32767.4, 32767, false},
                                           RoundCase{"Smallest", -32768, -32768, false},
                                           RoundCase{"AboveRange", 32767.5, 0, true},
                                           RoundCase{"BelowRange", -32769, 0, true},
                                           RoundCase{"Infinite", HUGE_VAL, 0, true},
                                           RoundCase{"NotANumber", NAN, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VariantToInt16, ReadsNumbersAndNumericTextsAndRefusesTheRest) {
    EXPECT_EQ(VariantToInt16(Variant{std::int64_t{12}}), 12);
    EXPECT_EQ(VariantToInt16(Variant{std::string("7")}), 7);
    EXPECT_EQ(VariantToInt16(Variant{4.5}), 4);
    for (const auto& [value, number] :
         {std::pair{Variant{}, rterr::InvalidUseOfNull},
          std::pair{Variant{std::string("sette")}, rterr::TypeMismatch},
          std::pair{Variant{std::int64_t{40000}}, rterr::Overflow}}) {
        try {
            VariantToInt16(value);
            ADD_FAILURE() << "no error for " << ToText(value);
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), number) << ToText(value);
        }
    }
}

} // namespace
} // namespace tv
