/*
 * Tests the SQLite-backed Database and Recordset as reached through OpenDatabase, covering cursor
 * movement and counts, value conversion, the translation of date literals and bare table names,
 * FindFirst criteria, adding rows, action statements, field metadata and closing. Each test starts
 * from a fresh temporary data log filled by PlantScript, and the shared rows it holds are what the
 * expected numbers refer to. Values come back as Variants and are compared through ToNumber,
 * ToText or std::get. The tests rely on a fixed order of calls: AddNew, then SetValue, then
 * Update. RecordCount is only complete once MoveLast has run.
 */
#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Format.h"
#include "platform/SqliteTestFiles.h"
#include "platform/sqlite/SqliteDatabase.h"

#include <gtest/gtest.h>
#include <set>

namespace tv {
namespace {

using test::PlantScript;
using test::QueryText;
using test::RunSql;

// Numbers of one field from the current row to the end.
std::vector<double> Remaining(Recordset& rs, const std::string& field) {
    // Reads from wherever the cursor already stands, not from the first row, and leaves the
    // recordset at EOF, so a caller that needs the rows again must move back first.
    std::vector<double> values;
    for (; !rs.IsEOF(); rs.MoveNext())
        values.push_back(ToNumber(rs.Value(field)));
    return values;
}

class SqliteDatabaseTest : public testing::Test {
protected:
    // The script is run into the file before it is opened, so every test sees the same planted
    // rows; tests that later write with RunSql change the same file while db_ stays open on it.
    void SetUp() override {
        RunSql(file_, PlantScript());
        db_ = OpenDatabase(file_, false, false, "");
    }

    // The recordset is local and is destroyed on return, so no cursor stays open between calls.
    std::vector<double> Query(const std::string& sql, const std::string& field) {
        auto rs = db_->OpenRecordset(sql);
        return Remaining(*rs, field);
    }

