#include "platform/DayNumber.h"
#include "trenddata/SqlLiteral.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct LiteralCase {
    const char* name;
    Variant value;
    std::int16_t fieldType;
    std::int16_t dbType;
    const char* expected;
};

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

} // namespace
} // namespace tv
