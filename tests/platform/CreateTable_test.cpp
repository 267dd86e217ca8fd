/*
 * Checks VL_CreateTable, which makes the folder and a .MDB SQLite file and adds a built-in table
 * from its TableSchema, returning 0 or a tv::dberr code with a description. The fixture gives each
 * test an empty temporary folder and a default file name, and SqliteProbe opens the result to
 * inspect columns, rows, journal mode and query plans. Other tests pin down what is refused:
 * unknown tables, folders that cannot be made, files that are not SQLite, a locked database, and
 * source types 1, 2 and 7.
 */
#include "platform/CreateTable.h"
#include "platform/DbErrorNumbers.h"
#include "platform/TableSchemas.h"

#include "SqliteProbe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CreateTableTest : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed.
    fs::path Folder() const { return fs::path(dir_.path().toStdString()); }
    // Matches what Create makes with "DATALOG": the folder, the name, then an upper-case ".MDB".
    fs::path File(const std::string& name = "DATALOG") const { return Folder() / (name + ".MDB"); }
    int Create(const std::string& table, std::string* description = nullptr) {
        return tv::VL_CreateTable(0, Folder().string(), "DATALOG", table, description);
    }
    // Binary mode, so zero bytes and newlines reach the file exactly as given.
    void WriteFile(const std::string& bytes) { std::ofstream(File(), std::ios::binary) << bytes; }
    std::string ReadFile() {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir dir_;
};

// ---- every built-in table -------------------------------------------------

class CreateKnownTable : public CreateTableTest,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(CreateKnownTable, CreatesFileAndColumnsInOrder) {
    const tv::TableSchema* schema = tv::FindTableSchema(GetParam());
    ASSERT_NE(schema, nullptr);
    std::string description;
    ASSERT_EQ(Create(GetParam(), &description), 0) << description;

    std::vector<std::string> expected;
    for (const tv::ColumnSchema& column : schema->columns)
        expected.push_back(column.name + "|" + column.type);
    SqliteProbe db(File());
    // Queries by schema->name, not by the parameter, so "Dorevoz" is checked under whatever name
    // its schema resolves to.
    EXPECT_EQ(db.Rows("SELECT name, type FROM pragma_table_info('" + schema->name + "')"),
              expected);
}

TEST_P(CreateKnownTable, ExistingTableIsLeftAlone) {
    ASSERT_EQ(Create(GetParam()), 0);
    const tv::TableSchema* schema = tv::FindTableSchema(GetParam());
    {
        // The probe lives in its own block so it closes the file before Create runs again; its row
        // must survive, showing the second call neither recreates nor empties the table.
        SqliteProbe db(File());
        db.Run("INSERT INTO \"" + schema->name + "\" (\"" + schema->columns[1].name +
               "\") VALUES (NULL)");
    }
    EXPECT_EQ(Create(GetParam()), 0);
    SqliteProbe db(File());
    EXPECT_EQ(db.Rows("SELECT count(*) FROM \"" + schema->name + "\""),
              std::vector<std::string>{"1"});
}

// Both DOREVOZ and Dorevoz are listed, remaining distinct test names, and each must resolve to a
// schema.
INSTANTIATE_TEST_SUITE_P(Tables, CreateKnownTable,
                         ::testing::Values("LOG_INFO", "DOREVOZ", "Dorevoz", "FASI", "COLORI",
                                           "TRENDH", "TRENDD", "ITEMS", "LOG_CFGD", "TBL_AREE",
                                           "TBL_TIPOVAL", "TBL_STAZIONI", "MultiLanguage"),
                         [](const auto& info) { return info.param; });

TEST_F(CreateTableTest, FieldPositionsTheReadersRelyOn) {
    const tv::TableSchema* log = tv::FindTableSchema("DOREVOZ");
    // Readers address the log by position: LOG_START at 1, I_USED at 6, then D01 at 7 up to D20 at
    // 26, that is 20 data columns out of 27.
    ASSERT_EQ(log->columns.size(), 27u);
    EXPECT_EQ(log->columns[1].name, "LOG_START");
    EXPECT_EQ(log->columns[6].name, "I_USED");
    EXPECT_EQ(log->columns[7].name, "D01");
    EXPECT_EQ(log->columns[26].name, "D20");
    EXPECT_EQ(tv::FindTableSchema("LOG_INFO")->columns.size(), 12u);
    EXPECT_EQ(tv::FindTableSchema("TBL_AREE")->columns[1].name, "COD_TAB");
}

TEST_F(CreateTableTest, SeveralTablesShareOneFile) {
    for (const char* table : {"TRENDH", "TRENDD", "ITEMS", "DOREVOZ"})
        ASSERT_EQ(Create(table), 0) << table;
    SqliteProbe db(File());
    // Only entries of type table are listed, so indexes do not count; exactly the four tables
    // created must be there.
    EXPECT_EQ(db.Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"DOREVOZ", "ITEMS", "TRENDD", "TRENDH"}));
}

