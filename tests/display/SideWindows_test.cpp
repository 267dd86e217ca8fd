/*
 * Tests the trend frame's side windows. The values table lists a window's samples by time and pen,
 * and the phase legend stacks one coloured label per phase of the trend's phase item. Each test
 * opens a trend, reaches the side window through a menu entry or a toolbar button, and finds it by
 * scanning visible top-level widgets. Legend colours are inserted straight into the COLORI table
 * before the window opens.
 */
#include "FrameFixture.h"

#include "display/Toolbar.h"
#include "platform/SqliteTestFiles.h"
#include "sidewindows/ValuesTableModel.h"
#include "sidewindows/frmLegendaFasi.h"
#include "sidewindows/frmValues.h"
#include "trenddata/LoadTrendData.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace tv {
namespace {

// The values table and the phase legend of the trend windows: trend 12 has
// two pens and no phase item, trend 20 one pen and the phase item 190.
class SideWindowsTest : public test::FrameFixture {
protected:
    // Returns the first visible top-level widget of type Form, or nullptr, so a hidden form counts
    // as absent.
    template <class Form> Form* Shown() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<Form*>(widget); form != nullptr && form->isVisible())
                return form;
        return nullptr;
    }

    void ShowAroundTheRows(frmTrend* window) {
        TrendLayout& layout = State(window).Layout;
        // The view is two minutes wide (2/1440 of a day) and starts at 09:59, around the rows
        // logged from 10:00:00 to 10:00:20.
        layout.StartTime = ToDayNumber(2026, 12, 4, 9, 59, 0);
        layout.Span = 2.0 / 1440;
        RefreshTrend(window->TagSlot(), true);
    }

    void AddColours(const std::string& rows) {
        // The rows are written straight into the COLORI table of the fixture's database file; the
        // rows argument is the text of the VALUES list.
        test::RawConnection(home.File("DB/DATALOG.MDB"))
            .Run("INSERT INTO COLORI (FASE_COD, Cod, Colore, Des, Vista) VALUES " + rows + ";");
    }
};

TEST_F(SideWindowsTest, TheValuesTableListsTheActiveWindow) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    ShowAroundTheRows(window);
    frame->Toolbar1()->Button(BtnValues)->trigger();
    frmValues* values = Shown<frmValues>();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->windowTitle().toStdString(), "Trend n. 1 - Reattore R1");
    EXPECT_EQ(values->lblLabel(2)->text().toStdString(), "Trend Prova - Vista <Reattore R1>");
    const ValuesTableModel* model = values->Values();
    ASSERT_EQ(model->columnCount(), 3);
    // Thirteen rows: two minutes in ten-second steps is 12 intervals, plus the first row.
    EXPECT_EQ(model->rowCount(), 13);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "PI102");
    // Row 6 is 09:59:00 plus 6 × 10 s, the first logged time. Column 0 is the time, and each pen
    // has one column after it.
    EXPECT_EQ(model->data(model->index(6, 0), Qt::DisplayRole).toString(), "04/12/26 10:00:00");
    EXPECT_EQ(model->data(model->index(6, 1), Qt::DisplayRole).toString(), "2,00");
    // Row 7 is 10:00:10, and column 2 holds the second pen's 60 with one decimal.
    EXPECT_EQ(model->data(model->index(7, 2), Qt::DisplayRole).toString(), "60,0");
    values->cmdComando(1)->click();
    // Pending deferred deletions run here, so the closed form is gone before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Shown<frmValues>(), nullptr);
}

// The table of a window whose samples left the shared buffers (another
// window was drawn since) lists its own samples, never the other trend's.
TEST_F(SideWindowsTest, TheValuesTableNeverShowsAnotherWindowsSamples) {
    frmTrend* first = Open(12);
    ASSERT_NE(first, nullptr);
    ShowAroundTheRows(first);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    // After trend 20 has taken the shared buffers, the table for trend 12 is opened through that
    // window's own menu entry.
    ASSERT_NE(env.Buffers.BufferWindow, first->TagSlot());
    first->mnuVisual(6)->trigger();
    frmValues* values = Shown<frmValues>();
    ASSERT_NE(values, nullptr);
    const ValuesTableModel* model = values->Values();
    // 60,0 is trend 12's value at 10:00:10, so the rows come from the first window's own samples.
    EXPECT_EQ(model->data(model->index(7, 2), Qt::DisplayRole).toString(), "60,0");
}

