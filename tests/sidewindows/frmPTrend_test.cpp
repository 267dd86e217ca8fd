// The print window on a small plant in a real SQLite file, under the
// offscreen platform: its load, zoom, page scroll bar, composition and PDF.

#include "sidewindows/frmPTrend.h"

#include "platform/Paths.h"
#include "platform/SqliteTestFiles.h"
#include "platform/print/Twips.h"
#include "shell/Environment.h"
#include "shell/TableList.h"
#include "sidewindows/PrintPreviewPage.h"
#include "trenddata/LoadTrendData.h"
#include "trenddata/NewTrend.h"

#include "platform/PdfReadBack.h"
#include "trenddata/TrendFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <cmath>
#include <filesystem>
#include <memory>

namespace tv::test {
namespace {

// One second as a fraction of a day, the unit of the day numbers.
constexpr double Second = 1.0 / 86400.0;
const double Start = ToDayNumber(2026, 3, 14, 10, 0, 0);

class frmPTrendTest : public TrendFixture {
protected:
    // Adds rows for stations 11 and 12 from Start, opens the trend in a new slot spanning the
    // given minutes, loads its data and makes it the active window; Open(1, 600) spans 600 × 60 ×
    // Second = 10 hours.
    std::int16_t Open(std::int16_t code, int minutes = 1) {
        AddRow(11, Start, 10, {100, 200, 300, 400, 500, 600, 700});
        AddRow(12, Start, 5, {10, 20, 30, 40});
        const std::int16_t slot = NewTrend(code).slot;
        Window(slot).Layout.StartTime = Start;
        Window(slot).Layout.Span = minutes * 60 * Second;
        EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
        env_.Trends.ActiveWindow = slot;
        return slot;
    }

    // Creates and loads the form on first use, so a test can set up the plant before the form
    // reads it.
    frmPTrend& Form() {
        if (!form_) {
            form_ = std::make_unique<frmPTrend>();
            // Closing must not delete the form, which the unique_ptr still owns.
            form_->setAttribute(Qt::WA_DeleteOnClose, false);
            form_->Load();
        }
        return *form_;
    }

    // Twips to pixels at 1440 twips per inch: 100 twips at 96 dpi is 6.67, rounded to 7.
    int Pixels(int twips) {
        return static_cast<int>(std::lround(twips * Form().logicalDpiX() / 1440.0));
    }

