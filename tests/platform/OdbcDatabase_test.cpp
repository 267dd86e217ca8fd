/*
 * Runs OpenOdbcDatabase, its recordsets and Execute against a real PostgreSQL server over ODBC.
 * The fixture takes the connect string from TRENDVIEW_TEST_ODBC_CONNECT, skipping when that is
 * unset or TRENDVIEW_TEST_ODBC_UNAVAILABLE is set. It builds a schema named after the process id,
 * creates the tables, loads fixed rows and three days of generated sample rows, and drops the
 * schema in TearDown through a fresh connection. The tests check navigation, typed values by name
 * or position, field metadata, AddNew and Update, read-only refusals, Jet-dialect statements,
 * numbered DbError codes and passwords kept out of connect errors.
 */
#include "platform/odbc/OdbcDatabase.h"

#include "platform/DayNumber.h"
#include "platform/DbErrorNumbers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

// These tests run against the PostgreSQL cluster that scripts/test.sh starts
// (scripts/pg-test-server.sh) through the odbc-postgresql driver. Each test
// process works in a schema of its own, loaded afresh for every test.

namespace tv {
namespace {

// Statements run with this option go to the server as written; option 0 instead takes Jet-dialect
// text, as JetDialectStatementsRunWithoutPassThrough shows.
constexpr int passThrough = dbSQLPassThrough;

// Unset variables read as empty, so the skip checks in SetUp only need to test for emptiness.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Keyed on the process id so that test processes sharing one cluster do not create or drop each
// other's tables.
std::string SchemaName() {
    return "tv_test_" + std::to_string(::getpid());
}

// The configured connect string, with the session placed in this process's schema.
std::string TestConnect() {
    std::string connect = Env("TRENDVIEW_TEST_ODBC_CONNECT");
    // A semicolon is added only when missing, so the new attribute starts its own key=value pair;
    // with a process id of 1234, host=x becomes host=x;ConnSettings=SET search_path TO
    // tv_test_1234; and unqualified table names then resolve in that schema.
    if (!connect.empty() && connect.back() != ';')
        connect += ';';
    return connect + "ConnSettings=SET search_path TO " + SchemaName() + ";";
}

std::string PasswordOf(const std::string& connect) {
    // Looks only for the exact upper-case PWD=; a string without it gives an empty password.
    auto start = connect.find("PWD=");
    if (start == std::string::npos)
        return {};
    // Skips the four characters of PWD= itself.
    start += 4;
    // When no semicolon follows, find gives npos and substr clamps the length, so the value runs
    // to the end of the text.
    return connect.substr(start, connect.find(';', start) - start);
}

// DOREVOZ has seven leading columns and then D01..D20, so sample k sits at position 6 + k, D01 at
// 7 and D20 at 26; LOG_REC is serial, so inserts that leave it out get a number from the server.
const char* const schemaStatements[] = {
    "CREATE TABLE TRENDH (T_COD integer PRIMARY KEY, T_NAME varchar(50), T_NOTE varchar(255),"
    " T_BACKCOL integer, T_AXISCOL integer, T_AXWIDTH smallint, T_AYDIV smallint,"
    " T_FORMAT varchar(30), T_GXCOL integer, T_GYCOL integer, T_GXSTYLE smallint,"
    " T_GYSTYLE smallint, T_SHOWGRID smallint)",
    "CREATE TABLE TRENDD (T_COD integer, I_COD integer, I_COL integer, I_COLLOW integer,"
    " I_COLHIGH integer, I_STYLE smallint, I_WIDTH smallint)",
    "CREATE TABLE ITEMS (I_COD integer PRIMARY KEY, PV_NAME varchar(30), PV_IND_1 varchar(20),"
    " AREA_COD integer, I_TYPE integer, I_DEC smallint, RANGE_MIN double precision,"
    " RANGE_MAX double precision, WARN_LOW double precision, WARN_HIGH double precision,"
    " I_FORMAT varchar(20), PLC_MIN smallint, PLC_MAX smallint, ACQ_STAZ smallint,"
    " PV_DATATYPE smallint)",
    "CREATE TABLE LOG_CFGD (I_COD integer, ACQ_FREQ smallint, ELAB_TYPE smallint)",
    "CREATE TABLE TBL_AREE (DES_TAB varchar(50), COD_TAB integer)",
    "CREATE TABLE TBL_TIPOVAL (DES_TAB varchar(50), COD_TAB integer)",
    "CREATE TABLE TBL_STAZIONI (DES_TAB varchar(50), COD_TAB integer)",
    "CREATE TABLE DOREVOZ (LOG_REC serial PRIMARY KEY, LOG_START timestamp, LOG_END timestamp,"
    " LOG_STAZ smallint, I_COD integer, I_FREQ integer, I_USED smallint,"
    " D01 double precision, D02 double precision, D03 double precision, D04 double precision,"
    " D05 double precision, D06 double precision, D07 double precision, D08 double precision,"
    " D09 double precision, D10 double precision, D11 double precision, D12 double precision,"
    " D13 double precision, D14 double precision, D15 double precision, D16 double precision,"
    " D17 double precision, D18 double precision, D19 double precision, D20 double precision)",
};

// Three days, from 10 April 2026, of rows of twenty 10-second samples for
// items 102..104 at station 1 and item 102 at station 2, one row every 200 s.
// Sample k of row n of item i is i * 1000 + n + k / 100 (negated at station 2).
std::string LoadSamplesStatement() {
    std::string columns;
    std::string values;
    for (int k = 1; k <= 20; ++k) {
        // Zero-pads k to two digits so the names come out as D01..D20.
        std::string digits = (k < 10 ? "0" : "") + std::to_string(k);
        columns += ", D" + digits;
        // (3 - 2 * s) is 1 at station 1 and -1 at station 2, and dividing by 100.0 keeps the
        // fraction that integer division would drop; for example k = 7 of row 5 of item 103 at
        // station 1 gives 103005.07.
        values += ", ((3 - 2 * s) * (i * 1000 + n + " + std::to_string(k) + " / 100.0))::float8";
    }
    // 432 rows of 200 s make one day, so n runs over 1296 rows for three days, and the cross join
    // with four station and item pairs gives 5184 rows; each ends 190 s after it starts, the time
    // of the last of twenty samples taken 10 s apart.
    return "INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED" + columns +
           ") SELECT timestamp '2026-04-10' + n * interval '200 seconds',"
           " timestamp '2026-04-10' + n * interval '200 seconds' + interval '190 seconds',"
           " s, i, 10, 20" +
           values +
           " FROM generate_series(0, 3 * 432 - 1) AS n,"
           " (VALUES (1, 102), (1, 103), (1, 104), (2, 102)) AS items(s, i)";
}

// Trend 5: a phase item (101) and three curves (102..104); trend 6 one curve.
// Item 104 has no low warning limit.
const char* const dataStatements[] = {
    "INSERT INTO TRENDH VALUES (5, 'Reattore R1', 'Temperature e pressioni', 16777215, 0, 1, 10,"
    " 'hh:nn', 12632256, 12632256, 2, 2, 7), (6, 'Serbatoi', NULL, 0, 16777215, 2, 5, 'hh:nn',"
    " 8421504, 8421504, 0, 0, 3)",
    "INSERT INTO TRENDD VALUES (5, 101, 0, 0, 0, 0, 1), (5, 102, 255, 65280, 16711680, 0, 2),"
    " (5, 103, 65280, 255, 255, 1, 1), (5, 104, 16711680, 255, 255, 2, 1),"
    " (6, 105, 255, 255, 255, 0, 1)",
    "INSERT INTO ITEMS VALUES"
    " (101, 'FASE_R1', 'R1.FASE', 1, 3, 0, 0, 10, 0, 10, '0', 0, 10, 1, 2),"
    " (102, 'TEMP_R1', 'R1.TT01', 1, 1, 1, 0, 150, 20, 120, '0.0', 0, 1500, 1, 4),"
    " (103, 'PRESS_R1', 'R1.PT01', 1, 2, 2, 0, 10, 1, 8.5, '0.00', 0, 1000, 1, 5),"
    " (104, 'LIV_R1', 'R1.LT01', 2, 2, 0, 0, 100, NULL, 90, '0', 0, 100, 2, 4),"
    " (105, 'LIV_S1', 'S1.LT01', 3, 2, 0, 0, 100, 10, 90, '0', 0, 100, 1, 4)",
    "INSERT INTO LOG_CFGD VALUES (101, 10, 2), (102, 10, 1), (103, 10, 1), (104, 10, 1),"
    " (105, 10, 1)",
    "INSERT INTO TBL_AREE VALUES ('Reattori', 1), ('Serbatoi', 2), ('Utilities', 3)",
    "INSERT INTO TBL_TIPOVAL VALUES ('Temperatura', 1), ('Pressione', 2), ('Fase', 3)",
    "INSERT INTO TBL_STAZIONI VALUES ('Stazione 1', 1), ('Stazione 2', 2)",
};

// Fixture that hands each test an open read-write connection in db_ and a schema freshly loaded
// with the tables and rows above.
class OdbcDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skips happen before db_ is set, which lets TearDown recognise a skipped test by a
        // null db_.
        std::string unavailable = Env("TRENDVIEW_TEST_ODBC_UNAVAILABLE");
        if (!unavailable.empty())
            GTEST_SKIP() << "ODBC tests skipped: " << unavailable;
        if (Env("TRENDVIEW_TEST_ODBC_CONNECT").empty())
            GTEST_SKIP() << "ODBC tests skipped: TRENDVIEW_TEST_ODBC_CONNECT is not set "
                            "(scripts/test.sh starts a PostgreSQL cluster and sets it)";
        db_ = OpenOdbcDatabase(TestConnect(), false);
        // Dropping first removes any schema of the same name left from before; the tables created
        // next land in the new schema through the search_path set at connect.
        db_->Execute("DROP SCHEMA IF EXISTS " + SchemaName() + " CASCADE", passThrough);
        db_->Execute("CREATE SCHEMA " + SchemaName(), passThrough);
        for (const char* statement : schemaStatements)
            db_->Execute(statement, passThrough);
        for (const char* statement : dataStatements)
            db_->Execute(statement, passThrough);
        // The generated samples are loaded after the fixed rows; the NULL update below depends on
        // these rows being there.
        db_->Execute(LoadSamplesStatement(), passThrough);
        // A few samples were never written.
        db_->Execute("UPDATE DOREVOZ SET D20 = NULL WHERE I_COD = 104", passThrough);
    }

