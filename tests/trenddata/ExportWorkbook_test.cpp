// The workbook read back: its parts are XML files in a zip archive, read
// with unzip as any other reader of the format would.

#include "TestFiles.h"
#include "trenddata/ExportFixture.h"
#include "trenddata/ExportWorkbook.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tv::test {
namespace {

// Runs unzip -p to print one member of the archive to standard output, waiting up to 30 s. A
// missing member or archive gives a non-zero exit, which fails the test with the part name, and
// the text read so far is still returned.
std::string Part(const std::string& workbook, const std::string& part) {
    QProcess unzip;
    unzip.start("unzip", {"-p", QString::fromStdString(workbook), QString::fromStdString(part)});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << part;
    return unzip.readAllStandardOutput().toStdString();
}

void ExpectHas(const std::string& xml, const std::string& part) {
    // On failure the whole XML is printed, to show what was written instead.
    EXPECT_NE(xml.find(part), std::string::npos) << "no " << part << " in\n" << xml;
}

WorkbookTexts Texts() {
    return ExportWorkbookTexts("Impianto", "Prova");
}

class ExportWorkbookTest : public testing::Test {
protected:
    // A span of 30 s and two 10 s pens give four rows, at 0, 10, 20 and 30 s. The ranges are
    // -50..100 and 0..400, and pen 2 has 2 decimals.
    ExportWindow window{30,
                        {{"tt101", 10, {{0, 5}, {10, MissingValue}, {20, 7}}, -50, 100},
                         {"ft201", 10, {{0, 1234}, {30, 99}}, 0, 400, 2}}};
    TempDir dir;
};

TEST_F(ExportWorkbookTest, SheetsNameAndChartRangesReadBack) {
    const std::string path = dir.File("14_03_26 10-00.xlsx");
    window.state.Layout.Pens[2].ValueFormat = "0.00";
    ASSERT_EQ(WriteExportWorkbook(path, window.state, window.buffers, Texts(), {}), "");

    const std::string workbook = Part(path, "xl/workbook.xml");
    ExpectHas(workbook, "<sheet name=\"Dati\" sheetId=\"1\"");
    ExpectHas(workbook, "<sheet name=\"Grafico\" sheetId=\"2\"");
    // Row 1 holds the title, row 2 the headings and rows 3 to 6 the four data rows. Column A is
    // the time and B and C are the two pens, so the data range runs from A2 to C6.
    ExpectHas(workbook, "<definedName name=\"ChartDataRange\">Dati!$A$2:$C$6</definedName>");

    const std::string chart = Part(path, "xl/charts/chart1.xml");
    ExpectHas(chart, "<c:lineChart>");
    // Each series takes its name from its heading cell in row 2, its categories from the times in
    // A3:A6 and its values from its own column.
    ExpectHas(chart, "<c:f>Dati!$B$2</c:f>");
    ExpectHas(chart, "<c:f>Dati!$A$3:$A$6</c:f>");
    ExpectHas(chart, "<c:f>Dati!$B$3:$B$6</c:f>");
    ExpectHas(chart, "<c:f>Dati!$C$3:$C$6</c:f>");
    // The value axis spans the widest pen ranges: -50 from pen 1 and 400 from pen 2.
    ExpectHas(chart, "<c:max val=\"400\"/>");
    ExpectHas(chart, "<c:min val=\"-50\"/>");
    // The title is built from the two texts given to ExportWorkbookTexts, and its angle brackets
    // are escaped as XML entities.
    ExpectHas(chart, "Trend Impianto - Vista &lt;Prova&gt;");
    ExpectHas(chart, "Data / Ora");
    ExpectHas(chart, "Valori items");
    ExpectHas(chart, "<c:legend>");
}

TEST_F(ExportWorkbookTest, CellsHoldTitleHeadingsTimesAndValues) {
    const std::string path = dir.File("book.xlsx");
    ASSERT_EQ(WriteExportWorkbook(path, window.state, window.buffers, Texts(), {}), "");
    const std::string sheet = Part(path, "xl/worksheets/sheet1.xml");
    ExpectHas(sheet, "<t>Trend Impianto - Vista &lt;Prova&gt;</t>");
    ExpectHas(sheet, "<c r=\"A2\" t=\"inlineStr\"><is><t>Data/Ora</t>");
    ExpectHas(sheet, "<t>TT101</t>");
    ExpectHas(sheet, "<t>FT201</t>");
    ExpectHas(sheet, "<c r=\"A3\" t=\"inlineStr\"><is><t>14/03/26 10:00:00</t>");
    // Values are in display units. The 5 of pen 1, with 0 decimals, stays 5. Pen 2's raw 1234 and
    // 99 are divided by 100, giving 12.34 and 0.99, the latter in row 6 at 30 s.
    ExpectHas(sheet, "<c r=\"B3\"><v>5</v></c>");
    ExpectHas(sheet, "<c r=\"C3\"><v>12.34</v></c>");
    // The missing sample of the second row is an empty cell.
    ExpectHas(sheet, "<t>14/03/26 10:00:10</t></is></c></row>");
    ExpectHas(sheet, "<c r=\"C6\"><v>0.99</v></c>");
    ExpectHas(sheet, "<col min=\"1\" max=\"3\" width=\"18.7109375\"");
}

TEST_F(ExportWorkbookTest, UnwritableFolderGivesTheReasonAndNoFile) {
    // The folder named missing does not exist, so the workbook cannot be created there. The reason
    // carries the system message, and the temporary folder must stay empty, with no partial file
    // either.
    const std::string path = dir.File("missing/book.xlsx");
    const std::string reason = WriteExportWorkbook(path, window.state, window.buffers, Texts(), {});
    EXPECT_NE(reason.find("No such file"), std::string::npos) << reason;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(ExportWorkbookTest, ExistingFileIsReplacedWholeAndNoPartLeft) {
    const std::string path = dir.File("book.xlsx");
    std::ofstream(path) << "old";
    ASSERT_EQ(WriteExportWorkbook(path, window.state, window.buffers, Texts(), {}), "");
    ExpectHas(Part(path, "xl/workbook.xml"), "ChartDataRange");
    // After a successful replace, no file with the .part suffix is left beside the workbook.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

struct NumberFormatCase {
    const char* name;
    const char* valueFormat;
    const char* expected;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const NumberFormatCase& c, std::ostream* out) {
    *out << c.name;
}

class WorkbookNumberFormatTest : public testing::TestWithParam<NumberFormatCase> {};

TEST_P(WorkbookNumberFormatTest, MapsThePattern) {
    EXPECT_EQ(WorkbookNumberFormat(GetParam().valueFormat), GetParam().expected);
}

// The empty pattern and patterns with no digit placeholder become General, and digit and grouping
// patterns pass unchanged. Literal text, such as the minus of a second section or a unit after the
// number, is wrapped in double quotes.
INSTANTIATE_TEST_SUITE_P(Patterns, WorkbookNumberFormatTest,
                         testing::Values(NumberFormatCase{"Empty", "", "General"},
                                         NumberFormatCase{"NoDigitPlace", "dd/mm/yy", "General"},
                                         NumberFormatCase{"Decimals", "0.00", "0.00"},
                                         NumberFormatCase{"Grouping", "#,##0.0", "#,##0.0"},
                                         NumberFormatCase{"Sections", "##0.000;-##0.000",
                                                          "##0.000;\"-\"##0.000"},
                                         NumberFormatCase{"Unit", "0.0 °C", "0.0\" °C\""}),
                         [](const testing::TestParamInfo<NumberFormatCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tv::test
