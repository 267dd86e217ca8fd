// The viewer reads the data log while the acquisition program writes it: a
// second process writes in WAL mode while the engine reads read-only.

#include "platform/Database.h"
#include "platform/SqliteTestFiles.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv {
namespace {

// The writing process. It obeys one-letter commands on its input pipe and
// answers on its output pipe:
//   'b' begin a transaction and insert one row, answer 'b' (not yet committed)
//   'c' commit, answer 'c'
//   'w' insert rows one transaction each until 's' arrives, then answer with
//       the number of rows written (4 bytes) and exit.
// It never returns: it ends with _exit when its input closes, status 0 on
// success.
[[noreturn]] void RunWriter(const std::string& file, int input, int output) {
    sqlite3* db = nullptr;
    auto run = [&](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(2);
    };
    auto insert = [&] {
        run("INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED, D01) "
            "VALUES ('2026-12-06 00:00:00', '2026-12-06 00:03:20', 1, 5, 10, 1, 42.5)");
    };
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        _exit(1);
    sqlite3_busy_timeout(db, 5000);
    run("PRAGMA synchronous = NORMAL");
    char command = 0;
    while (read(input, &command, 1) == 1) {
        if (command == 'b') {
            run("BEGIN IMMEDIATE");
            insert();
        } else if (command == 'c') {
            run("COMMIT");
        } else if (command == 'w') {
            int written = 0;
            pollfd stop{input, POLLIN, 0};
            while (poll(&stop, 1, 0) == 0) {
                insert();
                ++written;
            }
            if (read(input, &command, 1) != 1 || command != 's')
                _exit(3);
            if (write(output, &written, sizeof written) != sizeof written)
                _exit(4);
            sqlite3_close(db);
            _exit(0);
        }
        if (write(output, &command, 1) != 1)
            _exit(4);
    }
    sqlite3_close(db);
    _exit(0);
}

class SqliteConcurrentWriter : public testing::Test {
protected:
    void SetUp() override {
        test::RunSql(file_, test::PlantScript() + "PRAGMA journal_mode = WAL;");
        ASSERT_EQ(pipe(toWriter_), 0);
        ASSERT_EQ(pipe(fromWriter_), 0);
        writer_ = fork();
        ASSERT_GE(writer_, 0);
        if (writer_ == 0) {
            // Only the other side may hold these ends, so each sees the pipe close.
            close(toWriter_[1]);
            close(fromWriter_[0]);
            RunWriter(file_, toWriter_[0], fromWriter_[1]);
        }
        close(toWriter_[0]);
        close(fromWriter_[1]);
    }

    void TearDown() override {
        close(toWriter_[1]);
        close(fromWriter_[0]);
        int status = 0;
        waitpid(writer_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }

    void Command(char command) {
        ASSERT_EQ(write(toWriter_[1], &command, 1), 1);
        if (command == 's')
            return;
        char answer = 0;
        ASSERT_EQ(read(fromWriter_[0], &answer, 1), 1);
        ASSERT_EQ(answer, command);
    }

    // Rows of the data log as a read-only engine connection sees them.
    long VisibleRows() {
        auto db = OpenDatabase(file_, false, true, "");
        auto rs = db->OpenRecordset("SELECT * FROM Dorevoz WHERE LOG_STAZ = 1 OR LOG_STAZ = 2 "
                                    "ORDER BY LOG_START");
        rs->MoveLast();
        // The writer's rows are the latest; before them the fixture's last row.
        EXPECT_EQ(ToNumber(rs->Value(7)), rs->RecordCount() > 6 ? 42.5 : 601);
        return rs->RecordCount();
    }

    test::TempDir dir_;
    std::string file_ = dir_.File("datalog.mdb");
    int toWriter_[2] = {-1, -1};
    int fromWriter_[2] = {-1, -1};
    pid_t writer_ = -1;
};

TEST_F(SqliteConcurrentWriter, ReadsCommittedRowsWhileTheWriterHoldsATransaction) {
    Command('b');
    EXPECT_EQ(VisibleRows(), 6) << "the open transaction is not visible and does not block";
    Command('c');
    EXPECT_EQ(VisibleRows(), 7);
}

TEST_F(SqliteConcurrentWriter, ReadsWhileRowsArriveWithoutErrors) {
    Command('b');
    Command('c');
    char start = 'w';
    ASSERT_EQ(write(toWriter_[1], &start, 1), 1);
    long previous = 7;
    for (int i = 0; i < 40; ++i) {
        long rows = VisibleRows();
        EXPECT_GE(rows, previous);
        previous = rows;
    }
    Command('s');
    int written = 0;
    ASSERT_EQ(read(fromWriter_[0], &written, sizeof written), static_cast<ssize_t>(sizeof written));
    EXPECT_EQ(VisibleRows(), 7 + written);
}

} // namespace
} // namespace tv
