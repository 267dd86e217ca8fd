/*
 * Checks FormatField, which turns a cell's text into a SQL literal for a column type number,
 * nullability and provider. It also checks InsertStatement, DeleteStatement and ModifyStatement,
 * which build statements from "field=value" pairs matched against a column list, and the
 * ReplaceStr helpers. A value that cannot be written as its column's literal, or a field the list
 * lacks, throws std::invalid_argument. The two providers differ both in their type numbers and in
 * the literals they get.
 */
#include "platform/VelaFormatField.h"
#include "platform/VelaRecords.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {
namespace {

// Short names for the two providers the cases use.
constexpr VelaProvider File = VelaProvider::Jet;
constexpr VelaProvider Server = VelaProvider::SqlServer;

// One case: the cell text, the column's type number and nullability, and the literal FormatField
// must return.
struct LiteralCase {
    const char* name;
    VelaProvider provider;
    int type;
    bool nullable;
    const char* value;
    const char* literal;
};

void PrintTo(const LiteralCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatFieldTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(FormatFieldTest, WritesTheLiteralOfTheColumnType) {
    const LiteralCase& c = GetParam();
    EXPECT_EQ(FormatField(c.value, c.type, c.nullable, c.provider), c.literal);
}

// Quotes are doubled. Empty text gives NULL when the column is nullable, and a placeholder (' ', 0
// or a fixed date) when it is required. Booleans accept VERO/FALSO, true/false and -1/0, and
// decimal commas become dots. File dates given day first come out month first between "#", e.g.
// "25/12/2026 08:30:05" becomes "#12/25/2026 08:30:05#". Server bits give 1 for any nonzero
// number, and binary and datetime values go through CAST.
INSTANTIATE_TEST_SUITE_P(
    Literals, FormatFieldTest,
    ::testing::Values(
        LiteralCase{"TextQuoteDoubled", File, 202, true, "O'Neil", "'O''Neil'"},
        LiteralCase{"MemoPercentKept", File, 203, true, "50% 'a' \"b\"", "'50% ''a'' \"b\"'"},
        LiteralCase{"EmptyTextNullable", File, 202, true, "", "NULL"},
        LiteralCase{"EmptyTextRequired", File, 202, false, "", "' '"},
        LiteralCase{"BooleanVero", File, 11, true, "VERO", "-1"},
        LiteralCase{"BooleanTrueLowerCase", File, 11, true, "true", "-1"},
        LiteralCase{"BooleanFalso", File, 11, true, "FALSO", "0"},
        LiteralCase{"BooleanMinusOne", File, 11, true, "-1", "-1"},
        LiteralCase{"BooleanZero", File, 11, true, "0", "0"},
        LiteralCase{"NumberUnchanged", File, 3, true, "42", "42"},
        LiteralCase{"NumberDecimalComma", File, 5, true, "1,5", "1.5"},
        LiteralCase{"NumberNullText", File, 3, true, "NULL", "NULL"},
        LiteralCase{"NumberEmptyRequired", File, 3, false, "", "0"},
        LiteralCase{"DateTime", File, 7, true, "25/12/2026 08:30:05", "#12/25/2026 08:30:05#"},
        LiteralCase{"DateTimeStorageForm", File, 135, true, "2026-04-10 14:00:00",
                    "#04/10/2026 14:00:00#"},
        LiteralCase{"DateTimeEmptyRequired", File, 7, false, "", "#01/01/1980 12:00:00#"},
        LiteralCase{"DateTimeEmptyNullable", File, 7, true, "", "NULL"},
        LiteralCase{"DateOnly", File, 133, true, "25/12/2026", "#12/25/2026#"},
        LiteralCase{"DateOnlyEmptyRequired", File, 133, false, "", "#01/01/1980#"},
        LiteralCase{"TimeOnly", File, 134, true, "25/12/2026 08:30:05", "#08:30:05#"},
        LiteralCase{"TimeOnlyEmptyRequired", File, 134, false, "", "#12:00:00#"},
        LiteralCase{"ServerNvarchar", Server, -9, true, "O'Neil", "'O''Neil'"},
        LiteralCase{"ServerVarcharEmptyRequired", Server, 12, false, "", "' '"},
        LiteralCase{"ServerBitVero", Server, -7, true, "VERO", "1"},
        LiteralCase{"ServerBitFalse", Server, -7, true, "false", "0"},
        LiteralCase{"ServerBitNumber", Server, -7, true, "5", "1"},
        LiteralCase{"ServerBinary", Server, -2, true, "0A'", "CAST('0A''' as binary)"},
        LiteralCase{"ServerFloatComma", Server, 6, true, "3,25", "3.25"},
        LiteralCase{"ServerDateTime", Server, 11, true, "25/12/2026 08:30",
                    "CAST('25/12/2026 08:30' AS datetime)"},
        LiteralCase{"ServerInteger", Server, 4, true, "-7", "-7"}),
    [](const ::testing::TestParamInfo<LiteralCase>& info) { return info.param.name; });

// A value, with its provider and type number, that FormatField must refuse.
struct RefusedCase {
    const char* name;
    VelaProvider provider;
    int type;
    const char* value;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatFieldRefusal : public ::testing::TestWithParam<RefusedCase> {};

// A value that is no literal of its column's type never reaches a statement.
TEST_P(FormatFieldRefusal, RefusesTheValue) {
    const RefusedCase& c = GetParam();
    EXPECT_THROW(FormatField(c.value, c.type, true, c.provider), std::invalid_argument);
}

// Refused: text after a number ("1; DROP TABLE x", "1 OR 1=1"), a word where a number belongs, two
// commas, 31 February, an unknown boolean word, and a type number the File provider does not
// handle.
INSTANTIATE_TEST_SUITE_P(
    Refused, FormatFieldRefusal,
    ::testing::Values(RefusedCase{"NumberWithStatement", File, 3, "1; DROP TABLE x"},
                      RefusedCase{"NumberWord", File, 5, "abc"},
                      RefusedCase{"TwoNumbers", File, 3, "1,5,6"},
                      RefusedCase{"DateThatIsNone", File, 7, "31/02/2026 10:00"},
                      RefusedCase{"BooleanWord", File, 11, "forse"},
                      RefusedCase{"UnknownFileType", File, 205, "0A"},
                      RefusedCase{"ServerNumberWord", Server, 4, "1 OR 1=1"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The same four columns as each provider describes them, each with that provider's type numbers;
// Num is required under both.
const std::vector<VelaColumn> FileColumns{
    {"Italiano", 203, true}, {"English", 203, true}, {"Num", 3, false}, {"Flag", 11, true}};
const std::vector<VelaColumn> ServerColumns{
    {"Italiano", -1, true}, {"English", -9, true}, {"Num", 4, false}, {"Flag", -7, true}};

// The columns as the dialect's provider describes them.
const std::vector<VelaColumn>& TextsColumns(const VelaDialect& d) {
    // The choice depends on the provider alone, so OtherServer gets the server columns too.
    return d.provider == VelaProvider::SqlServer ? ServerColumns : FileColumns;
}

// Each case builds its statement through a function, so one builder can run under several
// dialects.
struct StatementCase {
    const char* name;
    VelaDialect dialect;
    std::string (*build)(const VelaDialect&);
    const char* statement;
};

void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordStatementTest : public ::testing::TestWithParam<StatementCase> {};

TEST_P(RecordStatementTest, BuildsTheStatement) {
    const StatementCase& c = GetParam();
    EXPECT_EQ(c.build(c.dialect), c.statement);
}

// SqlServer and OtherServer differ only in the dialect's second member, which decides whether the
// "WITH (ROWLOCK)" hint appears.
constexpr VelaDialect FileDialect{VelaProvider::Jet, false};
constexpr VelaDialect SqlServer{VelaProvider::SqlServer, true};
constexpr VelaDialect OtherServer{VelaProvider::SqlServer, false};

// Field names match without regard to case, and blanks around name and value are dropped:
// "italiano" becomes Italiano, and " Flag = VERO" gives Flag with -1.
std::string InsertTwo(const VelaDialect& d) {
    return InsertStatement("Texts", {"italiano=O'Neil", " Flag = VERO"}, TextsColumns(d), d);
}
// An empty list inserts a row of defaults.
std::string InsertNone(const VelaDialect& d) {
    return InsertStatement("Texts", {}, TextsColumns(d), d);
}
// Only the first "=" separates name from value, so the value written is "a=b".
std::string InsertEquals(const VelaDialect& d) {
    return InsertStatement("Texts", {"Italiano=a=b"}, TextsColumns(d), d);
}
// Each pair becomes a condition, joined by AND, with each value written as its column's literal.
std::string DeleteTwo(const VelaDialect& d) {
    return DeleteStatement("Texts", {"Num=3", "English=it's"}, TextsColumns(d), d);
}
// The first list is assigned by SET; the second becomes the WHERE condition.
std::string ModifyOne(const VelaDialect& d) {
    return ModifyStatement("Texts", {"English=Open", "Flag=FALSO"}, {"Italiano=Apri"},
                           TextsColumns(d), d);
}

// The empty insert keeps a trailing blank after DEFAULT VALUES. The ROWLOCK hint follows the table
// name in both Delete and UPDATE.
INSTANTIATE_TEST_SUITE_P(
    Statements, RecordStatementTest,
    ::testing::Values(
        StatementCase{"InsertFile", FileDialect, InsertTwo,
                      "Insert into Texts(Italiano, Flag) values ('O''Neil', -1)"},
        StatementCase{"InsertEmptyList", FileDialect, InsertNone,
                      "Insert into Texts DEFAULT VALUES "},
        StatementCase{"InsertValueWithEquals", FileDialect, InsertEquals,
                      "Insert into Texts(Italiano) values ('a=b')"},
        StatementCase{"DeleteFile", FileDialect, DeleteTwo,
                      "Delete from Texts Where Num = 3 AND English = 'it''s'"},
        StatementCase{"DeleteSqlServer", SqlServer, DeleteTwo,
                      "Delete from Texts WITH (ROWLOCK) Where Num = 3 AND English = 'it''s'"},
        StatementCase{"ModifyFile", FileDialect, ModifyOne,
                      "UPDATE Texts SET English = 'Open', Flag = 0 WHERE Italiano = 'Apri'"},
        StatementCase{"ModifySqlServer", SqlServer, ModifyOne,
                      "UPDATE Texts WITH (ROWLOCK) SET English = 'Open', Flag = 0 WHERE "
                      "Italiano = 'Apri'"},
        StatementCase{"ModifyOtherServer", OtherServer, ModifyOne,
                      "UPDATE Texts SET English = 'Open', Flag = 0 WHERE Italiano = 'Apri'"}),
    [](const ::testing::TestParamInfo<StatementCase>& info) { return info.param.name; });

// A field the table lacks, a pair without "=" and a list that would touch
// every row build no statement.
TEST(RecordStatement, RefusesWhatTheTableDoesNotKnow) {
    // Nome is not among FileColumns.
    EXPECT_THROW(InsertStatement("Texts", {"Nome=x"}, FileColumns, FileDialect),
                 std::invalid_argument);
    // A pair without "=" carries no value.
    EXPECT_THROW(InsertStatement("Texts", {"Italiano"}, FileColumns, FileDialect),
                 std::invalid_argument);
    // Text that tries to close the column list is refused because it names no column.
    EXPECT_THROW(InsertStatement("Texts", {"Italiano) values (1); --=x"}, FileColumns, FileDialect),
                 std::invalid_argument);
    // An empty condition list would delete every row.
    EXPECT_THROW(DeleteStatement("Texts", {}, FileColumns, FileDialect), std::invalid_argument);
}

TEST(ReplaceStr, ReplacesEveryOccurrence) {
    // The replacement is not searched again, so the three quotes of "a''b'" become six. An empty
    // pattern leaves the text unchanged.
    EXPECT_EQ(ReplaceStr("a''b'", "'", "''"), "a''''b''");
    EXPECT_EQ(ChangeCommaWithDot("1,5", ",", "."), "1.5");
    EXPECT_EQ(ReplaceStr("abc", "", "x"), "abc");
}

} // namespace
} // namespace tv