    test::TempDir dir_;
    // This initializer uses dir_, so dir_ must stay declared above file_ for the directory to
    // exist when the path is built.
    std::string file_ = dir_.File("datalog.mdb");
    // Declared last, so it is destroyed first and the connection is gone before the temporary
    // directory is removed.
    std::unique_ptr<Database> db_;
};

// The number of a value read without building it is the number of the value.
TEST_F(SqliteDatabaseTest, NumberValueIsTheNumberOfTheValue) {
    // One column per kind, with a date given once as ISO text and once as a day number, a NULL in
    // every column, and text that looks numeric; NumberValue must agree with ToNumber on each of
    // these cells.
    RunSql(file_, "CREATE TABLE Kinds (B BIT, D DATETIME, N DOUBLE, I LONG, T TEXT);"
                  "INSERT INTO Kinds VALUES (1, '2026-03-14 10:00:00', 2.5, 7, '12.5');"
                  "INSERT INTO Kinds VALUES (0, 46095.25, NULL, -3, 'x');"
                  "INSERT INTO Kinds VALUES (NULL, NULL, -0.125, NULL, NULL);");
    // A separate connection is opened after Kinds has been created in the file.
    auto db = OpenDatabase(file_, false, true, "");
    auto rows = db->OpenRecordset("SELECT * FROM Kinds");
    // Row and column numbers are streamed into the message so that a failure names the cell.
    for (int row = 0; !rows->IsEOF(); rows->MoveNext(), ++row)
        for (int c = 0; c < rows->FieldCount(); ++c)
            EXPECT_EQ(rows->NumberValue(c), ToNumber(rows->Value(c))) << row << " " << c;
}

TEST_F(SqliteDatabaseTest, ConfiguredNameFindsTheFileWhateverItsCase) {
    // The configured name uses a backslash and capitals, while the file on disk is the lowercase
    // datalog.mdb, so the open has to match the name without regard to case.
    std::string configured = dir_.Path().string() + "\\DATALOG.MDB";
    auto db = OpenDatabase(configured, false, true, "");
    EXPECT_EQ(ToNumber(db->OpenRecordset("Select Count(*) as Num_Rec from DOREVOZ")->Value(0)), 6);
}

// --- navigation and counts -------------------------------------------------

TEST_F(SqliteDatabaseTest, ReadsRowsInTheStatementsOrder) {
    // The order comes from the ORDER BY of each statement, not from the order in which rows were
    // stored.
    EXPECT_EQ(Query("SELECT * FROM DOREVOZ ORDER BY LOG_START DESC", "LOG_REC"),
              (std::vector<double>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Query("SELECT * FROM DOREVOZ ORDER BY I_COD, LOG_START", "LOG_REC"),
              (std::vector<double>{1, 3, 5, 6, 2, 4}));
}

// The count grows with the rows visited: 1 after opening, 2 after one MoveNext, 6 after MoveLast,
// and it stays at 6 after MoveFirst.
TEST_F(SqliteDatabaseTest, CountGrowsWithTheRowsVisitedAndIsExactAfterMoveLast) {
    auto rs = db_->OpenRecordset("SELECT * FROM DOREVOZ ORDER BY LOG_REC");
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveNext();
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 6);
    EXPECT_EQ(ToNumber(rs->Value("LOG_REC")), 6);
    rs->MoveFirst();
    EXPECT_EQ(ToNumber(rs->Value("LOG_REC")), 1);
    EXPECT_EQ(rs->RecordCount(), 6);
}

// After three MoveNext calls the cursor is on LOG_REC 4; MoveLast jumps to 6, a further MoveNext
// reaches EOF, and MoveLast from EOF still returns to row 6.
TEST_F(SqliteDatabaseTest, MoveLastFromTheEndAndFromTheMiddle) {
    auto rs = db_->OpenRecordset("SELECT * FROM DOREVOZ ORDER BY LOG_REC");
    for (int i = 0; i < 3; ++i)
        rs->MoveNext();
    rs->MoveLast();
    EXPECT_EQ(ToNumber(rs->Value("LOG_REC")), 6);
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    rs->MoveLast();
    EXPECT_FALSE(rs->IsEOF());
    EXPECT_EQ(ToNumber(rs->Value("LOG_REC")), 6);
    EXPECT_EQ(rs->RecordCount(), 6);
}

// The filter leaves one row, so one MoveNext reaches EOF; BOF stays false because a row existed,
// and a second move raises instead of staying put.
TEST_F(SqliteDatabaseTest, NoCurrentRecordPastTheEnd) {
    auto rs = db_->OpenRecordset("SELECT * FROM TBL_AREE WHERE COD_TAB = 1");
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_DB_ERROR(rs->MoveNext(), dberr::NoCurrentRecord);
    EXPECT_DB_ERROR(rs->Value(0), dberr::NoCurrentRecord);
}

// With no rows the recordset is at both BOF and EOF, and MoveLast and MoveFirst do not raise; only
// reading a value does.
TEST_F(SqliteDatabaseTest, EmptyResultIsAtBothEnds) {
    auto rs = db_->OpenRecordset("SELECT * FROM DOREVOZ WHERE I_COD = 999");
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    rs->MoveLast();
    rs->MoveFirst();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_DB_ERROR(rs->Value("I_COD"), dberr::NoCurrentRecord);
}

TEST_F(SqliteDatabaseTest, CountIsExactOnManyRows) {
    // The recursive query inserts I_COD 1 to 20000 after the 6 planted rows, so the exact count is
    // 20006, and the last row in LOG_REC order carries I_COD 20000.
    RunSql(file_, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                  "INSERT INTO DOREVOZ (LOG_START, I_COD) SELECT '2027-01-01 00:00:00', i FROM n;");
    auto rs = db_->OpenRecordset("SELECT * FROM DOREVOZ ORDER BY LOG_REC");
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 20006);
    EXPECT_EQ(ToNumber(rs->Value("I_COD")), 20000);
}

// --- values -----------------------------------------------------------------

TEST_F(SqliteDatabaseTest, PositionsFollowTheTablesColumnOrder) {
    // The table name is written in mixed case. The 27 fields are LOG_REC at 0, I_USED at 6, and
    // D01 to D20 at positions 7 to 26.
    auto rs = db_->OpenRecordset("SELECT * FROM Dorevoz WHERE LOG_REC = 3");
    ASSERT_EQ(rs->FieldCount(), 27);
    EXPECT_EQ(rs->Field(0).name, "LOG_REC");
    EXPECT_EQ(rs->Field(6).name, "I_USED");
    EXPECT_EQ(ToNumber(rs->Value(6)), 20);
    for (int k = 1; k <= 20; ++k) {
        // The k below 10 prefix turns k = 3 into D03 and k = 12 into D12; D02 is skipped because
        // it is NULL in row 3.
        EXPECT_EQ(rs->Field(6 + k).name, (k < 10 ? "D0" : "D") + std::to_string(k));
        if (k != 2)
            EXPECT_EQ(ToNumber(rs->Value(6 + k)), 300 + k);
    }
    // Both the first position past the end and a negative position count as no such field.
    EXPECT_DB_ERROR(rs->Value(27), dberr::NoSuchField);
    EXPECT_DB_ERROR(rs->Value(-1), dberr::NoSuchField);
}

TEST_F(SqliteDatabaseTest, NamesMatchWithoutRegardToCase) {
    // Only d01 and Log_Rec are selected, so D02 raises NoSuchField here even though the table has
    // it.
    auto rs = db_->OpenRecordset("select d01, Log_Rec from dorevoz where log_rec = 1");
    EXPECT_EQ(ToNumber(rs->Value("D01")), 101);
    EXPECT_EQ(ToNumber(rs->Value("log_rec")), 1);
    EXPECT_EQ(ToNumber(rs->Value("LOG_REC")), 1);
    EXPECT_DB_ERROR(rs->Value("D02"), dberr::NoSuchField);
}

TEST_F(SqliteDatabaseTest, NullComesBackAsNull) {
    auto rs = db_->OpenRecordset("SELECT * FROM DOREVOZ WHERE LOG_REC = 3");
    EXPECT_TRUE(IsNull(rs->Value("D02")));
    EXPECT_FALSE(IsNull(rs->Value("D03")));
    auto areas = db_->OpenRecordset("SELECT * FROM TBL_AREE WHERE COD_TAB = 4");
    // The row with COD_TAB 4 holds NULL in its first column.
    EXPECT_TRUE(IsNull(areas->Value(0)));
}

TEST_F(SqliteDatabaseTest, DatesComeBackAsDayNumbers) {
    auto rs = db_->OpenRecordset("SELECT LOG_START, LOG_END FROM DOREVOZ WHERE LOG_REC = 4");
    // std::get throws unless the Variant holds a DateValue; the half second in 15.5 must survive
    // the conversion from stored text.
    auto start = std::get<DateValue>(rs->Value("LOG_START"));
    EXPECT_DOUBLE_EQ(start.day, ToDayNumber(2026, 12, 4, 6, 30, 15.5));
    auto end = std::get<DateValue>(rs->Value(1));
    EXPECT_DOUBLE_EQ(end.day, ToDayNumber(2026, 12, 4, 6, 33, 35.5));
    // An integer column comes back as std::int64_t, not as a date or a double.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(
        db_->OpenRecordset("SELECT I_COD FROM DOREVOZ")->Value(0)));
}

