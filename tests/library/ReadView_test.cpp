/*
 * Reads view definition files from the fixture folder through ReadView and checks what each
 * reading leaves behind: the result number, the field count, the error log and the absence of any
 * message box. The table-driven suites cover result codes and the column order and visibility; the
 * fixed tests check the values of single files. Each test builds its own ViewTestEnvironment, so
 * every error log starts empty and a test sees only its own records. The last test goes through
 * VL_SetFormLink and VL_ReadView, which fill the shared CurrentView instead of a local
 * ViewSettings.
 */
#include "library/ReadView.h"
#include "library/ViewSettings.h"
#include "library/ViewTestEnvironment.h"
#include "shell/FormLinks.h"
#include "shell/ShownMessages.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tv {
namespace {

using test::ViewFixtures;
using test::ViewTestEnvironment;

// Counts overlapping matches, because each search restarts one character after the last match:
// "aa" occurs twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// One file to read: the name handed to ReadView, the result it must return and the ViewFieldCount
// it must leave, even on failure.
struct ReadCase {
    const char* name;
    const char* view;
    int result;
    const char* logged; // a part of the one error-log record; "" when none is written
    int fieldCount;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ReadCase& value, std::ostream* out) {
    *out << value.name;
}

class ReadViewResult : public ::testing::TestWithParam<ReadCase> {
protected:
    ViewTestEnvironment installation;
    ShownMessages boxes;
};

TEST_P(ReadViewResult, GivesTheResultAndAtMostOneLogRecordWithoutABox) {
    const ReadCase& c = GetParam();
    ViewSettings view;
    // The result is checked before the log, so a wrong code is reported even when the log happens
    // to match.
    EXPECT_EQ(ReadView(c.view, view), c.result);
    EXPECT_EQ(view.ViewFieldCount, c.fieldCount);
    if (c.result == 0)
        EXPECT_EQ(view.ViewFields.size(), std::size_t(c.fieldCount));
    EXPECT_TRUE(boxes.shown.empty());
    const std::string log = installation.ErrorLog();
    // An empty `logged` means no error log may exist at all; FileBytes of the unwritten file reads
    // as "".
    if (std::string(c.logged).empty()) {
        EXPECT_EQ(log, "");
        return;
    }
    // Every record carries one "   Title : " line, so exactly one match means exactly one record.
    EXPECT_EQ(Occurrences(log, "   Title : "), 1) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    EXPECT_NE(log.find("   Title : REZOROZ2 - VL_ReadView\r\n"), std::string::npos) << log;
    // view.ViewFile holds the full path after reading, not the name passed in, so the log names
    // the path.
    EXPECT_NE(log.find("   LogInfo : VL_ReadView (" + view.ViewFile + ")\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Vista <" + view.ViewFile + ">, "), std::string::npos) << log;
    // ReadError is set exactly on failure; VariableWithoutEntry writes a record yet returns 0, so
    // a log record alone does not mean failure.
    EXPECT_EQ(view.ReadError.empty(), c.result == 0);
}

// A missing file or an empty name gives 53 with no record; content errors give 290, a non-text
// file 321 and a too-large field number 6, each with one record. A negative field number reads as
// zero fields and succeeds.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadViewResult,
    ::testing::Values(
        ReadCase{"Valid", "VIEWHELP", 0, "", 3},
        ReadCase{"ExtensionReplaced", "viewhelp.lst", 0, "", 3},
        ReadCase{"NameCutAtBar", " VIEWHELP |x.y", 0, "", 3},
        ReadCase{"MissingFile", "NOSUCH", 53, "", 0}, ReadCase{"EmptyName", "", 53, "", 0},
        ReadCase{"EmptyFile", "EMPTY", 290, "impossibile leggere il valore di <DBName>", 0},
        ReadCase{"NotText", "BINARY", 321, "errore non previsto n. <321> - Invalid file format", 0},
        ReadCase{"DbNameEmpty", "NODBNAME", 290, "impossibile leggere il valore di <DBName>", 3},
        ReadCase{"TblNameMissing", "NOTBLNAME", 290, "impossibile leggere il valore di <TblName>",
                 3},
        ReadCase{"DatabaseNotInTableList", "UNKNOWNDB", 290,
                 "impossibile trovare la corrispondenza alla tabella in <VL_ReadView (", 3},
        ReadCase{"TableNotInTableList", "UNKNOWNTABLE", 290, ") , DBName=DATALOG , TblName=ITEMS>",
                 3},
        ReadCase{"NegativeFieldsNum", "NEGATIVE", 0, "", 0},
        ReadCase{"ManyFields", "MANYFIELDS", 0, "", 5000},
        ReadCase{"HugeFieldsNum", "HUGE", 6, "errore non previsto n. <6> - Overflow", 0},
        ReadCase{"FieldNumberOverflow", "FIELDOVERFLOW", 6, "errore non previsto n. <6> - Overflow",
                 1},
        ReadCase{"VariableWithoutEntry", "VARIABLES", 0,
                 "errore nella lettura di <VL_ReadSQLVars (TO, (T_COD >= $FROM) AND", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The DisplayPosition and Visible expected for each field, in the order ViewFields holds them.
struct ColumnCase {
    const char* name;
    const char* view;
    std::vector<int> positions;
    std::vector<bool> visible;
};

void PrintTo(const ColumnCase& value, std::ostream* out) {
    *out << value.name;
}

class ViewColumns : public ::testing::TestWithParam<ColumnCase> {
protected:
    ViewTestEnvironment installation;
};

TEST_P(ViewColumns, TakeOrderAndStatusOrFallBack) {
    const ColumnCase& c = GetParam();
    ViewSettings view;
    ASSERT_EQ(ReadView(c.view, view), 0);
    std::vector<int> positions;
    std::vector<bool> visible;
    for (const ViewField& field : view.ViewFields) {
        positions.push_back(field.DisplayPosition);
        visible.push_back(field.Visible);
    }
    EXPECT_EQ(positions, c.positions);
    EXPECT_EQ(visible, c.visible);
}

// Only ORDER takes both keys as written; in the other files, a too-short, repeated or out-of-range
// order falls back to 1, 2, 3, while a too-short status leaves every field visible, and NOTDIGITS
// hides them all.
INSTANTIATE_TEST_SUITE_P(
    Files, ViewColumns,
    ::testing::Values(
        ColumnCase{"NoKeys", "VIEWHELP", {1, 2, 3}, {true, true, true}},
        ColumnCase{"SecondFirstSecondHidden", "ORDER", {2, 1}, {true, false}},
        ColumnCase{"RepeatedNumberStatusTooShort", "REPEATED", {1, 2}, {true, true}},
        ColumnCase{"OrderTooShortMiddleHidden", "SHORTORDER", {1, 2, 3}, {true, false, true}},
        ColumnCase{"NumberAboveCountStatusTooShort", "OUTOFRANGE", {1, 2, 3}, {true, true, true}},
        ColumnCase{"NotTwoDigitsAllHidden", "NOTDIGITS", {1, 2}, {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

class ReadViewContent : public ::testing::Test {
protected:
    ViewTestEnvironment installation;
};

TEST_F(ReadViewContent, KeepsEveryKeyOfTheFile) {
    ViewSettings view;
    ASSERT_EQ(ReadView("VIEWHELP", view), 0);
    EXPECT_EQ(view.ViewFile, ViewFixtures() + "/VIEWHELP.DBV");
    EXPECT_EQ(view.ViewDbName, "DATALOG");
    EXPECT_EQ(view.ViewTable, "TRENDH");
    EXPECT_EQ(view.ViewDbIndex, 1);
    EXPECT_EQ(view.ViewTitle, "Elenco trend");
    EXPECT_EQ(view.ViewVersion, "1.2");
    EXPECT_EQ(view.ViewFlag, 70000);
    EXPECT_EQ(view.ViewType, 2);
    EXPECT_EQ(view.ViewSelect, "T_COD, T_NAME, T_NOTE FROM TRENDH");
    EXPECT_EQ(view.ViewWhere, "");
    EXPECT_EQ(view.ViewOrderBy, "T_COD");
    EXPECT_EQ(view.ViewGroupBy, "");
    EXPECT_EQ(view.ViewHaving, "");
    EXPECT_TRUE(view.ViewVariables.empty());
    EXPECT_EQ(view.ReadError, "");
}

// Field1 reads as 1, 1, -1, -1, -1, 0, 1 and Field3, which has no entry, reads as 0, 1, -1, -1,
// -1, 0, 1: both agree with the defaults except for Number.
TEST_F(ReadViewContent, SubFieldsAreReadAndEmptyOnesTakeTheirDefaults) {
    ViewSettings view;
    ASSERT_EQ(ReadView("VIEWHELP", view), 0);
    ASSERT_EQ(view.ViewFields.size(), 3u);
    auto numbers = [](const ViewField& f) {
        return std::vector<int>{f.Number,    f.SubField3, f.SubField4, f.SubField6,
                                f.SubField7, f.SubField8, f.SubField9};
    };
    auto texts = [](const ViewField& f) {
        return std::vector<std::string>{f.Caption, f.SubField5, f.SubField10, f.SubField11};
    };
    EXPECT_EQ(numbers(view.ViewFields[0]), (std::vector<int>{1, 1, -1, -1, -1, 0, 1}));
    EXPECT_EQ(texts(view.ViewFields[0]), (std::vector<std::string>{"Codice Trend", "", "", ""}));
    EXPECT_EQ(numbers(view.ViewFields[1]), (std::vector<int>{2, 5, 0, 7, 8, 9, 10}));
    EXPECT_EQ(texts(view.ViewFields[1]), (std::vector<std::string>{"Nome", "#0.0", "a", "b"}));
    // Field3 has no entry: it reads as eleven empty sub-fields.
    EXPECT_EQ(numbers(view.ViewFields[2]), (std::vector<int>{0, 1, -1, -1, -1, 0, 1}));
    EXPECT_EQ(texts(view.ViewFields[2]), (std::vector<std::string>{"", "", "", ""}));
}

// The accented byte of the file comes back as the character "à", so captions are converted on
// reading.
TEST_F(ReadViewContent, AFileInTheWindowsCodePageIsReadAsLatin1) {
    ViewSettings view;
    ASSERT_EQ(ReadView("LATIN1", view), 0);
    EXPECT_EQ(view.ViewFields.at(0).Caption, "Unit\u00e0 Di Misura");
}

TEST_F(ReadViewContent, ManyFieldsKeepTheirEntries) {
    ViewSettings view;
    ASSERT_EQ(ReadView("MANYFIELDS", view), 0);
    // Index 4998 is the 4999th field: display positions count from 1.
    EXPECT_EQ(view.ViewFields.at(4998).Caption, "Ultimo");
    EXPECT_EQ(view.ViewFields.at(4998).DisplayPosition, 4999);
}

TEST_F(ReadViewContent, VariablesKeepTheirEntriesOnceEach) {
    ViewSettings view;
    ASSERT_EQ(ReadView("VARIABLES", view), 0);
    // Only FROM has an entry; the missing TO gives the one VL_ReadSQLVars record, as in
    // VariableWithoutEntry.
    ASSERT_EQ(view.ViewVariables.size(), 1u);
    EXPECT_EQ(view.ViewVariables[0].Name, "FROM");
    EXPECT_EQ(view.ViewVariables[0].Description, (std::vector<std::string>{"Da codice", "N", "1"}));
    EXPECT_EQ(Occurrences(installation.ErrorLog(), "VL_ReadSQLVars"), 1);
}

TEST_F(ReadViewContent, FormLinkNamesTheViewAndEachReadingReplacesTheLast) {
    VL_SetFormLink(std::string("ORDER"), 0);
    ASSERT_EQ(VL_ReadView(), 0);
    EXPECT_EQ(CurrentView().ViewFieldCount, 2);
    // The failed reading does not keep ORDER's values: the fields are emptied and ViewDbIndex
    // falls to -1, while ViewFile still names the path looked for.
    VL_SetFormLink(std::string("NOSUCH"), 0);
    EXPECT_EQ(VL_ReadView(), 53);
    EXPECT_EQ(CurrentView().ViewFile, ViewFixtures() + "/NOSUCH.DBV");
    EXPECT_TRUE(CurrentView().ViewFields.empty());
    EXPECT_EQ(CurrentView().ViewDbIndex, -1);
}

} // namespace
} // namespace tv