    // Closes the test's connection and drops the schema through a new one, because a test may
    // already have closed db_ (ClosedDatabaseRaisesInsteadOfCrashing does).
    void TearDown() override {
        if (!db_)
            return;
        db_->Close();
        auto cleanup = OpenOdbcDatabase(TestConnect(), false);
        cleanup->Execute("DROP SCHEMA IF EXISTS " + SchemaName() + " CASCADE", passThrough);
    }

    // Opens a dynaset that uses pass-through by default; tests pass 0 to send Jet-dialect text.
    std::unique_ptr<Recordset> Open(const std::string& sql, int options = passThrough) {
        return db_->OpenRecordset(sql, RecordsetType::Dynaset, options);
    }

    std::unique_ptr<Database> db_;
};

// Gives a day number on the same scale as DateValue::day, so tests compare dates as doubles.
double Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return ToDayNumber(year, month, day, hour, minute, second);
}

// This and the three accessors below record a test failure when the variant holds another type and
// then return a default, so the test goes on instead of throwing bad_variant_access.
DateValue DateOf(const Variant& v) {
    EXPECT_TRUE(std::holds_alternative<DateValue>(v));
    return std::holds_alternative<DateValue>(v) ? std::get<DateValue>(v) : DateValue{};
}

std::int64_t IntOf(const Variant& v) {
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(v));
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
}

