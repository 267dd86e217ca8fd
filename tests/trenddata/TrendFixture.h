/*
 * SetUp builds each trend test's world in order. It lists LOG_INFO in VELA and the plant tables in
 * PLANT, creates those tables, loads the fixture script, sets the station and sample buffers,
 * opens the trend database and installs the offscreen form factory. TearDown closes the database
 * again. Tests change the data through Sql, AddRow and AddPhase and reach opened windows and forms
 * by slot number through Window and Form.
 */
#pragma once

// An installation of a small plant in a temporary folder for the trend data
// tests: the definitions of fixtures/plant.sql in a real SQLite file that
// holds every table, the table list naming it, the trend database open and
// offscreen windows for the trends.

#include "display/OffscreenTrendForm.h"
#include "platform/CreateTable.h"
#include "platform/DayNumber.h"
#include "platform/sqlite/JetSql.h"
#include "shell/Environment.h"
#include "shell/TrendDb.h"

#include "platform/SqliteTestFiles.h"
#include "shell/ShownMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tv::test {

// Reads a whole file from the fixtures folder under the test sources. A file that cannot be opened
// yields an empty string.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TESTS_SOURCE_DIR) + "/trenddata/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TrendFixture : public ::testing::Test {
protected:
    // Each of these is created in PLANT.MDB and listed under the database name PLANT, beside
    // LOG_INFO in VELA.MDB.
    static constexpr const char* PlantTables[] = {
        "DOREVOZ",  "TRENDH",      "TRENDD",       "ITEMS", "LOG_CFGD",
        "TBL_AREE", "TBL_TIPOVAL", "TBL_STAZIONI", "FASI",  "COLORI"};

    // scoped_ is built from env_. This works because env_ is declared, and so constructed, before
    // scoped_.
    TrendFixture() : scoped_(env_), forms_(400, 300) {}

    void SetUp() override {
        env_.Startup.ProgramName = "trendview";
        env_.Startup.ProgramFolder = dir_.Path().string();
        env_.Config.AppTitle = "Prova";
        env_.TableList = {Entry("VELA", "LOG_INFO")};
        for (const char* table : PlantTables)
            env_.TableList.push_back(Entry("PLANT", table));
        ASSERT_EQ(CreateTableInFile(dir_.File("VELA.MDB"), "LOG_INFO"), 0);
        for (const char* table : PlantTables)
            ASSERT_EQ(CreateTableInFile(Plant(), table), 0) << table;
        // The tables must exist before the fixture script fills them, and the trend database is
        // opened only after the data is in place.
        RawConnection(Plant()).Run(ReadFixture("plant.sql"));
        env_.App.MinFreq = 10;
        env_.App.CurrentStation = 1;
        env_.Buffers = SampleBuffers(10);
        std::string name;
        // OpenTrendDb reports success with 0. The name it fills in is not used here.
        ASSERT_EQ(OpenTrendDb(name), 0);
        env_.Trends.CreateForm = forms_.Factory();
    }

    void TearDown() override { CloseTrendDb(); }

    TableEntry Entry(const std::string& db, const std::string& table) const {
        TableEntry entry;
        entry.DbName = db;
        entry.TblName = table;
        entry.DbPath = dir_.Path().string();
        return entry;
    }

    std::string Plant() const { return dir_.File("PLANT.MDB"); }

    void Sql(const std::string& script) { RawConnection(Plant()).Run(script); }

    // A data-log row of station `station` from `start` (a day number) with
    // `samples` (NULL for a NaN) at `freq` seconds, I_USED as many as given.
    void AddRow(int item, double start, int freq, const std::vector<double>& samples,
                int station = 1) {
        std::string sql = "INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, "
                          "I_USED";
        std::string values;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            char column[8];
            // Sample k goes into column D01, D02 and so on, two digits wide.
            std::snprintf(column, sizeof column, ", D%02zu", k + 1);
            sql += column;
            // A NaN is the only value not equal to itself, so it is written as NULL.
            values += ", " + (samples[k] == samples[k] ? std::to_string(samples[k]) : "NULL");
        }
        // LOG_END is the time of the last sample. With 3 samples at 10 s it is start + 20/86400 of
        // a day; with no samples it equals start.
        const double last = start + (samples.empty() ? 0 : samples.size() - 1) * freq / 86400.0;
        Sql(sql + ") VALUES ('" + ToIsoDateTime(start) + "', '" + ToIsoDateTime(last) + "', " +
            std::to_string(station) + ", " + std::to_string(item) + ", " + std::to_string(freq) +
            ", " + std::to_string(samples.size()) + values + ");");
    }

    void AddPhase(double start, double end, const std::string& value) {
        // The phase row is always for item 10. value is pasted in as raw SQL, so text must carry
        // its own quotes.
        Sql("INSERT INTO FASI VALUES (10, '" + ToIsoDateTime(start) + "', '" + ToIsoDateTime(end) +
            "', " + value + ");");
    }

    // No bounds check is made: the slot must already exist in TrendWindows.
    TrendWindowState& Window(std::int16_t slot) {
        return env_.Trends.TrendWindows[static_cast<std::size_t>(slot)];
    }

    // forms_.Form(slot) is null for a slot that has no form, so use this only after a successful
    // open.
    OffscreenTrendForm& Form(std::int16_t slot) { return *forms_.Form(slot); }

    TempDir dir_;
    Environment env_;
    ScopedEnvironment scoped_;
    OffscreenTrendForms forms_;
    ShownMessages shown_;
};

} // namespace tv::test
