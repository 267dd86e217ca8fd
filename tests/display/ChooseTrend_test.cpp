/*
 * Drives the trend chooser through ChooseTrendCode and tv::ChooseTrend against a test
 * installation. WhenChooserShown scripts the frmSceltaViste form as soon as it appears, and
 * ShownMessages collects every message box. Each test seeds trends with AddTrends and acts on the
 * form, then checks the returned code or the opened window, whether the script ran, and how many
 * boxes appeared. The parameterised suite covers broken view definitions, each of which must end
 * in exactly one box and no code.
 */
#include "display/ChooseTrend.h"

#include "display/OffscreenTrendForm.h"

#include "shell/FormLinks.h"
#include "shell/ShownMessages.h"
#include "sidewindows/ChooserInstallation.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace tv {
namespace {

using test::ChooserInstallation;
using test::ViewText;
using test::ViewWith;
using test::WhenChooserShown;

class ChooseTrend : public ::testing::Test {
protected:
    ChooserInstallation setup;
    ShownMessages boxes;
};

TEST_F(ChooseTrend, GivesTheCodeOfTheChosenTrend) {
    setup.AddTrends(5);
    WhenChooserShown choose([](frmSceltaViste& form) {
        form.tgrdTable()->selectRow(3);
        QTest::mouseClick(form.cmdApri(), Qt::LeftButton);
    });
    // Rows count from zero and the seeded trends from one, so selecting index 3 of five rows gives
    // code 4.
    EXPECT_EQ(ChooseTrendCode(), 4);
    EXPECT_TRUE(choose.Ran());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ChooseTrend, OpensTheChosenTrendInANewWindow) {
    const std::string folder = setup.installation.Dir().Path().string();
    // Each listed table is created in the installation's datalog before the trend opens; a
    // non-zero result stops the test and names the table that failed.
    for (const char* table :
         {"TRENDD", "ITEMS", "LOG_CFGD", "TBL_AREE", "TBL_TIPOVAL", "TBL_STAZIONI"})
        ASSERT_EQ(VL_CreateTable(0, folder, "datalog", table), 0) << table;
    setup.AddTrends(3);
    OffscreenTrendForms forms(400, 300);
    TrendWindowTable& trends = setup.installation.Env().Trends;
    // Windows are built by OffscreenTrendForms at 400 by 300, so the opened form can be read back
    // through forms.Form(slot).
    trends.CreateForm = forms.Factory();
    WhenChooserShown choose([](frmSceltaViste& form) {
        form.tgrdTable()->selectRow(1);
        QTest::keyClick(form.tgrdTable(), Qt::Key_Return);
    });
    tv::ChooseTrend();
    EXPECT_TRUE(choose.Ran());
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(trends.OpenWindowCount, 1);
    // Window slot 1 holds the trend of row 1, code 2, and the caption joins the slot number with
    // the trend's name, "Trend n. 1 - Trend 2".
    EXPECT_EQ(trends.TrendWindows.at(1).TrendCode, 2);
    ASSERT_NE(forms.Form(1), nullptr);
    EXPECT_EQ(forms.Form(1)->Caption(), "Trend n. 1 - Trend 2");
}

TEST_F(ChooseTrend, ClosingTheListOpensNothing) {
    setup.AddTrends(3);
    WhenChooserShown close([](frmSceltaViste& form) { form.close(); });
    tv::ChooseTrend();
    EXPECT_TRUE(close.Ran());
    EXPECT_EQ(setup.installation.Env().Trends.OpenWindowCount, 0);
}

TEST_F(ChooseTrend, ClosingTheListGivesNoCode) {
    setup.AddTrends(5);
    WhenChooserShown close([](frmSceltaViste& form) { form.close(); });
    // Closing gives std::nullopt with no box, unlike the failure cases below, which give
    // std::nullopt with exactly one box.
    EXPECT_EQ(ChooseTrendCode(), std::nullopt);
    EXPECT_TRUE(close.Ran());
    EXPECT_TRUE(boxes.shown.empty());
}

// One failure case: a name for the generated test, whether to write a view or delete VIEWHELP.DBV,
// the view text to write, and a fragment the single box's text must contain.
struct ChooseFailure {
    const char* name;
    bool writeView;
    ViewText view;
    const char* message;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const ChooseFailure& value, std::ostream* out) {
    *out << value.name;
}

class ChooseTrendFailure : public ChooseTrend,
                           public ::testing::WithParamInterface<ChooseFailure> {};

// A failure is reported once and gives no code; the list is never shown
// except where a row can be chosen, so the test picks the first.
TEST_P(ChooseTrendFailure, IsReportedOnceAndGivesNoCode) {
    setup.AddTrends(2);
    // Either the view is replaced with the case's broken text or the view file is removed
    // altogether.
    if (GetParam().writeView)
        setup.WriteView(GetParam().view);
    else
        std::filesystem::remove(setup.installation.Env().Config.ProjectPath2 + "/VIEWHELP.DBV");
    WhenChooserShown choose(
        [](frmSceltaViste& form) { QTest::mouseClick(form.cmdApri(), Qt::LeftButton); });
    EXPECT_EQ(ChooseTrendCode(), std::nullopt);
    // Exactly one box is required before shown[0] is indexed.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find(GetParam().message), std::string::npos)
        << boxes.shown[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Views, ChooseTrendFailure,
    ::testing::Values(ChooseFailure{"ViewFileMissing", false, {}, "Errore <53> - Vista <"},
                      ChooseFailure{"DatabaseNotInTableList", true,
                                    ViewWith([](ViewText& v) { v.dbName = "ARCHIVIO"; }),
                                    "Errore <290> - Vista <"},
                      ChooseFailure{"FirstFieldNotACode", true, ViewWith([](ViewText& v) {
                                        v.select = "T_NAME, T_COD, T_NOTE FROM TRENDH";
                                    }),
                                    "Errore <13> - Type mismatch"},
                      ChooseFailure{"SelectFails", true, ViewWith([](ViewText& v) {
                                        v.select = "NO_SUCH_COLUMN FROM TRENDH";
                                    }),
                                    "Errore non previsto n. <"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChooseTrend, AnErrorBoxCarriesTheAreaTitle) {
    // No trends are added and no chooser script is set; only the title of the single box is
    // checked.
    std::filesystem::remove(setup.installation.Env().Config.ProjectPath2 + "/VIEWHELP.DBV");
    EXPECT_EQ(ChooseTrendCode(), std::nullopt);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Trend - Gestione archivi");
}

} // namespace
} // namespace tv
