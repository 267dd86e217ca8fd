/*
 * Tests loading a trend window's data-log rows into the shared sample buffers and drawing them.
 * RefreshTrend and LoadTrendData return a LoadStatus that says whether rows were read, taken from
 * the buffers, deferred or refused. The buffers belong to one window at a time, named by
 * BufferWindow, while the window state keeps the loaded start, span and plot width. A redraw of
 * the same window therefore reuses the buffers, and another window or time range reads again.
 * TrendFixture supplies the plant database, the rows, the window forms and a record of shown
 * messages.
 */
#include "trenddata/LoadTrendData.h"

#include "plot/CursorBand.h"
#include "plot/PlotScale.h"
#include "trenddata/DataLogUnpacker.h"
#include "trenddata/NewTrend.h"

#include "TrendFixture.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace tv::test {
namespace {

constexpr double Second = 1.0 / 86400.0;
const double Start = ToDayNumber(2026, 3, 14, 10, 0, 0);

// Trend 4 (pen 1 = item 11) or trend 1 (phase item, pen 1 = item 12, pen 2 =
// item 11) over the ten minutes from 10:00.
class LoadTrendDataTest : public TrendFixture {
protected:
    // NewTrend opens a window for the trend code, and its start and span are then fixed to ten
    // minutes from Start so row times are easy to place.
    std::int16_t Open(std::int16_t code) {
        const std::int16_t slot = NewTrend(code).slot;
        Window(slot).Layout.StartTime = Start;
        Window(slot).Layout.Span = 600 * Second;
        return slot;
    }

    // A pen's entries begin at index 1, so index 0 is skipped and Count(pen) values follow.
    std::vector<double> Values(int pen) const {
        const SampleBuffers& buffers = env_.Buffers;
        return {buffers.LogValue[pen].begin() + 1,
                buffers.LogValue[pen].begin() + 1 + buffers.Count(pen)};
    }