TEST_F(SideWindowsTest, TheLegendStacksOneLabelPerPhaseOfTheTrend) {
    // Three rows belong to phase item 190 in view 20, one of them with a null colour and
    // description. The row for view 12 must be left out of trend 20's legend.
    AddColours("(190, 1, 255, 'Carico', 20), (190, 2, 65280, 'Reazione', 20), "
               "(190, 3, NULL, NULL, 20), (190, 1, 16711680, 'Altra vista', 12)");
    frmTrend* window = Open(20);
    ASSERT_NE(window, nullptr);
    window->mnuVisual(7)->trigger();
    frmLegendaFasi* legend = Shown<frmLegendaFasi>();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->windowTitle().toStdString(), "Legenda Fasi");
    ASSERT_EQ(legend->LabelCount(), 3);
    EXPECT_EQ(legend->lblLegendaFasi(0)->text().toStdString(), "Carico");
    EXPECT_EQ(legend->lblLegendaFasi(1)->text().toStdString(), "Reazione");
    EXPECT_EQ(legend->lblLegendaFasi(2)->text().toStdString(), "");
    // The stored colour 255 appears as red behind the first label.
    EXPECT_EQ(legend->lblLegendaFasi(0)->palette().color(QPalette::Window), QColor(255, 0, 0));
    const int height = legend->lblLegendaFasi(0)->height();
    // Each label sits 1.2 label heights below the one before, truncated to whole pixels. The
    // legend ends three heights below the top of the last label.
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(legend->lblLegendaFasi(i)->y(),
                  legend->lblLegendaFasi(i - 1)->y() + static_cast<int>(1.2 * height));
    EXPECT_EQ(legend->height(), legend->lblLegendaFasi(2)->y() + 3 * height);
    EXPECT_TRUE(env.Trends.LegendShown[static_cast<size_t>(window->TagSlot())]);

    // Opening another trend and letting events run closes this window's legend and clears its
    // flag.
    frmTrend* other = Open(12);
    ASSERT_NE(other, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown<frmLegendaFasi>(), nullptr) << "the legend goes with its window";
    EXPECT_FALSE(env.Trends.LegendShown[static_cast<size_t>(window->TagSlot())]);
}

TEST_F(SideWindowsTest, ATrendWithoutPhaseItemHasNoPhaseToList) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    window->mnuVisual(7)->trigger();
    frmLegendaFasi* legend = Shown<frmLegendaFasi>();
    ASSERT_NE(legend, nullptr);
    // Trend 12 has no phase item, so the first label is hidden and the empty-state label is shown.
    EXPECT_FALSE(legend->lblLegendaFasi(0)->isVisible());
    EXPECT_TRUE(legend->lblEmpty()->isVisible());
    EXPECT_EQ(legend->lblEmpty()->text().toStdString(), "Fase non definita per questa vista");
    // Closing the legend by hand also clears the window's flag.
    legend->close();
    EXPECT_FALSE(env.Trends.LegendShown[static_cast<size_t>(window->TagSlot())]);
}

TEST_F(SideWindowsTest, APhaseItemWithoutColoursKeepsTheLegendAsDesigned) {
    frmTrend* window = Open(20);
    ASSERT_NE(window, nullptr);
    window->mnuVisual(7)->trigger();
    frmLegendaFasi* legend = Shown<frmLegendaFasi>();
    ASSERT_NE(legend, nullptr);
    // Without colour rows, the single label keeps its designed text and no message appears.
    EXPECT_EQ(legend->LabelCount(), 1);
    EXPECT_EQ(legend->lblLegendaFasi(0)->text().toStdString(), "fase non definita");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SideWindowsTest, TheToolbarLegendNeedsTheColourTableOfThePhase) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // The phase colour table is not loaded, so the toolbar button shows one message and opens no
    // legend.
    ASSERT_FALSE(env.PhaseColoursLoaded);
    frame->Toolbar1()->Button(BtnLegend)->trigger();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Tabella colori non definita per la fase");
    EXPECT_EQ(messages.shown[0].title, "Fasi");
    EXPECT_EQ(Shown<frmLegendaFasi>(), nullptr);
}

} // namespace
} // namespace tv
