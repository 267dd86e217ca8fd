/*
 * Checks SpreadsheetExport end to end on an ExportActiveTrend window in a temporary folder. It
 * asks with a message box naming the workbook, then writes it into the configured export folder,
 * or into the data folder when none is set. ShownMessages records the boxes shown. The workbook
 * name follows the window start, so two exports in one test target the same file.
 */
#include "shell/ShownMessages.h"
#include "trenddata/ExportActiveTrend.h"
#include "trenddata/SpreadsheetExport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tv::test {
namespace {

// Two pens over a 60-second window: TT101 has samples at 0 s and 10 s and FT201 has none, so there
// is data to copy.
ExportWindow TwoPens() {
    return ExportWindow(60, {{"TT101", 10, {{0, 5}, {10, 6}}}, {"FT201", 10, {}}});
}

class SpreadsheetExportTest : public testing::Test {
protected:
    // The name comes from the window start, 14/03/26 10:00, to the minute, with underscores and a
    // dash in place of the slashes and the colon.
    std::string Workbook(const std::string& folder) const {
        return folder + "/14_03_26 10-00.xlsx";
    }
};

TEST_F(SpreadsheetExportTest, AskedThenWrittenInTheExportFolder) {
    ExportActiveTrend trend(TwoPens());
    const std::string folder = trend.dir.File("export");
    std::filesystem::create_directory(folder);
    trend.SetExportFolder(folder);
    ShownMessages messages;
    SpreadsheetExport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Verrà creato il file " + Workbook(folder));
    EXPECT_EQ(messages.shown[0].title, "Impianto - Copia su file Excel");
    EXPECT_TRUE(std::filesystem::exists(Workbook(folder)));
}

TEST_F(SpreadsheetExportTest, DataFolderWhenNoExportFolderIsConfigured) {
    ExportActiveTrend trend(TwoPens());
    std::filesystem::create_directory(trend.dir.File("data"));
    ShownMessages messages;
    SpreadsheetExport();
    EXPECT_TRUE(std::filesystem::exists(Workbook(trend.dir.File("data"))));
}

TEST_F(SpreadsheetExportTest, SecondExportOfTheMinuteSaysItReplacesTheFile) {
    ExportActiveTrend trend(TwoPens());
    std::filesystem::create_directory(trend.dir.File("data"));
    ShownMessages messages;
    SpreadsheetExport();
    // The first box must not warn about replacing, because no workbook exists yet. The second
    // must, since it targets the same name.
    SpreadsheetExport();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.Contains("Il file esistente sarà sostituito."));
    EXPECT_EQ(messages.shown[0].text.find("sostituito"), std::string::npos);
}

TEST_F(SpreadsheetExportTest, CancelWritesNothing) {
    ExportActiveTrend trend(TwoPens());
    std::filesystem::create_directory(trend.dir.File("data"));
    const frmVLMsgBox::Answerer previous = frmVLMsgBox::InstalledAnswerer();
    // The answerer replies 2 to every box, which this test expects to cancel the export. The
    // previous answerer is put back before the checks so later tests get it again.
    frmVLMsgBox::InstallAnswerer([](const std::string&, int, const std::string&) { return 2; });
    SpreadsheetExport();
    frmVLMsgBox::InstallAnswerer(previous);
    EXPECT_TRUE(std::filesystem::is_empty(trend.dir.File("data")));
}

TEST_F(SpreadsheetExportTest, NoSamplesNothingToCopy) {
    // A single pen without samples leaves nothing to export: one box says so, and no workbook is
    // written.
    ExportActiveTrend trend(ExportWindow(60, {{"TT101", 10, {}}}));
    std::filesystem::create_directory(trend.dir.File("data"));
    ShownMessages messages;
    SpreadsheetExport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Nessun dato da copiare!");
    EXPECT_TRUE(std::filesystem::is_empty(trend.dir.File("data")));
}

TEST_F(SpreadsheetExportTest, MissingExportFolderIsToldWithItsPath) {
    ExportActiveTrend trend(TwoPens());
    // A configured folder that does not exist is reported in one box with its path and button code
    // 16, and no confirmation is asked.
    trend.SetExportFolder(trend.dir.File("nowhere"));
    ShownMessages messages;
    SpreadsheetExport();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.Contains("MSExcel not è installato su questo computer"));
    EXPECT_TRUE(messages.Contains(trend.dir.File("nowhere") + ": la cartella non esiste"));
    EXPECT_EQ(messages.shown[0].buttons, 16);
}

} // namespace
} // namespace tv::test
