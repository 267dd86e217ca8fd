/*
 * Checks how TranslateJetSql rewrites a statement that lists distinct formatted days. Some such
 * statements become a WITH RECURSIVE walk, and the walk must give exactly the list that formatting
 * every row and sorting gives. Each walk case makes a fresh file with a DOREVOZ table and inserts
 * its rows through a raw connection. It then compares the walked list with that sorted reference
 * and with the expected days. The statement cases only check which shapes of statement are turned
 * into a walk.
 */
#include "platform/CreateTable.h"
#include "platform/Database.h"
#include "platform/sqlite/JetSql.h"

#include "platform/SqliteTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv {
namespace {

using test::RawConnection;
using test::TempDir;

// Has no ORDER BY, yet its rows are compared with the sorted statement below, so the walk must
// give the days in ascending order.
constexpr const char* DayList = "select distinct Format ([LOG_START], 'yyyy/mm/dd') as DataAcq  "
                                "from DOREVOZ where LOG_START is not null";

// The same statement sorted by its text: every row is formatted, which is the
// reference the walk must give.
constexpr const char* EveryRowSorted = "select distinct Format ([LOG_START], 'yyyy/mm/dd') as "
                                       "DataAcq  from DOREVOZ where LOG_START is not null order "
                                       "by 1";

// Reads the DataAcq column of every row as text, in the order the recordset gives them.
std::vector<std::string> Column(Database& db, const std::string& sql) {
    std::vector<std::string> texts;
    std::unique_ptr<Recordset> rows = db.OpenRecordset(sql, RecordsetType::ReadOnly);
    for (; !rows->IsEOF(); rows->MoveNext())
        texts.push_back(ToText(rows->Value("DataAcq")));
    return texts;
}

// One table's rows and the day texts the list must give, in order; an empty rows string inserts
// nothing.
struct DaysCase {
    const char* name;
    const char* rows; // INSERT values (LOG_START, LOG_STAZ)
    std::vector<std::string> days;
};

void PrintTo(const DaysCase& c, std::ostream* os) {
    *os << c.name;
}

class DistinctDaysWalk : public testing::TestWithParam<DaysCase> {};

TEST_P(DistinctDaysWalk, ListsWhatFormattingEveryRowLists) {
    TempDir dir;
    const std::string file = dir.File("datalog.MDB");
    // CreateTableInFile gives 0 when the table was made.
    ASSERT_EQ(CreateTableInFile(file, "DOREVOZ"), 0);
    const std::string rows = GetParam().rows;
    if (!rows.empty())
        RawConnection(file).Run("INSERT INTO DOREVOZ (LOG_START, LOG_STAZ) VALUES " + rows);
    std::unique_ptr<Database> db = OpenDatabase(file, false, true, "");
    const std::vector<std::string> walked = Column(*db, DayList);
    // Both statements run on the same open database, so any difference comes from the walk alone.
    EXPECT_EQ(walked, Column(*db, EveryRowSorted));
    EXPECT_EQ(walked, GetParam().days);
}

// Texts that are no valid day come back unchanged and sort among the formatted days: the three
// '2026-02-30' texts stay three rows, while the text with a leading blank becomes 2026/01/05. Day
// number 46027 gives 2026/01/05 and 46027.9999999999 rounds up to the next day. Both -1.25 and
// -1.75 give 1899/12/29, and numbers out of range come back as their number text.
const DaysCase daysCases[] = {
    {"EmptyTable", "", {}},
    {"OnlyNullDates", "(NULL, 1), (NULL, 2)", {}},
    {"ManyRowsADay",
     "('2026-01-05 00:00:00', 1), ('2026-01-05 10:00:00', 1), ('2026-01-05 23:59:59', 1), "
     "('2026-01-06 00:00:00', 1), ('2026-01-06 12:00:00', 1), ('2026-01-08 06:00:00', 1), "
     "(NULL, 1)",
     {"2026/01/05", "2026/01/06", "2026/01/08"}},
    {"StationsWithDaysOfTheirOwn",
     "('2026-01-05 10:00:00', 1), ('2026-01-07 10:00:00', 1), ('2026-01-04 10:00:00', 2), "
     "('2026-01-05 11:00:00', 2), ('2026-01-06 09:00:00', NULL), ('2026-01-09 09:00:00', 3)",
     {"2026/01/04", "2026/01/05", "2026/01/06", "2026/01/07", "2026/01/09"}},
    {"DateOnlyTSeparatorAndMilliseconds",
     "('2026-01-05', 1), ('2026-01-05T08:00:00', 1), ('2026-01-05 23:59:59.999', 1), "
     "('2026-01-06T00:00:00.001', 1)",
     {"2026/01/05", "2026/01/06"}},
    {"DayNumbers",
     "(46027.0, 1), (46027.5, 1), (46027.75, 1), (46028.25, 1), (46030, 1)",
     {"2026/01/05", "2026/01/06", "2026/01/08"}},
    {"DayNumberRoundingUpToMidnight",
     "(46027.25, 1), (46027.9999999999, 1)",
     {"2026/01/05", "2026/01/06"}},
    {"TextsThatAreNoValidDay",
     "('2026-02-30 10:00:00', 1), ('2026-02-30 11:00:00', 1), ('2026-02-30 12:00:00', 1), "
     "(' 2026-01-05 10:00:00', 1), ('fermo', 1), ('0099-01-01 00:00:00', 1)",
     {"0099-01-01 00:00:00", "2026-02-30 10:00:00", "2026-02-30 11:00:00", "2026-02-30 12:00:00",
      "2026/01/05", "fermo"}},
    {"NegativeAndOutOfRangeDayNumbers",
     "(-1.25, 1), (-1.75, 1), (2958466.5, 1), (2958466.75, 1), (1e12, 1)",
     {"1000000000000", "1899/12/29", "2958466.5", "2958466.75"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DistinctDaysWalk, testing::ValuesIn(daysCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A Jet statement and whether its translation must start with WITH RECURSIVE.
struct StatementCase {
    const char* name;
    const char* jet;
    bool walked;
};

void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.name;
}

class DistinctDaysStatement : public testing::TestWithParam<StatementCase> {};

// The walk is recognised from the translated text alone, by its WITH RECURSIVE opening.
TEST_P(DistinctDaysStatement, IsWalkedOnlyWhenEveryDayGivesOneText) {
    const std::string sql = TranslateJetSql(GetParam().jet).sql;
    EXPECT_EQ(sql.starts_with("WITH RECURSIVE"), GetParam().walked) << sql;
}

// A walk only for DOREVOZ and FASI with a date-only pattern, IS NOT NULL on the formatted column
// and an alias. An hour or number pattern, LOG_END, a different tested column, an unknown table,
// no alias or an ORDER BY keep the statement plain.
const StatementCase statementCases[] = {
    {"TheDayList", DayList, true},
    {"PlainNamesAndSemicolon",
     "SELECT DISTINCT Format(LOG_START, 'dd/mm/yyyy') AS Giorno FROM Dorevoz WHERE log_start "
     "IS NOT NULL;",
     true},
    {"PhasesLedByTheirItem",
     "SELECT DISTINCT Format(LOG_START, 'yyyy/mm/dd') AS D FROM FASI WHERE LOG_START IS NOT "
     "NULL",
     true},
    {"PatternWithHours",
     "SELECT DISTINCT Format(LOG_START, 'yyyy/mm/dd hh') AS D FROM DOREVOZ WHERE LOG_START IS "
     "NOT NULL",
     false},
    {"NumberPattern",
     "SELECT DISTINCT Format(LOG_START, '0') AS D FROM DOREVOZ WHERE LOG_START IS NOT NULL", false},
    {"ColumnNoIndexServes",
     "SELECT DISTINCT Format(LOG_END, 'yyyy/mm/dd') AS D FROM DOREVOZ WHERE LOG_END IS NOT NULL",
     false},
    {"AnotherColumnTested",
     "SELECT DISTINCT Format(LOG_START, 'yyyy/mm/dd') AS D FROM DOREVOZ WHERE LOG_END IS NOT "
     "NULL",
     false},
    {"TableThisSystemDoesNotKnow",
     "SELECT DISTINCT Format(LOG_START, 'yyyy/mm/dd') AS D FROM ALTRO WHERE LOG_START IS NOT "
     "NULL",
     false},
    {"NoAlias",
     "SELECT DISTINCT Format(LOG_START, 'yyyy/mm/dd') FROM DOREVOZ WHERE LOG_START IS NOT NULL",
     false},
    {"Sorted", EveryRowSorted, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DistinctDaysStatement, testing::ValuesIn(statementCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
