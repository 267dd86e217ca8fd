/*
 * Tests opening the database that holds the trend-header table and the error results of opening a
 * database by type. Each test has its own temporary folder and a current Environment, so
 * env.TrendDb shows what an open left behind. The failure cases run as a table, each named after
 * its case.
 */
#include "shell/TrendDb.h"

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"
#include "platform/SqliteTestFiles.h"
#include "shell/Environment.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

class TrendDbTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Environment env;
    ScopedEnvironment scoped{env};
};

TEST_F(TrendDbTest, OpensTheDatabaseOfTheTrendTable) {
    test::RawConnection(dir.File("TRENDS.MDB")).Run("CREATE TABLE TRENDH (T_COD INTEGER);");
    // The entry names the database "trends" and the table TRENDH; OpenTrendDb finds it by that
    // table, opens TRENDS.MDB in DbPath and returns the database name.
    TableEntry entry{0, "", "trends", 1, "TRENDH"};
    entry.DbPath = dir.Path().string();
    env.TableList.push_back(entry);
    std::string name;
    EXPECT_EQ(OpenTrendDb(name), 0);
    EXPECT_EQ(name, "trends");
    ASSERT_NE(env.TrendDb, nullptr);
    EXPECT_TRUE(env.TrendDb->OpenRecordset("SELECT * FROM TRENDH")->IsEOF());
    // Closing clears env.TrendDb back to null.
    CloseTrendDb();
    EXPECT_EQ(env.TrendDb, nullptr);
}

struct FailureCase {
    const char* name;
    std::int16_t dbType;
    int expected;
};

void PrintTo(const FailureCase& value, std::ostream* out) {
    *out << value.name;
}

class TrendDbFailureTest : public TrendDbTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TrendDbFailureTest, GivesTheErrorNumberAndItsReason) {
    std::string reason;
    EXPECT_EQ(VL_OpenDBaseByType(dir.File("MISSING.MDB"), GetParam().dbType, &reason),
              GetParam().expected);
    EXPECT_EQ(env.TrendDb, nullptr);
    // Every failure must leave no open database and a non-empty reason.
    EXPECT_FALSE(reason.empty());
}

// A missing file with type 0 gives FileNotFound, type 2 gives UnsupportedSource, and any other
// type, negative ones included, gives 91.
INSTANTIATE_TEST_SUITE_P(Table, TrendDbFailureTest,
                         ::testing::Values(FailureCase{"MissingFile", 0, dberr::FileNotFound},
                                           FailureCase{"DbaseFolder", 2, dberr::UnsupportedSource},
                                           FailureCase{"UnknownType", 7, 91},
                                           FailureCase{"NegativeType", -1, 91}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