double DoubleOf(const Variant& v) {
    EXPECT_TRUE(std::holds_alternative<double>(v));
    return std::holds_alternative<double>(v) ? std::get<double>(v) : 0;
}

std::string TextOf(const Variant& v) {
    EXPECT_TRUE(std::holds_alternative<std::string>(v));
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "";
}

// The pen query of trend 5, as the trend opener writes it.
const std::string penQuery =
    "SELECT T.I_COD ,T.I_COL, T.I_COLLOW, T.I_COLHIGH, T.I_STYLE, T.I_WIDTH,"
    " I.PV_NAME, I.PV_IND_1, L.ACQ_FREQ, I.AREA_COD, I.I_TYPE, I.I_DEC, I.RANGE_MIN,"
    " I.RANGE_MAX, I.WARN_LOW, I.WARN_HIGH, I.I_FORMAT, I.PLC_MIN, I.PLC_MAX, I.ACQ_STAZ ,"
    " I.PV_DATATYPE , L.ELAB_TYPE  FROM LOG_CFGD L, TRENDD T, ITEMS I WHERE T.T_COD = 5"
    " AND I.I_COD = T.I_COD and l.I_COD = I.I_COD order by L.ELAB_TYPE desc, I.PV_IND_1";

// The query orders by ELAB_TYPE descending, so item 101 with type 2 comes first, then by PV_IND_1
// ascending: R1.LT01, R1.PT01 and R1.TT01 give 104, 103, 102.
TEST_F(OdbcDatabaseTest, PenQueryGivesThePhaseItemFirstThenPensByIndex) {
    auto rs = Open(penQuery);
    std::vector<std::int64_t> items;
    for (; !rs->IsEOF(); rs->MoveNext())
        items.push_back(IntOf(rs->Value("I_COD")));
    EXPECT_EQ(items, (std::vector<std::int64_t>{101, 104, 103, 102}));
}

