/*
 * Pins down DayNumber's day numbers: days are counted from 30 December 1899 as day 0, with the
 * time of day as the fraction. Parameterised tables check known values both ways, the carrying of
 * out-of-range parts, rounding to the nearest millisecond, and round trips through parts and ISO
 * text. Further tests cover Int, Now, the parsing of day/month/year and ISO texts, and the
 * printing of the ISO form. Each case struct carries a name that serves as its gtest name and is
 * printed on failure.
 */
#include "platform/DayNumber.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <ostream>

namespace tv {

// Defined in tv next to DateParts so gtest finds it and shows failing parts as a date and time.
void PrintTo(const DateParts& p, std::ostream* os) {
    *os << p.year << '-' << p.month << '-' << p.day << ' ' << p.hour << ':' << p.minute << ':'
        << p.second << '.' << p.millisecond;
}

namespace {

// One millisecond as a fraction of the 86,400,000 in a day.
constexpr double OneMillisecond = 1.0 / 86'400'000;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Each case's name becomes its test name, so names must be valid gtest identifiers.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// ---- Known day numbers, both ways ----

struct KnownDay {
    const char* name;
    DateParts parts;
    double dayNumber;
};

void PrintTo(const KnownDay& value, std::ostream* out) {
    *out << value.name;
}

class KnownDayNumbers : public testing::TestWithParam<KnownDay> {};

TEST_P(KnownDayNumbers, ConvertBothWays) {
    const KnownDay& c = GetParam();
    // Building a day number allows 1e-9 day, about 86 microseconds, while splitting it must give
    // the exact parts.
    EXPECT_NEAR(ToDayNumber(c.parts), c.dayNumber, 1e-9);
    EXPECT_EQ(FromDayNumber(c.dayNumber), c.parts);
}

// 1 March 1900 is 61: 1 January is 2, plus 31 for January and 28 for February, so no 29 February
// 1900 is counted. 06:30:15 is 23415 seconds, added as 23415/86400. 1850-06-15 18:00 is day -18095
// with 0.75 of time, written -18095.75.
INSTANTIATE_TEST_SUITE_P(
    Days, KnownDayNumbers,
    testing::Values(KnownDay{"DayZero", {1899, 12, 30}, 0},
                    KnownDay{"NoonOfDayZero", {1899, 12, 30, 12}, 0.5},
                    KnownDay{"FirstOfJanuary1900", {1900, 1, 1}, 2},
                    KnownDay{"FirstOfMarch1900", {1900, 3, 1}, 61},
                    KnownDay{"LeapDay2024", {2024, 2, 29}, 45351},
                    KnownDay{"WithTime", {2026, 12, 4, 6, 30, 15}, 46360 + 23415.0 / 86400},
                    KnownDay{"WithMilliseconds", {2026, 12, 4, 0, 0, 0, 250}, 46360 + 0.25 / 86400},
                    KnownDay{"DayBeforeDayZero", {1899, 12, 29}, -1},
                    // Before day 0 the time of day still counts forward from midnight.
                    KnownDay{"MorningBeforeDayZero", {1899, 12, 29, 6}, -1.25},
                    KnownDay{"Year1800", {1800, 1, 1}, -36522},
                    KnownDay{"AfternoonOf1850", {1850, 6, 15, 18}, -18095.75},
                    KnownDay{"FirstDay", {100, 1, 1}, FirstDay},
                    KnownDay{
                        "LastDay", {9999, 12, 31, 23, 59, 59, 999}, LastDay + 1 - OneMillisecond}),
    CaseName<KnownDay>);

// ---- Parts outside their range carry over ----

struct Carry {
    const char* name;
    int year, month, day, hour, minute;
    double second;
    DateParts expected;
};

void PrintTo(const Carry& value, std::ostream* out) {
    *out << value.name;
}

class CarryingParts : public testing::TestWithParam<Carry> {};

TEST_P(CarryingParts, CarryAsACalendarWould) {
    const Carry& c = GetParam();
    // Parts go loose into ToDayNumber, which must carry any overflow into the next unit.
    EXPECT_EQ(FromDayNumber(ToDayNumber(c.year, c.month, c.day, c.hour, c.minute, c.second)),
              c.expected);
}

// Day 0 of March 2026 is 28 February, since 2026 is not a leap year, and month 0 is the December
// before. 1.5 seconds gives 500 ms, and 30 hours from 29 December 1899 lands on 30 December at
// 06:00, crossing day 0.
INSTANTIATE_TEST_SUITE_P(
    Parts, CarryingParts,
    testing::Values(Carry{"Month13", 2025, 13, 5, 0, 0, 0, {2026, 1, 5}},
                    Carry{"Month0", 2026, 0, 5, 0, 0, 0, {2025, 12, 5}},
                    Carry{"Day0", 2026, 3, 0, 0, 0, 0, {2026, 2, 28}},
                    Carry{"Day32", 2026, 1, 32, 0, 0, 0, {2026, 2, 1}},
                    Carry{"Hour24", 2026, 12, 31, 24, 0, 0, {2027, 1, 1}},
                    Carry{"Minute90", 2026, 3, 4, 10, 90, 0, {2026, 3, 4, 11, 30}},
                    Carry{"Second60", 2026, 3, 4, 10, 0, 60, {2026, 3, 4, 10, 1}},
                    Carry{"NegativeHour", 2026, 3, 4, -1, 0, 0, {2026, 3, 3, 23}},
                    Carry{"FractionalSecond", 2026, 3, 4, 10, 0, 1.5, {2026, 3, 4, 10, 0, 1, 500}},
                    Carry{"HourCrossingDayZero", 1899, 12, 29, 30, 0, 0, {1899, 12, 30, 6}}),
    CaseName<Carry>);

// ---- Splitting rounds to the nearest millisecond ----

struct Split {
    const char* name;
    double dayNumber;
    DateParts expected;
};

void PrintTo(const Split& value, std::ostream* out) {
    *out << value.name;
}

class SplittingDayNumbers : public testing::TestWithParam<Split> {};

TEST_P(SplittingDayNumbers, RoundToTheNearestMillisecond) {
    EXPECT_EQ(FromDayNumber(GetParam().dayNumber), GetParam().expected);
}

// Day number of 4 March 2026, as the expected parts show.
const double March4 = 46085;

// 36000 seconds is 10:00:00, so 0.4 ms short of it rounds up to it, and 12.6 ms after it rounds to
// 13. Just under a whole day rounds into the next, so -1 - (1 - 0.4 ms), day -1 plus nearly a full
// day, lands on 30 December. NaN, infinities, huge values and days outside FirstDay to LastDay
// give default parts.
INSTANTIATE_TEST_SUITE_P(
    Rounding, SplittingDayNumbers,
    testing::Values(
        Split{"JustBeforeMidnightRollsOver", March4 + 1 - 0.4 * OneMillisecond, {2026, 3, 5}},
        Split{"JustAfterMidnightStays", March4 + 0.4 * OneMillisecond, {2026, 3, 4}},
        Split{
            "LastMillisecondOfTheDay", March4 + 1 - OneMillisecond, {2026, 3, 4, 23, 59, 59, 999}},
        Split{"RoundsUpToTheNextSecond",
              March4 + (36000 - 0.0004) / 86400,
              {2026, 3, 4, 10, 0, 0, 0}},
        Split{"RoundsUpToTheNextMillisecond",
              March4 + (36000 + 0.0126) / 86400,
              {2026, 3, 4, 10, 0, 0, 13}},
        Split{"EightHoursAsAThird", 1.0 / 3, {1899, 12, 30, 8}},
        Split{"NegativeHalfIsNoonOfDayZero", -0.5, {1899, 12, 30, 12}},
        Split{"NegativeDayRollsOverToDayZero", -1 - (1 - 0.4 * OneMillisecond), {1899, 12, 30}},
        Split{"NaNGivesDayZero", NaN, {}},
        Split{"InfinityGivesDayZero", std::numeric_limits<double>::infinity(), {}},
        Split{"HugeGivesDayZero", 1e300, {}}, Split{"HugeNegativeGivesDayZero", -1e300, {}},
        Split{"AfterYear9999GivesDayZero", LastDay + 1, {}},
        Split{"BeforeYear100GivesDayZero", FirstDay - 1, {}}),
    CaseName<Split>);

// ---- Round trips ----

class RoundTrips : public testing::TestWithParam<DateParts> {};

TEST_P(RoundTrips, PartsSurviveADayNumber) {
    // Each moment must come back exactly, down to the millisecond.
    EXPECT_EQ(FromDayNumber(ToDayNumber(GetParam())), GetParam());
}

TEST_P(RoundTrips, IsoTextSurvivesADayNumber) {
    const double dayNumber = ToDayNumber(GetParam());
    // Printing and reading back must lose nothing, so any non-zero milliseconds must appear in the
    // ISO text.
    const auto reread = ParseIsoDateTime(ToIsoDateTime(dayNumber));
    ASSERT_TRUE(reread.has_value()) << ToIsoDateTime(dayNumber);
    EXPECT_EQ(FromDayNumber(*reread), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, RoundTrips,
    testing::Values(DateParts{2026, 3, 4}, DateParts{2026, 3, 4, 23, 59, 59},
                    DateParts{2026, 3, 4, 23, 59, 59, 999}, DateParts{2026, 3, 5, 0, 0, 0, 1},
                    DateParts{2026, 3, 4, 12, 34, 56, 789}, DateParts{2024, 2, 29, 0, 0, 0, 500},
                    DateParts{1899, 12, 30, 0, 0, 0, 1}, DateParts{1899, 12, 29, 23, 59, 59, 999},
                    DateParts{1850, 6, 15, 18, 0, 0, 1}, DateParts{100, 1, 1, 0, 0, 0, 1},
                    DateParts{9999, 12, 31, 23, 59, 59, 999}));

TEST(DayNumber, MillisecondsSurviveEveryStepOfAMinute) {
    // Steps through all 60,000 milliseconds of 23:59; ASSERT stops at the first mismatch instead
    // of reporting thousands.
    for (int ms = 0; ms < 60'000; ++ms) {
        const DateParts parts{2026, 3, 4, 23, 59, ms / 1000, ms % 1000};
        ASSERT_EQ(FromDayNumber(ToDayNumber(parts)), parts);
    }
}

// ---- Int and Now ----

TEST(DayNumber, IntRoundsDown) {
    // Rounds toward minus infinity, so -0.5 gives -1, not 0.
    EXPECT_EQ(Int(46085.75), 46085);
    EXPECT_EQ(Int(46085), 46085);
    EXPECT_EQ(Int(-0.5), -1);
    EXPECT_EQ(Int(-1.25), -2);
}

double LocalNowFromTheSystem() {
    // The same clock as Now(): time() may read a coarser clock that runs
    // a tick behind it across a second boundary.
    using namespace std::chrono;
    // Flooring to whole seconds keeps the value from ever being later than the true time;
    // localtime_r gives local parts, not UTC.
    const std::time_t t = system_clock::to_time_t(floor<seconds>(system_clock::now()));
    std::tm local{};
    localtime_r(&t, &local);
    return ToDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
}

TEST(DayNumber, NowIsTheLocalTime) {
    const double before = LocalNowFromTheSystem();
    const double now = Now();
    const double after = LocalNowFromTheSystem();
    const double oneSecond = 1.0 / 86400;
    // before is floored, so Now may be earlier than it only by a millisecond's allowance; after is
    // floored too, so Now may exceed it by less than a second.
    EXPECT_GE(now, before - oneSecond / 1000);
    EXPECT_LT(now, after + oneSecond);
}

// ---- Day/month/year texts ----

struct TextCase {
    const char* name;
    const char* text;
    double expected;
};

void PrintTo(const TextCase& value, std::ostream* out) {
    *out << value.name;
}

class ParsingDateTexts : public testing::TestWithParam<TextCase> {};

TEST_P(ParsingDateTexts, ReadsDayMonthYear) {
    // Texts are read day first, then month, then year.
    const auto parsed = ParseDateTime(GetParam().text);
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_NEAR(*parsed, GetParam().expected, 1e-9);
}

// 4/3/2026 is 4 March. A time alone is a fraction of day 0, so 10:00 is 10/24. Separators may be
// /, - or ., one kind per text.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParsingDateTexts,
    testing::Values(
        TextCase{"WithSeconds", "04/12/2026 06:30:15", ToDayNumber(2026, 12, 4, 6, 30, 15)},
        TextCase{"WithoutSeconds", "04/12/2026 06:30", ToDayNumber(2026, 12, 4, 6, 30)},
        TextCase{"DateAlone", "04/12/2026", 46360},
        TextCase{"OneDigitFields", "4/3/2026 7:05", ToDayNumber(2026, 3, 4, 7, 5)},
        TextCase{"SurroundingBlanks", "  04/12/2026   06:30  ", ToDayNumber(2026, 12, 4, 6, 30)},
        TextCase{"LeapDay", "29/02/2024 00:00", 45351},
        TextCase{"LastMinuteOfTheYear", "31/12/2026 23:59:59",
                 ToDayNumber(2026, 12, 31, 23, 59, 59)},
        TextCase{"DashSeparators", "04-12-2026 06:30", ToDayNumber(2026, 12, 4, 6, 30)},
        TextCase{"DotSeparators", "04.12.2026", 46360}, TextCase{"TimeAlone", "10:00", 10.0 / 24},
        TextCase{"TimeAloneWithSeconds", "23:59:59", 86399.0 / 86400},
        TextCase{"BeforeDayZero", "15/06/1850 18:00", -18095.75}),
    CaseName<TextCase>);

struct BadText {
    const char* name;
    const char* text;
};

void PrintTo(const BadText& value, std::ostream* out) {
    *out << value.name;
}

class RejectingDateTexts : public testing::TestWithParam<BadText> {};

TEST_P(RejectingDateTexts, GiveNoDate) {
    EXPECT_FALSE(ParseDateTime(GetParam().text).has_value()) << GetParam().text;
}

// Out-of-range parts are refused here, not carried as ToDayNumber does; the year needs four digits
// and may not be below 100, and the ISO order is not accepted.
INSTANTIATE_TEST_SUITE_P(
    Invalid, RejectingDateTexts,
    testing::Values(
        BadText{"February31", "31/02/2026 10:00"}, BadText{"February29OfACommonYear", "29/02/2025"},
        BadText{"Hour25Alone", "25:00"}, BadText{"Hour25", "01/01/2026 25:00"},
        BadText{"Hour24", "01/01/2026 24:00"}, BadText{"Minute60", "01/01/2026 10:60"},
        BadText{"Second60", "01/01/2026 10:00:60"}, BadText{"Empty", ""}, BadText{"Blanks", "   "},
        BadText{"Garbage", "garbage"}, BadText{"Day0", "00/01/2026"},
        BadText{"Month13", "01/13/2026"}, BadText{"TwoDigitYear", "01/01/26"},
        BadText{"FiveDigitYear", "01/01/20260"}, BadText{"Year99", "01/01/0099"},
        BadText{"HourAlone", "01/01/2026 10"}, BadText{"TrailingText", "01/01/2026 10:00 x"},
        BadText{"NoBlankBeforeTime", "01/01/202610:00"}, BadText{"MixedSeparators", "01/01-2026"},
        BadText{"IsoForm", "2026-01-01 10:00:00"}, BadText{"ThreeDigitDay", "001/01/2026"},
        BadText{"NegativeDay", "-1/01/2026"}),
    CaseName<BadText>);

// ---- The storage form ----

class ParsingIsoTexts : public testing::TestWithParam<TextCase> {};

TEST_P(ParsingIsoTexts, ReadsTheStorageForm) {
    const auto parsed = ParseIsoDateTime(GetParam().text);
    ASSERT_TRUE(parsed.has_value()) << GetParam().text;
    EXPECT_NEAR(*parsed, GetParam().expected, 1e-9);
}

// The fraction is rounded to milliseconds, so .1236 becomes .124 and 23:59:59.9996 rounds to the
// next midnight, 46361; a T may separate date and time.
INSTANTIATE_TEST_SUITE_P(
    Valid, ParsingIsoTexts,
    testing::Values(
        TextCase{"Full", "2026-12-04 06:30:15", ToDayNumber(2026, 12, 4, 6, 30, 15)},
        TextCase{"Milliseconds", "2026-12-04 06:30:15.250", ToDayNumber(2026, 12, 4, 6, 30, 15.25)},
        TextCase{"TenthOfASecond", "2026-12-04 06:30:15.5", ToDayNumber(2026, 12, 4, 6, 30, 15.5)},
        TextCase{"MicrosecondsRounded", "2026-12-04 06:30:15.1236",
                 ToDayNumber(2026, 12, 4, 6, 30, 15.124)},
        TextCase{"RoundingCarriesToTheNextDay", "2026-12-04 23:59:59.9996", 46361},
        TextCase{"LetterT", "2026-12-04T06:30:15", ToDayNumber(2026, 12, 4, 6, 30, 15)},
        TextCase{"WithoutSeconds", "2026-12-04 06:30", ToDayNumber(2026, 12, 4, 6, 30)},
        TextCase{"DateAlone", "2026-12-04", 46360},
        TextCase{"BeforeDayZero", "1850-06-15 18:00:00", -18095.75}),
    CaseName<TextCase>);

class RejectingIsoTexts : public testing::TestWithParam<BadText> {};

TEST_P(RejectingIsoTexts, GiveNoDate) {
    EXPECT_FALSE(ParseIsoDateTime(GetParam().text).has_value()) << GetParam().text;
}

// Month, day and hour need two digits, and a point needs digits after it; rounding past 31
// December 9999 is refused.
INSTANTIATE_TEST_SUITE_P(
    Invalid, RejectingIsoTexts,
    testing::Values(BadText{"Month13", "2026-13-01"}, BadText{"February30", "2026-02-30 10:00:00"},
                    BadText{"OneDigitMonth", "2026-2-04"},
                    BadText{"OneDigitHour", "2026-12-04 6:30"},
                    BadText{"Hour24", "2026-12-04 24:00:00"},
                    BadText{"EmptyFraction", "2026-12-04 06:30:15."},
                    BadText{"TrailingText", "2026-12-04x"}, BadText{"Empty", ""},
                    BadText{"DayMonthYear", "04/12/2026"}, BadText{"Number", "46360"},
                    BadText{"RoundingCarriesPastTheLastDay", "9999-12-31 23:59:59.9996"}),
    CaseName<BadText>);

struct IsoPrint {
    const char* name;
    double dayNumber;
    const char* expected;
};

void PrintTo(const IsoPrint& value, std::ostream* out) {
    *out << value.name;
}

class PrintingIsoTexts : public testing::TestWithParam<IsoPrint> {};

TEST_P(PrintingIsoTexts, WriteTheStorageForm) {
    EXPECT_EQ(ToIsoDateTime(GetParam().dayNumber), GetParam().expected);
}

// Milliseconds are printed with three digits only when present, and values that cannot be split
// print as an empty string.
INSTANTIATE_TEST_SUITE_P(
    Values, PrintingIsoTexts,
    testing::Values(
        IsoPrint{"WholeSeconds", ToDayNumber(2026, 12, 4, 6, 30, 15), "2026-12-04 06:30:15"},
        IsoPrint{"Midnight", 46360, "2026-12-04 00:00:00"},
        IsoPrint{"Milliseconds", ToDayNumber(2026, 12, 4, 6, 30, 15.25), "2026-12-04 06:30:15.250"},
        IsoPrint{"RoundedToTheNextDay", 46361 - 0.4 * OneMillisecond, "2026-12-05 00:00:00"},
        IsoPrint{"BeforeDayZero", -1.25, "1899-12-29 06:00:00"}, IsoPrint{"NaNIsEmpty", NaN, ""},
        IsoPrint{"HugeIsEmpty", 1e300, ""}),
    CaseName<IsoPrint>);

} // namespace
} // namespace tv