    double Time(int pen, int entry) const {
        return (env_.Buffers.LogTime[pen][static_cast<std::size_t>(entry)] - Start) / Second;
    }
};

// Appends `missing` MissingValue entries, the gap the tests expect after a pen's last sample.
std::vector<double> WithTrailingGap(std::vector<double> values, int missing) {
    values.insert(values.end(), static_cast<std::size_t>(missing), MissingValue);
    return values;
}

TEST_F(LoadTrendDataTest, ReadsTheRowsOfThePensOfTheStationInTheWindow) {
    const std::int16_t slot = Open(4);
    AddRow(11, Start, 10, {1, 2, 3});
    AddRow(11, Start + 30 * Second, 10, {4, 5}, 2);
    AddRow(12, Start, 10, {7, 8});
    AddRow(11, Start - 20 * Second, 10, {9, 9});
    AddRow(11, Start + 595 * Second, 10, {6, 6});
    // Only the first row is read. Item 12 is not a pen of trend 4, the row at -20 s starts before
    // the window, and the row at 595 s ends at 605 s, past the 600 s end. The row that passes 2 as
    // its last argument is also left out, with its 4 and 5.
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    // 0, 10, 20; trailing from 20 up to 539.
    EXPECT_EQ(Values(1), WithTrailingGap({1, 2, 3}, 52));
    EXPECT_EQ(env_.Buffers.BufferWindow, slot);
    EXPECT_DOUBLE_EQ(Window(slot).LoadedStart, Start);
    EXPECT_DOUBLE_EQ(Window(slot).LoadedSpan, 600 * Second);
    EXPECT_EQ(Window(slot).LoadedPlotWidth, Window(slot).Layout.PlotWidth);
    // PenFreq has entry 0 plus one entry for the single pen, which gets the row's 10 s period.
    EXPECT_EQ(env_.Buffers.PenFreq.size(), 2u);
    EXPECT_EQ(env_.Buffers.PenFreq[1], 10);
}

TEST_F(LoadTrendDataTest, NullSamplesAreZeroNotMissing) {
    const std::int16_t slot = Open(4);
    // The NaN sample loads as 0, not as MissingValue, so the middle entry is 0.
    const double null = std::numeric_limits<double>::quiet_NaN();
    AddRow(11, Start, 10, {1, null, 3});
    RefreshTrend(slot, true);
    EXPECT_EQ(Values(1), WithTrailingGap({1, 0, 3}, 52));
}

std::string ErrorLog(const TempDir& dir) {
    std::ifstream errors(dir.File("trendview.ERR"));
    std::stringstream text;
    text << errors.rdbuf();
    return text.str();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A row whose time cannot be read cannot be placed: read as day 0 it would
// fill the pen with missing entries from 1899 on. Such rows of the two items
// (read by two statements) make one record.
TEST_F(LoadTrendDataTest, RowsWithoutAReadableDateAreLeftOutAndRecordedOncePerRead) {
    const std::int16_t slot = Open(1);
    AddRow(11, Start, 10, {1, 2, 3});
    // The first row has 61 seconds and the second has a LOG_END with trailing text, so neither
    // time can be read. They belong to items 11 and 12.
    Sql("INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED, D01) VALUES "
        "('2026-03-14 10:05:61', '2026-03-14 10:06:00', 1, 11, 10, 1, 5),"
        "('2026-03-14 10:01:00', '2026-03-14 10:02:00 soon', 1, 12, 10, 1, 5);");
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    EXPECT_EQ(Values(2), WithTrailingGap({1, 2, 3}, 52));
    const std::string log = ErrorLog(dir_);
    // Both left-out rows are counted in one log line, and the unreadable text is quoted there.
    EXPECT_EQ(Occurrences(log, "2 data-log row(s) left out"), 1u) << log;
    EXPECT_NE(log.find("10:02:00 soon"), std::string::npos) << log;
    // Nothing is shown to the user.
    EXPECT_TRUE(shown_.shown.empty());
}

// Eight pens of a trend of its own, each with a different period and holes,
// their rows interleaved with those of other items and stations: the
// buffers hold what unpacking the one statement of the window row by row
// gives, entry for entry.
TEST_F(LoadTrendDataTest, EightPensReadAsTheOneStatementOfTheWindowWould) {
    // Removing item 29 from trend 3 leaves eight pens, while item 29's rows stay in the log as
    // rows of an item outside the trend.
    Sql("DELETE FROM TRENDD WHERE T_COD = 3 AND I_COD = 29;");
    const std::int16_t slot = Open(3);
    ASSERT_EQ(Window(slot).Layout.PenCount, 8);
    for (int item = 21; item <= 29; ++item) {
        // Periods run 5, 10 … 45 s, and rows where row plus item is a multiple of 4 are skipped to
        // make holes. Starts are offset by the item number in seconds, so rows of different items
        // interleave.
        const int freq = 5 * (item - 20);
        for (int row = 0; row < 6; ++row) {
            if ((row + item) % 4 == 0)
                continue;
            const double start = Start + (row * 100 + item) * Second;
            AddRow(item, start, freq, {double(item), double(row), double(item * row)});
            AddRow(item, start, freq, {-1.0}, 2);
        }
    }
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);

    const TrendWindowState& state = Window(slot);
    SampleBuffers expected(10);
    // The expected buffers come from the same unpacker, fed row by row from the query for station
    // 1, with the same minimum period.
    DataLogUnpacker unpacker(expected, state.Layout, state.Sources, env_.App.MinFreq);
    auto db = OpenDatabase(Plant(), false, true, "");
    auto rows =
        db->OpenRecordset(DataLogQuery(state.Layout, state.Sources, 1, 0), RecordsetType::ReadOnly);
    for (DataLogRow row; !rows->IsEOF(); rows->MoveNext()) {
        ASSERT_TRUE(ReadDataLogRow(*rows, row));
        unpacker.AddRow(row);
    }
    unpacker.Finish();
    for (int pen = 1; pen <= 8; ++pen) {
        SCOPED_TRACE("pen " + std::to_string(pen));
        ASSERT_GT(expected.Count(pen), 3);
        EXPECT_EQ(Values(pen), std::vector<double>(expected.LogValue[pen].begin() + 1,
                                                   expected.LogValue[pen].end()));
        // Times are compared from entry 0, values from entry 1.
        for (int entry = 0; entry <= expected.Count(pen); ++entry)
            EXPECT_EQ(env_.Buffers.LogTime[pen][static_cast<std::size_t>(entry)],
                      expected.LogTime[pen][static_cast<std::size_t>(entry)]);
        EXPECT_EQ(env_.Buffers.PenFreq[static_cast<std::size_t>(pen)],
                  expected.PenFreq[static_cast<std::size_t>(pen)]);
    }
}

// A data log in WAL mode that nothing else holds open: the read's two
// connections leave no -wal or -shm file behind them.
TEST_F(LoadTrendDataTest, AReadOfAWalDataLogNobodyHoldsLeavesNoFileBehind) {
    const std::string log = dir_.File("LOG.MDB");
    ASSERT_EQ(CreateTableInFile(log, "DOREVOZ"), 0);
    // The assert below checks that no -wal file is left before the load, so any later one would
    // come from the read.
    RawConnection(log).Run(
        "PRAGMA journal_mode = WAL;"
        "INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED, D01) VALUES "
        "('2026-03-14 10:00:00', '2026-03-14 10:00:00', 1, 11, 10, 1, 5),"
        "('2026-03-14 10:00:00', '2026-03-14 10:00:00', 1, 12, 10, 1, 7);");
    // The DOREVOZ entry now points at database LOG, so the load reads LOG.MDB.
    for (TableEntry& entry : env_.TableList)
        if (entry.TblName == "DOREVOZ")
            entry.DbName = "LOG";
    ASSERT_FALSE(std::filesystem::exists(log + "-wal"));
    const std::int16_t slot = Open(1);
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    // Trend 1 has item 12 as pen 1 and item 11 as pen 2.
    EXPECT_EQ(Values(1).front(), 7);
    EXPECT_EQ(Values(2).front(), 5);
    EXPECT_FALSE(std::filesystem::exists(log + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(log + "-shm"));
}

// A data log written with fewer sample columns than a row's I_USED holds no
// value for the samples past its last column.
TEST_F(LoadTrendDataTest, SamplesBeyondTheTableColumnsAreMissing) {
    const std::int16_t slot = Open(4);
    std::string drop;
    // Drops D20 down to D04, leaving D01 to D03, while the row claims 5 used samples.
    for (int column = 20; column >= 4; --column)
        drop += "ALTER TABLE DOREVOZ DROP COLUMN D" + std::string(column < 10 ? "0" : "") +
                std::to_string(column) + ";";
    Sql(drop);
    Sql("INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED, D01, D02, D03) "
        "VALUES ('" +
        ToIsoDateTime(Start) + "', '" + ToIsoDateTime(Start + 40 * Second) +
        "', 1, 11, 10, 5, 1, 2, 3);");
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    // Samples 4 and 5 have no column and read as MissingValue.
    EXPECT_EQ(Values(1), WithTrailingGap({1, 2, 3, MissingValue, MissingValue}, 50));
}

TEST_F(LoadTrendDataTest, TwoRedrawsOfTheSameWindowReadOnce) {
    const std::int16_t slot = Open(4);
    AddRow(11, Start, 10, {1, 2, 3});
    ASSERT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    // With the rows gone, the same window still shows the first values, so it was not read again.
    Sql("DELETE FROM DOREVOZ;");
    EXPECT_EQ(LoadTrendData(slot, Form(slot).picTrend()).result, LoadResult::FromBuffers);
    EXPECT_EQ(Values(1), WithTrailingGap({1, 2, 3}, 52));
}

TEST_F(LoadTrendDataTest, AnotherTimeWindowReadsAgain) {
    const std::int16_t slot = Open(4);
    AddRow(11, Start, 10, {1, 2, 3});
    AddRow(11, Start + 600 * Second, 10, {4});
    ASSERT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    // The window moves 600 s on, and only the row at 600 s falls in it, giving one value.
    Window(slot).Layout.StartTime += 600 * Second;
    EXPECT_EQ(LoadTrendData(slot, Form(slot).picTrend()).result, LoadResult::Read);
    EXPECT_EQ(Values(1), WithTrailingGap({4}, 54));
}

TEST_F(LoadTrendDataTest, DrawingAnotherSlotMakesTheFirstReadAgain) {
    const std::int16_t first = Open(4);
    const std::int16_t second = Open(4);
    AddRow(11, Start, 10, {1, 2, 3});
    ASSERT_EQ(RefreshTrend(first, true).result, LoadResult::Read);
    ASSERT_EQ(RefreshTrend(second, true).result, LoadResult::Read);
    // The buffers now belong to the second slot, so the first slot reads again and sees the new
    // first sample.
    Sql("UPDATE DOREVOZ SET D01 = 42;");
    EXPECT_EQ(LoadTrendData(first, Form(first).picTrend()).result, LoadResult::Read);
    EXPECT_EQ(Values(1), WithTrailingGap({42, 2, 3}, 52));
}

TEST_F(LoadTrendDataTest, AnEmptyWindowDrawsTheFrameAndForgetsTheBuffers) {
    const std::int16_t slot = Open(4);
    AddRow(11, Start, 10, {1, 2, 3});
    ASSERT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    // Adding 1 moves the start a whole day on, to a window without rows.
    Window(slot).Layout.StartTime += 1;
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Empty);
    // The empty read releases the buffers but keeps the last loaded start.
    EXPECT_EQ(env_.Buffers.BufferWindow, 0);
    EXPECT_DOUBLE_EQ(Window(slot).LoadedStart, Start);
    // Back to the first window: read again, not drawn from the emptied buffers.
    Window(slot).Layout.StartTime = Start;
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    EXPECT_EQ(Values(1), WithTrailingGap({1, 2, 3}, 52));
}

TEST_F(LoadTrendDataTest, AMissingDataLogIsRecordedNotShown) {
    const std::int16_t slot = Open(4);
    // Points the data log at a database that does not exist.
    for (TableEntry& entry : env_.TableList)
        if (entry.TblName == "DOREVOZ")
            entry.DbName = "MISSING";
    const LoadStatus status = RefreshTrend(slot, true);
    EXPECT_EQ(status.result, LoadResult::ReadFailed);
    // The error number is logged with the function name and the database name, and nothing is
    // shown.
    EXPECT_EQ(status.errorNumber, 3024);
    EXPECT_TRUE(shown_.shown.empty());
    EXPECT_EQ(env_.Buffers.BufferWindow, 0);
    const std::string log = ErrorLog(dir_);
    EXPECT_NE(log.find("3024"), std::string::npos) << log;
    EXPECT_NE(log.find("LoadTrendData"), std::string::npos);
    EXPECT_NE(log.find("MISSING"), std::string::npos) << log;
}

TEST_F(LoadTrendDataTest, NoDataLogListedEndsTheLoad) {
    const std::int16_t slot = Open(4);
    // With no DOREVOZ entry in the table list, the load ends early and the buffers stay released.
    std::erase_if(env_.TableList,
                  [](const TableEntry& entry) { return entry.TblName == "DOREVOZ"; });
    EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::NoDataLogTable);
    EXPECT_EQ(env_.Buffers.BufferWindow, 0);
    EXPECT_TRUE(shown_.shown.empty());
}

