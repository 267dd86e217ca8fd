/*
 * Drives CVelaDB through its setters, connection string, record builders, getters, table
 * inspection and compaction. A parameterised suite sets provider, credentials and database, then
 * compares what SetConnectionString returns. A fixture backs the other tests with a SQLite file
 * holding two Texts rows and checks results with its own SQL, not through CVelaDB. Failures show
 * through pbError and the log file named by psErrorLogFile, which is set before any call that can
 * fail.
 */
#include "platform/CVelaDB.h"
#include "platform/Database.h"

#include "TestFiles.h"
#include "platform/SqliteTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace tv {
namespace {

struct ConnectionCase {
    const char* name;
    std::int16_t provider;
    const char* database; // "{file}" stands for an existing file
    const char* user;
    const char* password;
    const char* integrated;
    const char* expected; // "{file}" as above; "" when pbError
};

// gtest finds this overload by argument-dependent lookup, so a failing case is printed by its name
// instead of its raw bytes.
void PrintTo(const ConnectionCase& c, std::ostream* os) {
    *os << c.name;
}

// Only the first "{file}" is replaced; text without one comes back unchanged, so the server
// strings pass through exactly as written.
std::string WithFile(std::string text, const std::string& file) {
    const auto at = text.find("{file}");
    return at == std::string::npos ? text : text.replace(at, 6, file);
}

class ConnectionStringTest : public ::testing::TestWithParam<ConnectionCase> {
protected:
    test::TempDir dir;
};

TEST_P(ConnectionStringTest, BuildsTheStringOfTheProvider) {
    const ConnectionCase& c = GetParam();
    const std::string file = dir.File("texts.mdb");
    // An empty file is enough here: the file cases expect no error, and naming a missing file sets
    // the error at once, as MissingFileIsAnErrorWhenNamed shows.
    test::WriteFile(file, "");
    CVelaDB db;
    db.psErrorLogFile(dir.File("db.err"));
    db.peProvider(c.provider);
    db.psUserID(c.user);
    db.psPassword(c.password);
    db.psIntegratedSecurity(c.integrated);
    db.psDataBase(WithFile(c.database, file));
    const std::string built = db.SetConnectionString();
    EXPECT_EQ(built, WithFile(c.expected, file));
    // An empty expected string marks the failing cases, the server name without "->" and provider
    // 3, which must also set the error.
    EXPECT_EQ(db.pbError(), std::string(c.expected).empty());
}

// Provider 2 splits the name at "->", trimming blanks around it, and appends Integrated Security,
// User Id and Password only when given. Provider 1 drops integrated security, as the File case
// shows, but keeps a user.
INSTANTIATE_TEST_SUITE_P(
    Providers, ConnectionStringTest,
    ::testing::Values(
        ConnectionCase{"ServerWithoutTrailingSemicolon", 2, "SRV01->PLANT", "", "", "",
                       "Provider=SQLOLEDB.1;Initial Catalog=PLANT;Data Source=SRV01"},
        ConnectionCase{"ServerBlanksAroundArrow", 2, "SRV01 -> PLANT", "sa", "pw", "SSPI",
                       "Provider=SQLOLEDB.1;Initial Catalog=PLANT;Data Source=SRV01;"
                       "Integrated Security=SSPI;User Id=sa;Password=pw"},
        ConnectionCase{"ServerWithoutArrow", 2, "SRV01", "", "", "", ""},
        ConnectionCase{"File", 1, "{file}", "", "", "SSPI",
                       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source={file}"},
        ConnectionCase{"FileWithUser", 1, "{file}", "admin", "", "",
                       "Provider=Microsoft.Jet.OLEDB.4.0;Data Source={file};User Id=admin"},
        ConnectionCase{"UnknownProvider", 3, "{file}", "", "", "", ""}),
    [](const ::testing::TestParamInfo<ConnectionCase>& info) { return info.param.name; });

class CVelaDBFile : public ::testing::Test {
protected:
    // Each test starts from the rows Apri/Open/1/0 and Chiudi/NULL/2/-1, and Num defaults to 0 for
    // any row that omits it.
    void SetUp() override {
        test::RunSql(file, "CREATE TABLE Texts (Italiano TEXT, English TEXT, Num INTEGER NOT NULL "
                           "DEFAULT 0, Flag BIT, Quando DATETIME);"
                           "INSERT INTO Texts VALUES ('Apri', 'Open', 1, 0, NULL);"
                           "INSERT INTO Texts VALUES ('Chiudi', NULL, 2, -1, NULL);");
        db.psErrorLogFile(dir.File("db.err"));
        db.peProvider(1);
        db.psDataBase(file);
    }

    // Reads the file with SQL of its own, so a check never depends on CVelaDB reading back what it
    // wrote; a where of "1" counts every row.
    std::string Count(const std::string& where) {
        return test::QueryText(file, "SELECT COUNT(*) FROM Texts WHERE " + where);
    }

    test::TempDir dir;
    // Declared after dir, so dir already exists when File names a path inside it.
    std::string file = dir.File("texts.mdb");
    CVelaDB db;
};

TEST_F(CVelaDBFile, MissingFileIsAnErrorWhenNamed) {
    db.psDataBase(dir.File("none.mdb"));
    // The missing file is reported as soon as it is named, before any attempt to open it.
    EXPECT_TRUE(db.pbError());
    db.OpenConnection();
    EXPECT_TRUE(db.pbError());
    EXPECT_FALSE(db.pbConnected());
}

TEST_F(CVelaDBFile, EmptyTableBeforeOpenDeletesNothing) {
    db.EmptyTable("Texts");
    EXPECT_TRUE(db.pbError());
    EXPECT_EQ(Count("1"), "2");
    EXPECT_NE(test::ReadFileText(dir.File("db.err")).find("|CVelaDB.EmptyTable|"),
              std::string::npos);
}

TEST_F(CVelaDBFile, RecordBuildersWriteTheRows) {
    db.OpenConnection();
    ASSERT_TRUE(db.pbConnected());
    // "VERO" must be stored as -1 and the day/month/year date as ISO text, as the count below
    // checks; Num falls back to its default of 0.
    EXPECT_EQ(
        db.INSERT_RECORD("Texts", {"Italiano=O'Neil", "Flag=VERO", "Quando=25/12/2026 08:30:00"}),
        1);
    EXPECT_EQ(Count("Italiano = 'O''Neil' AND Flag = -1 AND Num = 0 AND Quando LIKE "
                    "'2026-12-25 08:30%'"),
              "1");
    EXPECT_EQ(db.MODIFY_RECORD("Texts", {"English=Close"}, {"Italiano=Chiudi"}), 1);
    EXPECT_EQ(Count("English = 'Close'"), "1");
    // Both conditions must hold for a row to be deleted: the insert made three rows, and removing
    // Apri leaves two.
    EXPECT_EQ(db.DELETE_RECORD("Texts", {"Num=1", "Italiano=Apri"}), 1);
    EXPECT_EQ(Count("1"), "2");
    db.EmptyTable("Texts");
    EXPECT_FALSE(db.pbError());
    EXPECT_EQ(Count("1"), "0");
    db.CloseConnection();
    EXPECT_FALSE(db.pbConnectionState());
}

TEST_F(CVelaDBFile, TableStructureGivesTypesAndNullability) {
    // Works without OpenConnection and with the table name in lower case. The expected codes pair
    // with the declared types TEXT, INTEGER, BIT and DATETIME, and NOT NULL on Num gives nullable
    // false.
    const std::vector<VelaColumn> columns = db.TableStructure("texts");
    ASSERT_FALSE(db.pbError()) << db.psErrorDescription();
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].name, "Italiano");
    EXPECT_EQ(columns[0].type, 202);
    EXPECT_EQ(columns[2].type, 3);
    EXPECT_FALSE(columns[2].nullable);
    EXPECT_EQ(columns[3].type, 11);
    EXPECT_EQ(columns[4].type, 7);
}

