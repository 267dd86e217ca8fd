/*
 * Tests the historical mode of a trend window. Archive files are written into the history folder,
 * and the choice dialog is answered by `WhenArchivesShown` with `ChooseAll` or `Cancel`. The mode
 * is switched by the toolbar History button or by option entry 13, and each trigger of that entry
 * toggles it. The tests check the data log's database name, the toolbar image, and the samples
 * read. They also check that the working database at `HistoricalDbPath()` exists only while some
 * window shows it, and that a failed build is reported with the archive's name and leaves the
 * current state unchanged.
 */
#include "ArchiveChoice.h"
#include "FrameFixture.h"

#include "display/Toolbar.h"
#include "platform/DayNumber.h"
#include "shell/TableList.h"
#include "trenddata/HistoricalDb.h"
#include "trenddata/LoadTrendData.h"

#include <QAction>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace tv {
namespace {

using HistoricalModeTest = test::FrameFixture;
using test::Cancel;
using test::ChooseAll;
using test::WhenArchivesShown;
using test::WriteArchive;

// Returns the table entry whose `DbName` shows which database the data log currently reads:
// "datalog" for current data or "dbStorico" for the archives.
const TableEntry& DataLog(const Environment& env) {
    return env.TableList.at(static_cast<size_t>(FindTable("Dorevoz")));
}

TEST_F(HistoricalModeTest, TheWindowShowsTheArchivesChosen) {
    WriteArchive(env, "20261120_A.mdb", "2026-11-20 10:00:00");
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    WhenArchivesShown archives(ChooseAll);
    frame->Toolbar1()->Button(BtnHistory)->trigger();
    EXPECT_EQ(archives.Shown(), 1);
    EXPECT_TRUE(window->HistoryOn());
    EXPECT_EQ(DataLog(env).DbName, "dbStorico");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "storici");

    // Moves the window's time window onto the archive's hour (a span of 1/24 day), so the refresh
    // reads the archive's samples.
    State(window).Layout.StartTime = ToDayNumber(2026, 11, 20, 10, 0, 0);
    State(window).Layout.Span = 1.0 / 24;
    EXPECT_EQ(RefreshTrend(window->TagSlot(), true).result, LoadResult::Read);
    // Item 101 of the archive is the second pen of trend 12.
    ASSERT_GE(env.Buffers.Count(2), 2);
    // Buffer 2 holds pen 2, and its samples are indexed from 1. The archive's values 42 and 43 are
    // read here.
    EXPECT_DOUBLE_EQ(env.Buffers.LogValue[2][1], 42);
    EXPECT_DOUBLE_EQ(env.Buffers.LogValue[2][2], 43);
}

// The value of item 101 (pen 2 of trend 12) at 10:00:00 on 4 December 2026.
double FirstValueAtTen(const Environment& env) {
    // Scans buffer 2 from index 1 to `Count(2)` for a sample time within 1e-7 day (about 9 ms) of
    // ten o'clock. If no sample matches, it returns `MissingValue`.
    const SampleBuffers& buffers = env.Buffers;
    for (int i = 1; i <= buffers.Count(2); ++i)
        if (std::abs(buffers.LogTime[2][i] - ToDayNumber(2026, 12, 4, 10, 0, 0)) < 1e-7)
            return buffers.LogValue[2][i];
    return MissingValue;
}

TEST_F(HistoricalModeTest, TheMenuRedrawsTheSameTimeWindowFromEachDataLog) {
    WriteArchive(env, "20261204_A.mdb", "2026-12-04 10:00:00");
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // A start at 9:00 with a span of 2/24 day covers the ten o'clock sample, which reads 50 in the
    // current data.
    State(window).Layout.StartTime = ToDayNumber(2026, 12, 4, 9, 0, 0);
    State(window).Layout.Span = 2.0 / 24;
    RefreshTrend(window->TagSlot(), true);
    ASSERT_EQ(FirstValueAtTen(env), 50);
    const TrendLayout before = State(window).Layout;
    WhenArchivesShown archives(ChooseAll);
    // The first trigger switches to the archive and the second switches back. Neither may move the
    // time window.
    window->mnuOpt(13)->trigger();
    EXPECT_EQ(FirstValueAtTen(env), 42) << "the archive's sample";
    window->mnuOpt(13)->trigger();
    EXPECT_EQ(FirstValueAtTen(env), 50) << "the current data again";
    EXPECT_EQ(State(window).Layout.StartTime, before.StartTime);
    EXPECT_EQ(State(window).Layout.Span, before.Span);
}

TEST_F(HistoricalModeTest, AnnullaStaysOnTheCurrentData) {
    WriteArchive(env, "20261120_A.mdb", "2026-11-20 10:00:00");
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // Cancelling leaves current data shown, and no working database is built.
    WhenArchivesShown archives(Cancel);
    window->mnuOpt(13)->trigger();
    EXPECT_EQ(archives.Shown(), 1);
    EXPECT_FALSE(window->HistoryOn());
    EXPECT_EQ(DataLog(env).DbName, "datalog");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "nostorici");
    EXPECT_FALSE(std::filesystem::exists(HistoricalDbPath()));
}

TEST_F(HistoricalModeTest, AFailedBuildIsToldAndStaysOnTheCurrentData) {
    std::filesystem::create_directories(env.Config.HistoryPath);
    // A file of plain text under an archive name makes the build fail.
    std::ofstream(env.Config.HistoryPath + "/20261120_A.mdb") << "no database";
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    WhenArchivesShown archives(ChooseAll);
    window->mnuOpt(13)->trigger();
    EXPECT_TRUE(messages.Contains("20261120_A.mdb"));
    EXPECT_FALSE(window->HistoryOn());
    EXPECT_EQ(DataLog(env).DbName, "datalog");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "nostorici");
    EXPECT_FALSE(std::filesystem::exists(HistoricalDbPath()));
}

TEST_F(HistoricalModeTest, TheWorkingDatabaseStaysWhileAnotherWindowShowsIt) {
    WriteArchive(env, "20261120_A.mdb", "2026-11-20 10:00:00");
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    WhenArchivesShown archives(ChooseAll);
    // Both windows switch to history, so both use the same working database.
    first->mnuOpt(13)->trigger();
    second->mnuOpt(13)->trigger();
    ASSERT_EQ(archives.Shown(), 2);
    // Turning the second window off must keep the file, because the first still uses it. Only
    // turning the first off removes it.
    second->mnuOpt(13)->trigger();
    EXPECT_TRUE(std::filesystem::exists(HistoricalDbPath())) << "the first window shows it";
    first->mnuOpt(13)->trigger();
    EXPECT_FALSE(std::filesystem::exists(HistoricalDbPath()));
}

TEST_F(HistoricalModeTest, AFailedBuildKeepsTheWorkingDatabaseAnotherWindowShows) {
    WriteArchive(env, "20261120_A.mdb", "2026-11-20 10:00:00");
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    WhenArchivesShown archives(ChooseAll);
    first->mnuOpt(13)->trigger();
    const std::string built = test::FileBytes(HistoricalDbPath());
    // A second, unreadable archive makes the second window's build fail. The working database the
    // first window shows must stay byte for byte the same.
    std::ofstream(env.Config.HistoryPath + "/20261121_B.mdb") << "no database";
    second->mnuOpt(13)->trigger();
    EXPECT_TRUE(messages.Contains("20261121_B.mdb"));
    EXPECT_FALSE(second->HistoryOn());
    EXPECT_TRUE(first->HistoryOn());
    EXPECT_EQ(test::FileBytes(HistoricalDbPath()), built);
}

} // namespace
} // namespace tv