// Stored -1 comes back as true and the next row's value as false, compared as Variants.
TEST_F(SqliteDatabaseTest, BooleansStoredMinusOneComeBackTrue) {
    auto rs = db_->OpenRecordset("SELECT T_ACTIVE FROM TRENDH ORDER BY T_COD");
    EXPECT_EQ(rs->Value(0), Variant(true));
    rs->MoveNext();
    EXPECT_EQ(rs->Value(0), Variant(false));
}

// --- date literals against stored ISO text ----------------------------------

struct RangeCase {
    const char* name;
    // Appended after WHERE as it stands, so it may use #…# date literals.
    const char* where;
    // The expected LOG_REC values in ascending order, to match the ORDER BY LOG_REC in the test.
    std::vector<double> records;
};

// Lets gtest print only the WHERE text of a failing case.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.where;
}

// Each case gets its own freshly planted file through the inherited SetUp.
class SqliteDateRange : public SqliteDatabaseTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(SqliteDateRange, SelectsTheRowsOfTheWindow) {
    EXPECT_EQ(
        Query(std::string("SELECT * FROM DOREVOZ WHERE ") + GetParam().where + " ORDER BY LOG_REC",
              "LOG_REC"),
        GetParam().records);
}

// Row 3 starts at exactly 12/04/2026 06:30:15 and row 4 at 06:30:15.5, so <= that second yields
// 1,2,3 and > yields 4,5,6. A literal with no time means midnight, and row 1 lies between 23:00 on
// the 3rd and midnight.
const RangeCase rangeCases[] = {
    {"FromMidnightIncludesMidnight", "LOG_START >= #12/04/2026#", {2, 3, 4, 5, 6}},
    {"BeforeMidnight", "LOG_START < #12/04/2026 00:00:00#", {1}},
    {"EqualToTheSecond", "LOG_START = #12/04/2026 06:30:15#", {3}},
    {"UpToTheSecondLeavesOutItsMilliseconds", "LOG_START <= #12/04/2026 06:30:15#", {1, 2, 3}},
    {"AfterTheSecondTakesItsMilliseconds", "LOG_START > #12/04/2026 06:30:15#", {4, 5, 6}},
    {"DataLogWindow",
     "(LOG_START >= #12/04/2026 00:00:00# AND LOG_END <= #12/04/2026 08:00:00# AND LOG_STAZ = 1 "
     ") AND (I_COD = 5 OR I_COD = 7 )",
     {2, 3, 4}},
    {"WindowAcrossMidnight",
     "LOG_START >= #12/03/2026 23:00:00# AND LOG_START < #12/04/2026 01:00:00#",
     {1, 2}},
};