TEST_F(OdbcDatabaseTest, PenQueryValuesByNameAndPosition) {
    auto rs = Open(penQuery);
    // Twenty-two columns in the select list: position 6 is PV_NAME and 21 is ELAB_TYPE.
    ASSERT_EQ(rs->FieldCount(), 22);
    rs->MoveNext(); // 104: level, no low warning limit
    EXPECT_EQ(IntOf(rs->Value(0)), 104);
    EXPECT_EQ(IntOf(rs->Value("I_COL")), 16711680);
    EXPECT_EQ(TextOf(rs->Value("PV_NAME")), "LIV_R1");
    EXPECT_EQ(TextOf(rs->Value(6)), "LIV_R1");
    // The lower-case name checks that lookup by name ignores case.
    EXPECT_EQ(TextOf(rs->Value("pv_ind_1")), "R1.LT01");
    // Item 104 was loaded with a NULL WARN_LOW, which must read as null and not as 0.
    EXPECT_TRUE(IsNull(rs->Value("WARN_LOW")));
    EXPECT_DOUBLE_EQ(DoubleOf(rs->Value("WARN_HIGH")), 90.0);
    EXPECT_EQ(IntOf(rs->Value("ELAB_TYPE")), 1);
    EXPECT_EQ(IntOf(rs->Value(21)), 1);
    rs->MoveNext(); // 103: pressure
    EXPECT_DOUBLE_EQ(DoubleOf(rs->Value("WARN_HIGH")), 8.5);
    EXPECT_EQ(TextOf(rs->Value("I_FORMAT")), "0.00");
    EXPECT_EQ(IntOf(rs->Value("PV_DATATYPE")), 5);
}

TEST_F(OdbcDatabaseTest, RecordCountIsExactAfterMoveLastAndMoveFirstStartsAgain) {
    auto rs = Open(penQuery);
    EXPECT_FALSE(rs->IsBOF());
    // RecordCount counts only the rows reached so far: 1 on the first row, 4 after MoveLast, and
    // still 4 after going back with MoveFirst.
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->MoveLast();
    EXPECT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(IntOf(rs->Value("I_COD")), 102);
    rs->MoveNext();
    // MoveNext from the last row goes to EOF rather than throwing.
    EXPECT_TRUE(rs->IsEOF());
    rs->MoveFirst();
    EXPECT_FALSE(rs->IsEOF());
    EXPECT_EQ(IntOf(rs->Value("I_COD")), 101);
    EXPECT_EQ(rs->RecordCount(), 4);
}

TEST_F(OdbcDatabaseTest, EmptyResultIsAtBothEnds) {
    auto rs = Open("SELECT * FROM TRENDH WHERE T_COD =99");
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    // MoveLast on an empty set stays at EOF; after that, reading a value or moving forward throws
    // DbError.
    rs->MoveLast();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_THROW(rs->Value("T_NAME"), DbError);
    EXPECT_THROW(rs->MoveNext(), DbError);
}

// The data-log query for 11 April 2026 06:00 to 07:00, station 1, three pens,
// with the dates quoted month first as they are written for ODBC sources.
const std::string dataLogQuery =
    "SELECT * FROM Dorevoz WHERE (LOG_START >= '04/11/2026 06:00:00' AND LOG_END <= "
    "'04/11/2026 07:00:00' AND LOG_STAZ = 1 ) AND (I_COD = 102 OR I_COD = 103 OR I_COD = 104 ) "
    "ORDER BY LOG_START";

