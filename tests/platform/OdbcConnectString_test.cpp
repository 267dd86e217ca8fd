/*
 * Checks two helpers for ODBC connect strings, ParseOdbcConnectString and ScrubPasswords, each
 * with a parameterized table. The parse cases expect an ODBC; prefix in any case to be dropped,
 * LOGINTIMEOUT in any case and any position to be taken out of the driver text and kept as a
 * number, empty pieces to be skipped and every kept piece to end in a semicolon. The password is
 * read from PWD or Password, where braces quote semicolons and a doubled closing brace stands for
 * one. The scrub cases expect every password value to become three asterisks.
 */
#include "platform/odbc/OdbcConnectString.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct ConnectCase {
    const char* name;
    const char* connect;
    const char* driverText;
    long loginTimeout; // -1: none
    const char* password;
};

void PrintTo(const ConnectCase& value, std::ostream* out) {
    *out << value.name;
}

class ParseOdbcConnectStringTest : public ::testing::TestWithParam<ConnectCase> {};

TEST_P(ParseOdbcConnectStringTest, SplitsWhatTheDriverGetsFromWhatTheProgramSets) {
    const auto& c = GetParam();
    auto parsed = ParseOdbcConnectString(c.connect);
    EXPECT_EQ(parsed.driverText, c.driverText);
    // A negative expected timeout means the parsed result must hold no timeout at all, which is
    // also what a value such as soon must give.
    if (c.loginTimeout < 0)
        EXPECT_FALSE(parsed.loginTimeout.has_value());
    else
        EXPECT_EQ(parsed.loginTimeout, c.loginTimeout);
    EXPECT_EQ(parsed.password, c.password);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseOdbcConnectStringTest,
    ::testing::Values(
        ConnectCase{"Configuration", "ODBC;DSN=plant;UID=op;PWD=s3cret;LOGINTIMEOUT=60;",
                    "DSN=plant;UID=op;PWD=s3cret;", 60, "s3cret"},
        ConnectCase{"EmptyPassword", "ODBC;DSN=plant;UID=op;PWD=;LOGINTIMEOUT=60;",
                    "DSN=plant;UID=op;PWD=;", 60, ""},
        ConnectCase{"PrefixAnyCase", "odbc;DSN=plant", "DSN=plant;", -1, ""},
        ConnectCase{"NoPrefix", "DSN=plant;UID=op", "DSN=plant;UID=op;", -1, ""},
        ConnectCase{"TimeoutAnyCaseAnywhere", "ODBC; LoginTimeout = 5 ;DSN=plant;", "DSN=plant;", 5,
                    ""},
        ConnectCase{"BadTimeoutDropped", "ODBC;DSN=plant;LOGINTIMEOUT=soon;", "DSN=plant;", -1, ""},
        ConnectCase{"BracedPasswordKeepsSemicolon", "ODBC;DSN=plant;PWD={a;b}}c};UID=op;",
                    "DSN=plant;PWD={a;b}}c};UID=op;", -1, "a;b}c"},
        ConnectCase{"PasswordKeyword", "ODBC;DSN=plant;Password=pw1;", "DSN=plant;Password=pw1;",
                    -1, "pw1"},
        ConnectCase{"EmptyPiecesSkipped", "ODBC;;DSN=plant;;", "DSN=plant;", -1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// password is the bare password to hide anywhere in free text; when it is empty only keyword=value
// attributes get scrubbed.
struct ScrubCase {
    const char* name;
    const char* text;
    const char* password;
    const char* expected;
};

void PrintTo(const ScrubCase& value, std::ostream* out) {
    *out << value.name;
}

class ScrubPasswordsTest : public ::testing::TestWithParam<ScrubCase> {};

TEST_P(ScrubPasswordsTest, LeavesNoPasswordInTheText) {
    const auto& c = GetParam();
    // A braced value is replaced whole, braces included, so the semicolon inside it does not end
    // the attribute early.
    EXPECT_EQ(ScrubPasswords(c.text, c.password), c.expected);
}

// NotPartOfAnotherKey expects a keyword to match only as a whole key, and ShortPasswordNotSearched
// expects a two-letter password to be left alone rather than masking letters inside other words.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrubPasswordsTest,
    ::testing::Values(
        ScrubCase{"ConnectString", "ODBC;DSN=plant;UID=op;PWD=s3cret;LOGINTIMEOUT=60;", "",
                  "ODBC;DSN=plant;UID=op;PWD=***;LOGINTIMEOUT=60;"},
        ScrubCase{"AtEndOfText", "cannot open DSN=plant;pwd=s3cret", "",
                  "cannot open DSN=plant;pwd=***"},
        ScrubCase{"PasswordKeywordWithBlank", "Password =abc;x=1", "", "Password =***;x=1"},
        ScrubCase{"BracedValue", "PWD={a;b}}c};UID=op", "", "PWD=***;UID=op"},
        ScrubCase{"SeveralAttributes", "PWD=a;PWD=b", "", "PWD=***;PWD=***"},
        ScrubCase{"NotPartOfAnotherKey", "XPWD=keep;MYPASSWORD=keep", "",
                  "XPWD=keep;MYPASSWORD=keep"},
        ScrubCase{"BarePasswordInMessage", "login for s3cret-user failed (s3cret)", "s3cret",
                  "login for ***-user failed (***)"},
        ScrubCase{"ShortPasswordNotSearched", "Error in plan", "an", "Error in plan"},
        ScrubCase{"NothingToScrub", "[42601] syntax error", "", "[42601] syntax error"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