TEST_F(LoadTrendDataTest, RefreshSetsTheTimeLabelsAndClearsTheReadout) {
    const std::int16_t slot = Open(4);
    // A span of a third of a day is 8 h, so the end label reads 14:30:15.
    Window(slot).Layout.StartTime = ToDayNumber(2026, 3, 14, 6, 30, 15);
    Window(slot).Layout.Span = 1.0 / 3.0;
    Form(slot).SetItemLabel(8, "12,5");
    Window(slot).SelectionShown = true;
    // Without redraw, the labels are set and item label 8 is cleared, but nothing is drawn and the
    // selection stays shown. With redraw, one picture is drawn, the selection is hidden and a
    // reload is requested.
    RefreshTrend(slot, false);
    EXPECT_EQ(Form(slot).TimeLabel(0), "06:30:15  14/03/2026");
    EXPECT_EQ(Form(slot).TimeLabel(1), "14:30:15  14/03/2026");
    EXPECT_EQ(Form(slot).ItemLabel(8), "");
    EXPECT_TRUE(Window(slot).SelectionShown);
    EXPECT_EQ(Form(slot).PicturesDrawn(), 0);
    RefreshTrend(slot, true);
    EXPECT_FALSE(Window(slot).SelectionShown);
    EXPECT_TRUE(Window(slot).ReloadRequested);
    EXPECT_EQ(Form(slot).PicturesDrawn(), 1);
}

