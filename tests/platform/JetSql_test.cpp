/*
 * Checks TranslateJetSql, which turns a statement in the Jet dialect into SQLite text plus a list
 * of other files to attach for IN clauses. Translation cases compare the text exactly and the
 * attachments by alias and path, in order. Malformed cases must raise a DbError numbered
 * SyntaxError whose message quotes the statement. Each case table names its gtest instances by the
 * case name.
 */
#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"
#include "platform/sqlite/JetSql.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Test name, Jet statement, the exact SQLite text expected, and the files the statement must
// attach.
struct TranslationCase {
    const char* name;
    const char* jet;
    const char* sqlite;
    // Expected alias and path of each file to attach, in the order the translation lists them.
    std::vector<ExternalDatabase> attachments;
};

void PrintTo(const TranslationCase& c, std::ostream* os) {
    *os << c.name;
}

class JetSqlTranslation : public testing::TestWithParam<TranslationCase> {};

TEST_P(JetSqlTranslation, GivesTheSqliteStatement) {
    const auto& c = GetParam();
    // Translation is a pure call on the text; no database is opened here.
    SqliteStatement statement = TranslateJetSql(c.jet);
    EXPECT_EQ(statement.sql, c.sqlite);
    // ASSERT stops the test on a count mismatch, before the loop can index past the shorter list.
    ASSERT_EQ(statement.attachments.size(), c.attachments.size());
    for (size_t i = 0; i < c.attachments.size(); ++i) {
        EXPECT_EQ(statement.attachments[i].alias, c.attachments[i].alias);
        EXPECT_EQ(statement.attachments[i].path, c.attachments[i].path);
    }
}

