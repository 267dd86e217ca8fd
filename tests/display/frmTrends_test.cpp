#include "FrameFixture.h"

#include "display/FirstTrend.h"
#include "display/Toolbar.h"
#include "shell/FormLinks.h"
#include "shell/TableList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

#include <optional>

namespace tv {
namespace {

using FrameTest = test::FrameFixture;

struct CodeCase {
    const char* name;
    const char* line;
    std::optional<std::int16_t> code;
};

class FirstTrendCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FirstTrendCodeTest, OnlyANumberOpensATrendAtOnce) {
    EXPECT_EQ(FirstTrendCode(GetParam().line), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstTrendCodeTest,
                         ::testing::Values(CodeCase{"Number", "12", 12},
                                           CodeCase{"Blanks", "  7 ", 7},
                                           CodeCase{"Negative", "-3", -3},
                                           CodeCase{"Empty", "", std::nullopt},
                                           CodeCase{"IniFile", "INI_FILE", std::nullopt},
                                           CodeCase{"WinReg", "WIN_REG", std::nullopt},
                                           CodeCase{"WordAndNumber", "INI_FILE 12", std::nullopt},
                                           CodeCase{"TrailingText", "12x", std::nullopt},
                                           CodeCase{"TooLarge", "40000", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, LoadOpensTheTrendDatabaseAndWaitsForATrend) {
    frame->Load();
    EXPECT_FALSE(frame->DbFailed());
    EXPECT_EQ(frame->DbOpenCount(), 1);
    EXPECT_NE(env.TrendDb, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle().toStdString(), "Prova");
    for (int index = 1; index <= Toolbar::ButtonCount; ++index) {
        if (!frame->Toolbar1()->IsSeparator(index))
            EXPECT_EQ(frame->Toolbar1()->IsEnabled(index), index < 2 || index > 14) << index;
    }
    EXPECT_FALSE(frame->tmrPainting()->isActive());
    EXPECT_EQ(frame->tmrPainting()->interval(), 1000);
    EXPECT_EQ(env.Trends.TrendWindows.size(), 1u);
    EXPECT_EQ(env.Trends.TrendForms.size(), 1u);
    EXPECT_EQ(env.Trends.ActiveWindow, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameTest, TheFrameMenuHoldsNewViewAndExit) {
    frame->Load();
    EXPECT_EQ(frame->mnuMain()->title().toStdString(), "&File ");
    EXPECT_EQ(frame->mnuFile(0)->text().toStdString(), "&Nuova vista");
    EXPECT_TRUE(frame->mnuFile(1)->isSeparator());
    EXPECT_EQ(frame->mnuFile(2)->text().toStdString(), "&Esci");
    for (int index = 3; index <= 6; ++index)
        EXPECT_FALSE(frame->mnuFile(index)->isVisible()) << index;
    ASSERT_EQ(frame->menuBar()->actions().size(), 1);
    EXPECT_EQ(frame->menuBar()->actions().first()->menu(), frame->mnuMain());
}

TEST_F(FrameTest, AnArchiveLinkCaptionsTheFrameForArchives) {
    VL_SetFormLink(Variant{std::int64_t{1}}, 0);
    frame->Load();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Trends Storici");
}

TEST_F(FrameTest, ATrendDatabaseThatCannotBeOpenedIsReported) {
    env.TableList.at(static_cast<size_t>(FindTable("TRENDH"))).DbName = "manca";
    frame->Load();
    EXPECT_TRUE(frame->DbFailed());
    EXPECT_EQ(frame->DbOpenCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].text.rfind("Impossibile accedere alla sorgente dati ODBC <manca>.", 0),
        0u);
    EXPECT_EQ(messages.shown[0].title, "Prova - Gestione Configurazione Acquisizioni");
    EXPECT_EQ(messages.shown[0].buttons, 48);
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
}

TEST_F(FrameTest, ANumericCommandLineOpensThatTrend) {
    env.Startup.CommandLine = "20";
    frame->Load();
    ASSERT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env.Trends.TrendWindows.at(1).TrendCode, 20);
    EXPECT_NE(frame->TrendWindow(1), nullptr);
}

TEST_F(FrameTest, AnyOtherCommandLineOpensNoTrendAtOnce) {
    env.Startup.CommandLine = "WIN_REG";
    frame->Load();
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
}

TEST_F(FrameTest, ClosingTheOnlyWindowEmptiesTheTable) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_EQ(env.Trends.ActiveWindow, 0);
    EXPECT_FALSE(env.Trends.TrendWindows.at(1).InUse);
    EXPECT_EQ(env.Trends.TrendForms.at(1), nullptr);
    EXPECT_EQ(frame->TrendWindow(1), nullptr);
    for (int index = 2; index <= 14; ++index)
        EXPECT_FALSE(frame->Toolbar1()->IsEnabled(index)) << index;
    EXPECT_EQ(frame->menuBar()->actions().first()->menu(), frame->mnuMain());
}

TEST_F(FrameTest, ClosingOneOfTwoLeavesTheOtherActiveAndSlotsAreReused) {
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(env.Trends.OpenWindowCount, 2);
    EXPECT_TRUE(first->close());
    EXPECT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env.Trends.ActiveWindow, 2);
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), second);
    EXPECT_TRUE(frame->Toolbar1()->IsEnabled(BtnPrint)) << "a window is still open";

    frmTrend* third = Open(12);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->Tag(), "1") << "the free slot is used again";
    EXPECT_EQ(env.Trends.OpenWindowCount, 2);
    EXPECT_EQ(env.Trends.TrendWindows.size(), 3u);
}