TEST_F(OdbcDatabaseTest, DataLogQueryReadsTheRowsOfTheTimeWindow) {
    auto rs = Open(dataLogQuery);
    ASSERT_EQ(rs->FieldCount(), 27);
    double previous = 0;
    std::map<std::int64_t, int> rowsPerItem;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        double start = DateOf(rs->Value("LOG_START")).day;
        EXPECT_GE(start, previous);
        EXPECT_GE(start, Day(2026, 4, 11, 6));
        // Position 2 is LOG_END; the 1e-9 margin allows for rounding when the window end is turned
        // into a day number.
        EXPECT_LE(DateOf(rs->Value(2)).day, Day(2026, 4, 11, 7) + 1e-9);
        EXPECT_EQ(IntOf(rs->Value("LOG_STAZ")), 1);
        // Position 4 is I_COD.
        ++rowsPerItem[IntOf(rs->Value(4))];
        previous = start;
    }
    // Rows start every 200 s from 06:00:00 to 06:56:40 (ending at 06:59:50).
    EXPECT_EQ(rowsPerItem, (std::map<std::int64_t, int>{{102, 18}, {103, 18}, {104, 18}}));
    rs->MoveLast();
    // 54 is 18 rows for each of the three items; station 2 rows are kept out by LOG_STAZ = 1.
    EXPECT_EQ(rs->RecordCount(), 54);
}

TEST_F(OdbcDatabaseTest, DataLogRowGivesDatesAsDayNumbersAndSamplesByPosition) {
    auto rs = Open(dataLogQuery);
    // Rows are ordered only by LOG_START, so the first row for 102 is the one starting at
    // 06:00:00, which ends 190 s later at 06:03:10.
    rs->FindFirst("I_COD = 102");
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_DOUBLE_EQ(DateOf(rs->Value("log_start")).day, Day(2026, 4, 11, 6, 0, 0));
    EXPECT_DOUBLE_EQ(DateOf(rs->Value("LOG_END")).day, Day(2026, 4, 11, 6, 3, 10));
    // Positions 5 and 6 are I_FREQ and I_USED, loaded as 10 and 20 for every row.
    EXPECT_EQ(IntOf(rs->Value(5)), 10);
    EXPECT_EQ(IntOf(rs->Value(6)), 20);
    // Row 540 of the series: 1 day and 6 hours after its start, 200 s a row.
    // PostgreSQL names the columns in lower case.
    EXPECT_EQ(rs->Field(7).name, "d01");
    EXPECT_EQ(rs->Field(26).name, "d20");
    // Sample k of this row is 102 * 1000 + 540 + k / 100, so D01 is 102540.01 and D10, at position
    // 16, is 102540.10.
    EXPECT_DOUBLE_EQ(DoubleOf(rs->Value(7)), 102540.01);
    EXPECT_DOUBLE_EQ(DoubleOf(rs->Value(16)), 102540.10);
    EXPECT_DOUBLE_EQ(DoubleOf(rs->Value(26)), 102540.20);
    // Asking in upper case for a column the server names d20 still finds it.
    EXPECT_DOUBLE_EQ(DoubleOf(rs->Value("D20")), 102540.20);
    rs->FindFirst("I_COD = 104");
    ASSERT_FALSE(rs->IsEOF());
    // Position 25 is D19; D20 of item 104 was set to NULL in SetUp.
    EXPECT_DOUBLE_EQ(DoubleOf(rs->Value(25)), 104540.19);
    EXPECT_TRUE(IsNull(rs->Value(26)));
}

TEST_F(OdbcDatabaseTest, FieldPropertiesNameTheSourceColumn) {
    auto rs = Open("SELECT LOG_START AS Inizio, I_USED, D01 FROM DOREVOZ WHERE LOG_REC = 1");
    EXPECT_EQ(rs->Field(0).type, FieldType::Date);
    // The alias and the base names come back in lower case, and sourceField and sourceTable still
    // name the underlying column and table.
    EXPECT_EQ(rs->Field(0).name, "inizio");
    EXPECT_EQ(rs->Field(0).sourceField, "log_start");
    EXPECT_EQ(rs->Field(0).sourceTable, "dorevoz");
    EXPECT_EQ(rs->Field(1).type, FieldType::Integer);
    EXPECT_EQ(rs->Field(2).type, FieldType::Double);
    // Size 8 is the byte width of a double precision column.
    EXPECT_EQ(rs->Field(2).size, 8);
    // A position past the three columns, or a table column that is not in the select list, throws
    // instead of giving an empty value.
    EXPECT_THROW(rs->Field(3), DbError);
    EXPECT_THROW(rs->Value("LOG_END"), DbError);
}

