/*
 * Checks DisplayText, which turns a number or a day number into the text shown for a DisplayKind
 * under a FormatSettings. Each DisplayCase row carries its own settings, so one parameterized test
 * covers plain numbers, exponent form, NaN, dates, times and date-times under two regional styles.
 * A last test changes the process-wide Env().Intl[0] to show that the overload without settings
 * reads it, then puts the saved values back.
 */
#include "platform/DayNumber.h"
#include "shell/DisplayFormatter.h"
#include "shell/Environment.h"

#include <gtest/gtest.h>

#include <limits>

namespace tv {
namespace {

FormatSettings Italian() {
    // Default-constructed settings; the expectations below show a decimal comma, dot thousands,
    // day/month/two-digit-year dates and colon-separated times.
    return {};
}

FormatSettings English() {
    FormatSettings settings;
    settings.decimalSep = '.';
    settings.thousandSep = ',';
    settings.dateSep = '-';
    settings.timeSep = '.';
    // The '/' in this pattern is not printed as is: with dateSep '-' the date comes out as
    // "2024-03-07", so the pattern gives the order and dateSep gives the separator.
    settings.shortDate = "yyyy/mm/dd";
    // A single "h" drops the hour's leading zero, as the midnight row shows with "0.00.00";
    // timeSep '.' takes the place of the colons.
    settings.longTime = "h:nn:ss";
    return settings;
}

struct DisplayCase {
    const char* name;
    double value;
    DisplayKind kind;
    FormatSettings settings;
    const char* expected;
};

// Lets gtest name a failing case by its name field instead of dumping the struct's bytes.
void PrintTo(const DisplayCase& value, std::ostream* out) {
    *out << value.name;
}

class DisplayFormatting : public testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFormatting, FollowsTheRegionalSettings) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(DisplayText(c.value, c.kind, c.settings), c.expected);
}

// Both values fall on 7 March 2024; Afternoon adds 14:05:09 as a fraction of the day, Midnight has
// no fraction.
const double Afternoon = ToDayNumber(2024, 3, 7, 14, 5, 9);
const double Midnight = ToDayNumber(2024, 3, 7);
const double NaN = std::numeric_limits<double>::quiet_NaN();

// 0.1 + 0.2 is 0.30000000000000004 and must show as "0,3". 0.4 / 86400 / 1000 of a day is 0.4 ms,
// so the JustBeforeMidnight row is 6 March 23:59:59.9996; rounding to whole seconds carries it
// into the 7 March date.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DisplayFormatting,
    testing::Values(
        DisplayCase{"NumberWithDecimalComma", 1234567.25, DisplayKind::Number, Italian(),
                    "1.234.567,25"},
        DisplayCase{"NumberWithDecimalPoint", 1234567.25, DisplayKind::Number, English(),
                    "1,234,567.25"},
        DisplayCase{"NegativeNumber", -12.5, DisplayKind::Number, Italian(), "-12,5"},
        DisplayCase{"WholeNumberHasNoSeparator", 100, DisplayKind::Number, Italian(), "100"},
        DisplayCase{"ArithmeticNoiseRoundedAway", 0.1 + 0.2, DisplayKind::Number, Italian(), "0,3"},
        DisplayCase{"Zero", 0.0, DisplayKind::Number, Italian(), "0"},
        DisplayCase{"HugeInExponentForm", 1.5e20, DisplayKind::Number, Italian(), "1,5E+20"},
        DisplayCase{"TinyInExponentForm", -2.5e-7, DisplayKind::Number, English(), "-2.5E-07"},
        DisplayCase{"NotANumber", NaN, DisplayKind::Number, Italian(), "NaN"},
        DisplayCase{"DateInShortDateOrder", Afternoon, DisplayKind::Date, Italian(), "07/03/24"},
        DisplayCase{"DateInOtherOrderAndSeparator", Afternoon, DisplayKind::Date, English(),
                    "2024-03-07"},
        DisplayCase{"Time", Afternoon, DisplayKind::Time, Italian(), "14:05:09"},
        DisplayCase{"TimeWithOtherSeparator", Afternoon, DisplayKind::Time, English(), "14.05.09"},
        DisplayCase{"DateTime", Afternoon, DisplayKind::DateTime, Italian(), "07/03/24 14:05:09"},
        DisplayCase{"DateTimeOtherSettings", Afternoon, DisplayKind::DateTime, English(),
                    "2024-03-07 14.05.09"},
        DisplayCase{"MidnightKeepsDateAndTime", Midnight, DisplayKind::DateTime, Italian(),
                    "07/03/24 00:00:00"},
        DisplayCase{"MidnightWithoutLeadingZero", Midnight, DisplayKind::DateTime, English(),
                    "2024-03-07 0.00.00"},
        DisplayCase{"JustBeforeMidnightRoundsToMidnight", Midnight - 0.4 / 86400 / 1000,
                    DisplayKind::DateTime, Italian(), "07/03/24 00:00:00"},
        DisplayCase{"NotADayNumber", NaN, DisplayKind::DateTime, Italian(), "NaN"}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

TEST(DisplayFormatter, FollowsTheSystemRegionalSettingsByDefault) {
    const IntlSettings saved = Env().Intl[0];
    Env().Intl[0].DecimalSep = '.';
    Env().Intl[0].ThousandSep = '\'';
    Env().Intl[0].ShortDate = "yyyy-mm-dd";
    Env().Intl[0].LeadingZero = 1;
    EXPECT_EQ(DisplayText(12345.5, DisplayKind::Number), "12'345.5");
    EXPECT_EQ(DisplayText(Afternoon, DisplayKind::DateTime), "2024-03-07 14:05:09");
    // Restores the shared settings for later tests; it is reached even after a failed EXPECT,
    // since EXPECT does not leave the test.
    Env().Intl[0] = saved;
}

} // namespace
} // namespace tv