TEST_F(LoadTrendDataTest, ARedrawWipesTheRulerAndKeepsTheSelectionBand) {
    const std::int16_t slot = Open(4);
    AddRow(11, Start, 10, {1, 2, 3});
    RefreshTrend(slot, true);
    const QImage plain = Form(slot).Picture().copy();
    TrendWindowState& state = Window(slot);
    state.SelectionShown = true;
    state.CursorPos1 = 0.25;
    state.CursorPos2 = 0.5;
    // Set so the test can see that the redraw clears it.
    env_.Trends.RulerDrawn[static_cast<std::size_t>(slot)] = true;
    EXPECT_EQ(LoadTrendData(slot, Form(slot).picTrend()).result, LoadResult::FromBuffers);
    EXPECT_FALSE(env_.Trends.RulerDrawn[static_cast<std::size_t>(slot)]);
    const TrendLayout& layout = state.Layout;
    EXPECT_EQ(state.CursorX1, ToInt16(layout.PlotWidth * 0.25 + layout.PlotLeft));
    EXPECT_EQ(state.CursorX2, ToInt16(layout.PlotWidth * 0.5 + layout.PlotLeft));
    // The redraw left the selection band on the picture, ending in copy draw mode. Drawing the
    // band once more at the same positions gives back the plain picture, so the band drawn matches
    // DrawCursorBand's.
    EXPECT_NE(Form(slot).Picture(), plain);
    EXPECT_EQ(Form(slot).picTrend().GetDrawMode(), DrawMode::Copy);
    DrawCursorBand(Form(slot).picTrend(), layout, state.CursorX1, state.CursorX2);
    EXPECT_EQ(Form(slot).Picture(), plain);
}

