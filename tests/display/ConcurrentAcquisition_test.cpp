// The viewer beside a running acquisition: another process appends data-log
// rows, opening and closing a connection for each, while the viewer holds its
// trend database open, follows the data in real time and reads the data log
// again and again. No committed row may be lost and no read may fail.

#include "FrameFixture.h"

#include "platform/Database.h"
#include "trenddata/LoadTrendData.h"

#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

namespace tv::test {
namespace {

// Whether /proc/locks lists a POSIX lock of this process on the file.
bool ProcessHoldsALockOn(const std::string& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    const std::string pid = std::to_string(getpid());
    const std::string inode = ":" + std::to_string(status.st_ino);
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string word;
        while (fields >> word && word != "POSIX") {
        }
        std::string advisory, mode, owner, device;
        if (!(fields >> advisory >> mode >> owner >> device))
            continue;
        if (owner == pid && device.size() > inode.size() && device.ends_with(inode))
            return true;
    }
    return false;
}

// An acquisition-like writer: `rows` inserts, each through a new connection
// of the sqlite3 program, which ends by closing it. It prints the number of
// inserts that were committed.
QString WriterScript(int rows) {
    return QString("ok=0; for i in $(seq 1 %1); do "
                   "if sqlite3 -cmd '.timeout 10000' \"$0\" \"INSERT INTO DOREVOZ (LOG_START, "
                   "LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED, D01) VALUES (datetime('2026-12-04 "
                   "13:00:00', '+$i seconds'), datetime('2026-12-04 13:00:00', '+$i seconds'), "
                   "1, 101, 10, 1, $i);\" >/dev/null; then ok=$((ok+1)); fi; done; echo $ok")
        .arg(rows);
}

class ConcurrentAcquisitionTest : public FrameFixture {
protected:
    std::string DataLog() const { return home.File("DB/DATALOG.MDB"); }

    long Rows() { return std::stol(QueryText(DataLog(), "SELECT count(*) FROM DOREVOZ")); }
};

TEST_F(ConcurrentAcquisitionTest, OpeningAnotherConnectionKeepsTheLocksOfTheOpenOnes) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ProcessHoldsALockOn(DataLog())) << "the trend database is open";
    for (int i = 0; i < 3; ++i) {
        auto reader = OpenDatabase(DataLog(), false, true, "");
        EXPECT_TRUE(ProcessHoldsALockOn(DataLog())) << "after opening connection " << i;
        reader->Close();
        EXPECT_TRUE(ProcessHoldsALockOn(DataLog())) << "after closing connection " << i;
    }
    EXPECT_NE(RefreshTrend(window->TagSlot(), true).result, LoadResult::ReadFailed);
    EXPECT_TRUE(ProcessHoldsALockOn(DataLog())) << "after a read of the data log";
}

TEST_F(ConcurrentAcquisitionTest, EveryCommittedRowSurvivesTheViewerReadingInRealTime) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    window->mnuOpt(8)->trigger();
    const long before = Rows();

    QProcess writer;
    writer.start("bash", {"-c", WriterScript(300), QString::fromStdString(DataLog())});
    ASSERT_TRUE(writer.waitForStarted());
    int reads = 0;
    std::vector<std::string> failures;
    // The refresh lets events through, so the writer's end may be seen
    // there rather than by waitForFinished: ask for its state.
    while (writer.state() != QProcess::NotRunning) {
        writer.waitForFinished(1);
        now += 61.0 / 86400;
        frame->tmrPainting_Timer();
        const LoadStatus status = RefreshTrend(window->TagSlot(), true);
        if (status.result == LoadResult::ReadFailed)
            failures.push_back(status.error);
        auto reader = OpenDatabase(DataLog(), false, true, "");
        auto rows = reader->OpenRecordset("SELECT count(*) FROM DOREVOZ");
        reader->Close();
        ++reads;
    }
    ASSERT_EQ(writer.exitCode(), 0);
    const long committed = std::stol(writer.readAllStandardOutput().toStdString());
    EXPECT_EQ(committed, 300);
    EXPECT_GT(reads, 10);
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(home.File("trendview.ERR")))
        << ReadFileText(home.File("trendview.ERR"));

    frame.reset();
    EXPECT_EQ(Rows(), before + committed);
    EXPECT_EQ(QueryText(DataLog(), "PRAGMA integrity_check"), "ok");
}

} // namespace
} // namespace tv::test