// Date literals in hashes read month first: #12/04/2026# is 2026-12-04, and #13/01/2026# is
// refused below. Each becomes a quoted 'yyyy-mm-dd hh:mm:ss' text. A missing time is midnight, a
// missing date is 1899-12-30 and missing seconds are 00. PM adds twelve hours, so 6:30:15 PM
// becomes 18:30:15, and year 26 is 2026. Format calls are kept; only their bracketed names turn
// into double-quoted ones.
const TranslationCase translationCases[] = {
    {"DataLogQuery",
     "SELECT * FROM Dorevoz WHERE (LOG_START >= #12/04/2026 06:30:15# AND LOG_END <= "
     "#12/04/2026 14:30:15# AND LOG_STAZ = 1 ) AND (I_COD = 5 OR I_COD = 7 ) ORDER BY LOG_START",
     "SELECT * FROM Dorevoz WHERE (LOG_START >= '2026-12-04 06:30:15' AND LOG_END <= "
     "'2026-12-04 14:30:15' AND LOG_STAZ = 1 ) AND (I_COD = 5 OR I_COD = 7 ) ORDER BY LOG_START",
     {}},
    {"PhaseQuery",
     "SELECT * FROM FASI WHERE (LOG_START >= #12/31/2026 22:00:00# AND LOG_START < "
     "#01/01/2027 06:00:00# ) AND ( I_COD = 40) ORDER BY LOG_START",
     "SELECT * FROM FASI WHERE (LOG_START >= '2026-12-31 22:00:00' AND LOG_START < "
     "'2027-01-01 06:00:00' ) AND ( I_COD = 40) ORDER BY LOG_START",
     {}},
    {"DateOnlyLiteralIsMidnight",
     "SELECT * FROM T WHERE D >= #12/04/2026#",
     "SELECT * FROM T WHERE D >= '2026-12-04 00:00:00'",
     {}},
    {"TimeOnlyLiteralIsDayZero",
     "SELECT * FROM T WHERE D = #12:00:00#",
     "SELECT * FROM T WHERE D = '1899-12-30 12:00:00'",
     {}},
    {"OneDigitMonthDayHour",
     "SELECT * FROM T WHERE D = #1/5/2026 6:05:00#",
     "SELECT * FROM T WHERE D = '2026-01-05 06:05:00'",
     {}},
    {"HourAndMinuteOnly",
     "SELECT * FROM T WHERE D = #12/04/2026 06:30#",
     "SELECT * FROM T WHERE D = '2026-12-04 06:30:00'",
     {}},
    {"AfternoonClock",
     "SELECT * FROM T WHERE D = #12/04/2026 6:30:15 PM#",
     "SELECT * FROM T WHERE D = '2026-12-04 18:30:15'",
     {}},
    {"TwoDigitYear",
     "SELECT * FROM T WHERE D = #12/04/26#",
     "SELECT * FROM T WHERE D = '2026-12-04 00:00:00'",
     {}},
    {"IsoOrderInsideHashes",
     "SELECT * FROM T WHERE D = #2026-12-04 06:30:15#",
     "SELECT * FROM T WHERE D = '2026-12-04 06:30:15'",
     {}},
    {"LeapDay",
     "SELECT * FROM T WHERE D = #02/29/2028#",
     "SELECT * FROM T WHERE D = '2028-02-29 00:00:00'",
     {}},
    {"FormatCallKeptForTheRegisteredFunction",
     "select distinct Format ([LOG_START], 'yyyy/mm/dd hh') as DataAcq  from DOREVOZ where "
     "LOG_START is not null",
     "select distinct Format (\"LOG_START\", 'yyyy/mm/dd hh') as DataAcq  from DOREVOZ where "
     "LOG_START is not null",
     {}},
    {"DeleteStar", "DELETE * FROM LOG_INFO", "DELETE FROM LOG_INFO", {}},
    {"DeleteStarLowerCaseWithBlanks",
     "delete  *  from LOG_INFO where A = 1",
     "delete  from LOG_INFO where A = 1",
     {}},
    {"DeleteStarAtTheEnd", "DELETE *", "DELETE *", {}},
    {"DeleteStarAndBlanksAtTheEnd", "delete * \n", "delete * \n", {}},
    {"DeleteWithoutStarUnchanged",
     "Delete from LOG_INFO Where KIND = 'E'",
     "Delete from LOG_INFO Where KIND = 'E'",
     {}},
    {"InsertIntoOtherFile",
     "insert into Colori in '/data/dbStorico.mdb'select * from Colori",
     "insert into \"tv_in1\".\"Colori\" select * from Colori",
     {{"tv_in1", "/data/dbStorico.mdb"}}},
    {"InsertIntoFileWithQuoteInPath",
     "insert into DOREVOZ in '/data/O''Brien''s dir/db.mdb'select * from DOREVOZ",
     "insert into \"tv_in1\".\"DOREVOZ\" select * from DOREVOZ",
     {{"tv_in1", "/data/O'Brien's dir/db.mdb"}}},
    {"InsertIntoFileWithBlankBeforeSelect",
     "INSERT INTO [Fasi] IN '/a b/x.db' SELECT * FROM Fasi",
     "INSERT INTO \"tv_in1\".\"Fasi\" SELECT * FROM Fasi",
     {{"tv_in1", "/a b/x.db"}}},
    {"SelectFromOtherFile",
     "insert into Fasi select * from Fasi in '/a/x.db' where I_COD = 1",
     "insert into Fasi select * from \"tv_in1\".\"Fasi\" where I_COD = 1",
     {{"tv_in1", "/a/x.db"}}},
    {"SameFileTwiceIsOneAttachment",
     "insert into A in '/x.db' select * from B in '/x.db'",
     "insert into \"tv_in1\".\"A\" select * from \"tv_in1\".\"B\"",
     {{"tv_in1", "/x.db"}}},
    {"InListIsNotAFile",
     "SELECT * FROM T WHERE I_COD IN (1, 2)",
     "SELECT * FROM T WHERE I_COD IN (1, 2)",
     {}},
    {"BracketedNames",
     "SELECT [Log Start], [A\"B] FROM [Log Info] ORDER BY [Log Start] DESC",
     "SELECT \"Log Start\", \"A\"\"B\" FROM \"Log Info\" ORDER BY \"Log Start\" DESC",
     {}},
    {"DoubleQuotedText",
     "SELECT * FROM T WHERE NAME = \"O'Brien\"",
     "SELECT * FROM T WHERE NAME = 'O''Brien'",
     {}},
    {"TextLiteralsNeverTouched",
     "SELECT * FROM T WHERE NOTE = 'It''s #12/04/2026# [x] DELETE * FROM True \"q\"'",
     "SELECT * FROM T WHERE NOTE = 'It''s #12/04/2026# [x] DELETE * FROM True \"q\"'",
     {}},
    {"TrueAndFalse",
     "SELECT * FROM T WHERE A = True AND B = false",
     "SELECT * FROM T WHERE A = -1 AND B = 0",
     {}},
    {"QualifiedTrueIsAName",
     "SELECT * FROM T WHERE X.True = 1",
     "SELECT * FROM T WHERE X.True = 1",
     {}},
    {"CountAsNumRec",
     "Select Count(*) as Num_Rec from LOG_INFO",
     "Select Count(*) as Num_Rec from LOG_INFO",
     {}},
    {"PenQueryDescendingKey",
     "SELECT T.I_COD ,T.I_COL, T.I_COLLOW, T.I_COLHIGH, T.I_STYLE, T.I_WIDTH, I.PV_NAME, "
     "I.PV_IND_1, L.ACQ_FREQ, I.AREA_COD, I.I_TYPE, I.I_DEC, I.RANGE_MIN, I.RANGE_MAX, "
     "I.WARN_LOW, I.WARN_HIGH, I.I_FORMAT, I.PLC_MIN, I.PLC_MAX, I.ACQ_STAZ , I.PV_DATATYPE , "
     "L.ELAB_TYPE  FROM LOG_CFGD L, TRENDD T, ITEMS I WHERE T.T_COD = 3 AND I.I_COD = T.I_COD "
     "and l.I_COD = I.I_COD order by L.ELAB_TYPE desc, I.PV_IND_1",
     "SELECT T.I_COD ,T.I_COL, T.I_COLLOW, T.I_COLHIGH, T.I_STYLE, T.I_WIDTH, I.PV_NAME, "
     "I.PV_IND_1, L.ACQ_FREQ, I.AREA_COD, I.I_TYPE, I.I_DEC, I.RANGE_MIN, I.RANGE_MAX, "
     "I.WARN_LOW, I.WARN_HIGH, I.I_FORMAT, I.PLC_MIN, I.PLC_MAX, I.ACQ_STAZ , I.PV_DATATYPE , "
     "L.ELAB_TYPE  FROM LOG_CFGD L, TRENDD T, ITEMS I WHERE T.T_COD = 3 AND I.I_COD = T.I_COD "
     "and l.I_COD = I.I_COD order by L.ELAB_TYPE desc, I.PV_IND_1",
     {}},
    {"TrendHeaderWithoutBlank",
     "SELECT * FROM TRENDH WHERE T_COD =3",
     "SELECT * FROM TRENDH WHERE T_COD =3",
     {}},
    {"LegendQuery",
     "SELECT Colore, Des FROM Colori where Fase_cod  = 40 and Vista = 3",
     "SELECT Colore, Des FROM Colori where Fase_cod  = 40 and Vista = 3",
     {}},
    {"ViewQuery",
     "SELECT T_COD, T_NAME, T_NOTE FROM TRENDH ORDER BY T_COD",
     "SELECT T_COD, T_NAME, T_NOTE FROM TRENDH ORDER BY T_COD",
     {}},
    {"MultiLanguageQuery",
     "Select Italiano, English From MultiLanguage",
     "Select Italiano, English From MultiLanguage",
     {}},
};