// With windows in slots 1, 2 and 3, closing 1 and then 2 leaves the window of
// slot 3, above the count of open windows: it is still found, counted and
// closed with the others.
TEST_F(FrameTest, WindowsAboveTheCountOfOpenWindowsAreNotLost) {
    Open(12);
    Open(20);
    frmTrend* third = Open(12);
    ASSERT_NE(third, nullptr);
    frame->TrendWindow(1)->close();
    frame->TrendWindow(2)->close();
    EXPECT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env.Trends.ActiveWindow, 3);
    Open(20);
    EXPECT_EQ(env.Trends.OpenWindowCount, 2);
    third->mnuFile(6)->trigger();
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_TRUE(frame->SlotsInUse().empty());
}

TEST_F(FrameTest, RealTimeMovesTheWindowOnlyAfterTheRefreshPeriod) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    window->mnuOpt(8)->trigger();
    TrendLayout& layout = State(window).Layout;
    const double span = layout.Span;
    layout.StartTime = now - span - 59.0 / 86400;
    const double unmoved = layout.StartTime;
    frame->tmrPainting_Timer();
    EXPECT_EQ(layout.StartTime, unmoved);

    layout.StartTime = now - span - 61.0 / 86400;
    env.Trends.RulerDrawn[1] = true;
    frame->tmrPainting_Timer();
    EXPECT_NEAR((layout.StartTime + span - now) * 86400, -0.7, 1e-3)
        << "the end moves to now, cut to whole seconds";
    EXPECT_EQ(layout.Span, span);
    EXPECT_FALSE(env.Trends.RulerDrawn[1]);
    EXPECT_TRUE(frame->tmrPainting()->isActive());
    EXPECT_FALSE(frame->PaintingInProgress());
}

TEST_F(FrameTest, WindowsOutOfRealTimeStayWhereTheyAre) {
    frmTrend* live = Open(12);
    frmTrend* still = Open(20);
    ASSERT_NE(still, nullptr);
    live->mnuOpt(8)->trigger();
    State(live).Layout.StartTime = now - 1;
    State(still).Layout.StartTime = now - 1;
    frame->tmrPainting_Timer();
    EXPECT_NE(State(live).Layout.StartTime, now - 1);
    EXPECT_EQ(State(still).Layout.StartTime, now - 1);
}

// A close asked for while the repaint runs (events are processed inside it)
// is refused; the same close afterwards goes through.
TEST_F(FrameTest, ClosingIsRefusedWhileARepaintRuns) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    window->mnuOpt(8)->trigger();
    State(window).Layout.StartTime = now - 1;
    bool windowClosed = true;
    bool frameClosed = true;
    frame->SetClock([&] {
        windowClosed = window->close();
        frameClosed = frame->close();
        return now;
    });
    frame->tmrPainting_Timer();
    EXPECT_FALSE(windowClosed);
    EXPECT_FALSE(frameClosed);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_TRUE(window->RealTimeOn()) << "a refused close changes nothing";
    EXPECT_TRUE(frame->Toolbar1()->IsEnabled(BtnPrint));

    frame->SetClock([this] { return now; });
    QSignalSpy unloaded(frame.get(), &frmTrends::unloaded);
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_EQ(frame->DbOpenCount(), 0);
    EXPECT_EQ(env.TrendDb, nullptr);
}

TEST_F(FrameTest, TheExitButtonClosesEveryWindowAndTheFrame) {
    Open(12);
    Open(20);
    QSignalSpy unloaded(frame.get(), &frmTrends::unloaded);
    frame->Toolbar1()->Button(BtnExit)->trigger();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameTest, ExitFromAWindowMenuClosesTheFrame) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    QSignalSpy unloaded(frame.get(), &frmTrends::unloaded);
    window->mnuFile(13)->trigger();
    EXPECT_EQ(unloaded.count(), 1);
}

TEST_F(FrameTest, CloseViewFromTheMenuClosesOnlyThatWindow) {
    frmTrend* first = Open(12);
    Open(20);
    ASSERT_NE(first, nullptr);
    first->mnuFile(5)->trigger();
    EXPECT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env.Trends.ActiveWindow, 2);
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
} // namespace tv