// Test names come from each case's name field, so they read as Cases/EqualToTheSecond and so on.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteDateRange, testing::ValuesIn(rangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- FindFirst ----------------------------------------------------------------

struct FindCase {
    const char* name;
    // Either a full SELECT or a bare table name.
    const char* source;
    const char* criteria;
    // The field whose value is compared with expected once a match is found.
    const char* key;
    double expected; // the key of the row found; -1 when none is
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.criteria;
}

class SqliteFindFirst : public SqliteDatabaseTest, public testing::WithParamInterface<FindCase> {};

TEST_P(SqliteFindFirst, PositionsOnTheFirstMatchOrAtTheEnd) {
    const auto& c = GetParam();
    // MoveLast before FindFirst checks that the search starts from the first row rather than from
    // the current one.
    auto rs = db_->OpenRecordset(c.source, RecordsetType::ReadOnly);
    rs->MoveLast();
    rs->FindFirst(c.criteria);
    // A failed search leaves the cursor at EOF rather than where it was.
    if (c.expected < 0) {
        EXPECT_TRUE(rs->IsEOF());
        return;
    }
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(ToNumber(rs->Value(c.key)), c.expected);
}

// AndBindsBeforeOr reads as (COD_TAB = 1 AND DES = 'x') OR COD_TAB = 3 and finds 3. In
// NullMatchesNoComparison only row 4 has COD_TAB above 3, and its NULL DES fails <>, so nothing is
// found.
const FindCase findCases[] = {
    {"Code", "SELECT * FROM TBL_AREE", "COD_TAB = 2", "COD_TAB", 2},
    {"CodeNotThere", "SELECT * FROM TBL_AREE", "COD_TAB = 9", "COD_TAB", -1},
    {"TextWithoutRegardToCase", "TBL_AREE", "DES = 'utilities'", "COD_TAB", 2},
    {"DoubleQuotedText", "TBL_AREE", "DES = \"Stoccaggio\"", "COD_TAB", 3},
    {"And", "TBL_AREE", "COD_TAB > 1 AND COD_TAB < 3", "COD_TAB", 2},
    {"Or", "TBL_AREE", "COD_TAB = 9 OR DES = 'Stoccaggio'", "COD_TAB", 3},
    {"AndBindsBeforeOr", "TBL_AREE", "COD_TAB = 1 AND DES = 'x' OR COD_TAB = 3", "COD_TAB", 3},
    {"Parentheses", "TBL_AREE", "(COD_TAB = 1 OR COD_TAB = 3) AND DES <> 'Reattori'", "COD_TAB", 3},
    {"Not", "TBL_AREE", "NOT (COD_TAB < 3)", "COD_TAB", 3},
    {"IsNull", "TBL_AREE", "DES Is Null", "COD_TAB", 4},
    {"IsNotNull", "TBL_AREE", "DES IS NOT NULL AND COD_TAB >= 2", "COD_TAB", 2},
    {"NullMatchesNoComparison", "TBL_AREE", "DES <> 'Reattori' AND COD_TAB > 3", "COD_TAB", -1},
    {"BracketedName", "TBL_AREE", "[COD_TAB] >= 2", "COD_TAB", 2},
    {"LiteralFirst", "TBL_AREE", "2 < COD_TAB", "COD_TAB", 3},
    {"NegativeNumber", "TBL_AREE", "COD_TAB > -1", "COD_TAB", 1},
    {"DateLiteral", "SELECT * FROM DOREVOZ ORDER BY LOG_REC", "LOG_START >= #12/04/2026 06:00:00#",
     "LOG_REC", 3},
    {"DateWithMilliseconds", "DOREVOZ", "LOG_START > #12/04/2026 06:30:15#", "LOG_REC", 4},
    {"True", "TRENDH", "T_ACTIVE = True AND T_COD > 1", "T_COD", 3},
    {"False", "TRENDH", "T_ACTIVE = False", "T_COD", 2},
    {"Qualified", "SELECT T.T_COD FROM TRENDH T", "T.T_COD = 3", "T_COD", 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, SqliteFindFirst, testing::ValuesIn(findCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SqliteFindFirstMalformed : public SqliteDatabaseTest,
                                 public testing::WithParamInterface<const char*> {};

TEST_P(SqliteFindFirstMalformed, RaisesCriteriaSyntax) {
    auto rs = db_->OpenRecordset("TBL_AREE");
    EXPECT_DB_ERROR(rs->FindFirst(GetParam()), dberr::CriteriaSyntax);
}

// The empty criteria string is also expected to be a syntax error.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteFindFirstMalformed,
                         testing::Values("COD_TAB =", "COD_TAB 5", "(COD_TAB = 1", "= 5",
                                         "COD_TAB = 1 AND", "COD_TAB = 'open", "DES Is 5", ""));

TEST_F(SqliteDatabaseTest, FindFirstOnAFieldThatIsNotThere) {
    auto rs = db_->OpenRecordset("TBL_AREE");
    // Well-formed criteria naming an absent field raise NoSuchField, not CriteriaSyntax.
    EXPECT_DB_ERROR(rs->FindFirst("NOPE = 1"), dberr::NoSuchField);
}

// --- adding rows --------------------------------------------------------------

TEST_F(SqliteDatabaseTest, AddNewAppendsARowSetByPosition) {
    auto log = db_->OpenRecordset("LOG_INFO");
    log->MoveLast();
    // Read after MoveLast, so the count is complete.
    long before = log->RecordCount();
    log->AddNew();
    log->SetValue(0, std::string("E"));
    log->SetValue(1, DateValue{ToDayNumber(2026, 12, 4, 6, 30, 15)});
    log->SetValue(2, std::string("06:30:15"));
    log->SetValue(3, std::string("Trend - Gestione finestre"));
    log->SetValue(4, std::string("GESTMENU - CloseTrend()"));
    // The single quote and angle brackets must come back unchanged after the round trip.
    log->SetValue(5, std::string("Errore <3078> - it's gone"));
    for (int position : {6, 7, 8, 10})
        log->SetValue(position, std::int64_t{0});
    // Position 9 gets an empty string, not NULL.
    log->SetValue(9, std::string());
    log->SetValue(11, std::string("Unknown"));
    log->Update();
    log->Close();

    // Reopened so that the count and values come from the file, not from the recordset that did
    // the writing.
    auto again = db_->OpenRecordset("LOG_INFO");
    again->MoveLast();
    EXPECT_EQ(again->RecordCount(), before + 1);
    EXPECT_EQ(ToText(again->Value("MSG")), "Errore <3078> - it's gone");
    // The date is read back as a DateValue, while the next check sees the stored ISO text.
    EXPECT_EQ(std::get<DateValue>(again->Value(1)).day, ToDayNumber(2026, 12, 4, 6, 30, 15));
    // Stored as the ISO text another program expects.
    EXPECT_EQ(QueryText(file_, "SELECT LOG_DATE FROM LOG_INFO WHERE KIND = 'E'"),
              "2026-12-04 06:30:15");
}

TEST_F(SqliteDatabaseTest, AddNewByNameOnASelectOfOneTable) {
    auto trends = db_->OpenRecordset("SELECT * FROM TRENDH WHERE T_COD = 1");
    trends->AddNew();
    // The lowercase name still finds T_COD.
    trends->SetValue("t_cod", std::int64_t{9});
    trends->SetValue("T_NAME", std::string("Nuovo"));
    trends->SetValue("T_ACTIVE", true);
    // A plain double set on a date column is stored as the ISO text of that day number.
    trends->SetValue("T_CREATED", 46000.25);
    trends->Update();
    // Update adds the row without moving the cursor off the row the WHERE selected.
    EXPECT_EQ(ToNumber(trends->Value("T_COD")), 1) << "the current row stays where it was";
    EXPECT_EQ(QueryText(file_, "SELECT T_ACTIVE FROM TRENDH WHERE T_COD = 9"), "-1");
    EXPECT_EQ(QueryText(file_, "SELECT T_CREATED FROM TRENDH WHERE T_COD = 9"),
              ToIsoDateTime(46000.25));
    // A column never set in the new row is stored as NULL.
    EXPECT_EQ(QueryText(file_, "SELECT T_NOTE IS NULL FROM TRENDH WHERE T_COD = 9"), "1");
}

TEST_F(SqliteDatabaseTest, FalseIsStoredAsZero) {
    auto trends = db_->OpenRecordset("TRENDH");
    trends->AddNew();
    trends->SetValue("T_COD", std::int64_t{10});
    trends->SetValue("T_ACTIVE", false);
    trends->Update();
    EXPECT_EQ(QueryText(file_, "SELECT T_ACTIVE FROM TRENDH WHERE T_COD = 10"), "0");
}

// Four refusals are checked: a ReadOnly type, a join over two tables, an aggregate, and SetValue
// or Update with no AddNew before them.
TEST_F(SqliteDatabaseTest, AddNewIsRefusedWhereNoRowCanBeAdded) {
    auto readOnly = db_->OpenRecordset("TBL_AREE", RecordsetType::ReadOnly);
    EXPECT_DB_ERROR(readOnly->AddNew(), dberr::ReadOnly);
    auto joined = db_->OpenRecordset(
        "SELECT T.T_COD, I.PV_NAME FROM TRENDD T, ITEMS I WHERE I.I_COD = T.I_COD");
    EXPECT_DB_ERROR(joined->AddNew(), dberr::NotUpdatable);
    auto counted = db_->OpenRecordset("Select Count(*) as Num_Rec from LOG_INFO");
    EXPECT_DB_ERROR(counted->AddNew(), dberr::NotUpdatable);
    auto areas = db_->OpenRecordset("TBL_AREE");
    EXPECT_DB_ERROR(areas->SetValue(0, std::string("x")), dberr::UpdateWithoutAddNew);
    EXPECT_DB_ERROR(areas->Update(), dberr::UpdateWithoutAddNew);
}

TEST_F(SqliteDatabaseTest, UpdateRefusedByAUniqueKey) {
    auto trends = db_->OpenRecordset("TRENDH");
    trends->AddNew();
    trends->SetValue("T_COD", std::int64_t{1});
    // T_COD 1 already exists among the planted rows.
    EXPECT_DB_ERROR(trends->Update(), dberr::DuplicateKey);
}

// --- statements ----------------------------------------------------------------

TEST_F(SqliteDatabaseTest, ExecuteRunsActionStatements) {
    // The DELETE * form and the # literal are translated; rows 1 and 2 start before 06:00 on Dec
    // 4, which leaves 3 to 6.
    db_->Execute("DELETE * FROM DOREVOZ WHERE LOG_START < #12/04/2026 06:00:00#");
    EXPECT_EQ(Query("SELECT * FROM DOREVOZ ORDER BY LOG_REC", "LOG_REC"),
              (std::vector<double>{3, 4, 5, 6}));
    db_->Execute("UPDATE TBL_AREE SET DES = 'Forni' WHERE COD_TAB = 1");
    EXPECT_EQ(QueryText(file_, "SELECT DES FROM TBL_AREE WHERE COD_TAB = 1"), "Forni");
    // Date literals inside an INSERT end up as ISO text in the file.
    db_->Execute("INSERT INTO FASI VALUES (41, #12/04/2026 12:00:00#, #12/04/2026 12:30:00#, 3)");
    EXPECT_EQ(QueryText(file_, "SELECT LOG_START FROM FASI WHERE I_COD = 41"),
              "2026-12-04 12:00:00");
}

TEST_F(SqliteDatabaseTest, CountAsNumRec) {
    auto rs = db_->OpenRecordset("Select Count(*) as Num_Rec from DOREVOZ");
    // Compared as a Variant, so the count must come back as std::int64_t.
    EXPECT_EQ(rs->Value("Num_Rec"), Variant(std::int64_t{6}));
}

TEST_F(SqliteDatabaseTest, FormatInsideAStatementGivesTheDaysOfTheLog) {
    auto rs = db_->OpenRecordset("select distinct Format ([LOG_START], 'yyyy/mm/dd') as DataAcq  "
                                 "from DOREVOZ where LOG_START is not null");
    // A multiset makes any duplicate that DISTINCT let through visible, without assuming the order
    // of the rows.
    std::multiset<std::string> days;
    for (; !rs->IsEOF(); rs->MoveNext())
        days.insert(ToText(rs->Value("DataAcq")));
    EXPECT_EQ(days, (std::multiset<std::string>{"2026/12/03", "2026/12/04", "2026/12/05"}));
}

TEST_F(SqliteDatabaseTest, FormatOfNullAndOfNumbers) {
    auto rs = db_->OpenRecordset(
        "SELECT Format(NULL, 'yyyy') AS A, Format(1.5, '0.00') AS B, Format('abc', 'dd') AS C");
    EXPECT_TRUE(IsNull(rs->Value("A")));
    EXPECT_EQ(ToText(rs->Value("B")), Format(1.5, "0.00"));
    // Text that is not a date passes through Format unchanged.
    EXPECT_EQ(ToText(rs->Value("C")), "abc");
}

TEST_F(SqliteDatabaseTest, PenQueryPutsThePhaseItemFirstThenByIndex) {
    auto rs = db_->OpenRecordset(
        "SELECT T.I_COD ,T.I_COL, T.I_COLLOW, T.I_COLHIGH, T.I_STYLE, T.I_WIDTH, I.PV_NAME, "
        "I.PV_IND_1, L.ACQ_FREQ, I.AREA_COD, I.I_TYPE, I.I_DEC, I.RANGE_MIN, I.RANGE_MAX, "
        "I.WARN_LOW, I.WARN_HIGH, I.I_FORMAT, I.PLC_MIN, I.PLC_MAX, I.ACQ_STAZ , I.PV_DATATYPE , "
        "L.ELAB_TYPE  FROM LOG_CFGD L, TRENDD T, ITEMS I WHERE T.T_COD = 3 AND I.I_COD = T.I_COD "
        "and l.I_COD = I.I_COD order by L.ELAB_TYPE desc, I.PV_IND_1");
    // All 22 selected columns of the three-table join are present.
    EXPECT_EQ(rs->FieldCount(), 22);
    // Sorting ELAB_TYPE descending puts item 40 first, then the rest follow by PV_IND_1.
    EXPECT_EQ(Remaining(*rs, "I_COD"), (std::vector<double>{40, 9, 5, 7}));
}

TEST_F(SqliteDatabaseTest, LegendQueryFiltersByPhaseItemAndView) {
    EXPECT_EQ(Query("SELECT Colore, Des FROM Colori where Fase_cod  = 40 and Vista = 3", "Colore"),
              (std::vector<double>{255, 65280}));
}

TEST_F(SqliteDatabaseTest, TableNameOpensTheWholeTable) {
    EXPECT_EQ(Query("TBL_AREE", "COD_TAB"), (std::vector<double>{1, 2, 3, 4}));
    // Brackets, surrounding spaces and lowercase still resolve to the whole table.
    EXPECT_EQ(Query(" [tbl_aree] ", "COD_TAB"), (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(SqliteDatabaseTest, PassThroughSendsTheTextUnchanged) {
    auto translated = db_->OpenRecordset("SELECT True AS V");
    // Translated SQL turns True into -1, while pass-through hands it to SQLite unchanged, where it
    // is 1.
    EXPECT_EQ(ToNumber(translated->Value("V")), -1);
    auto passed = db_->OpenRecordset("SELECT True AS V", RecordsetType::ReadOnly, dbSQLPassThrough);
    EXPECT_EQ(ToNumber(passed->Value("V")), 1);
}

// --- field properties ----------------------------------------------------------

TEST_F(SqliteDatabaseTest, FieldPropertiesDescribeTheColumns) {
    // T_COD keeps its source and updatable flag even beside an aggregate column in a GROUP BY.
    auto rs = db_->OpenRecordset("SELECT T_COD, T_NAME, T_NOTE, T_ACTIVE, T_CREATED, "
                                 "Count(*) AS N FROM TRENDH GROUP BY T_COD");
    const FieldInfo& code = rs->Field(0);
    EXPECT_EQ(code.name, "T_COD");
    EXPECT_EQ(code.type, FieldType::Long);
    EXPECT_EQ(code.size, 4);
    EXPECT_EQ(code.sourceTable, "TRENDH");
    EXPECT_EQ(code.sourceField, "T_COD");
    EXPECT_TRUE(code.attributes & dbFixedField);
    EXPECT_TRUE(code.attributes & dbAutoIncrField);
    EXPECT_TRUE(code.attributes & dbUpdatableField);
    // A numeric column has no collating order, unlike the text column below it.
    EXPECT_EQ(code.collatingOrder, dbSortUndefined);

    const FieldInfo& name = rs->Field(1);
    EXPECT_EQ(name.type, FieldType::Text);
    EXPECT_EQ(name.size, 50);
    EXPECT_TRUE(name.attributes & dbVariableField);
    EXPECT_FALSE(name.attributes & dbAutoIncrField);
    EXPECT_EQ(name.collatingOrder, dbSortGeneral);

    EXPECT_EQ(rs->Field(2).type, FieldType::Memo);
    EXPECT_EQ(rs->Field(3).type, FieldType::Boolean);
    EXPECT_EQ(rs->Field(4).type, FieldType::Date);

    const FieldInfo& count = rs->Field(5);
    EXPECT_EQ(count.name, "N");
    EXPECT_EQ(count.type, FieldType::Long);
    // A computed column has no source table and is never updatable.
    EXPECT_EQ(count.sourceTable, "");
    EXPECT_FALSE(count.attributes & dbUpdatableField);
    EXPECT_DB_ERROR(rs->Field(6), dberr::NoSuchField);
}

TEST_F(SqliteDatabaseTest, AliasedColumnKeepsItsSource) {
    auto rs = db_->OpenRecordset("SELECT T.T_NAME AS Nome FROM TRENDH T", RecordsetType::ReadOnly);
    EXPECT_EQ(rs->Field(0).name, "Nome");
    EXPECT_EQ(rs->Field(0).sourceField, "T_NAME");
    EXPECT_EQ(rs->Field(0).sourceTable, "TRENDH");
    // The alias keeps its source table and field, but a ReadOnly recordset clears the updatable
    // flag.
    EXPECT_FALSE(rs->Field(0).attributes & dbUpdatableField) << "read-only recordset";
}

// --- closing --------------------------------------------------------------------

TEST_F(SqliteDatabaseTest, ClosedObjectsRaiseObjectClosed) {
    auto rs = db_->OpenRecordset("TBL_AREE");
    rs->Close();
    // After Close every call raises ObjectClosed, including IsEOF.
    EXPECT_DB_ERROR(rs->IsEOF(), dberr::ObjectClosed);
    EXPECT_DB_ERROR(rs->Value(0), dberr::ObjectClosed);
    auto open = db_->OpenRecordset("TBL_AREE");
    // Closing the database also closes the recordsets opened from it.
    db_->Close();
    EXPECT_DB_ERROR(open->MoveNext(), dberr::ObjectClosed);
    EXPECT_DB_ERROR(db_->OpenRecordset("TBL_AREE"), dberr::ObjectClosed);
    EXPECT_DB_ERROR(db_->Execute("DELETE FROM TBL_AREE"), dberr::ObjectClosed);
}

TEST_F(SqliteDatabaseTest, RecordsetOutlivesItsDatabaseObject) {
    auto rs = db_->OpenRecordset("SELECT * FROM TBL_AREE ORDER BY COD_TAB");
    // Destroying the Database object, unlike calling Close, leaves an open recordset able to read
    // all its rows.
    db_.reset();
    EXPECT_EQ(Remaining(*rs, "COD_TAB"), (std::vector<double>{1, 2, 3, 4}));
}

} // namespace
} // namespace tv