TEST_F(LoadTrendDataTest, ARepaintFromTheBuffersDrawsWhatTheReadDrew) {
    const std::int16_t slot = Open(1);
    AddRow(12, Start, 5, {1, 2, 3, 2.5, 4});
    AddRow(11, Start, 10, {800, 900, 1000});
    // The phase from 60 s to 300 s makes the repaint draw phase colours too.
    AddPhase(Start + 60 * Second, Start + 300 * Second, "1");
    ASSERT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
    const QImage read = Form(slot).Picture().copy();
    ASSERT_EQ(LoadTrendData(slot, Form(slot).picTrend()).result, LoadResult::FromBuffers);
    EXPECT_EQ(Form(slot).Picture(), read);
    EXPECT_TRUE(env_.PhaseColoursLoaded);
}

TEST_F(LoadTrendDataTest, ALoadAskedForDuringAnotherRunsAfterIt) {
    const std::int16_t first = Open(4);
    const std::int16_t second = Open(4);
    AddRow(11, Start, 10, {1, 2, 3});
    LoadStatus nested;
    // The timer fires only when the first load runs the event loop. The nested call for the second
    // slot is then deferred and, as the buffers show, runs after the first load ends.
    QTimer::singleShot(0, [&] { nested = LoadTrendData(second, Form(second).picTrend()); });
    EXPECT_EQ(LoadTrendData(first, Form(first).picTrend()).result, LoadResult::Read);
    EXPECT_EQ(nested.result, LoadResult::Deferred);
    EXPECT_EQ(env_.Buffers.BufferWindow, second);
    EXPECT_DOUBLE_EQ(Window(second).LoadedStart, Start);
}

TEST_F(LoadTrendDataTest, ASlotThatDoesNotExistIsRefused) {
    // Only one window is open, so slot 5 is refused, and slot 0 is refused too.
    EXPECT_EQ(LoadTrendData(5, Form(Open(4)).picTrend()).result, LoadResult::NoSuchSlot);
    EXPECT_EQ(RefreshTrend(0, true).result, LoadResult::NoSuchSlot);
}

struct QueryCase {
    const char* name;
    std::vector<std::int16_t> items;
    std::int16_t dbType;
    const char* expected;
};

void PrintTo(const QueryCase& value, std::ostream* out) {
    *out << value.name;
}

class DataLogQueryTest : public ::testing::TestWithParam<QueryCase> {};

// The station is 3, and the end of the window is start plus span, here 8 h later.
TEST_P(DataLogQueryTest, SelectsTheWindowTheStationAndThePens) {
    TrendLayout layout;
    layout.StartTime = ToDayNumber(2026, 12, 4, 6, 30, 15);
    layout.Span = 1.0 / 3.0;
    layout.PenCount = static_cast<std::int16_t>(GetParam().items.size());
    std::array<PenSource, PenSlotCount> sources{};
    for (std::size_t p = 0; p < GetParam().items.size(); ++p)
        sources[p + 1].ItemCode = GetParam().items[p];
    EXPECT_EQ(DataLogQuery(layout, sources, 3, GetParam().dbType), GetParam().expected);
}

// Items are ORed in pen order, and no pen drops the item clause. Type 0 wraps dates in # and type
// 20 in quotes, both month first.
INSTANTIATE_TEST_SUITE_P(
    Queries, DataLogQueryTest,
    ::testing::Values(
        QueryCase{"TwoPens",
                  {12, 11},
                  0,
                  "SELECT * FROM Dorevoz WHERE (LOG_START >= #12/04/2026 06:30:15# AND LOG_END <= "
                  "#12/04/2026 14:30:15# AND LOG_STAZ = 3 ) AND (I_COD = 12 OR I_COD = 11 ) "
                  "ORDER BY LOG_START"},
        QueryCase{"NoPenSelectsEveryItemOfTheStation",
                  {},
                  0,
                  "SELECT * FROM Dorevoz WHERE (LOG_START >= #12/04/2026 06:30:15# AND LOG_END <= "
                  "#12/04/2026 14:30:15# AND LOG_STAZ = 3 ) ORDER BY LOG_START"},
        QueryCase{"OdbcDates",
                  {7},
                  20,
                  "SELECT * FROM Dorevoz WHERE (LOG_START >= '12/04/2026 06:30:15' AND LOG_END <= "
                  "'12/04/2026 14:30:15' AND LOG_STAZ = 3 ) AND (I_COD = 7 ) ORDER BY "
                  "LOG_START"}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

} // namespace
} // namespace tv::test
