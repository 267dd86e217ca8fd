/*
 * Runs CVelaDB against an ODBC server and skips every test when the environment names no connect
 * string or says ODBC is unavailable. SetUp opens a connection with provider 2 using the UID, PWD
 * and DSN taken from that string, then builds a schema named after the process id with one
 * four-column table; TearDown drops the schema again while connected. Run and Count go through the
 * same connection, so each test sees only its own rows.
 */
#include "platform/CVelaDB.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

// The database access class on a server: the PostgreSQL cluster that
// scripts/test.sh starts (scripts/pg-test-server.sh), reached through its
// DSN, whose database is "trendview". Each test process works in a schema
// of its own.

namespace tv {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of `key` ("DSN=", "UID=", "PWD=") in the configured connect string.
std::string Attribute(const std::string& connect, const std::string& key) {
    // The value runs from just after the key to the next ";", or to the end when no ";" follows,
    // since a length of npos minus start takes the rest.
    auto start = connect.find(key);
    if (start == std::string::npos)
        return {};
    start += key.size();
    return connect.substr(start, connect.find(';', start) - start);
}

class CVelaDBServer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Env("TRENDVIEW_TEST_ODBC_UNAVAILABLE").empty())
            GTEST_SKIP() << "ODBC tests skipped: " << Env("TRENDVIEW_TEST_ODBC_UNAVAILABLE");
        const std::string connect = Env("TRENDVIEW_TEST_ODBC_CONNECT");
        if (connect.empty())
            GTEST_SKIP() << "ODBC tests skipped: TRENDVIEW_TEST_ODBC_CONNECT is not set "
                            "(scripts/test.sh starts a PostgreSQL cluster and sets it)";
        // The error log file must be set before connecting, so that a failing connection has
        // somewhere to write its description.
        db.psErrorLogFile(dir.File("db.err"));
        db.peProvider(2);
        db.psUserID(Attribute(connect, "UID="));
        db.psPassword(Attribute(connect, "PWD="));
        db.psDataBase(Attribute(connect, "DSN=") + " -> trendview");
        db.OpenConnection();
        ASSERT_TRUE(db.pbConnected()) << db.psErrorDescription();
        Run("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        Run("CREATE SCHEMA " + schema);
        Run("CREATE TABLE " + table +
            " (Italiano text, English text, Num integer NOT NULL DEFAULT 0, Flag boolean)");
    }

    void TearDown() override {
        if (db.pbConnected())
            Run("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    }

    // ASSERT only ends this helper, not the test, so a failing SetUp statement is reported, yet
    // the later steps still run.
    void Run(const std::string& sql) {
        db.ExecuteSql(sql);
        ASSERT_FALSE(db.pbError()) << db.psErrorDescription() << " in " << sql;
    }

    long Count(const std::string& where) {
        db.OpenRecSet("SELECT COUNT(*) AS n FROM " + table + " WHERE " + where);
        // The count is read back through the alias "n" given in the statement.
        return db.nGetFieldVal("n");
    }

    test::TempDir dir;
    std::string schema = "tv_vela_" + std::to_string(::getpid());
    std::string table = schema + ".texts";
    CVelaDB db;
};

TEST_F(CVelaDBServer, RecordBuildersWriteTheRows) {
    // A builder takes "column=value" pairs: the quote and the percent sign are passed on as value
    // text, as the doubled quote in Count's query shows, and each call here returns 1 with one row
    // matching.
    EXPECT_EQ(db.INSERT_RECORD(table, {"Italiano=O'Neil 50%", "num=7"}), 1)
        << db.psErrorDescription();
    EXPECT_EQ(Count("italiano = 'O''Neil 50%' AND num = 7"), 1);
    EXPECT_EQ(db.MODIFY_RECORD(table, {"English=Open"}, {"Italiano=O'Neil 50%"}), 1)
        << db.psErrorDescription();
    EXPECT_EQ(Count("english = 'Open'"), 1);
    EXPECT_EQ(db.DELETE_RECORD(table, {"Num=7"}), 1) << db.psErrorDescription();
    EXPECT_EQ(Count("1 = 1"), 0);
}

TEST_F(CVelaDBServer, TableStructureNamesTheColumns) {
    const std::vector<VelaColumn> columns = db.TableStructure(table);
    ASSERT_FALSE(db.pbError()) << db.psErrorDescription();
    ASSERT_EQ(columns.size(), 4u);
    // The ODBC type codes: -1 is a long character column, 4 an integer.
    EXPECT_EQ(columns[0].type, -1); // text without a length: a long text
    EXPECT_EQ(columns[2].type, 4);
}

TEST_F(CVelaDBServer, ReadsTheTextsBack) {
    Run("INSERT INTO " + table + " (Italiano, English) VALUES ('Apri', NULL)");
    db.OpenRecSet("SELECT Italiano, English FROM " + table);
    // Field names are found whatever their case, and a NULL column reads as "".
    EXPECT_EQ(db.sGetFieldVal("ITALIANO", false), "Apri");
    EXPECT_EQ(db.sGetFieldVal("English", false), "");
    EXPECT_FALSE(db.pbError());
    db.CloseConnection();
    EXPECT_FALSE(db.pbConnected());
}

} // namespace
} // namespace tv
