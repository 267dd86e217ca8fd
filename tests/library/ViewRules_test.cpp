/*
 * Tests the pure view rules, which need no installation: caption normalisation, the names of the $
 * variables in a WHERE clause, the SELECT statement built from a view's clauses, the path of a
 * view file and the splitting of one field entry. Each parameterised suite names its cases through
 * CaseName, so a failing case is reported by name.
 */
#include "library/BuildViewSql.h"
#include "library/ViewCaption.h"
#include "library/ViewFields.h"
#include "library/ViewFile.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct TextCase {
    const char* name;
    const char* input;
    const char* expected;
};

void PrintTo(const TextCase& value, std::ostream* out) {
    *out << value.name;
}

// Shared by every suite below: each parameter struct has a `name` field, and gtest takes it as the
// case's name.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };

class CaptionNormalisation : public ::testing::TestWithParam<TextCase> {};

TEST_P(CaptionNormalisation, GivesProperCaseWithSingleBlanks) {
    EXPECT_EQ(NormaliseCaption(GetParam().input), GetParam().expected);
}

// Controls count as blanks, runs of blanks become one and ends are trimmed; each word gets a
// capital and lower-case letters after it, accented UTF-8 letters included. An underscore does not
// start a word, so "t_cod" becomes "T_cod".
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionNormalisation,
    ::testing::Values(TextCase{"Empty", "", ""}, TextCase{"OnlyBlanks", "   ", ""},
                      TextCase{"Lower", "codice", "Codice"},
                      TextCase{"Upper", "CODICE TREND", "Codice Trend"},
                      TextCase{"LeadingBlanksAndControls", " \t\x01\x1f nome", "Nome"},
                      TextCase{"RunsOfBlanks", "data   di    inizio", "Data Di Inizio"},
                      TextCase{"TrailingBlanks", "note   ", "Note"},
                      TextCase{"ControlInside", "nome\tbreve", "Nome Breve"},
                      TextCase{"Accented", "UNIT\xC3\x80 \xC3\xA8", "Unit\xC3\xA0 \xC3\x88"},
                      TextCase{"DigitsAndPunctuation", "t_cod (1)", "T_cod (1)"}),
    CaseName);

struct VariablesCase {
    const char* name;
    const char* where;
    std::vector<std::string> names;
};

void PrintTo(const VariablesCase& value, std::ostream* out) {
    *out << value.name;
}

class WhereVariables : public ::testing::TestWithParam<VariablesCase> {};

TEST_P(WhereVariables, AreNamedByWhatFollowsTheDollar) {
    EXPECT_EQ(ViewVariableNames(GetParam().where), GetParam().names);
}

// A name runs from "$" to the next blank, parenthesis or end of text, and is listed once, in the
// order of first appearance; a "$" with nothing after it names nothing.
INSTANTIATE_TEST_SUITE_P(
    Clauses, WhereVariables,
    ::testing::Values(VariablesCase{"None", "T_COD > 3", {}},
                      VariablesCase{"OneAtEnd", "T_COD = $CODE", {"CODE"}},
                      VariablesCase{"BeforeBlank", "T_COD = $CODE AND 1=1", {"CODE"}},
                      VariablesCase{"InParentheses", "(T_COD = $CODE)", {"CODE"}},
                      VariablesCase{"Two", "A >= $FROM AND A <= $TO", {"FROM", "TO"}},
                      VariablesCase{"RepeatedOnce", "A = $X OR B = $X", {"X"}},
                      VariablesCase{"DollarWithoutName", "A = '$' OR B = $ ", {}}),
    CaseName);

struct SqlCase {
    const char* name;
    ViewSettings view;
    const char* expected;
};

void PrintTo(const SqlCase& value, std::ostream* out) {
    *out << value.name;
}

// ViewTable is set only for the EmptySelect cases: when a select is given, it carries its own
// FROM.
ViewSettings Clauses(std::string select, std::string where, std::string orderBy,
                     std::string groupBy = "", std::string having = "") {
    ViewSettings view;
    view.ViewTable = "TRENDH";
    view.ViewSelect = std::move(select);
    view.ViewWhere = std::move(where);
    view.ViewOrderBy = std::move(orderBy);
    view.ViewGroupBy = std::move(groupBy);
    view.ViewHaving = std::move(having);
    return view;
}

