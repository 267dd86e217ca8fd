// A read-only connection to a data log in WAL mode leaves the files of the
// program that writes as that program left them: it never moves the writer's
// WAL into the database, never deletes it, and leaves behind no file of its
// own.

#include "platform/Database.h"
#include "platform/SqliteTestFiles.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

class SqliteReaderLeavesWal : public testing::Test {
protected:
    void SetUp() override {
        test::RunSql(file_, test::PlantScript() + "PRAGMA journal_mode = WAL;");
    }

    // Appends rows the way a writer that never checkpoints leaves them: in
    // the -wal file, after its connection closed.
    void WriteRowsIntoTheWal() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        const char* sql = "PRAGMA wal_autocheckpoint = 0;"
                          "INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, "
                          "I_USED, D01) VALUES ('2026-12-06 00:00:00', '2026-12-06 00:00:00', 1, "
                          "5, 10, 1, 42.5);";
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(db);
    }

    long ReadRows() {
        auto db = OpenDatabase(file_, false, true, "");
        auto rs = db->OpenRecordset("SELECT * FROM Dorevoz");
        rs->MoveLast();
        const long rows = rs->RecordCount();
        db->Close();
        return rows;
    }

    bool Exists(const char* suffix) const { return std::filesystem::exists(file_ + suffix); }

    test::TempDir dir_;
    std::string file_ = dir_.File("datalog.mdb");
};

TEST_F(SqliteReaderLeavesWal, TheWritersWalIsNeitherCheckpointedNorDeleted) {
    const long before = ReadRows();
    WriteRowsIntoTheWal();
    const std::string database = test::FileBytes(file_);
    const std::string wal = test::FileBytes(file_ + "-wal");
    ASSERT_FALSE(wal.empty());

    EXPECT_EQ(ReadRows(), before + 1) << "the rows in the WAL are read";
    EXPECT_EQ(test::FileBytes(file_), database);
    EXPECT_EQ(test::FileBytes(file_ + "-wal"), wal);
}

TEST_F(SqliteReaderLeavesWal, AReadLeavesNoFileBehind) {
    ASSERT_FALSE(Exists("-wal"));
    const std::string database = test::FileBytes(file_);
    EXPECT_GT(ReadRows(), 0);
    EXPECT_EQ(test::FileBytes(file_), database);
    EXPECT_FALSE(Exists("-wal"));
    EXPECT_FALSE(Exists("-shm"));
}

TEST_F(SqliteReaderLeavesWal, AReaderBesideAnotherLeavesTheirFilesToThem) {
    auto first = OpenDatabase(file_, false, true, "");
    first->OpenRecordset("SELECT count(*) FROM Dorevoz");
    EXPECT_GT(ReadRows(), 0);
    EXPECT_TRUE(Exists("-wal")) << "the first reader still uses it";
    first->Close();
    EXPECT_FALSE(Exists("-wal"));
    EXPECT_FALSE(Exists("-shm"));
}

} // namespace
} // namespace tv