    std::unique_ptr<frmPTrend> form_;
};

TEST_F(frmPTrendTest, WithoutAnActiveWindowTheWindowStaysEmpty) {
    // With no active window the preview composes nothing, and every pen box stays hidden.
    Form().cmdComando(1)->click();
    EXPECT_EQ(Form().Slot(), 0);
    EXPECT_EQ(Form().Engine().PageCount(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Form().chkItem(i)->isHidden());
}

TEST_F(frmPTrendTest, LoadTicksTheLoggedPensAndFitsTheZoom) {
    Open(1);
    // Pen 1 is shown and ticked with an empty text because it is logged; pens past the logged ones
    // stay hidden.
    EXPECT_EQ(Form().chkItem(0)->text(), "");
    EXPECT_FALSE(Form().chkItem(0)->isHidden()) << "pen 1 has no item name but is logged";
    EXPECT_TRUE(Form().chkItem(0)->isChecked());
    EXPECT_EQ(Form().chkItem(1)->text(), "TT101 Temperatura");
    EXPECT_TRUE(Form().chkItem(1)->isChecked());
    EXPECT_TRUE(Form().chkItem(2)->isHidden());
    // Without Developer the title stays empty and the zoom fits the page, under 100 %.
    EXPECT_EQ(Form().windowTitle(), "") << "Developer is off";
    const int zoom = Form().scrlZoom()->value();
    EXPECT_LT(zoom, 100);
    EXPECT_EQ(Form().Label(1)->text(), QString::number(zoom) + " %");
}

TEST_F(frmPTrendTest, ADeveloperKeepsTheDesignedWindow) {
    env_.Config.Developer = 1;
    Open(1);
    EXPECT_EQ(Form().windowTitle(), "Stampa dati Trend di produzione");
    EXPECT_FALSE(Form().windowState() & Qt::WindowMaximized);
}

TEST_F(frmPTrendTest, FirstActivationLocksTheSystemKeys) {
    Open(1);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&Form(), &activate);
    EXPECT_TRUE(env_.Startup.SystemKeysDisabled);
}

TEST_F(frmPTrendTest, FullSizeLeavesAHundredTwipsAroundThePreview) {
    Open(1);
    Form().cmdComando(3)->click();
    EXPECT_EQ(Form().Label(1)->text(), "100 %");
    // At 100 % the preview sits 100 twips in from the top-left corner at the page's full size; Fit
    // in then brings the zoom back under 100 %.
    EXPECT_EQ(Form().VSPrinter()->geometry(),
              QRect(Pixels(100), Pixels(100), Pixels(16638), Pixels(11706)));
    Form().cmdComando(4)->click();
    EXPECT_LT(Form().scrlZoom()->value(), 100) << "Fit in";
}

TEST_F(frmPTrendTest, PreviewComposesTheGraphPageOrTheTableAndCoversItsPages) {
    // The graph page is one landscape page; the table of ten hours of rows takes several portrait
    // pages.
    Open(1, 600);
    Form().cmdComando(1)->click();
    EXPECT_EQ(Form().Engine().PageCount(), 1);
    EXPECT_EQ(Form().Engine().Orientation(), PageOrientation::Landscape);
    Form().optData(1)->setChecked(true);
    Form().cmdComando(1)->click();
    const int pages = Form().Engine().PageCount();
    EXPECT_GT(pages, 2) << "ten hours of rows a 10 s";
    EXPECT_EQ(Form().Engine().Orientation(), PageOrientation::Portrait);
    // The page scroll bar ends at the last page, and moving it shows that page and its number.
    EXPECT_EQ(Form().scrlPage()->maximum(), pages);
    Form().scrlPage()->setValue(pages);
    EXPECT_EQ(Form().VSPrinter()->Page(), pages);
    EXPECT_EQ(Form().Label(0)->text(), QString::number(pages));
    EXPECT_TRUE(shown_.shown.empty());
}

TEST_F(frmPTrendTest, ATrendClosedMeanwhileLeavesNothingToPrint) {
    const std::int16_t slot = Open(1);
    Form().cmdComando(1)->click();
    ASSERT_EQ(Form().Engine().PageCount(), 1);
    // Marking the slot unused makes the next preview compose nothing, and the PDF button only
    // shows a message.
    Window(slot).InUse = false;
    Form().cmdComando(1)->click();
    EXPECT_EQ(Form().Engine().PageCount(), 0);
    Form().cmdPdf()->click();
    ASSERT_EQ(shown_.shown.size(), 1u) << "told, no file dialog";
}

TEST_F(frmPTrendTest, PdfHoldsTheComposedDocument) {
    Open(1);
    Form().optData(1)->setChecked(true);
    Form().chkItem(0)->setChecked(false);
    Form().cmdComando(1)->click();
    const std::string path = dir_.File("table.pdf");
    // SavePdf is given a name without extension and writes table.pdf.
    ASSERT_TRUE(Form().SavePdf(QString::fromStdString(dir_.File("table"))));
    const std::string text = PdfText(path);
    EXPECT_NE(text.find("Reattore prova"), std::string::npos) << text;
    EXPECT_NE(text.find("Data/Ora"), std::string::npos);
    EXPECT_NE(text.find("TEMPERATURA"), std::string::npos);
}

TEST_F(frmPTrendTest, APdfInAMissingFolderIsToldAndLeavesNothing) {
    Open(1);
    Form().cmdComando(1)->click();
    const std::string path = dir_.File("missing/print.pdf");
    // A folder that does not exist makes SavePdf fail, create no file and show one message naming
    // the path.
    EXPECT_FALSE(Form().SavePdf(QString::fromStdString(path)));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(shown_.shown.size(), 1u);
    EXPECT_NE(shown_.shown[0].text.find("missing/print.pdf"), std::string::npos);
}

// A PDF is never saved over a database of the installation, even through a
// link whose name ends in .pdf.
TEST_F(frmPTrendTest, APdfIsNeverSavedOverADatabase) {
    Open(1);
    Form().cmdComando(1)->click();
    const TableEntry& dataLog = Env().TableList[static_cast<std::size_t>(FindTable("Dorevoz"))];
    const std::string database = ResolvePath(TableDatabaseName(dataLog));
    const std::string before = FileBytes(database);
    const std::string link = dir_.File("datalog.pdf");
    // The link's name ends in .pdf but it points at the data-log database; the save must fail and
    // leave its bytes unchanged.
    std::filesystem::create_symlink(database, link);
    EXPECT_FALSE(Form().SavePdf(QString::fromStdString(link)));
    EXPECT_TRUE(FileBytes(database) == before);
    ASSERT_EQ(shown_.shown.size(), 1u);
}

} // namespace
} // namespace tv::test
