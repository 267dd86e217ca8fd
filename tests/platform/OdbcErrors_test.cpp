/*
 * Checks ErrorNumberForState, which turns a five-character SQLSTATE into a dberr number and
 * returns the fallback it is given when no rule matches. The cases cover the standard ODBC code
 * and the PostgreSQL code for a missing table, the integrity codes 23505, 23502 and 23503 mapping
 * to three different numbers, and connection, login and data-source failures all giving
 * OdbcConnectFailed. A timeout gives Locked, and an unknown or empty state gives the fallback.
 */
#include "platform/odbc/OdbcErrors.h"

#include "platform/DbErrorNumbers.h"

#include <gtest/gtest.h>

namespace tv::odbc {
namespace {

struct StateCase {
    const char* name;
    const char* state;
    int number;
};

void PrintTo(const StateCase& value, std::ostream* out) {
    *out << value.name;
}

class ErrorNumberForStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(ErrorNumberForStateTest, GivesTheEngineNumber) {
    // The fallback passed here is OdbcCallFailed, which is what the Unknown and Empty cases expect
    // back.
    EXPECT_EQ(ErrorNumberForState(GetParam().state, dberr::OdbcCallFailed), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorNumberForStateTest,
    ::testing::Values(StateCase{"OdbcNoTable", "42S02", dberr::NoSuchTable},
                      StateCase{"PostgresNoTable", "42P01", dberr::NoSuchTable},
                      StateCase{"PostgresNoColumn", "42703", dberr::NoSuchColumn},
                      StateCase{"Syntax", "42601", dberr::SyntaxError},
                      StateCase{"Duplicate", "23505", dberr::DuplicateKey},
                      StateCase{"NotNull", "23502", dberr::RequiredField},
                      StateCase{"OtherConstraint", "23503", dberr::ConstraintViolation},
                      StateCase{"BadNumberText", "22P02", dberr::TypeMismatch},
                      StateCase{"NoServer", "08001", dberr::OdbcConnectFailed},
                      StateCase{"BadLogin", "28P01", dberr::OdbcConnectFailed},
                      StateCase{"NoDataSource", "IM002", dberr::OdbcConnectFailed},
                      StateCase{"Timeout", "HYT00", dberr::Locked},
                      StateCase{"Unknown", "HY000", dberr::OdbcCallFailed},
                      StateCase{"Empty", "", dberr::OdbcCallFailed}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv::odbc
