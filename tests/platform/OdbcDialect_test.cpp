/*
 * Checks TranslateJetForOdbc, which rewrites Jet-dialect SQL for ODBC given the identifier quote,
 * a double quote in these cases. The cases expect square brackets to be dropped around plain names
 * and turned into quotes around names with blanks, with any inner quote doubled. Date and time
 * literals between # signs become {ts}, {d} or {t} escapes with the month read first, and DELETE *
 * FROM loses its star in any case. Double-quoted text becomes single-quoted with inner apostrophes
 * doubled, and nothing inside a string literal changes.
 */
#include "platform/odbc/OdbcDialect.h"

#include "platform/Database.h"

#include <gtest/gtest.h>

namespace tv::odbc {
namespace {

struct DialectCase {
    const char* name;
    const char* jet;
    const char* odbc;
};

void PrintTo(const DialectCase& value, std::ostream* out) {
    *out << value.name;
}

class TranslateJetForOdbcTest : public ::testing::TestWithParam<DialectCase> {};

TEST_P(TranslateJetForOdbcTest, ChangesOnlyWhatStandardSqlWritesOtherwise) {
    EXPECT_EQ(TranslateJetForOdbc(GetParam().jet, "\""), GetParam().odbc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslateJetForOdbcTest,
    ::testing::Values(
        DialectCase{"PlainStatement", "SELECT * FROM TRENDH WHERE T_COD =5",
                    "SELECT * FROM TRENDH WHERE T_COD =5"},
        DialectCase{"CountStar", "Select Count(*) as Num_Rec from DOREVOZ",
                    "Select Count(*) as Num_Rec from DOREVOZ"},
        DialectCase{"PlainBracketedNames", "SELECT [T_NAME] FROM [TRENDH]",
                    "SELECT T_NAME FROM TRENDH"},
        DialectCase{"NameWithBlank", "SELECT [Data Acq] FROM T", "SELECT \"Data Acq\" FROM T"},
        DialectCase{"NameWithQuote", "SELECT [a\"b] FROM T", "SELECT \"a\"\"b\" FROM T"},
        DialectCase{"DateAndTime", "WHERE LOG_START >= #04/11/2026 06:00:00#",
                    "WHERE LOG_START >= {ts '2026-04-11 06:00:00'}"},
        DialectCase{"DateOnly", "WHERE LOG_START >= #4/11/2026#",
                    "WHERE LOG_START >= {d '2026-04-11'}"},
        DialectCase{"TimeOnly", "WHERE T = #06:30:15#", "WHERE T = {t '06:30:15'}"},
        DialectCase{"DeleteStar", "DELETE * FROM LOG_INFO", "DELETE FROM LOG_INFO"},
        DialectCase{"DeleteStarAnyCase", "delete  *  from LOG_INFO", "delete  from LOG_INFO"},
        DialectCase{"DoubleQuotedText", "WHERE PV_NAME = \"O'Brien\"",
                    "WHERE PV_NAME = 'O''Brien'"},
        DialectCase{"InsideTextUntouched", "SELECT '#1/1/2026# [x] DELETE * FROM' FROM T",
                    "SELECT '#1/1/2026# [x] DELETE * FROM' FROM T"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslateJetForOdbcErrorTest, UnclosedLiteralRaisesASyntaxError) {
    EXPECT_THROW(TranslateJetForOdbc("SELECT * FROM T WHERE X = 'open", "\""), DbError);
    // An unclosed string and a date with month 13 and day 45 both raise DbError instead of passing
    // through.
    EXPECT_THROW(TranslateJetForOdbc("SELECT * FROM T WHERE D = #13/45/2026#", "\""), DbError);
}

} // namespace
} // namespace tv::odbc
