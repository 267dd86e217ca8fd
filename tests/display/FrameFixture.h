/*
 * Sets up a fixture installation for frame and trend-window tests. `SetUp` fills the shared
 * `Environment` with the program folder, configuration paths, refresh interval and table list. It
 * creates each fixture table in the data-log database, loads its rows from an SQL file, writes a
 * small INI, and builds the frame with a clock that reads the `now` member. `Open` loads the frame
 * on first use and opens a trend. `TearDown` frees the frame and processes deferred deletes while
 * the environment is still alive.
 */
#pragma once

// A fixture installation for the frame and trend window tests: an INI file,
// a data-log database with two trends, and the frame loaded on it with a
// clock the test sets.

#include "TestFiles.h"
#include "display/frmTrend.h"
#include "display/frmTrends.h"
#include "platform/CreateTable.h"
#include "platform/DayNumber.h"
#include "platform/SqliteTestFiles.h"
#include "shell/Environment.h"
#include "shell/ShownMessages.h"
#include "trenddata/NewTrend.h"

#include <QCoreApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace tv::test {

inline const char* const FixtureTables[] = {"Dorevoz",  "TRENDH",   "TRENDD",      "ITEMS",
                                            "LOG_CFGD", "TBL_AREE", "TBL_TIPOVAL", "TBL_STAZIONI",
                                            "FASI",     "COLORI"};

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        env.Startup.ProgramName = "trendview";
        env.Startup.ProgramFolder = home.Path().string();
        env.Config.AppTitle = "Prova";
        env.Config.DbPath = home.File("DB");
        env.Config.HistoryPath = home.File("DB/Storici");
        // 60 divided by 86400 is one minute expressed as a fraction of a day (1/1440).
        env.App.RefreshInterval = 60.0f / 86400.0f;
        // The list starts with a single `LOG_INFO` entry, and every fixture table is then appended
        // after it. All entries share the configured `DbPath`.
        env.TableList.assign(1, TableEntry{0, "", "VELA", 1, "LOG_INFO"});
        env.TableList[0].DbPath = env.Config.DbPath;
        for (const char* table : FixtureTables) {
            TableEntry entry{0, "", "datalog", 1, table};
            entry.DbPath = env.Config.DbPath;
            env.TableList.push_back(entry);
            // A nonzero result from `VL_CreateTable` fails setup, and the message names the table.
            ASSERT_EQ(VL_CreateTable(0, entry.DbPath, "DATALOG", table), 0) << table;
        }
        RawConnection(home.File("DB/DATALOG.MDB"))
            .Run(
                ReadFileText(std::string(TESTS_SOURCE_DIR) + "/display/fixtures/frame_trends.sql"));
        // Binary mode keeps the `\r\n` line ends exactly as written.
        std::ofstream(home.File("trendview.INI"), std::ios::binary)
            << "[Global]\r\nTitle=Prova\r\n[Multilanguage]\r\nLanguage=1\r\n";
        frame = std::make_unique<frmTrends>();
        // The lambda reads `now` each time it is called, so a test can move the clock after setup.
        frame->SetClock([this] { return now; });
    }

    void TearDown() override {
        // The frame is destroyed first, and the objects it queued with `deleteLater` are freed
        // next, both before the fixture's members, including the environment, are destroyed.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Loads the frame and opens trend `code`; the window of its slot.
    frmTrend* Open(std::int16_t code) {
        // Only the first call loads the frame; later calls open more trends in the same frame.
        if (!frame->isVisible())
            frame->Load();
        const NewTrendResult result = NewTrend(code);
        EXPECT_EQ(result.outcome, NewTrendResult::Outcome::Opened) << code;
        // Lets queued events for the new window run before its slot is looked up.
        QCoreApplication::processEvents();
        return frame->TrendWindow(result.slot);
    }

    TrendWindowState& State(const frmTrend* window) {
        // `at()` throws if the window's slot is outside the state table.
        return env.Trends.TrendWindows.at(static_cast<size_t>(window->TagSlot()));
    }

    TempDir home;
    Environment env;
    ScopedEnvironment scoped{env};
    ShownMessages messages;
    double now = ToDayNumber(2026, 12, 4, 14, 30, 15.7);
    std::unique_ptr<frmTrends> frame;
};

} // namespace tv::test
