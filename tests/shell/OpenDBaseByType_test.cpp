/*
 * Checks VL_OpenDBaseByType, which opens a database for a table type and returns 0 or an error
 * number. A real file of type 0 opens, and its empty table reads at end of file. Failures leave
 * the pointer null and fill the optional reason; they return the missing-file error, the
 * unsupported-source error for type 2, or the unknown-type error for 7 and -1.
 */
#include "shell/OpenDBaseByType.h"

#include "platform/DbErrorNumbers.h"
#include "platform/SqliteTestFiles.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(OpenDBaseByTypeTest, OpensADatabaseFile) {
    test::TempDir dir;
    const std::string file = dir.File("TRENDS.MDB");
    test::RawConnection(file).Run("CREATE TABLE TRENDH (T_COD INTEGER);");
    std::shared_ptr<Database> db;
    EXPECT_EQ(VL_OpenDBaseByType(db, file, 0), 0);
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->OpenRecordset("SELECT * FROM TRENDH")->IsEOF());
}

struct FailureCase {
    const char* name;
    std::int16_t dbType;
    int expected;
};

class OpenDBaseByTypeFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OpenDBaseByTypeFailureTest, GivesTheErrorNumberAndItsReason) {
    test::TempDir dir;
    std::shared_ptr<Database> db;
    std::string reason;
    // The reason pointer is optional; the success case passes none.
    EXPECT_EQ(VL_OpenDBaseByType(db, dir.File("MISSING.MDB"), GetParam().dbType, &reason),
              GetParam().expected);
    EXPECT_EQ(db, nullptr);
    EXPECT_FALSE(reason.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, OpenDBaseByTypeFailureTest,
                         ::testing::Values(FailureCase{"MissingFile", 0, dberr::FileNotFound},
                                           FailureCase{"DbaseFolder", 2, dberr::UnsupportedSource},
                                           FailureCase{"UnknownType", 7, UnknownDbTypeError},
                                           FailureCase{"NegativeType", -1, UnknownDbTypeError}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