class ViewStatement : public ::testing::TestWithParam<SqlCase> {};

TEST_P(ViewStatement, JoinsTheClausesGiven) {
    EXPECT_EQ(BuildViewSql(GetParam().view), GetParam().expected);
}

// Clauses come in the order WHERE, GROUP BY, HAVING, ORDER BY and an empty one is left out; an
// empty select becomes "* FROM" and the view's table, and variables stay as written.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewStatement,
    ::testing::Values(
        SqlCase{"TrendList", Clauses("T_COD, T_NAME, T_NOTE FROM TRENDH", "", "T_COD"),
                "SELECT T_COD, T_NAME, T_NOTE FROM TRENDH ORDER BY T_COD"},
        SqlCase{"EmptySelect", Clauses("", "", ""), "SELECT * FROM TRENDH"},
        SqlCase{"EmptySelectWithWhere", Clauses("", "T_COD > 2", ""),
                "SELECT * FROM TRENDH WHERE T_COD > 2"},
        SqlCase{"AllClauses",
                Clauses("I_TYPE, COUNT(*) FROM ITEMS", "ACQ_STAZ = 1", "I_TYPE", "I_TYPE",
                        "COUNT(*) > 1"),
                "SELECT I_TYPE, COUNT(*) FROM ITEMS WHERE ACQ_STAZ = 1 GROUP BY I_TYPE "
                "HAVING COUNT(*) > 1 ORDER BY I_TYPE"},
        SqlCase{"HavingWithoutGroupBy", Clauses("COUNT(*) FROM TRENDH", "", "", "", "COUNT(*) > 0"),
                "SELECT COUNT(*) FROM TRENDH HAVING COUNT(*) > 0"},
        SqlCase{"VariableLeftAsWritten", Clauses("* FROM TRENDH", "T_COD = $CODE", ""),
                "SELECT * FROM TRENDH WHERE T_COD = $CODE"}),
    CaseName);

struct FileNameCase {
    const char* name;
    const char* folder;
    const char* view;
    const char* expected;
};

void PrintTo(const FileNameCase& value, std::ostream* out) {
    *out << value.name;
}

class ViewFileNames : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(ViewFileNames, LieInTheProjectFolderWithTheViewExtension) {
    EXPECT_EQ(ViewFileName(GetParam().folder, GetParam().view), GetParam().expected);
}

// The name is cut at "|" and trimmed, any extension is replaced by ".DBV", and backslashes become
// slashes, with a trailing separator not doubled.
INSTANTIATE_TEST_SUITE_P(
    Names, ViewFileNames,
    ::testing::Values(FileNameCase{"Plain", "/p", "VIEWHELP", "/p/VIEWHELP.DBV"},
                      FileNameCase{"ExtensionReplaced", "/p", "elenco.txt", "/p/elenco.DBV"},
                      FileNameCase{"CutAtBarAndTrimmed", "/p", " VIEWHELP |a.b", "/p/VIEWHELP.DBV"},
                      FileNameCase{"WindowsFolder", "C:\\impianto\\PROJECT\\", "VIEWHELP",
                                   "C:/impianto/PROJECT/VIEWHELP.DBV"}),
    CaseName);

// Sub-fields are split at "|": "2.5" gives 2 and "-1.5" gives -2, halves going to the even
// neighbour, "1e1" gives 10, the empty seventh takes -1, and "z" and "w" beyond the eleventh are
// dropped.
TEST(ViewFieldEntry, SubFieldsBeyondElevenAreIgnoredAndNumbersTakeTheirLeadingPart) {
    const ViewField field = ParseViewField("3x|nome|2.5|-1.5|f|1e1||||x|y|z|w");
    EXPECT_EQ(field.Number, 3);
    EXPECT_EQ(field.SubField3, 2);
    EXPECT_EQ(field.SubField4, -2);
    EXPECT_EQ(field.SubField6, 10);
    EXPECT_EQ(field.SubField7, -1);
    EXPECT_EQ(field.SubField11, "y");
}

} // namespace
} // namespace tv
