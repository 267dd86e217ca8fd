/*
 * Checks the Format function, which turns a double into text by a pattern and a FormatSettings,
 * through one parameterized fixture. Each FormatCase carries a value, a pattern, optional settings
 * and the exact text expected, and each suite instantiates the fixture with one group of rules.
 * Date patterns read the value as a day number whose whole part picks the day and whose fraction
 * is the time of day, built here with ToDayNumber. Number patterns use ';'-separated sections and
 * the digit marks '0' and '#'. Values that cannot be dates come out as plain number text whatever
 * the pattern.
 */
#include "platform/DayNumber.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <limits>

namespace tv {
namespace {

// One row of a table: the value to format, the pattern, the text Format must return, and a name
// that becomes the test's name.
struct FormatCase {
    const char* name;
    double value;
    const char* pattern;
    const char* expected;
    // Left at its defaults, the settings give "," as decimal mark, "." for thousands, "/" between
    // date parts, ":" between time parts and a short date shown as day/month/two-digit year, as
    // the expected texts show.
    FormatSettings settings = {};
};

// Google Test finds this overload by argument lookup in the same namespace and uses it when
// printing a failing parameter, so a failure shows the case name instead of raw struct bytes.
void PrintTo(const FormatCase& value, std::ostream* out) {
    *out << value.name;
}

// Empty fixture; all the work is in the one TEST_P, which runs once for every FormatCase of every
// suite below.
class Formatting : public testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, GivesTheExpectedText) {
    const FormatCase& c = GetParam();
    // The streamed value and pattern appear only on failure, next to the expected and actual
    // texts.
    EXPECT_EQ(Format(c.value, c.pattern, c.settings), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
}

// Google Test requires each generated name to be unique within one instantiation and made only of
// letters, digits and underscores, so every case name must keep to that.
std::string CaseName(const testing::TestParamInfo<FormatCase>& info) {
    return info.param.name;
}

// 4 March 2026 07:05:09, a moment whose every field differs from the others.
const double Moment = ToDayNumber(2026, 3, 4, 7, 5, 9);
// Every field here has two digits (25, 12, 18, 45, 30), so single-letter patterns can be shown not
// to cut a field to one digit.
const double Afternoon = ToDayNumber(2026, 12, 25, 18, 45, 30);
// A day number counts days, so one millisecond is one day divided by 86,400,000. The time-rounding
// cases use 0.4 of it: Format rounds to the nearest millisecond, so 07:05:09 plus one second minus
// 0.4 ms reads 07:05:10, while plus half a second still reads 07:05:09 because whole seconds are
// then cut, not rounded. A hair before midnight of 5 March rounds into the next date.
constexpr double OneMillisecond = 1.0 / 86'400'000;

// Field letters match in either case; "n" is always a minute, and a lone "y" or "t" is copied as
// written. The fraction is taken apart from the whole day: -1.25 shows day -1, one day before
// 30/12/1899, at 0.25 of a day, which is 06:00, not day -2 at 18:00.
INSTANTIATE_TEST_SUITE_P(
    Dates, Formatting,
    testing::Values(FormatCase{"DayMonthYear", Moment, "dd/mm/yyyy", "04/03/2026"},
                    FormatCase{"HourMinuteSecond", Moment, "hh:mm:ss", "07:05:09"},
                    FormatCase{"MixedCaseHourMinute", Moment, "Hh:Nn", "07:05"},
                    FormatCase{"MinuteAlone", Moment, "Nn", "05"},
                    FormatCase{"HourAlone", Moment, "Hh", "07"},
                    FormatCase{"UpperCaseTime", Moment, "HH:MM:SS", "07:05:09"},
                    FormatCase{"UpperCaseDate", Moment, "DD/MM/YYYY", "04/03/2026"},
                    FormatCase{"RulerText", Moment, "dd/mm  hh:mm", "04/03  07:05"},
                    FormatCase{"ExportFileName", Moment, "dd_mm_yy hh-nn", "04_03_26 07-05"},
                    FormatCase{"YearMonthDay", Moment, "yyyy/mm/dd", "2026/03/04"},
                    FormatCase{"MonthDayYear", Moment, "mm/dd/yyyy", "03/04/2026"},
                    FormatCase{"SqlDateTime", Moment, "mm/dd/yyyy hh:mm:ss", "03/04/2026 07:05:09"},
                    FormatCase{"SingleLetters", Moment, "d/m/yy h:n:s", "4/3/26 7:5:9"},
                    FormatCase{"SingleLettersTwoDigitValues", Afternoon, "d/m h:n:s",
                               "25/12 18:45:30"},
                    FormatCase{"TwoDigitYearOf2005", ToDayNumber(2005, 1, 2), "yy", "05"},
                    FormatCase{"EachFieldAlone", Afternoon, "hh nn ss", "18 45 30"},
                    FormatCase{"OtherCharactersCopied", Moment, "[dd] - (hh)!", "[04] - (07)!"},
                    FormatCase{"LettersOfNoFieldCopied", Moment, "yhh t", "y07 t"},
                    FormatCase{"Midnight", 46085, "dd/mm/yyyy hh:nn:ss", "04/03/2026 00:00:00"},
                    FormatCase{"TimeOfDayZero", 0.75, "hh:nn", "18:00"},
                    FormatCase{"BeforeDayZero", -1.25, "dd/mm/yyyy hh:nn", "29/12/1899 06:00"},
                    FormatCase{"Year100", FirstDay, "dd/mm/yyyy", "01/01/0100"},
                    FormatCase{"Year9999", LastDay, "dd/mm/yyyy", "31/12/9999"}),
    CaseName);

// "m" is a minute when the nearest field before it is an hour, whatever the
// characters between them; otherwise it is a month.
INSTANTIATE_TEST_SUITE_P(
    MinuteAfterHour, Formatting,
    testing::Values(FormatCase{"RightAfterHour", Moment, "hhmm", "0705"},
                    FormatCase{"AfterHourAndColon", Moment, "h:m", "7:5"},
                    FormatCase{"AfterHourAndDot", Moment, "hh.mm", "07.05"},
                    FormatCase{"AfterHourAndBlanks", Moment, "hh  mm", "07  05"},
                    FormatCase{"MonthBeforeHour", Moment, "mm hh:mm", "03 07:05"},
                    FormatCase{"DayBetweenMakesAMonth", Moment, "hh dd mm", "07 04 03"},
                    FormatCase{"MonthBeforeSeconds", Moment, "mm:ss", "03:09"},
                    FormatCase{"SecondsBetweenMakesAMonth", Moment, "hh ss mm", "07 09 03"},
                    FormatCase{"ShortDateAfterHour", Moment, "hh ddddd", "07 04/03/26"}),
    CaseName);

// Seconds are shown after rounding to the nearest millisecond, so sums of
// minutes that fall a hair short of a whole minute still read right.
INSTANTIATE_TEST_SUITE_P(
    TimeRounding, Formatting,
    testing::Values(FormatCase{"EightHours", 1.0 / 3, "Hh:Nn", "08:00"},
                    FormatCase{"QuarterHour", 1.0 / 96, "hh:mm", "00:15"},
                    FormatCase{"SumOfMinutes", 46085 + 15 * (1.0 / 1440), "hh:nn", "00:15"},
                    FormatCase{"HairBeforeASecond", Moment + 1.0 / 86400 - 0.4 * OneMillisecond,
                               "hh:nn:ss", "07:05:10"},
                    FormatCase{"HalfASecondIsNotRounded", Moment + 0.5 / 86400, "hh:nn:ss",
                               "07:05:09"},
                    FormatCase{"HairBeforeMidnight", 46086 - 0.4 * OneMillisecond,
                               "dd/mm/yyyy hh:nn:ss", "05/03/2026 00:00:00"}),
    CaseName);

// Changes only the characters that "ddddd" and "ttttt" put between fields; a "/" or ":" written in
// the pattern itself is kept, as the WrittenSeparatorsStay case checks.
FormatSettings DashDatesDotTimes() {
    FormatSettings s;
    s.dateSep = '-';
    s.timeSep = '.';
    return s;
}

// shortDate and longTime are themselves patterns that "ddddd" and "ttttt" expand. The "/" inside
// the regional shortDate becomes dateSep, so "yyyy/mm/dd" yields "2026.03.04". longTime "hh:mm"
// drops the seconds and keeps ":", because timeSep is left at its default.
FormatSettings IsoRegion() {
    FormatSettings s;
    s.dateSep = '.';
    s.shortDate = "yyyy/mm/dd";
    s.longTime = "hh:mm";
    return s;
}

// "ddddd" stands for the regional short date and "ttttt" for the long time, in either letter case.
INSTANTIATE_TEST_SUITE_P(
    RegionalDates, Formatting,
    testing::Values(
        FormatCase{"ShortDate", Moment, "ddddd", "04/03/26"},
        FormatCase{"LongTime", Moment, "ttttt", "07:05:09"},
        FormatCase{"ShortDateAndLongTime", Moment, "ddddd ttttt", "04/03/26 07:05:09"},
        FormatCase{"UpperCaseShortDateAndLongTime", Moment, "DDDDD TTTTT", "04/03/26 07:05:09"},
        FormatCase{"RegionalSeparators", Moment, "ddddd ttttt", "04-03-26 07.05.09",
                   DashDatesDotTimes()},
        FormatCase{"RegionalOrder", Moment, "ddddd ttttt", "2026.03.04 07:05", IsoRegion()},
        // Written separators stay as written: SQL date literals rely on "/".
        FormatCase{"WrittenSeparatorsStay", Moment, "mm/dd/yyyy hh:mm:ss", "03/04/2026 07:05:09",
                   DashDatesDotTimes()}),
    CaseName);

// Used with a minus sign as well, to check that "-Inf" keeps its sign.
constexpr double Infinity = std::numeric_limits<double>::infinity();

// A value that is not finite or falls outside years 100 to 9999 ignores its pattern and is shown
// as plain number text with "." as decimal mark, even though the default settings use ",":
// -700000.5 reads "-700000.5" and 1e300 reads "1e+300". A NaN given a number pattern behaves the
// same way.
INSTANTIATE_TEST_SUITE_P(
    InvalidDates, Formatting,
    testing::Values(FormatCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "dd/mm/yyyy",
                               "NaN"},
                    FormatCase{"Infinity", Infinity, "hh:mm", "Inf"},
                    FormatCase{"MinusInfinity", -Infinity, "ddddd ttttt", "-Inf"},
                    FormatCase{"Huge", 1e300, "dd/mm/yyyy", "1e+300"},
                    FormatCase{"HugeNegative", -1e300, "hh:nn", "-1e+300"},
                    FormatCase{"AfterYear9999", 3e6, "dd/mm/yyyy", "3000000"},
                    FormatCase{"BeforeYear100", -700000.5, "dd/mm/yyyy", "-700000.5"},
                    FormatCase{"NaNWithANumberPattern", std::numeric_limits<double>::quiet_NaN(),
                               "#,##0.00", "NaN"}),
    CaseName);

// Numbers with the default settings: "," decimal separator, "." thousands.
INSTANTIATE_TEST_SUITE_P(
    Numbers, Formatting,
    testing::Values(FormatCase{"Zero", 0, "0", "0"}, FormatCase{"Integer", 42, "0", "42"},
                    FormatCase{"OneDecimal", 3.14159, "0.0", "3,1"},
                    FormatCase{"Thousands", 1234567.891, "#,##0.00", "1.234.567,89"},
                    FormatCase{"BelowAThousand", 999.5, "#,##0.00", "999,50"},
                    FormatCase{"ExactlyAThousand", 1000, "#,##0", "1.000"},
                    FormatCase{"GroupingWithOneMark", 1234567, "#,#", "1.234.567"},
                    FormatCase{"SmallWithGrouping", 0.5, "#,##0.00", "0,50"},
                    FormatCase{"ThreeDecimals", 12.3456, "##0.000;-##0.000", "12,346"},
                    FormatCase{"LeadingZeros", 7, "000", "007"},
                    FormatCase{"MoreDigitsThanPlaces", 1234, "00", "1234"},
                    FormatCase{"HashShowsAllDigits", 1234, "#", "1234"},
                    FormatCase{"HashZeroShowsZero", 0, "#", "0"},
                    FormatCase{"HashPointHashZeroShowsZero", 0, "#.##", "0"},
                    FormatCase{"NoLeadingZeroWithHash", 0.5, "#.00", ",50"},
                    FormatCase{"PointFirst", 12.5, ".00", "12,50"},
                    FormatCase{"OptionalDecimalDropped", 5, "0.0#", "5,0"},
                    FormatCase{"OptionalDecimalShown", 5.25, "0.0#", "5,25"},
                    FormatCase{"OptionalPointDropped", 5, "#.##", "5"},
                    FormatCase{"Unit", 5, "0.0 mbar", "5,0 mbar"},
                    FormatCase{"Prefix", 5, "Val 0", "Val 5"},
                    FormatCase{"LiteralsAmongDigits", 1234, "00-00", "12-34"},
                    FormatCase{"Huge", 1e15, "#,##0", "1.000.000.000.000.000"},
                    FormatCase{"Tiny", 1e-300, "0.00", "0,00"},
                    FormatCase{"ManyDecimals", 0.1, "0.000000000000000000", "0,100000000000000000"},
                    FormatCase{"EmptyPattern", 1.5, "", "1,5"},
                    FormatCase{"EmptyPatternInteger", -1500, "", "-1500"}),
    CaseName);

// Half away from zero, on the decimal text of the value.
INSTANTIATE_TEST_SUITE_P(
    Rounding, Formatting,
    testing::Values(FormatCase{"HalfUp", 2.5, "0", "3"}, FormatCase{"HalfOfOne", 0.5, "0", "1"},
                    FormatCase{"HalfOfTwo", 1.5, "0", "2"},
                    FormatCase{"NegativeHalf", -2.5, "0", "-3"},
                    FormatCase{"BelowHalf", 3.49, "0", "3"},
                    FormatCase{"DecimalHalf", 2.675, "0.00", "2,68"},
                    FormatCase{"DecimalHalfOf1005", 1.005, "0.00", "1,01"},
                    FormatCase{"DecimalHalfBelowOne", 0.045, "0.00", "0,05"},
                    FormatCase{"NegativeDecimalHalf", -0.045, "0.00", "-0,05"},
                    FormatCase{"CarryIntoANewDigit", 9.96, "0.0", "10,0"},
                    FormatCase{"CarryAcrossGrouping", 999.995, "#,##0.00", "1.000,00"},
                    FormatCase{"OptionalDecimalRounded", 5.255, "0.0#", "5,26"},
                    FormatCase{"LargeWithHalf", 123456789.125, "0.00", "123456789,13"}),
    CaseName);

// A pattern may have up to three ';'-separated sections: positive, negative, zero. A negative
// section shows the absolute value, so "0;0" turns -5 into "5", while an empty one falls back to
// the first section with a leading minus. A value that rounds to zero loses its minus and picks
// the zero section if there is one: -0.01 with "0.0" rounds to "0,0", so "0.0;-0.0;zero" gives
// "zero".
INSTANTIATE_TEST_SUITE_P(
    Negatives, Formatting,
    testing::Values(FormatCase{"LeadingMinus", -1234.5, "#,##0.00", "-1.234,50"},
                    FormatCase{"OwnSection", -12.3456, "##0.000;-##0.000", "-12,346"},
                    FormatCase{"Parentheses", -5, "0;(0)", "(5)"},
                    FormatCase{"OwnSectionWithoutSign", -5, "0;0", "5"},
                    FormatCase{"EmptyOwnSectionUsesFirst", -5, "0.0;", "-5,0"},
                    FormatCase{"RoundsToZero", -0.4, "0", "0"},
                    FormatCase{"RoundsToZeroWithDecimals", -0.0001, "0.0", "0,0"},
                    FormatCase{"RoundsToZeroInOwnSection", -0.0001, "##0.000;-##0.000", "0,000"},
                    FormatCase{"MinusZero", -0.0, "0.00", "0,00"},
                    FormatCase{"ZeroSection", 0, "0.0;-0.0;zero", "zero"},
                    FormatCase{"RoundsToZeroSection", -0.01, "0.0;-0.0;zero", "zero"},
                    FormatCase{"PositiveIgnoresOtherSections", 1.25, "0.0;-0.0;zero", "1,3"}),
    CaseName);

// Sets only the characters shown; the pattern's "." and "," keep their meaning, and literal dots
// in a unit such as "m.s" are copied unchanged.
FormatSettings Separators(char decimalSep, char thousandSep) {
    FormatSettings s;
    s.decimalSep = decimalSep;
    s.thousandSep = thousandSep;
    return s;
}

// The pattern's "." is always the decimal point and its "," the grouping
// request; the region decides the characters shown.
INSTANTIATE_TEST_SUITE_P(
    RegionalNumbers, Formatting,
    testing::Values(
        FormatCase{"DotAndComma", 1234567.891, "#,##0.00", "1,234,567.89", Separators('.', ',')},
        FormatCase{"DotAndBlank", 1234567.891, "#,##0.00", "1 234 567.89", Separators('.', ' ')},
        FormatCase{"CommaAndApostrophe", -1234567.891, "#,##0.00", "-1'234'567,89",
                   Separators(',', '\'')},
        FormatCase{"DecimalOnly", 3.5, "0.0", "3.5", Separators('.', ',')},
        FormatCase{"NegativeSection", -2.5, "##0.000;-##0.000", "-2.500", Separators('.', ',')},
        FormatCase{"EmptyPattern", 1.5, "", "1.5", Separators('.', ',')},
        FormatCase{"LiteralsStay", 5, "0.0 m.s", "5.0 m.s", Separators('.', ',')},
        FormatCase{"LiteralsStayWithDefaults", 5, "0.0 m.s", "5,0 m.s"}),
    CaseName);

TEST(Format, HugeNumberKeepsEveryDigit) {
    // Digits come from the value's shortest decimal text, so 1e300 gives a one and exactly 300
    // zeros rather than the digits of its exact binary value, and no digit is lost to a fixed-size
    // buffer.
    EXPECT_EQ(Format(1e300, "0"), "1" + std::string(300, '0'));
    // The largest double is about 1.798e308, which has 309 integer digits; with the minus sign
    // that makes 310 characters.
    EXPECT_EQ(Format(-1.7976931348623157e308, "0").size(), 310u);
}

} // namespace
} // namespace tv