struct FindCase {
    const char* name;
    const char* criteria;
    const char* found; // nullptr: no row matches
};

void PrintTo(const FindCase& value, std::ostream* out) {
    *out << value.name;
}

class OdbcFindFirstTest : public OdbcDatabaseTest,
                          public ::testing::WithParamInterface<FindCase> {};

TEST_P(OdbcFindFirstTest, PositionsOnTheFirstMatchingRowOrAtTheEnd) {
    const auto& c = GetParam();
    auto rs =
        db_->OpenRecordset("SELECT * FROM TBL_AREE ORDER BY COD_TAB", RecordsetType::ReadOnly, 0);
    // Moving to the last row first shows that FindFirst searches from the first row and not from
    // the current one.
    rs->MoveLast();
    rs->FindFirst(c.criteria);
    if (!c.found) {
        EXPECT_TRUE(rs->IsEOF());
        return;
    }
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(TextOf(rs->Value(0)), c.found);
}

// EitherCode expects Reattori, code 1, because the set is ordered by COD_TAB and FindFirst takes
// the first matching row in that order.
INSTANTIATE_TEST_SUITE_P(
    Cases, OdbcFindFirstTest,
    ::testing::Values(FindCase{"Code", "COD_TAB = 2", "Serbatoi"},
                      FindCase{"NoSuchCode", "COD_TAB = 9", nullptr},
                      FindCase{"EitherCode", "COD_TAB = 3 OR COD_TAB = 1", "Reattori"},
                      FindCase{"BothConditions", "COD_TAB > 1 AND DES_TAB = 'Utilities'",
                               "Utilities"},
                      FindCase{"NameAnyCase", "cod_tab = 3", "Utilities"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OdbcDatabaseTest, AddNewAppendsARowWithDatesNullsAndText) {
    auto rs = Open("SELECT * FROM DOREVOZ WHERE LOG_STAZ = 9");
    EXPECT_TRUE(rs->IsEOF());
    // AddNew on an empty set; columns never set, LOG_REC included, are left to the server.
    rs->AddNew();
    rs->SetValue("LOG_START", DateValue{Day(2026, 4, 12, 23, 59, 50)});
    rs->SetValue("log_end", DateValue{Day(2026, 4, 13, 0, 3, 0)});
    // Position 3 is LOG_STAZ.
    rs->SetValue(3, std::int64_t{9});
    rs->SetValue("I_COD", std::int64_t{102});
    rs->SetValue("I_FREQ", std::int64_t{10});
    rs->SetValue("I_USED", std::int64_t{2});
    rs->SetValue("D01", 12.5);
    // An empty Variant writes NULL.
    rs->SetValue("D02", Variant{});
    rs->Update();
    // After Update the added row counts in this recordset, so RecordCount becomes 1.
    EXPECT_EQ(rs->RecordCount(), 1);

    auto back = Open("SELECT * FROM DOREVOZ WHERE LOG_STAZ = 9");
    ASSERT_FALSE(back->IsEOF());
    // LOG_REC was filled by its serial default.
    EXPECT_FALSE(IsNull(back->Value("LOG_REC")));
    EXPECT_DOUBLE_EQ(DateOf(back->Value("LOG_START")).day, Day(2026, 4, 12, 23, 59, 50));
    EXPECT_DOUBLE_EQ(DateOf(back->Value("LOG_END")).day, Day(2026, 4, 13, 0, 3, 0));
    EXPECT_EQ(IntOf(back->Value("I_USED")), 2);
    EXPECT_DOUBLE_EQ(DoubleOf(back->Value(7)), 12.5);
    EXPECT_TRUE(IsNull(back->Value(8)));
    back->MoveNext();
    EXPECT_TRUE(back->IsEOF());
}

TEST_F(OdbcDatabaseTest, AddNewOnATableOpenedByName) {
    // A bare table name opens the whole table, and the recordset is writable because it covers a
    // single table.
    auto rs = db_->OpenRecordset("TBL_STAZIONI", RecordsetType::Dynaset, 0);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->AddNew();
    // Position 0 is DES_TAB; the accented letter and guillemets check that non-ASCII text comes
    // back unchanged.
    rs->SetValue(0, std::string("Stazione è «3»"));
    rs->SetValue("COD_TAB", std::int64_t{3});
    rs->Update();

    auto back = db_->OpenRecordset("SELECT * FROM TBL_STAZIONI", RecordsetType::ReadOnly, 0);
    back->FindFirst("COD_TAB = 3");
    ASSERT_FALSE(back->IsEOF());
    EXPECT_EQ(TextOf(back->Value("DES_TAB")), "Stazione è «3»");
}

TEST_F(OdbcDatabaseTest, UpdateWithoutAddNewAndWritesToReadOnlyRecordsetsFail) {
    auto rs = Open("SELECT * FROM TBL_STAZIONI");
    // SetValue and Update without a pending AddNew both throw.
    EXPECT_THROW(rs->SetValue("COD_TAB", std::int64_t{1}), DbError);
    EXPECT_THROW(rs->Update(), DbError);
    auto readOnly = db_->OpenRecordset("TBL_STAZIONI", RecordsetType::ReadOnly, 0);
    EXPECT_THROW(readOnly->AddNew(), DbError);
    auto joined = Open(penQuery);
    // A select over three joined tables refuses AddNew, like a recordset opened ReadOnly.
    EXPECT_THROW(joined->AddNew(), DbError);
}

TEST_F(OdbcDatabaseTest, ReadOnlyDatabaseRefusesChanges) {
    // Opened read-only, so both an action statement and AddNew must be refused.
    auto db = OpenOdbcDatabase(TestConnect(), true);
    EXPECT_THROW(db->Execute("DELETE FROM ITEMS", passThrough), DbError);
    auto rs = db->OpenRecordset("TBL_AREE", RecordsetType::Dynaset, 0);
    EXPECT_THROW(rs->AddNew(), DbError);
    // The count goes through the fixture's writable connection and still finds all five ITEMS
    // rows, so the refused DELETE removed nothing.
    auto count = Open("SELECT Count(*) as Num_Rec FROM ITEMS");
    EXPECT_EQ(IntOf(count->Value("Num_Rec")), 5);
}

TEST_F(OdbcDatabaseTest, ExecuteRunsActionStatements) {
    db_->Execute("DELETE FROM DOREVOZ WHERE LOG_STAZ = 2", passThrough);
    db_->Execute("DELETE FROM DOREVOZ WHERE LOG_STAZ = 2", passThrough); // touches no row
    auto rs = Open("SELECT Count(*) as Num_Rec FROM DOREVOZ");
    // Three station-1 items, each with three days of 432 rows, are left once station 2 is removed.
    EXPECT_EQ(IntOf(rs->Value("NUM_REC")), 3 * 3 * 432);
}

// execute chooses Execute instead of opening a recordset; number is the dberr code
// DbError::number() must give.
struct BadStatementCase {
    const char* name;
    const char* sql;
    bool execute;
    int number;
};

void PrintTo(const BadStatementCase& value, std::ostream* out) {
    *out << value.name;
}

class OdbcBadStatementTest : public OdbcDatabaseTest,
                             public ::testing::WithParamInterface<BadStatementCase> {};

TEST_P(OdbcBadStatementTest, RaisesANumberedErrorWithTheDiagnostic) {
    const auto& c = GetParam();
    try {
        if (c.execute)
            db_->Execute(c.sql, passThrough);
        else
            Open(c.sql);
        // Reached only when no exception was thrown; an exception other than DbError escapes, and
        // gtest reports it as a failure.
        FAIL() << "no error for " << c.sql;
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), c.number) << e.what();
        // The server's state and the driver's native number are in the text.
        EXPECT_NE(std::string(e.what()).find("ODBC: ["), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("native error"), std::string::npos) << e.what();
    }
}

