/*
 * Checks LeadingNumber against a table of texts, each case giving a string and the number it
 * should start with, compared in one parameterized test with EXPECT_DOUBLE_EQ. The cases expect
 * leading blanks and a sign to be accepted, reading to stop at the first character that cannot
 * continue the number (a comma included), an exponent in E or D to count only with digits after
 * it, and text with no digits to give 0.
 */
#include "platform/LeadingNumber.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct LeadingCase {
    const char* name;
    const char* text;
    double expected;
};

// Lets gtest name a failing case by its name field instead of dumping the struct's bytes.
void PrintTo(const LeadingCase& value, std::ostream* out) {
    *out << value.name;
}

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

} // namespace
} // namespace tv
