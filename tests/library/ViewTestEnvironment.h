#pragma once

// An installation for the view tests: a temporary program folder that
// receives the event logs, the log table, and a table list whose entry 1 is
// the trend-header table of the data-log database "datalog".

#include "platform/CreateTable.h"
#include "platform/SqliteTestFiles.h"
#include "shell/Environment.h"

#include <gtest/gtest.h>

#include <string>

namespace tv::test {

inline std::string ViewFixtures() {
    return std::string(TESTS_SOURCE_DIR) + "/library/fixtures";
}

class ViewTestEnvironment {
public:
    explicit ViewTestEnvironment(const std::string& projectFolder = ViewFixtures()) {
        env_.Startup.ProgramFolder = dir_.Path().string();
        env_.Startup.ProgramName = "trendview";
        env_.Config.AppTitle = "Trend";
        env_.Config.ProjectPath2 = projectFolder;
        env_.TableList[0] = Entry("eventi", "LOG_INFO");
        env_.TableList.push_back(Entry("datalog", "TRENDH"));
        EXPECT_EQ(VL_CreateTable(0, dir_.Path().string(), "eventi", "LOG_INFO"), 0);
    }

    TableEntry Entry(const std::string& dbName, const std::string& tblName) const {
        TableEntry entry;
        entry.DbName = dbName;
        entry.TblName = tblName;
        entry.DbPath = dir_.Path().string();
        return entry;
    }

    // The text of the program's error log; "" while nothing was written.
    std::string ErrorLog() const { return FileBytes(dir_.File("trendview.ERR")); }

    Environment& Env() { return env_; }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
    Environment env_;
    ScopedEnvironment scoped_{env_};
};

} // namespace tv::test