// TextIntoNumber writes 'x' into a smallint; DuplicateKey inserts an existing primary key;
// ExecuteSyntaxError sends the Jet form DELETE * FROM through unchanged, where the server rejects
// it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OdbcBadStatementTest,
    ::testing::Values(
        BadStatementCase{"SyntaxError", "SELEC * FROM ITEMS", false, dberr::SyntaxError},
        BadStatementCase{"NoSuchTable", "SELECT * FROM NO_TABLE", false, dberr::NoSuchTable},
        BadStatementCase{"NoSuchColumn", "SELECT NO_COLUMN FROM ITEMS", false, dberr::NoSuchColumn},
        BadStatementCase{"TextIntoNumber", "UPDATE ITEMS SET I_DEC = 'x'", true,
                         dberr::TypeMismatch},
        BadStatementCase{"DuplicateKey", "INSERT INTO ITEMS (I_COD) VALUES (101)", true,
                         dberr::DuplicateKey},
        BadStatementCase{"ExecuteSyntaxError", "DELETE * FROM ITEMS", true, dberr::SyntaxError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OdbcDatabaseTest, ActionStatementAsRecordsetRunsAndGivesNoFields) {
    // Opening an action statement as a recordset still runs it, as the count below shows.
    auto rs = Open("DELETE FROM DOREVOZ WHERE LOG_STAZ = 2");
    EXPECT_EQ(rs->FieldCount(), 0);
    EXPECT_TRUE(rs->IsEOF());
    auto count = Open("SELECT Count(*) as Num_Rec FROM DOREVOZ");
    EXPECT_EQ(IntOf(count->Value("Num_Rec")), 3 * 3 * 432);
}

// Without pass-through the statement is in the Jet dialect: #dates#, [names],
// DELETE * FROM.
TEST_F(OdbcDatabaseTest, JetDialectStatementsRunWithoutPassThrough) {
    // With option 0 the square brackets and the month-first #date# literals are accepted.
    auto rs = Open("SELECT [LOG_START], [D01] FROM [Dorevoz] WHERE LOG_START >= "
                   "#04/11/2026 06:00:00# AND LOG_END <= #04/11/2026 07:00:00# AND "
                   "LOG_STAZ = 1 AND I_COD = 102 ORDER BY [LOG_START]",
                   0);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_DOUBLE_EQ(DateOf(rs->Value("LOG_START")).day, Day(2026, 4, 11, 6, 0, 0));
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 18);

    // Removes the station 2 rows that start before the second day, 432 of its 1296, which leaves 2
    // * 432.
    db_->Execute("DELETE * FROM DOREVOZ WHERE LOG_STAZ = 2 AND LOG_START < #4/11/2026#", 0);
    auto left = Open("SELECT Count(*) as Num_Rec FROM DOREVOZ WHERE LOG_STAZ = 2", 0);
    EXPECT_EQ(IntOf(left->Value("Num_Rec")), 2 * 432);
}