// DELETE * loses its star only when FROM follows. A table IN '<path>' becomes "tv_in1"."name" with
// the path attached once, doubled quotes undone, however often it is named; IN with a list is left
// alone. Brackets become double quotes with inner quotes doubled, and double-quoted text becomes
// single-quoted with apostrophes doubled. Single-quoted text is never touched. Bare True and False
// become -1 and 0 in any case, but X.True stays a name.
INSTANTIATE_TEST_SUITE_P(Cases, JetSqlTranslation, testing::ValuesIn(translationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A statement that must not translate, and the name its test takes.
struct MalformedCase {
    const char* name;
    const char* jet;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class JetSqlMalformed : public testing::TestWithParam<MalformedCase> {};

TEST_P(JetSqlMalformed, RaisesSyntaxError) {
    try {
        TranslateJetSql(GetParam().jet);
        // FAIL returns at once, so a statement that translates is reported once and the catch is
        // skipped.
        FAIL() << "no error for " << GetParam().jet;
    } catch (const DbError& error) {
        EXPECT_EQ(error.number(), dberr::SyntaxError);
        // The message must quote the whole statement as given, so the user sees which one was
        // refused.
        EXPECT_NE(std::string(error.what()).find(GetParam().jet), std::string::npos);
    }
}

// Unclosed texts, brackets and dates, then dates that do not exist: month 13, 30 February, 29
// February of 2026, which is no leap year, hour 25, and a word in hashes.
const MalformedCase malformedCases[] = {
    {"UnclosedText", "SELECT * FROM T WHERE A = 'abc"},
    {"UnclosedDoubleQuotedText", "SELECT * FROM T WHERE A = \"abc"},
    {"UnclosedBracket", "SELECT [abc FROM T"},
    {"UnclosedDate", "SELECT * FROM T WHERE D > #12/04/2026"},
    {"MonthThirteen", "SELECT * FROM T WHERE D > #13/01/2026#"},
    {"ThirtiethOfFebruary", "SELECT * FROM T WHERE D > #02/30/2026#"},
    {"TwentyNinthOfFebruaryInCommonYear", "SELECT * FROM T WHERE D > #02/29/2026#"},
    {"HourTwentyFive", "SELECT * FROM T WHERE D > #12/04/2026 25:00:00#"},
    {"NotADate", "SELECT * FROM T WHERE D > #yesterday#"},
};

INSTANTIATE_TEST_SUITE_P(Cases, JetSqlMalformed, testing::ValuesIn(malformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
