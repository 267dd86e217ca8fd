/*
 * Table-driven checks of SqlLiteral, which turns a Variant into SQL literal text from a field type
 * and a database type. In these cases dates are written month/day/year, inside # for database
 * types 0 and 21 and inside single quotes for 20. Text is quoted with inner quotes doubled,
 * numbers are written bare, and GUID or unknown types give an empty string. Dates outside the
 * writable calendar must throw RunTimeError instead of producing a literal.
 */
#include "platform/DayNumber.h"
#include "platform/RunTimeError.h"
#include "trenddata/SqlLiteral.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace tv {
namespace {

// As the case names show, fieldType 8 marks a date, 10 text, 12 memo, 3, 4 and 7 numbers, 1 a
// boolean, 11 binary and 9 a guid. dbType picks the date delimiter.
struct LiteralCase {
    const char* name;
    Variant value;
    std::int16_t fieldType;
    std::int16_t dbType;
    const char* expected;
};

void PrintTo(const LiteralCase& value, std::ostream* out) {
    *out << value.name;
}

class SqlLiteralTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(SqlLiteralTest, WritesTheLiteral) {
    EXPECT_EQ(SqlLiteral(GetParam().value, GetParam().fieldType, GetParam().dbType),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SqlLiteralTest,
    ::testing::Values(
        LiteralCase{"DateAndTime", ToDayNumber(2026, 12, 4, 6, 30, 15), 8, 0,
                    "#12/04/2026 06:30:15#"},
        LiteralCase{"DateAndTimeForOdbc", ToDayNumber(2026, 12, 4, 6, 30, 15), 8, 20,
                    "'12/04/2026 06:30:15'"},
        LiteralCase{"OtherDatabaseTypesUseHashes", ToDayNumber(2026, 12, 4, 6, 30, 15), 8, 21,
                    "#12/04/2026 06:30:15#"},
        LiteralCase{"TimeOnDayZeroHasNoDate", 0.5, 8, 0, "#12:00:00#"},
        LiteralCase{"DateValueVariant", DateValue{ToDayNumber(2026, 1, 2, 23, 59, 59)}, 8, 0,
                    "#01/02/2026 23:59:59#"},
        LiteralCase{"AMillisecondBeforeTheSecondWritesTheSecond",
                    ToDayNumber(2026, 1, 2, 10, 0, 14.999), 8, 0, "#01/02/2026 10:00:15#"},
        LiteralCase{"MidnightKeepsItsTime", ToDayNumber(2026, 1, 2), 8, 0, "#01/02/2026 00:00:00#"},
        LiteralCase{"TheLastMoment", LastMoment, 8, 0, "#12/31/9999 23:59:59#"},
        LiteralCase{"TextQuotesDoubled", std::string("O'Brien"), 10, 0, "'O''Brien'"},
        LiteralCase{"MemoTrimmedInsideTheQuotes", std::string("  a'b  "), 12, 0, "'a''b'"},
        LiteralCase{"Integer", std::int64_t{42}, 3, 0, "42"},
        LiteralCase{"DoubleInPlainDecimal", 2.5, 7, 0, "2.5"},
        LiteralCase{"NegativeLong", std::int64_t{-7}, 4, 0, "-7"},
        LiteralCase{"BooleanTrue", true, 1, 0, "-1"},
        LiteralCase{"BinaryUnchanged", std::string(" raw "), 11, 0, " raw "},
        LiteralCase{"GuidTypeGivesNothing", std::string("x"), 9, 0, ""},
        LiteralCase{"UnknownTypeGivesNothing", std::int64_t{1}, 15, 0, ""}),
    [](const ::testing::TestParamInfo<LiteralCase>& info) { return info.param.name; });

struct OutOfRangeCase {
    const char* name;
    double value;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) {
    *os << c.name;
}

class DateOutOfRangeTest : public ::testing::TestWithParam<OutOfRangeCase> {};

// A date the calendar cannot write is refused with the limit named, never
// written as a bare day number.
TEST_P(DateOutOfRangeTest, IsRefusedWithTheLimit) {
    // Each value is tried with both delimiter styles. Getting any literal back fails the test, and
    // the error must carry the Overflow number and name the last writable moment in day-first
    // order.
    for (const std::int16_t dbType : {0, 20}) {
        try {
            const std::string literal = SqlLiteral(GetParam().value, 8, dbType);
            ADD_FAILURE() << literal;
        } catch (const RunTimeError& error) {
            EXPECT_EQ(error.number(), rterr::Overflow);
            EXPECT_NE(std::string(error.what()).find("31/12/9999 23:59:59"), std::string::npos)
                << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateOutOfRangeTest,
    ::testing::Values(OutOfRangeCase{"TheDayAfterTheLast", LastDay + 1},
                      OutOfRangeCase{"PastYear9999", ToDayNumber(10000, 1, 1, 7, 59, 0)},
                      OutOfRangeCase{"AFractionOfASecondBeforeTheEnd", LastDay + 1 - 1e-8},
                      OutOfRangeCase{"BeforeYear100", FirstDay - 1},
                      OutOfRangeCase{"NotANumber", std::numeric_limits<double>::quiet_NaN()}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& info) { return info.param.name; });

} // namespace
} // namespace tv