TEST_F(CreateTableTest, MissingFoldersAreCreated) {
    // Neither level of this folder exists before the call.
    const fs::path folder = Folder() / "DB_TREND" / "Modello";
    EXPECT_EQ(tv::VL_CreateTable(0, folder.string(), "storico_vuoto", "FASI"), 0);
    EXPECT_TRUE(fs::exists(folder / "storico_vuoto.MDB"));
}

TEST_F(CreateTableTest, FileIsFoundWhateverItsCase) {
    ASSERT_EQ(tv::VL_CreateTable(0, Folder().string(), "datalog", "FASI"), 0);
    ASSERT_TRUE(fs::exists(Folder() / "datalog.MDB"));
    // After the rename, creating COLORI must open DataLog.mdb rather than add a DATALOG.MDB: the
    // folder still holds one entry, and the new table is in it.
    fs::rename(Folder() / "datalog.MDB", Folder() / "DataLog.mdb");
    EXPECT_EQ(Create("COLORI"), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
    SqliteProbe db(Folder() / "DataLog.mdb");
    EXPECT_EQ(db.Rows("SELECT count(*) FROM COLORI"), std::vector<std::string>{"0"});
}

TEST_F(CreateTableTest, BackslashesSeparateFolders) {
    // A backslash appended to the folder must become a real subfolder named Sub.
    const std::string folder = Folder().string() + "\\Sub";
    EXPECT_EQ(tv::VL_CreateTable(0, folder, "VELA", "LOG_INFO"), 0);
    EXPECT_TRUE(fs::exists(Folder() / "Sub" / "VELA.MDB"));
}

// ---- the data log -----------------------------------------------------------

TEST_F(CreateTableTest, DataLogRunsInWalMode) {
    ASSERT_EQ(Create("DOREVOZ"), 0);
    SqliteProbe db(File());
    EXPECT_EQ(db.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

struct PlanCase {
    const char* name;
    const char* sql;
    const char* index;
};

void PrintTo(const PlanCase& value, std::ostream* out) {
    *out << value.name;
}

class DataLogPlan : public CreateTableTest, public ::testing::WithParamInterface<PlanCase> {};

// The statements the viewer runs, translated as the engine hands them to
// SQLite: each must search an index in time order, never read the whole
// table nor sort the rows it found.
TEST_P(DataLogPlan, UsesAnIndex) {
    for (const char* table : {"DOREVOZ", "FASI"})
        ASSERT_EQ(Create(table), 0);
    SqliteProbe db(File());
    std::string plan;
    // EXPLAIN QUERY PLAN gives one row per step; they are joined so the checks below can search
    // the whole plan and print it on failure.
    for (const std::string& row : db.Rows(std::string("EXPLAIN QUERY PLAN ") + GetParam().sql))
        plan += row + "\n";
    EXPECT_NE(plan.find(std::string("USING INDEX ") + GetParam().index), std::string::npos) << plan;
    // SQLite calls a walk through a whole table or index SCAN and an extra sort USE TEMP B-TREE
    // FOR ORDER BY, so only SEARCH steps on the named index pass.
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

// Dorevoz in lower case reaches the DOREVOZ table because SQLite names ignore case; with no I_COD
// term, one, or eight, the same index must serve.
INSTANTIATE_TEST_SUITE_P(
    Queries, DataLogPlan,
    ::testing::Values(
        PlanCase{"OnePen",
                 "SELECT * FROM Dorevoz WHERE (LOG_START >= '2026-03-01 06:30:15' AND LOG_END <= "
                 "'2026-03-01 14:30:15' AND LOG_STAZ = 1 ) AND (I_COD = 3 ) ORDER BY LOG_START",
                 "DOREVOZ_STAZ_START_ITEM"},
        PlanCase{"EightPens",
                 "SELECT * FROM Dorevoz WHERE (LOG_START >= '2026-03-01 06:30:15' AND LOG_END <= "
                 "'2026-03-01 14:30:15' AND LOG_STAZ = 1 ) AND (I_COD = 3 OR I_COD = 4 OR I_COD "
                 "= 5 OR I_COD = 6 OR I_COD = 7 OR I_COD = 8 OR I_COD = 9 OR I_COD = 10 ) ORDER "
                 "BY LOG_START",
                 "DOREVOZ_STAZ_START_ITEM"},
        PlanCase{"NoPens",
                 "SELECT * FROM Dorevoz WHERE (LOG_START >= '2026-03-01 06:30:15' AND LOG_END <= "
                 "'2026-03-01 14:30:15' AND LOG_STAZ = 2 ) ORDER BY LOG_START",
                 "DOREVOZ_STAZ_START_ITEM"},
        PlanCase{"Phases",
                 "SELECT * FROM FASI WHERE (LOG_START >= '2026-03-01 06:30:15' AND LOG_START < "
                 "'2026-03-01 14:30:15' ) AND ( I_COD = 1) ORDER BY LOG_START",
                 "FASI_ITEM_START"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what cannot be created -------------------------------------------------

TEST_F(CreateTableTest, UnknownTableCreatesNothing) {
    std::string description;
    // The description must name the table, and no file may be left behind.
    EXPECT_EQ(Create("NO_SUCH_TABLE", &description), tv::dberr::NoSuchTable);
    EXPECT_NE(description.find("NO_SUCH_TABLE"), std::string::npos);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(CreateTableTest, UnknownTableThatExistsIsAccepted) {
    ASSERT_EQ(Create("FASI"), 0);
    {
        SqliteProbe db(File());
        db.Run("CREATE TABLE PLANT_NOTES (NOTE TEXT)");
    }
    // A table with no schema is accepted when the file already has it, matched in any case, while
    // a table present in neither place is still refused.
    EXPECT_EQ(Create("plant_notes"), 0);
    EXPECT_EQ(Create("OTHER_NOTES"), tv::dberr::NoSuchTable);
    EXPECT_TRUE(fs::exists(File()));
}

TEST_F(CreateTableTest, FolderThatCannotBeMadeIsAnError) {
    // A plain file stands where a folder of the path would have to be made.
    std::ofstream(Folder() / "plain-file") << "x";
    std::string description;
    EXPECT_EQ(tv::VL_CreateTable(0, (Folder() / "plain-file" / "DB").string(), "DATALOG", "DOREVOZ",
                                 &description),
              tv::dberr::CannotOpenFile);
    EXPECT_FALSE(description.empty());
}

struct ForeignFileCase {
    const char* name;
    std::string bytes;
    int expected;
};

void PrintTo(const ForeignFileCase& value, std::ostream* out) {
    *out << value.name;
}

class ForeignFile : public CreateTableTest,
                    public ::testing::WithParamInterface<ForeignFileCase> {};

TEST_P(ForeignFile, IsNeverWritten) {
    // The bytes are read back after the call and must be unchanged, so the refusal must come
    // before anything is written; the description must name the path.
    WriteFile(GetParam().bytes);
    std::string description;
    EXPECT_EQ(Create("DOREVOZ", &description), GetParam().expected);
    EXPECT_NE(description.find(File()), std::string::npos) << description;
    EXPECT_EQ(ReadFile(), GetParam().bytes);
}

// The explicit length 24 keeps the embedded zero bytes, at the first of which a plain literal
// conversion would stop.
INSTANTIATE_TEST_SUITE_P(
    Files, ForeignFile,
    ::testing::Values(ForeignFileCase{"Jet3", std::string("\0\1\0\0Standard Jet DB\0\0\0\0\0", 24),
                                      tv::dberr::JetFileNotSupported},
                      ForeignFileCase{"Ace", std::string("\0\1\0\0Standard ACE DB\0\2\0\0\0", 24),
                                      tv::dberr::JetFileNotSupported},
                      ForeignFileCase{"Text", "LOG_START;I_COD;D01\n", tv::dberr::NotADatabase},
                      // An empty data log is a truncated one, not a database to start afresh.
                      ForeignFileCase{"Empty", "", tv::dberr::NotADatabase}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CreateTableTest, LockedDatabaseReportsTheLock) {
    ASSERT_EQ(Create("FASI"), 0);
    SqliteProbe writer(File());
    // BEGIN IMMEDIATE takes the write lock and holds it until ROLLBACK, so the first Create meets
    // the lock and the second, after the rollback, succeeds.
    writer.Run("BEGIN IMMEDIATE");
    std::string description;
    EXPECT_EQ(Create("COLORI", &description), tv::dberr::Locked);
    writer.Run("ROLLBACK");
    EXPECT_EQ(Create("COLORI"), 0);
}

struct TypeCase {
    const char* name;
    int dbType;
    int expected;
};

void PrintTo(const TypeCase& value, std::ostream* out) {
    *out << value.name;
}

class DatabaseType : public CreateTableTest, public ::testing::WithParamInterface<TypeCase> {};

// Server tables belong to their server; folders of other formats are not
// handled by this system.
TEST_P(DatabaseType, OnlyFilesAreCreated) {
    EXPECT_EQ(tv::VL_CreateTable(GetParam().dbType, Folder().string(), "DATALOG", "DOREVOZ"),
              GetParam().expected);
    // The folder stays empty in every case, including type 20, which returns 0 without making a
    // file.
    EXPECT_TRUE(fs::is_empty(Folder()));
}

INSTANTIATE_TEST_SUITE_P(Types, DatabaseType,
                         ::testing::Values(TypeCase{"DbaseIII", 1, tv::dberr::UnsupportedSource},
                                           TypeCase{"DbaseIV", 2, tv::dberr::UnsupportedSource},
                                           TypeCase{"Unknown", 7, tv::dberr::UnsupportedSource},
                                           TypeCase{"Odbc", 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
