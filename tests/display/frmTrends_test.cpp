/*
 * Tests for the trends frame. A parameterised table checks how FirstTrendCode turns a command line
 * into a trend code, and fixture tests drive the frame through loading, opening and closing trend
 * windows, real-time repaint and exit. Each fixture test starts from FrameFixture's environment
 * (env), captured message boxes (messages) and test clock (now). It opens windows through Open or
 * LoadWithChooser, then checks the shared table in env.Trends. Window slots are numbered from 1,
 * and after a load with no trend open the table already holds one entry. Real-time tests call
 * tmrPainting_Timer directly instead of waiting on the timer.
 */
#include "FrameFixture.h"

#include "display/FirstTrend.h"
#include "display/PlotPicture.h"
#include "display/Toolbar.h"
#include "shell/FormLinks.h"
#include "shell/TableList.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>

#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <set>

namespace tv {
namespace {

using FrameTest = test::FrameFixture;

// Trims the label text so padding around it does not affect the comparison.
std::string Text(const QLabel* label) {
    return label->text().trimmed().toStdString();
}

// One row of the table: name labels the test instance, and a code of nullopt means the line must
// not open a trend at once.
struct CodeCase {
    const char* name;
    const char* line;
    std::optional<std::int16_t> code;
};

// Google Test uses this to print a parameter, so a failing case is reported by its name.
void PrintTo(const CodeCase& value, std::ostream* out) {
    *out << value.name;
}

class FirstTrendCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FirstTrendCodeTest, OnlyANumberOpensATrendAtOnce) {
    EXPECT_EQ(FirstTrendCode(GetParam().line), GetParam().code);
}

// Leading and trailing blanks are allowed, and a sign only directly before the digits ("- 5"
// fails). The value must fit in int16_t, so "40000" is rejected, as are words, fractions,
// exponents and hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstTrendCodeTest,
    ::testing::Values(
        CodeCase{"Number", "12", 12}, CodeCase{"Blanks", "  7 ", 7}, CodeCase{"Negative", "-3", -3},
        CodeCase{"Empty", "", std::nullopt}, CodeCase{"IniFile", "INI_FILE", std::nullopt},
        CodeCase{"WinReg", "WIN_REG", std::nullopt},
        CodeCase{"WordAndNumber", "INI_FILE 12", std::nullopt},
        CodeCase{"TrailingText", "12x", std::nullopt}, CodeCase{"TooLarge", "40000", std::nullopt},
        CodeCase{"LeadingBlank", " 5", 5}, CodeCase{"TrailingBlank", "5 ", 5},
        CodeCase{"Plus", "+5", 5}, CodeCase{"Fraction", "5.5", std::nullopt},
        CodeCase{"Exponent", "1e1", std::nullopt}, CodeCase{"Hexadecimal", "0x10", std::nullopt},
        CodeCase{"SignAlone", "-", std::nullopt}, CodeCase{"BlankAfterSign", "- 5", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// With no trend open, only button 1 and buttons above 14 are enabled. The painting timer is set to
// 1000 ms but not started.
TEST_F(FrameTest, LoadOpensTheTrendDatabaseAndWaitsForATrend) {
    EXPECT_TRUE(LoadWithChooser());
    EXPECT_FALSE(frame->DbFailed());
    EXPECT_EQ(frame->DbOpenCount(), 1);
    EXPECT_NE(env.TrendDb, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle().toStdString(), "Prova");
    for (int index = 1; index <= Toolbar::ButtonCount; ++index) {
        // Separators are skipped because their enabled state is not part of the rule.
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
    LoadWithChooser();
    EXPECT_EQ(frame->mnuMain()->title().toStdString(), "&File ");
    EXPECT_EQ(frame->mnuFile(0)->text().toStdString(), "&Nuova vista");
    EXPECT_TRUE(frame->mnuFile(1)->isSeparator());
    EXPECT_EQ(frame->mnuFile(2)->text().toStdString(), "&Esci");
    // Entries 3 to 6 of the frame's File menu exist but stay hidden.
    for (int index = 3; index <= 6; ++index)
        EXPECT_FALSE(frame->mnuFile(index)->isVisible()) << index;
    ASSERT_EQ(frame->menuBar()->actions().size(), 1);
    EXPECT_EQ(frame->menuBar()->actions().first()->menu(), frame->mnuMain());
}

TEST_F(FrameTest, AnArchiveLinkCaptionsTheFrameForArchives) {
    // A form link of 1 at index 0 switches the caption to the archive one.
    VL_SetFormLink(Variant{std::int64_t{1}}, 0);
    LoadWithChooser();
    EXPECT_EQ(frame->windowTitle().toStdString(), "Trends Storici");
}

TEST_F(FrameTest, ATrendDatabaseThatCannotBeOpenedIsReported) {
    // Pointing the TRENDH table at a data source that cannot be opened makes the load fail before
    // any trend is opened.
    env.TableList.at(static_cast<size_t>(FindTable("TRENDH"))).DbName = "manca";
    EXPECT_FALSE(LoadWithChooser()) << "no trend is opened";
    EXPECT_TRUE(frame->DbFailed());
    EXPECT_EQ(frame->DbOpenCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks a prefix of the message.
    EXPECT_EQ(
        messages.shown[0].text.rfind("Impossibile accedere alla sorgente dati ODBC <manca>.", 0),
        0u);
    EXPECT_EQ(messages.shown[0].title, "Prova - Gestione Configurazione Acquisizioni");
    EXPECT_EQ(messages.shown[0].buttons, 48);
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
}

TEST_F(FrameTest, ANumericCommandLineOpensThatTrend) {
    env.Startup.CommandLine = "20";
    // A numeric command line opens its trend without the chooser, in slot 1.
    frame->Load();
    ASSERT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env.Trends.TrendWindows.at(1).TrendCode, 20);
    EXPECT_NE(frame->TrendWindow(1), nullptr);
}

TEST_F(FrameTest, AnyOtherCommandLineOpensTheViewChooser) {
    env.Startup.CommandLine = "WIN_REG";
    // In the chooser, row 1 holds trend 20, which the window in slot 1 then shows.
    EXPECT_TRUE(LoadWithChooser([](frmSceltaViste& form) {
        form.tgrdTable()->selectRow(1);
        form.Apri();
    }));
    ASSERT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env.Trends.TrendWindows.at(1).TrendCode, 20);
}

TEST_F(FrameTest, NewViewOpensTheChosenTrendBesideTheOthers) {
    Open(12);
    int opened = 1;
    // Toolbar button, frame menu and window menu each open the chooser, and each choice adds a
    // window in the next slot.
    for (QAction* newView : {frame->Toolbar1()->Button(BtnNewView), frame->mnuFile(0),
                             frame->TrendWindow(1)->mnuFile(0)}) {
        // The handler is registered before trigger() because the chooser is shown inside that
        // call.
        test::WhenChooserShown chooser([](frmSceltaViste& form) {
            form.tgrdTable()->selectRow(1);
            form.Apri();
        });
        newView->trigger();
        EXPECT_TRUE(chooser.Ran());
        EXPECT_EQ(env.Trends.OpenWindowCount, ++opened);
        EXPECT_EQ(env.Trends.TrendWindows.at(static_cast<size_t>(opened)).TrendCode, 20);
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FrameTest, ClosingTheOnlyWindowEmptiesTheTable) {
    // Closing the last window frees slot 1, clears its form and disables buttons 2 to 14 again.
    // The menu bar returns to the frame's own menu.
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
    // Print stays enabled because one window is still open.
    EXPECT_TRUE(frame->Toolbar1()->IsEnabled(BtnPrint)) << "a window is still open";

    frmTrend* third = Open(12);
    ASSERT_NE(third, nullptr);
    // The free slot 1 is reused instead of appending, so the table keeps three entries.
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
    // On a window, File entry 6 closes every trend window, including those in slots above the open
    // count.
    third->mnuFile(6)->trigger();
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_TRUE(frame->SlotsInUse().empty());
}

TEST_F(FrameTest, RealTimeMovesTheWindowOnlyAfterTheRefreshPeriod) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // Option entry 8 turns real time on for this window.
    window->mnuOpt(8)->trigger();
    TrendLayout& layout = State(window).Layout;
    const double span = layout.Span;
    // Times are day numbers, so 59.0 / 86400 is 59 seconds: the window end lags now by less than
    // the refresh period and must not move.
    layout.StartTime = now - span - 59.0 / 86400;
    const double unmoved = layout.StartTime;
    frame->tmrPainting_Timer();
    EXPECT_EQ(layout.StartTime, unmoved);

    // At 61 seconds behind, the end jumps to now cut to whole seconds. The expected -0.7 s
    // therefore means the fixture's now lies 0.7 s past a whole second.
    layout.StartTime = now - span - 61.0 / 86400;
    env.Trends.RulerDrawn[1] = true;
    frame->tmrPainting_Timer();
    EXPECT_NEAR((layout.StartTime + span - now) * 86400, -0.7, 1e-3)
        << "the end moves to now, cut to whole seconds";
    EXPECT_EQ(layout.Span, span);
    // Moving the window clears its ruler flag and leaves the timer running with no paint in
    // progress.
    EXPECT_FALSE(env.Trends.RulerDrawn[1]);
    EXPECT_TRUE(frame->tmrPainting()->isActive());
    EXPECT_FALSE(frame->PaintingInProgress());
}

TEST_F(FrameTest, WindowsOutOfRealTimeStayWhereTheyAre) {
    frmTrend* live = Open(12);
    frmTrend* still = Open(20);
    ASSERT_NE(still, nullptr);
    live->mnuOpt(8)->trigger();
    // Both windows lag by a whole day, but only the one in real time is moved.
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
    // The clock is read during the repaint, so this callback tries both closes while the repaint
    // is still running.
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

    // With the clock back to normal, closing the frame unloads it once, closes every window and
    // releases the trend database.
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
    // The Exit button closes both windows and hides the frame.
    frame->Toolbar1()->Button(BtnExit)->trigger();
    EXPECT_EQ(unloaded.count(), 1);
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameTest, ExitFromAWindowMenuClosesTheFrame) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    QSignalSpy unloaded(frame.get(), &frmTrends::unloaded);
    // Window File entry 13 exits the whole frame.
    window->mnuFile(13)->trigger();
    EXPECT_EQ(unloaded.count(), 1);
}

TEST_F(FrameTest, CloseViewFromTheMenuClosesOnlyThatWindow) {
    frmTrend* first = Open(12);
    Open(20);
    ASSERT_NE(first, nullptr);
    // Window File entry 5 closes only that window, and slot 2 becomes active.
    first->mnuFile(5)->trigger();
    EXPECT_EQ(env.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env.Trends.ActiveWindow, 2);
    EXPECT_TRUE(frame->isVisible());
}

// Colours of a picture, to tell a drawn plot from an empty one.
int ColourCount(const QImage& picture) {
    // Sampling every third pixel in each direction is enough. More than two colours is taken as a
    // drawn plot.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST_F(FrameTest, AMissingDataLogStillShowsTheAxesAndSaysSoOnlyInTheLog) {
    // With the Dorevoz table's data source missing, no message box appears and the axes are still
    // drawn. A pan click and a close must still work.
    env.TableList.at(static_cast<size_t>(FindTable("Dorevoz"))).DbName = "manca";
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_GT(ColourCount(window->picTrendBox()->Surface().Image()), 2);
    window->cmdPan(3)->click();
    EXPECT_TRUE(window->close()) << "the program stays usable";
}

TEST_F(FrameTest, TheRealTimeRepaintShowsTheOffScreenPicture) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    window->mnuOpt(8)->trigger();
    // The window end is set to 9:59:00 with now at 10:00:30, 90 seconds behind, so the repaint
    // moves it. The date label then shows now.
    State(window).Layout.StartTime = ToDayNumber(2026, 12, 4, 9, 59, 0) - State(window).Layout.Span;
    now = ToDayNumber(2026, 12, 4, 10, 0, 30);
    QtSurface* shownBefore = &window->picTrendBox()->Surface();
    frame->tmrPainting_Timer();
    QtSurface* shownAfter = &window->picTrendBox()->Surface();
    EXPECT_NE(shownAfter, shownBefore) << "the off-screen picture took the place of the plot";
    EXPECT_EQ(shownAfter->Width(), window->picTrendBox()->width());
    EXPECT_GT(ColourCount(shownAfter->Image()), 2);
    // The surface object changes because the repaint swaps the off-screen picture in. Its width
    // matches the picture box.
    EXPECT_EQ(Text(window->lblData(1)), "10:00:30  04/12/2026");
}

// Twenty windows, five of them following the present time for ten minutes
// while others are closed and opened again: the table stays consistent and
// every close after a repaint goes through.
TEST_F(FrameTest, ManyWindowsInRealTimeWhileOthersOpenAndClose) {
    // Twenty windows alternate between trends 20 and 12, filling slots 1 to 20. Slots 1 to 5 are
    // made active one by one and switched to real time.
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(Open(i % 2 ? 12 : 20), nullptr) << i;
    for (std::int16_t slot = 1; slot <= 5; ++slot) {
        frame->MdiArea()->setActiveSubWindow(frame->TrendWindow(slot));
        frame->TrendWindow(slot)->mnuOpt(8)->trigger();
    }
    const double start = now;
    for (int second = 1; second <= 600; ++second) {
        now = start + second / 86400.0;
        frame->tmrPainting_Timer();
        // Every 60 simulated seconds the window in slot 6 + minutes (7 up to 16) is closed and a
        // new one opened. The new window reuses the freed slot, so the table stays at 21 entries.
        if (second % 60 == 0) {
            const auto slot = static_cast<std::int16_t>(6 + second / 60);
            ASSERT_TRUE(frame->TrendWindow(slot)->close()) << second;
            ASSERT_NE(Open(12), nullptr) << second;
        }
    }
    EXPECT_EQ(env.Trends.OpenWindowCount, 20);
    EXPECT_EQ(env.Trends.TrendWindows.size(), 21u) << "closed slots were used again";
    for (std::int16_t slot = 1; slot <= 5; ++slot) {
        const TrendLayout& layout = env.Trends.TrendWindows[static_cast<size_t>(slot)].Layout;
        // After ten minutes each real-time window ends within 61 seconds of now, the most it may
        // lag before the next move.
        EXPECT_LE(now - (layout.StartTime + layout.Span), 61.0 / 86400) << slot;
    }
    // After CloseAllTrends no window is left, so the frame close is not refused.
    frame->CloseAllTrends();
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_TRUE(frame->close());
}

} // namespace
} // namespace tv
