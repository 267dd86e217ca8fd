// Bad input to the engine: missing, foreign and locked files, unknown sources,
// faulty statements. Each must raise a DbError with its number, and no file may
// be created or changed by a read.

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"
#include "platform/SqliteTestFiles.h"
#include "platform/sqlite/SqliteDatabase.h"

#include <gtest/gtest.h>
#include <set>

namespace tv {
namespace {

using test::FileBytes;
using test::PlantScript;
using test::RawConnection;
using test::RunSql;
using test::WriteFile;

// Lists the names in a folder, so a test can show that an open or a failure added or removed no
// file beside the database.
std::set<std::string> FolderListing(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A 50 ms busy timeout makes lock tests fail quickly. Note that the order here is (readOnly,
// exclusive), while OpenDatabase takes exclusive before readOnly.
SqliteOpenOptions ShortWait(bool readOnly = false, bool exclusive = false) {
    SqliteOpenOptions options;
    options.readOnly = readOnly;
    options.exclusive = exclusive;
    options.busyTimeoutMs = 50;
    return options;
}

// Each test starts from a fresh temporary folder holding only plant.mdb, built from the plant
// script.
class SqliteBadInput : public testing::Test {
protected:
    void SetUp() override { RunSql(plant_, PlantScript()); }

    test::TempDir dir_;
    std::string plant_ = dir_.File("plant.mdb");
};

// --- files --------------------------------------------------------------------

class SqliteMissingFile : public SqliteBadInput,
                          public testing::WithParamInterface<std::tuple<bool, bool>> {};

// Combine runs all four exclusive/readOnly pairs. Through either entry point, a missing file must
// raise FileNotFound and must not be created.
TEST_P(SqliteMissingFile, IsAnErrorAndIsNotCreated) {
    auto [exclusive, readOnly] = GetParam();
    std::string missing = dir_.File("datalog.MDB");
    EXPECT_DB_ERROR(OpenDatabase(missing, exclusive, readOnly, ""), dberr::FileNotFound);
    EXPECT_DB_ERROR(OpenSqliteDatabase(missing, ShortWait(readOnly, exclusive)),
                    dberr::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(FolderListing(dir_.Path()), std::set<std::string>{"plant.mdb"});
}

INSTANTIATE_TEST_SUITE_P(Flags, SqliteMissingFile,
                         testing::Combine(testing::Bool(), testing::Bool()));

struct ForeignFileCase {
    const char* name;
    std::string bytes;
    int number;
};

void PrintTo(const ForeignFileCase& c, std::ostream* os) {
    *os << c.name;
}

// Four fixed bytes, then the signature text, then filler up to 2048 bytes: the start of such a
// file and nothing readable after it.
std::string JetHeader(const char* signature) {
    std::string bytes("\x00\x01\x00\x00", 4);
    bytes += signature;
    bytes += std::string(2048 - bytes.size(), '\x5a');
    return bytes;
}

class SqliteForeignFile : public SqliteBadInput,
                          public testing::WithParamInterface<ForeignFileCase> {};

// Both read-write and exclusive read-only opens must fail with the same number, leave the bytes
// untouched and add no file to the folder.
TEST_P(SqliteForeignFile, IsRefusedAndLeftAsItWas) {
    std::string file = dir_.File("foreign.mdb");
    WriteFile(file, GetParam().bytes);
    EXPECT_DB_ERROR(OpenDatabase(file, false, false, ""), GetParam().number);
    EXPECT_DB_ERROR(OpenDatabase(file, true, true, ""), GetParam().number);
    EXPECT_EQ(FileBytes(file), GetParam().bytes);
    EXPECT_EQ(FolderListing(dir_.Path()), (std::set<std::string>{"foreign.mdb", "plant.mdb"}));
}

// An empty file is refused rather than taken as a new database, and a SQLite header followed by
// garbage is refused like plain text.
const ForeignFileCase foreignFiles[] = {
    {"Text", "LOG_START;I_COD\n2026-12-04;5\n", dberr::NotADatabase},
    {"Empty", "", dberr::NotADatabase},
    // A header alone is no Jet file the Jet reader can read.
    {"JetDatabase", JetHeader("Standard Jet DB"), dberr::NotADatabase},
    {"AceDatabase", JetHeader("Standard ACE DB"), dberr::NotADatabase},
    {"SqliteHeaderThenGarbage", std::string("SQLite format 3\0", 16) + std::string(4096, '\x7f'),
     dberr::NotADatabase},
};

INSTANTIATE_TEST_SUITE_P(Cases, SqliteForeignFile, testing::ValuesIn(foreignFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Opened through OpenSqliteDatabase, the same header gives JetFileNotSupported, whereas
// OpenDatabase reports NotADatabase for it.
TEST_F(SqliteBadInput, JetFileIsNotASqliteDatabase) {
    std::string file = dir_.File("archive.mdb");
    WriteFile(file, JetHeader("Standard Jet DB"));
    EXPECT_DB_ERROR(OpenSqliteDatabase(file), dberr::JetFileNotSupported);
}

// A folder path gives CannotOpenFile rather than FileNotFound.
TEST_F(SqliteBadInput, FolderIsNotADatabase) {
    std::filesystem::create_directory(dir_.File("Database"));
    EXPECT_DB_ERROR(OpenDatabase(dir_.File("Database"), false, false, ""), dberr::CannotOpenFile);
}

// --- sources this build does not open -------------------------------------------

TEST_F(SqliteBadInput, DbaseFoldersAreNotSupported) {
    // A connect string naming dBase or Excel is refused, whether the path is a folder or a file.
    EXPECT_DB_ERROR(OpenDatabase(dir_.Path().string(), false, false, "Dbase IV;"),
                    dberr::UnsupportedSource);
    EXPECT_DB_ERROR(OpenDatabase(dir_.Path().string(), false, false, "Dbase III;"),
                    dberr::UnsupportedSource);
    EXPECT_DB_ERROR(OpenDatabase(plant_, false, false, "Excel 8.0;"), dberr::UnsupportedSource);
}

TEST_F(SqliteBadInput, OdbcErrorNeverShowsThePassword) {
    try {
        // The whole connect string, including PWD, is passed in, and the error text must not
        // contain the password.
        OpenDatabase("", false, false, "ODBC;DSN=plant;UID=operator;PWD=s3cret!;LOGINTIMEOUT=60;");
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(std::string(error.what()).find("s3cret!"), std::string::npos) << error.what();
    }
}

// --- statements -------------------------------------------------------------------

struct StatementCase {
    const char* name;
    const char* sql;
    int number;
    bool execute;
};

// Failures show the SQL itself instead of the case name.
void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.sql;
}

class SqliteFaultyStatement : public SqliteBadInput,
                              public testing::WithParamInterface<StatementCase> {};

// The file's bytes are taken before the statement, and must be the same after it fails with its
// number. The execute flag picks Execute or OpenRecordset.
TEST_P(SqliteFaultyStatement, RaisesItsNumberAndChangesNothing) {
    auto db = OpenDatabase(plant_, false, false, "");
    std::string before = FileBytes(plant_);
    try {
        if (GetParam().execute)
            db->Execute(GetParam().sql);
        else
            db->OpenRecordset(GetParam().sql);
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_EQ(error.number(), GetParam().number) << error.what();
    }
    EXPECT_EQ(FileBytes(plant_), before);
}

// A bare name such as "NOSUCH" is opened as a table. An impossible date literal (30 February) is a
// syntax error. A recordset may not read another file through IN. Inserting I_COD 5 hits a key
// already present in ITEMS.
const StatementCase statementCases[] = {
    {"MissingTable", "SELECT * FROM NOSUCH", dberr::NoSuchTable, false},
    {"MissingTableByName", "NOSUCH", dberr::NoSuchTable, false},
    {"MissingColumn", "SELECT NOPE FROM TBL_AREE", dberr::NoSuchColumn, false},
    {"MissingColumnInWhere", "SELECT * FROM TBL_AREE WHERE NOPE = 1", dberr::NoSuchColumn, false},
    {"Misspelt", "SELEC * FROM TBL_AREE", dberr::SyntaxError, false},
    {"Unfinished", "SELECT * FROM TBL_AREE WHERE", dberr::SyntaxError, false},
    {"TwoStatements", "SELECT 1; SELECT 2", dberr::SyntaxError, false},
    {"BadDateLiteral", "SELECT * FROM DOREVOZ WHERE LOG_START > #02/30/2026#", dberr::SyntaxError,
     false},
    {"UnknownFunction", "SELECT Frobnicate(1) AS X", dberr::NoSuchFunction, false},
    {"ExternalFileInARecordset", "SELECT * FROM Colori IN '/tmp/x.mdb'", dberr::SyntaxError, false},
    {"DeleteFromMissingTable", "DELETE * FROM NOSUCH", dberr::NoSuchTable, true},
    {"InsertIntoMissingColumn", "INSERT INTO TBL_AREE (NOPE) VALUES (1)", dberr::NoSuchColumn,
     true},
    {"ExecuteSyntaxError", "DELETE FROM WHERE", dberr::SyntaxError, true},
    {"DuplicateKey", "INSERT INTO ITEMS (I_COD) VALUES (5)", dberr::DuplicateKey, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SqliteFaultyStatement, testing::ValuesIn(statementCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- other database files in a statement ---------------------------------------------

TEST_F(SqliteBadInput, InsertIntoAFileWhosePathHasAQuote) {
    // The folder name holds an apostrophe and a space. The target gets the plant schema, then its
    // tables are emptied, so every row counted later came from the inserts.
    std::filesystem::create_directory(dir_.File("arch'ive 2026"));
    std::string target = dir_.File("arch'ive 2026/dbStorico.mdb");
    RunSql(target, PlantScript() + "DELETE FROM Colori; DELETE FROM Fasi; DELETE FROM DOREVOZ;");
    // As the configuration builds it: "\" separators, the name in another case.
    std::string configured = dir_.Path().string() + "\\arch'ive 2026\\DBSTORICO.MDB";
    // Each apostrophe is doubled so the path stays one SQL string literal: "arch'ive" becomes
    // "arch''ive".
    std::string quoted;
    for (char c : configured)
        quoted += c == '\'' ? std::string("''") : std::string(1, c);

    // The target is named with "\" separators and a different case, so the engine must resolve it
    // to dbStorico.mdb on disk.
    auto archive = OpenDatabase(plant_, true, false, "");
    // No blank separates the closing quote from "select", and the statement must still parse.
    archive->Execute("insert into Colori in '" + quoted + "'select * from Colori");
    archive->Execute("insert into Fasi in '" + quoted + "'select * from Fasi");
    archive->Execute("insert into DOREVOZ in '" + quoted + "'select * from DOREVOZ");
    auto attached = archive->OpenRecordset("PRAGMA database_list");
    attached->MoveLast();
    EXPECT_EQ(attached->RecordCount(), 1) << "the target is detached after each statement";
    archive->Close();

    // 3, 2 and 6 are the plant's own row counts. The LOG_START text keeps its milliseconds through
    // the copy.
    EXPECT_EQ(test::QueryText(target, "SELECT count(*) FROM Colori"), "3");
    EXPECT_EQ(test::QueryText(target, "SELECT count(*) FROM Fasi"), "2");
    EXPECT_EQ(test::QueryText(target, "SELECT count(*) FROM DOREVOZ"), "6");
    EXPECT_EQ(test::QueryText(target, "SELECT LOG_START FROM DOREVOZ WHERE LOG_REC = 4"),
              "2026-12-04 06:30:15.500");
}

// A missing target raises FileNotFound and is not created, and no extra database stays attached
// afterwards.
TEST_F(SqliteBadInput, InsertIntoAMissingFileCreatesNothing) {
    std::string target = dir_.File("dbStorico.mdb");
    auto db = OpenDatabase(plant_, false, false, "");
    EXPECT_DB_ERROR(db->Execute("insert into Colori in '" + target + "'select * from Colori"),
                    dberr::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(target));
    auto attached = db->OpenRecordset("PRAGMA database_list");
    attached->MoveLast();
    EXPECT_EQ(attached->RecordCount(), 1);
}

// A file with no more of a Jet file than its header cannot even be read.
TEST_F(SqliteBadInput, InsertIntoAJetFileIsRefused) {
    std::string target = dir_.File("old.mdb");
    WriteFile(target, JetHeader("Standard Jet DB"));
    auto db = OpenDatabase(plant_, false, false, "");
    // The header-only file is refused as NotADatabase, and its bytes are left as written.
    EXPECT_DB_ERROR(db->Execute("insert into Colori in '" + target + "'select * from Colori"),
                    dberr::NotADatabase);
    EXPECT_EQ(FileBytes(target), JetHeader("Standard Jet DB"));
}

// --- read-only --------------------------------------------------------------------

TEST_F(SqliteBadInput, ReadOnlyDatabaseRefusesWrites) {
    // Both Execute and a recordset's AddNew/Update raise ReadOnly, and the file is byte-for-byte
    // the same after Close.
    std::string before = FileBytes(plant_);
    auto db = OpenDatabase(plant_, false, true, "");
    EXPECT_DB_ERROR(db->Execute("DELETE * FROM DOREVOZ"), dberr::ReadOnly);
    auto areas = db->OpenRecordset("TBL_AREE");
    areas->AddNew();
    areas->SetValue("COD_TAB", std::int64_t{7});
    EXPECT_DB_ERROR(areas->Update(), dberr::ReadOnly);
    db->Close();
    EXPECT_EQ(FileBytes(plant_), before);
}

class SqliteReadOnlyOpen : public SqliteBadInput,
                           public testing::WithParamInterface<const char*> {};

// In both DELETE and WAL journal modes, reading, counting and searching through a read-only open
// must leave the file's bytes and the folder's names as they were.
TEST_P(SqliteReadOnlyOpen, LeavesTheFolderAsItWas) {
    RunSql(plant_, std::string("PRAGMA journal_mode = ") + GetParam() + ";");
    std::string before = FileBytes(plant_);
    auto listing = FolderListing(dir_.Path());
    {
        auto db = OpenDatabase(plant_, false, true, "");
        auto rs = db->OpenRecordset("SELECT * FROM DOREVOZ ORDER BY LOG_START");
        rs->MoveLast();
        EXPECT_EQ(rs->RecordCount(), 6);
        // FindFirst moves to the first row matching the criterion, so not being at EOF means a
        // match was found.
        rs->FindFirst("I_COD = 7");
        EXPECT_FALSE(rs->IsEOF());
        db->Close();
    }
    EXPECT_EQ(FileBytes(plant_), before);
    EXPECT_EQ(FolderListing(dir_.Path()), listing);
}

INSTANTIATE_TEST_SUITE_P(JournalModes, SqliteReadOnlyOpen, testing::Values("DELETE", "WAL"));

// --- locks --------------------------------------------------------------------------

TEST_F(SqliteBadInput, ReadFailsAfterTheTimeoutWhileAWriterHoldsTheFile) {
    // While another connection holds an exclusive transaction, even a read-only open gives up
    // after 50 ms with Locked. Once the transaction rolls back, the same open succeeds.
    RawConnection writer(plant_);
    writer.Run("BEGIN EXCLUSIVE; INSERT INTO TBL_AREE VALUES ('Nuova', 5);");
    EXPECT_DB_ERROR(OpenSqliteDatabase(plant_, ShortWait(true)), dberr::Locked);
    writer.Run("ROLLBACK;");
    EXPECT_NO_THROW(OpenSqliteDatabase(plant_, ShortWait(true)));
}

// With another connection's write transaction begun, reads go on and see only the 4 committed
// rows. A write waits 50 ms and fails with Locked, then succeeds once the other transaction
// commits.
TEST_F(SqliteBadInput, WriteFailsAfterTheTimeoutWhileAnotherTransactionWrites) {
    auto db = OpenSqliteDatabase(plant_, ShortWait());
    RawConnection writer(plant_);
    writer.Run("BEGIN IMMEDIATE; INSERT INTO TBL_AREE VALUES ('Nuova', 5);");
    auto rs = db->OpenRecordset("TBL_AREE");
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 4) << "reading goes on";
    rs->Close();
    EXPECT_DB_ERROR(db->Execute("DELETE * FROM TBL_AREE"), dberr::Locked);
    writer.Run("COMMIT;");
    db->Execute("DELETE * FROM TBL_AREE");
}

// An exclusive owner keeps even read-only opens out. After Close, a reader finds FASI empty, so
// the owner's delete was committed.
TEST_F(SqliteBadInput, ExclusiveOpenKeepsOthersOutUntilClosed) {
    auto owner = OpenSqliteDatabase(plant_, ShortWait(false, true));
    EXPECT_DB_ERROR(OpenSqliteDatabase(plant_, ShortWait(true)), dberr::Locked);
    owner->Execute("DELETE * FROM FASI");
    owner->Close();
    auto reader = OpenSqliteDatabase(plant_, ShortWait(true));
    EXPECT_TRUE(reader->OpenRecordset("FASI")->IsEOF());
}

// An exclusive read-only owner still lets another connection open, but that connection's writes
// fail with Locked until the owner closes.
TEST_F(SqliteBadInput, ExclusiveReadOnlyOpenKeepsWritersOut) {
    auto owner = OpenSqliteDatabase(plant_, ShortWait(true, true));
    auto other = OpenSqliteDatabase(plant_, ShortWait());
    EXPECT_DB_ERROR(other->Execute("DELETE * FROM FASI"), dberr::Locked);
    owner->Close();
    other->Execute("DELETE * FROM FASI");
}

} // namespace
} // namespace tv