TEST_F(OdbcDatabaseTest, ClosedDatabaseRaisesInsteadOfCrashing) {
    auto rs = Open(penQuery);
    db_->Close();
    // After the database is closed, its recordsets and new opens throw; after the recordset's own
    // Close, even IsEOF throws.
    EXPECT_THROW(rs->MoveNext(), DbError);
    EXPECT_THROW(db_->OpenRecordset("ITEMS", RecordsetType::Dynaset, 0), DbError);
    rs->Close();
    EXPECT_THROW(rs->IsEOF(), DbError);
}

// Uses the fixture's skip checks and schema, but each test opens its own connection.
class OdbcConnectFailureTest : public OdbcDatabaseTest {};

TEST_F(OdbcConnectFailureTest, WrongPasswordErrorHidesThePassword) {
    std::string connect = Env("TRENDVIEW_TEST_ODBC_CONNECT");
    std::string password = PasswordOf(connect);
    ASSERT_FALSE(password.empty());
    // The wrong password contains the real one, so the message must contain neither; replace
    // changes only the first place the password appears.
    std::string wrong = "Wr0ng" + password;
    std::string bad = connect;
    bad.replace(bad.find(password), password.size(), wrong);
    try {
        OpenOdbcDatabase(bad, false);
        FAIL() << "connected with a wrong password";
    } catch (const DbError& e) {
        std::string text = e.what();
        EXPECT_EQ(e.number(), dberr::OdbcConnectFailed);
        EXPECT_EQ(text.find(wrong), std::string::npos) << text;
        EXPECT_EQ(text.find(password), std::string::npos) << text;
        // The message must still mention a password, so the failure is reported even though the
        // values are scrubbed.
        EXPECT_NE(text.find("password"), std::string::npos) << text;
    }
}

TEST_F(OdbcConnectFailureTest, UnknownDataSourceErrorHidesThePassword) {
    try {
        OpenOdbcDatabase("ODBC;DSN=no_such_source;UID=op;PWD=Secr3tValue;LOGINTIMEOUT=5;", false);
        FAIL() << "connected to a source that does not exist";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), dberr::OdbcConnectFailed);
        // The password appears only in the connect string here, so it must not show up in the
        // message.
        EXPECT_EQ(std::string(e.what()).find("Secr3tValue"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace tv