TEST_F(CVelaDBFile, RefusedValuesAndNamesSetTheErrorAndWriteNothing) {
    db.OpenConnection();
    // A value carrying a closing parenthesis and a second statement is refused, and so is a table
    // name holding a semicolon; each call returns 0 and the count stays at 2.
    EXPECT_EQ(db.INSERT_RECORD("Texts", {"Num=1); DROP TABLE Texts; --"}), 0);
    EXPECT_TRUE(db.pbError());
    EXPECT_EQ(db.INSERT_RECORD("Texts; DROP TABLE Texts", {"Num=1"}), 0);
    EXPECT_TRUE(db.pbError());
    EXPECT_EQ(Count("1"), "2");
}

TEST_F(CVelaDBFile, GettersReadTheRecordset) {
    db.OpenRecSet("SELECT Italiano, English, Num, Flag FROM Texts ORDER BY Num");
    ASSERT_FALSE(db.pbError()) << db.psErrorDescription();
    // The field name is matched in any case, and the value comes back upper-cased.
    EXPECT_EQ(db.sUcaseGetFieldVal("italiano", true), "APRI");
    db.RecordSet()->MoveNext();
    // The second row by Num is Chiudi, whose NULL English reads as an empty string.
    EXPECT_EQ(db.sGetFieldVal("English", false), "");
    EXPECT_EQ(db.nGetFieldVal("Num"), 2);
    EXPECT_EQ(db.fGetFieldVal("Flag"), -1.0);
    // An unknown field yields an empty string and sets the error, without throwing.
    EXPECT_EQ(db.sGetFieldVal("Missing", false), "");
    EXPECT_TRUE(db.pbError());
}

TEST_F(CVelaDBFile, CompactionReplacesTheFileWithItsCopy) {
    db.OpenConnection();
    // Compaction is refused while this object holds its connection open; after CloseConnection it
    // runs and keeps both rows.
    db.RepairCompactDatabases();
    EXPECT_TRUE(db.pbError());
    db.CloseConnection();
    db.RepairCompactDatabases();
    ASSERT_FALSE(db.pbError()) << db.psErrorDescription();
    EXPECT_EQ(Count("1"), "2");
    EXPECT_FALSE(std::filesystem::exists(dir.File("textsNew.mdb")));
}

// A program that holds the file open while it is compacted keeps writing into
// the file everybody reads: the compacted content goes back through the
// engine, not by putting another file in its place.
TEST_F(CVelaDBFile, CompactionKeepsWhatAnOpenConnectionWritesAfterIt) {
    // This second connection stays open across the compaction, and its later insert must be in the
    // count of three.
    std::unique_ptr<Database> writer = OpenDatabase(file, false, false, "");
    db.RepairCompactDatabases();
    ASSERT_FALSE(db.pbError()) << db.psErrorDescription();
    writer->Execute("INSERT INTO Texts (Italiano, Num) VALUES ('Salva', 3)");
    writer->Close();
    EXPECT_EQ(Count("1"), "3");
}

TEST_F(CVelaDBFile, FailedCompactionLeavesTheOriginal) {
    // A non-empty directory taking the name textsNew.mdb blocks the copy, so compaction must fail
    // and both rows must remain.
    std::filesystem::create_directory(dir.File("textsNew.mdb"));
    test::WriteFile(dir.File("textsNew.mdb/keep"), "x");
    db.RepairCompactDatabases();
    EXPECT_TRUE(db.pbError());
    EXPECT_EQ(Count("1"), "2");
}

} // namespace
} // namespace tv
