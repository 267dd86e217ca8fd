/*
 * Tests a trend window inside the main frame, driven through its menus, its pan buttons and the
 * frame's toolbar. The checks cover opening, menu layout, panning, whole-day views, real-time and
 * historical modes, ruler and zoom modes with undo and restore, resizing, language choice, tiling,
 * and the about and print windows. Activating a window rewrites the frame's toolbar and menu bar
 * from that window's state. So most tests check the toolbar's buttons and pictures alongside the
 * window's own labels, entries and shared state.
 */
#include "ArchiveChoice.h"
#include "FrameFixture.h"
#include "PanCases.h"

#include "display/PlotPicture.h"
#include "display/TimeWindow.h"
#include "display/Toolbar.h"
#include "display/frmAbout.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "shell/TableList.h"
#include "sidewindows/frmPTrend.h"
#include "trenddata/HistoricalDb.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace tv {
namespace {

using TrendWindowTest = test::FrameFixture;
using test::ChooseAll;
using test::WhenArchivesShown;
using test::WriteArchive;

// Date values count in days, so one second is 1/86400.
constexpr double Second = 1.0 / 86400;

std::string Text(const QLabel* label) {
    // The text is trimmed so padding inside a label does not affect comparisons.
    return label->text().trimmed().toStdString();
}

TEST_F(TrendWindowTest, OpeningShowsTheTrendInItsWindow) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Trend n. 1 - Reattore R1");
    EXPECT_EQ(Text(window->lblLabel(2)), "View <Reattore R1>");
    EXPECT_EQ(Text(window->lblItem(0)), "PI102") << "pens in the order of their index";
    EXPECT_EQ(Text(window->lblItem(1)), "TI101");
    const QPalette pen = window->lblItem(0)->palette();
    // The label text is drawn in the pen's colour over the plot's background colour.
    EXPECT_EQ(pen.color(QPalette::WindowText), QColor(0, 255, 0)) << "the pen's colour";
    EXPECT_EQ(pen.color(QPalette::Window), QColor(0, 0, 64)) << "on the plot's background";
    EXPECT_EQ(window->Tag(), "1");
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), window);
    const TrendLayout& layout = State(window).Layout;
    // lblData(0) shows the start as its time, two spaces, then its date.
    EXPECT_EQ(Text(window->lblData(0)),
              Format(layout.StartTime, "hh:mm:ss") + "  " + Format(layout.StartTime, "dd/mm/yyyy"));
    EXPECT_EQ(window->InitialStart, layout.StartTime);
    EXPECT_EQ(window->InitialSpan, layout.Span);
    // A previous start and span of 0 mean no zoom has been made yet.
    EXPECT_EQ(window->PreviousStart, 0);
    EXPECT_EQ(window->PreviousSpan, 0);
    EXPECT_EQ(State(window).CursorMode, -1) << "a window opens in ruler mode";
    // Toolbar buttons 2 to 14 are all enabled except the ruler, because the window is already in
    // ruler mode.
    for (int index = 2; index <= 14; ++index)
        EXPECT_EQ(frame->Toolbar1()->IsEnabled(index), index != BtnRuler) << index;
    // At opening the ruler, undo and restore entries are disabled, and only the zoom entry is
    // offered.
    for (int index : {0, 3, 4})
        EXPECT_FALSE(window->mnuVisual(index)->isEnabled()) << index;
    EXPECT_TRUE(window->mnuVisual(2)->isEnabled());
}

struct EntryCase {
    int menu;
    int index;           // entry index; -1 for the language and help entries by name
    const char* caption; // "-" for a separator
    bool visible;
    bool checkable;
    const char* shortcut;
};

std::string CaseName(const EntryCase& entry) {
    return "Menu" + std::to_string(entry.menu) + "Entry" + std::to_string(entry.index);
}

void PrintTo(const EntryCase& value, std::ostream* out) {
    *out << CaseName(value);
}

// Maps a menu number to the accessor for its entries. Any menu after 4 is the help menu, where
// index 0 gives the help entry and any other index gives the info entry.
QAction* Entry(const frmTrend& window, int menu, int index) {
    switch (menu) {
    case 0:
        return window.mnuFile(index);
    case 1:
        return window.mnuEdit(index);
    case 2:
        return window.mnuOpt(index);
    case 3:
        return window.mnuVisual(index);
    case 4:
        return window.mnuWin(index);
    default:
        return index == 0 ? window.mnuHelp() : window.mnuInfo();
    }
}

class TrendWindowMenuTest : public test::FrameFixture,
                            public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TrendWindowMenuTest, EntryAsTheWindowShowsIt) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    const EntryCase& entry = GetParam();
    QAction* action = Entry(*window, entry.menu, entry.index);
    ASSERT_NE(action, nullptr);
    // The entry must also appear in the menu at its position in mnuMain, not only be reachable
    // through the accessor.
    const QList<QAction*> entries = window->mnuMain()[static_cast<size_t>(entry.menu)]->actions();
    EXPECT_TRUE(entries.contains(action)) << "the entry belongs to its menu";
    if (std::string(entry.caption) == "-") {
        EXPECT_TRUE(action->isSeparator());
        return;
    }
    EXPECT_EQ(action->text().toStdString(), entry.caption);
    EXPECT_EQ(action->isVisible(), entry.visible);
    if (!entry.visible)
        EXPECT_FALSE(action->isEnabled()) << "hidden entries are disabled too";
    EXPECT_EQ(action->isCheckable(), entry.checkable);
    // Shortcuts are compared as text, and an empty string means no shortcut.
    EXPECT_EQ(action->shortcut().toString().toStdString(), entry.shortcut);
}

// Only the entries listed here are checked. Separators are marked "-", and for them only the
// separator flag is checked.
INSTANTIATE_TEST_SUITE_P(
    Table, TrendWindowMenuTest,
    ::testing::Values(
        EntryCase{0, 0, "&Nuova vista", true, false, "Ctrl+N"},
        EntryCase{0, 4, "-", true, false, ""},
        EntryCase{0, 5, "&Chiudi vista", true, false, "Ctrl+U"},
        EntryCase{0, 6, "Chiudi &tutte le viste", true, false, ""},
        EntryCase{0, 7, "-", true, false, ""},
        EntryCase{0, 8, "Stam&pa vista corrente", true, false, ""},
        EntryCase{0, 9, "&Imposta stampante", false, false, ""},
        EntryCase{0, 10, "-", true, false, ""}, EntryCase{0, 11, "Cambia lingua", true, false, ""},
        EntryCase{0, 12, "-", true, false, ""}, EntryCase{0, 13, "&Esci", true, false, ""},
        EntryCase{1, 0, "Copia su &Clipboard", false, false, ""},
        EntryCase{1, 1, "Copia su &Excel", true, false, ""},
        EntryCase{2, 4, "Impostazione &periodo vista", true, false, ""},
        EntryCase{2, 7, "-", true, false, ""},
        EntryCase{2, 8, "Modalita' &Real-Time", true, true, ""},
        EntryCase{2, 9, "-", true, false, ""}, EntryCase{2, 10, "&Ieri", true, false, ""},
        EntryCase{2, 11, "&Oggi", true, false, ""}, EntryCase{2, 12, "-", true, false, ""},
        EntryCase{2, 13, "&Trend Storici", true, true, ""},
        EntryCase{3, 0, "Attiva &Righello", true, false, ""}, EntryCase{3, 1, "-", true, false, ""},
        EntryCase{3, 2, "Attiva &Zoom", true, false, ""},
        EntryCase{3, 3, "&Annulla ultimo zoom", true, false, ""},
        EntryCase{3, 4, "Ripristina &dimensioni originali", true, false, ""},
        EntryCase{3, 5, "-", true, false, ""},
        EntryCase{3, 6, "&Mostra Tabella Valori", true, false, ""},
        EntryCase{3, 7, "Mostra &Legenda Fasi", true, false, ""},
        EntryCase{4, 0, "Sovra&pponi", true, false, ""},
        EntryCase{4, 1, "Affianca &orizzontale", true, false, ""},
        EntryCase{4, 2, "Affianca &verticale", true, false, ""},
        EntryCase{4, 3, "&Disponi icone", false, false, ""},
        EntryCase{5, 0, "&Help", true, false, ""}, EntryCase{5, 1, "About", true, false, ""}),
    [](const auto& info) { return CaseName(info.param); });

TEST_F(TrendWindowTest, MenuTitlesAndSubmenus) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    std::vector<std::string> titles;
    for (const QMenu* menu : window->mnuMain())
        titles.push_back(menu->title().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Modifica", "&Opzioni tempo",
                                                "&Visualizza", "&Finestre", "&?"}));
    // The language submenu hangs from file entry 11 and holds the English entry, then the Italian
    // one.
    ASSERT_NE(window->mnuFile(11)->menu(), nullptr);
    EXPECT_EQ(window->mnuFile(11)->menu()->actions(),
              (QList<QAction*>{window->smnuEnglish(), window->smnuItalian()}));
    EXPECT_EQ(window->smnuEnglish()->text(), "English");
    EXPECT_EQ(window->smnuItalian()->text(), "Italiano");
    ASSERT_NE(window->mnuEdit(0)->menu(), nullptr);
    std::vector<std::string> formats;
    for (const QAction* format : window->mnuEdit(0)->menu()->actions())
        formats.push_back(format->text().toStdString());
    EXPECT_EQ(formats, (std::vector<std::string>{"Testo (TXT)", "Bitmap (BMP)", "Metafile (WMF)",
                                                 "Device Independent Bitmap (DIB)"}));
    // The frame's menu bar shows the six menus of the active window.
    EXPECT_EQ(frame->menuBar()->actions().size(), 6) << "the active window's menus show";
}

TEST_F(TrendWindowTest, PanButtonsCarryTheirToolTipsAndPictures) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    const char* const tips[] = {"Indietro 1 giorno", "Indietro 8 ore", "Indietro 30 minuti",
                                "Avanti 30 minuti",  "Avanti 8 ore",   "Avanti 1 giorno"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(window->cmdPan(i)->toolTip().toStdString(), tips[i]);
        EXPECT_FALSE(window->cmdPan(i)->icon().isNull());
    }
    // The longest shifts share the top row, backward on the left.
    EXPECT_EQ(window->cmdPan(0)->y(), window->cmdPan(5)->y());
    // The shortest shifts share the bottom row, because y grows from button 0 to button 2.
    EXPECT_EQ(window->cmdPan(2)->y(), window->cmdPan(3)->y());
    EXPECT_LT(window->cmdPan(0)->x(), window->cmdPan(5)->x());
    EXPECT_LT(window->cmdPan(0)->y(), window->cmdPan(1)->y());
    EXPECT_LT(window->cmdPan(1)->y(), window->cmdPan(2)->y());
    // The readout labels: two rows of eight, left to right.
    for (int i = 0; i < 16; ++i) {
        // Labels 0 to 7 share one y and labels 8 to 15 another, and within a row x grows with the
        // index.
        EXPECT_EQ(window->lblItem(i)->y(), window->lblItem(i < 8 ? 0 : 8)->y()) << i;
        if (i % 8 > 0)
            EXPECT_GT(window->lblItem(i)->x(), window->lblItem(i - 1)->x()) << i;
    }
    EXPECT_LT(window->lblItem(0)->y(), window->lblItem(8)->y());
}

using test::PanCase;

class TrendWindowPanTest : public test::FrameFixture,
                           public ::testing::WithParamInterface<PanCase> {};

TEST_P(TrendWindowPanTest, ShiftsTheStartByWholeSecondsAndKeepsTheSpan) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    TrendLayout& layout = State(window).Layout;
    // A start 0.6 s past a whole second shows that the fraction is dropped.
    layout.StartTime = ToDayNumber(2026, 12, 4, 6, 30, 15.6);
    const double span = layout.Span;
    // The flag is set by hand so the test can check that panning clears the ruler.
    env.Trends.RulerDrawn[1] = true;
    window->cmdPan(GetParam().index)->click();
    const double expected =
        ToDayNumber(2026, 12, 4, 6, 30, 15) + static_cast<double>(GetParam().seconds) * Second;
    EXPECT_NEAR(layout.StartTime, expected, 1e-4 * Second);
    // The window's new start equals exactly what PannedStart returns for the same start.
    EXPECT_EQ(layout.StartTime,
              PannedStart(ToDayNumber(2026, 12, 4, 6, 30, 15.6), GetParam().index));
    EXPECT_EQ(layout.Span, span);
    EXPECT_FALSE(env.Trends.RulerDrawn[1]);
    EXPECT_EQ(Text(window->lblData(0)),
              Format(layout.StartTime, "hh:mm:ss") + "  " + Format(layout.StartTime, "dd/mm/yyyy"));
}

INSTANTIATE_TEST_SUITE_P(Table, TrendWindowPanTest, test::PanCases(), test::PanCaseName);

// Forward of 31/12/9999 the window stops with its end on the last second;
// the data log is read for it without a message.
TEST_F(TrendWindowTest, PanningForwardStopsAtTheLastDate) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    TrendLayout& layout = State(window).Layout;
    // The view starts at noon of the day of LastMoment, so a one-day step forward would run past
    // it.
    layout.StartTime = ToDayNumber(9999, 12, 31, 12, 0, 0);
    const double span = layout.Span;
    // The first forward click is clamped, and the second finds the window already at the limit.
    // Both leave the end on LastMoment.
    for (int click = 0; click < 2; ++click) {
        window->cmdPan(5)->click();
        EXPECT_NEAR(layout.StartTime, LastMoment - span, 1e-3 * Second) << click;
    }
    EXPECT_EQ(layout.Span, span);
    // The streamed text is built only when the expectation fails, which means the list is not
    // empty, so front() is never read on an empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text;
    window->cmdPan(0)->click();
    // A one-day step back moves the clamped start by exactly 1.
    EXPECT_NEAR(layout.StartTime, LastMoment - span - 1, 1e-3 * Second);
}

TEST_F(TrendWindowTest, YesterdayAndTodayShowWholeDays) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    TrendLayout& layout = State(window).Layout;
    // mnuOpt(10) is yesterday: a whole day from the previous midnight.
    window->mnuOpt(10)->trigger();
    EXPECT_EQ(layout.StartTime, ToDayNumber(2026, 12, 3));
    EXPECT_EQ(layout.Span, 1.0);
    // lblData(1) shows the end of the view, the following midnight.
    EXPECT_EQ(Text(window->lblData(1)), "00:00:00  04/12/2026");
    // now is moved to half a second after midnight, and today must still start at that midnight.
    now = ToDayNumber(2026, 12, 4, 0, 0, 0.5);
    window->mnuOpt(11)->trigger();
    EXPECT_EQ(layout.StartTime, ToDayNumber(2026, 12, 4));
    EXPECT_EQ(layout.Span, 1.0);
}

// Checks everything the real-time mode switches. The toolbar picture is green when on and red when
// off. While it is on, the zoom, time-window and history buttons, the period, yesterday and today
// entries, the zoom entry and the six pan buttons are all disabled.
void ExpectRealTimeStates(const frmTrends& frame, const frmTrend& window, bool on) {
    const Toolbar& toolbar = *frame.Toolbar1();
    EXPECT_EQ(window.RealTimeOn(), on);
    EXPECT_EQ(toolbar.Image(BtnRealTime), on ? "green" : "red");
    for (int button : {BtnZoom, BtnTimeWindow, BtnHistory})
        EXPECT_EQ(toolbar.IsEnabled(button), !on) << button;
    for (int index : {4, 10, 11})
        EXPECT_EQ(window.mnuOpt(index)->isEnabled(), !on) << index;
    EXPECT_EQ(window.mnuVisual(2)->isEnabled(), !on);
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(window.cmdPan(index)->isEnabled(), !on) << index;
}

TEST_F(TrendWindowTest, RealTimeFromTheMenuSwitchesTimerToolbarAndMenus) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // The painting timer runs only while a window is in real time.
    EXPECT_FALSE(frame->tmrPainting()->isActive());
    window->mnuOpt(8)->trigger();
    ExpectRealTimeStates(*frame, *window, true);
    EXPECT_TRUE(frame->tmrPainting()->isActive());
    // Undo and restore are disabled during real time and come back when it ends.
    EXPECT_FALSE(window->mnuVisual(3)->isEnabled());
    EXPECT_FALSE(window->mnuVisual(4)->isEnabled());
    window->mnuOpt(8)->trigger();
    ExpectRealTimeStates(*frame, *window, false);
    EXPECT_FALSE(frame->tmrPainting()->isActive());
    EXPECT_TRUE(window->mnuVisual(3)->isEnabled());
    EXPECT_TRUE(window->mnuVisual(4)->isEnabled());
}

TEST_F(TrendWindowTest, RealTimeFromTheToolbarFollowsThePicture) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    frame->Toolbar1()->Button(BtnRealTime)->trigger();
    ExpectRealTimeStates(*frame, *window, true);
    frame->Toolbar1()->Button(BtnRealTime)->trigger();
    ExpectRealTimeStates(*frame, *window, false);
}

TEST_F(TrendWindowTest, ActivationRewritesTheToolbarForEachWindow) {
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // ActiveWindow holds the slot of the active window, and the second window opened is in slot 2.
    EXPECT_EQ(env.Trends.ActiveWindow, 2);
    EXPECT_EQ(first->Tag(), "1") << "the tag is back after the second window opened";
    second->mnuOpt(8)->trigger();
    ExpectRealTimeStates(*frame, *second, true);

    // Activating the first window rewrites the toolbar from that window's state. It is not in real
    // time and is in ruler mode, so zoom is enabled and ruler is disabled.
    frame->MdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(env.Trends.ActiveWindow, 1);
    ExpectRealTimeStates(*frame, *first, false);
    EXPECT_TRUE(frame->Toolbar1()->IsEnabled(BtnZoom));
    EXPECT_FALSE(frame->Toolbar1()->IsEnabled(BtnRuler));
    EXPECT_TRUE(frame->tmrPainting()->isActive()) << "the other window stays in real time";
    // The frame's first menu is now the first window's File menu.
    EXPECT_EQ(frame->menuBar()->actions().first()->menu(), first->mnuMain()[0]);

    frame->MdiArea()->setActiveSubWindow(second);
    EXPECT_EQ(env.Trends.ActiveWindow, 2);
    ExpectRealTimeStates(*frame, *second, true);
}

TEST_F(TrendWindowTest, AWindowWithoutASlotInItsTagDoesNothingOnActivation) {
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    // A tag of "0" or a non-number gives no slot, so activation leaves ActiveWindow at 2.
    first->SetTag("0");
    frame->MdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(env.Trends.ActiveWindow, 2);
    first->SetTag("x");
    // The window is switched away and back so that activation runs again for the window tagged
    // "x".
    frame->MdiArea()->setActiveSubWindow(second);
    frame->MdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(env.Trends.ActiveWindow, 2);
}

TEST_F(TrendWindowTest, ActivationReexpressesTheSelectionAsFractionsOfThePlot) {
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    TrendWindowState& state = State(first);
    state.SelectionShown = true;
    state.Layout.PlotLeft = 40;
    state.Layout.PlotWidth = 400;
    // (140−40)/400 = 0.25 and (340−40)/400 = 0.75: each cursor column is stored as its offset from
    // PlotLeft divided by PlotWidth.
    state.CursorX1 = 140;
    state.CursorX2 = 340;
    first->Activate();
    EXPECT_DOUBLE_EQ(state.CursorPos1, 0.25);
    EXPECT_DOUBLE_EQ(state.CursorPos2, 0.75);
}

TableEntry& DataLog(Environment& env) {
    // The DbName of the table entry "Dorevoz" shows which database the trend data comes from.
    return env.TableList.at(static_cast<size_t>(FindTable("Dorevoz")));
}

TEST_F(TrendWindowTest, HistoricalModeNeedsTheArchiveFolder) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // ChooseAll answers the archive chooser if it appears. No archive was written here, so it
    // never appears.
    WhenArchivesShown archives(ChooseAll);
    window->mnuOpt(13)->trigger();
    EXPECT_EQ(archives.Shown(), 0);
    EXPECT_FALSE(window->HistoryOn()) << "the mode is not entered";
    EXPECT_EQ(DataLog(env).DbName, "datalog");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "nostorici");
}

TEST_F(TrendWindowTest, HistoricalModeFollowsTheActiveWindow) {
    WriteArchive(env, "20261120_A.mdb", "2026-11-20 10:00:00");
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    WhenArchivesShown archives(ChooseAll);
    second->mnuOpt(13)->trigger();
    // The menu entry enters the mode without asking for a time window.
    EXPECT_EQ(archives.TimeWindowsShown(), 0) << "the menu sets no time window";
    EXPECT_EQ(DataLog(env).DbName, "dbStorico");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "storici");
    // The data-log entry and the toolbar picture follow the active window: datalog for the first,
    // the historical database again for the second.
    frame->MdiArea()->setActiveSubWindow(first);
    EXPECT_EQ(DataLog(env).DbName, "datalog");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "nostorici");
    frame->MdiArea()->setActiveSubWindow(second);
    EXPECT_EQ(DataLog(env).DbName, "dbStorico");

    // The historical database file exists while the mode is on and is removed when the menu entry
    // turns the mode off.
    ASSERT_TRUE(std::filesystem::exists(HistoricalDbPath()));
    const TrendLayout before = State(second).Layout;
    second->mnuOpt(13)->trigger();
    EXPECT_FALSE(second->HistoryOn());
    EXPECT_EQ(DataLog(env).DbName, "datalog");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "nostorici");
    EXPECT_FALSE(std::filesystem::exists(HistoricalDbPath()));
    EXPECT_EQ(State(second).Layout.StartTime, before.StartTime) << "the menu keeps the window";
}

TEST_F(TrendWindowTest, LeavingHistoricalModeFromTheToolbarShowsRecentData) {
    WriteArchive(env, "20261120_A.mdb", "2026-11-20 10:00:00");
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    WhenArchivesShown archives(ChooseAll);
    frame->Toolbar1()->Button(BtnHistory)->trigger();
    EXPECT_TRUE(window->HistoryOn());
    // Unlike the menu, the toolbar asks for a time window when entering the mode.
    EXPECT_EQ(archives.TimeWindowsShown(), 1) << "the toolbar asks for the time window";
    ASSERT_TRUE(std::filesystem::exists(HistoricalDbPath()));
    frame->Toolbar1()->Button(BtnHistory)->trigger();
    EXPECT_FALSE(window->HistoryOn());
    EXPECT_FALSE(std::filesystem::exists(HistoricalDbPath()));
    // Leaving through the toolbar shows 0.33 of a day ending at now, the fixture's clock.
    EXPECT_EQ(State(window).Layout.StartTime, now - 0.33);
    EXPECT_EQ(State(window).Layout.Span, 0.33);
}

TEST_F(TrendWindowTest, RealTimeFromTheToolbarLeavesHistoricalData) {
    WriteArchive(env, "20261120_A.mdb", "2026-11-20 10:00:00");
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    WhenArchivesShown archives(ChooseAll);
    window->mnuOpt(13)->trigger();
    ASSERT_EQ(DataLog(env).DbName, "dbStorico");
    // Real time turns historical mode off and switches the data log back.
    frame->Toolbar1()->Button(BtnRealTime)->trigger();
    EXPECT_TRUE(window->RealTimeOn());
    EXPECT_FALSE(window->HistoryOn());
    EXPECT_EQ(DataLog(env).DbName, "datalog");
    EXPECT_EQ(frame->Toolbar1()->Image(BtnHistory), "nostorici");
}

TEST_F(TrendWindowTest, RulerAndZoomModesSwitchMenusAndToolbar) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // The flag is set by hand to check that entering zoom mode clears the ruler.
    env.Trends.RulerDrawn[1] = true;
    frame->Toolbar1()->Button(BtnZoom)->trigger();
    // In zoom mode CursorMode is 0. The ruler entry and button are offered, the zoom entry and
    // button are not, and undo and restore are enabled.
    EXPECT_EQ(State(window).CursorMode, 0);
    EXPECT_TRUE(window->mnuVisual(0)->isEnabled());
    EXPECT_FALSE(window->mnuVisual(2)->isEnabled());
    EXPECT_TRUE(window->mnuVisual(3)->isEnabled());
    EXPECT_TRUE(window->mnuVisual(4)->isEnabled());
    EXPECT_FALSE(frame->Toolbar1()->IsEnabled(BtnZoom));
    EXPECT_TRUE(frame->Toolbar1()->IsEnabled(BtnRuler));
    EXPECT_FALSE(env.Trends.RulerDrawn[1]);

    // The ruler entry sets CursorMode back to -1 and reverses every switch, and undo and restore
    // are disabled again.
    window->mnuVisual(0)->trigger();
    EXPECT_EQ(State(window).CursorMode, -1);
    EXPECT_FALSE(window->mnuVisual(0)->isEnabled());
    EXPECT_TRUE(window->mnuVisual(2)->isEnabled());
    EXPECT_FALSE(window->mnuVisual(3)->isEnabled());
    EXPECT_FALSE(window->mnuVisual(4)->isEnabled());
    EXPECT_TRUE(frame->Toolbar1()->IsEnabled(BtnZoom));
    EXPECT_FALSE(frame->Toolbar1()->IsEnabled(BtnRuler));

    // The menu and the toolbar switch modes interchangeably.
    window->mnuVisual(2)->trigger();
    EXPECT_EQ(State(window).CursorMode, 0);
    frame->Toolbar1()->Button(BtnRuler)->trigger();
    EXPECT_EQ(State(window).CursorMode, -1);
}

TEST_F(TrendWindowTest, UndoAndRestoreBeforeAnyZoomOnlyReturnToTheRuler) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    const TrendLayout before = State(window).Layout;
    // With no zoom made, undo and restore each leave the view unchanged, return to ruler mode and
    // keep restore disabled.
    for (int index : {3, 4}) {
        window->mnuVisual(2)->trigger();
        window->mnuVisual(index)->trigger();
        EXPECT_EQ(State(window).Layout.StartTime, before.StartTime) << index;
        EXPECT_EQ(State(window).Layout.Span, before.Span) << index;
        EXPECT_EQ(State(window).CursorMode, -1) << index;
        EXPECT_FALSE(window->mnuVisual(4)->isEnabled()) << index;
    }
}

TEST_F(TrendWindowTest, UndoReturnsToThePreviousWindowAndRestoreToTheFirst) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    TrendLayout& layout = State(window).Layout;
    const double initialStart = layout.StartTime;
    const double initialSpan = layout.Span;
    window->mnuVisual(2)->trigger();
    // A zoom is faked by setting a previous view and a narrower current view by hand.
    window->PreviousStart = initialStart + 0.1;
    window->PreviousSpan = 0.05;
    layout.StartTime = initialStart + 0.12;
    layout.Span = 0.01;
    window->mnuVisual(3)->trigger();
    EXPECT_EQ(layout.StartTime, initialStart + 0.1);
    EXPECT_EQ(layout.Span, 0.05);
    EXPECT_TRUE(window->mnuVisual(4)->isEnabled()) << "the first window can still be restored";
    window->mnuVisual(4)->trigger();
    EXPECT_EQ(layout.StartTime, initialStart);
    EXPECT_EQ(layout.Span, initialSpan);
    // Restore clears the previous view to 0, leaving undo nothing to return to, and restore is
    // disabled again.
    EXPECT_EQ(window->PreviousStart, 0);
    EXPECT_EQ(window->PreviousSpan, 0);
    EXPECT_FALSE(window->mnuVisual(4)->isEnabled());
    EXPECT_EQ(State(window).CursorMode, -1);
}

TEST_F(TrendWindowTest, APlotNeverGetsSmallerThanItsMinimum) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    // The window leaves the maximised state so that the sizes below can be set.
    window->showNormal();
    for (QSize size : {QSize(120, 90), QSize(300, 200), QSize(420, 160)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        // The plot keeps at least 395 by 120 pixels even when the window is smaller.
        EXPECT_GE(window->picTrendBox()->width(), 395) << size.width();
        EXPECT_GE(window->picTrendBox()->height(), 120) << size.height();
    }
    window->resize(900, 700);
    QCoreApplication::processEvents();
    // At a large size the plot fills the client area less 10 pixels on each side, and the label
    // panel is aligned above it.
    EXPECT_EQ(window->picTrendBox()->width(), window->Client()->width() - 20);
    EXPECT_EQ(window->picTrendBox()->x(), 10);
    EXPECT_EQ(window->pnlLabel()->x(), 10);
    EXPECT_EQ(window->pnlLabel()->width(), window->picTrendBox()->width());
    EXPECT_GE(window->picTrendBox()->y(), window->pnlLabel()->geometry().bottom())
        << "the plot never covers the header";
}

TEST_F(TrendWindowTest, FontsStayBetweenEightAndTenPointsThroughResizes) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    window->showNormal();
    for (QSize size : {QSize(1400, 900), QSize(200, 150), QSize(2400, 900), QSize(640, 480),
                       QSize(639, 480), QSize(1000, 700)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        for (const ScaledControl& control : window->Controls().Controls()) {
            // Controls of kind Other are skipped by the font check.
            if (control.kind == ControlKind::Other)
                continue;
            const double points = control.widget->font().pointSizeF();
            EXPECT_GE(points, 8) << control.widget->objectName().toStdString();
            EXPECT_LE(points, 10) << control.widget->objectName().toStdString();
        }
    }
}

struct LanguageCase {
    const char* name;
    bool english;
    const char* value;
};

void PrintTo(const LanguageCase& value, std::ostream* out) {
    *out << value.name;
}

class TrendWindowLanguageTest : public test::FrameFixture,
                                public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TrendWindowLanguageTest, WritesTheChoiceForTheNextStart) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    (GetParam().english ? window->smnuEnglish() : window->smnuItalian())->trigger();
    // The choice is written to the Multilanguage section of the ini file in the home folder: "0"
    // for English, "1" for Italian.
    EXPECT_EQ(ReadIniValue("Multilanguage", "Language", home.File("trendview.INI")),
              std::optional<std::string>(GetParam().value));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Per cambiare lingua occorre riavviare il programma");
    EXPECT_EQ(messages.shown[0].title, "Gestione Multilingua");
    EXPECT_EQ(messages.shown[0].buttons, 48);
}

INSTANTIATE_TEST_SUITE_P(Table, TrendWindowLanguageTest,
                         ::testing::Values(LanguageCase{"English", true, "0"},
                                           LanguageCase{"Italian", false, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrendWindowTest, WindowsAreTiledAndCascaded) {
    frmTrend* first = Open(12);
    frmTrend* second = Open(20);
    ASSERT_NE(second, nullptr);
    // mnuWin(2) places the windows side by side: same top, different left edges, full viewport
    // height.
    second->mnuWin(2)->trigger();
    EXPECT_FALSE(first->isMaximized());
    EXPECT_EQ(first->y(), second->y());
    EXPECT_NE(first->x(), second->x());
    EXPECT_EQ(first->height(), frame->MdiArea()->viewport()->height());
    // mnuWin(1) stacks them one above the other, each as wide as the viewport.
    second->mnuWin(1)->trigger();
    EXPECT_EQ(first->x(), second->x());
    EXPECT_NE(first->y(), second->y());
    EXPECT_EQ(first->width(), frame->MdiArea()->viewport()->width());
    // mnuWin(0) cascades them. The first sits at the origin and the second is offset equally right
    // and down, with both the same size and at least half the viewport.
    second->mnuWin(0)->trigger();
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    EXPECT_GT(second->x(), 0);
    EXPECT_EQ(second->x(), second->y());
    EXPECT_EQ(first->size(), second->size());
    EXPECT_GE(first->width(), frame->MdiArea()->viewport()->width() / 2);
    EXPECT_GE(first->height(), frame->MdiArea()->viewport()->height() / 2);
}

TEST_F(TrendWindowTest, AboutShowsTheVersion) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    window->mnuInfo()->trigger();
    // The about window is found as a child of the frame and is shown without being modal.
    frmAbout* about = frame->findChild<frmAbout*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_TRUE(about->windowTitle().startsWith("About "));
    EXPECT_TRUE(about->lblVersion()->text().startsWith("Versione "));
    about->close();
}

// The print entries of the window and of the toolbar open the print window;
// the help entry has nothing to show.
TEST_F(TrendWindowTest, PrintEntriesOpenThePrintWindow) {
    frmTrend* window = Open(12);
    ASSERT_NE(window, nullptr);
    const auto printWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<frmPTrend*>(widget) && widget->isVisible() ? 1 : 0;
        return count;
    };
    const QWidgetList before = QApplication::topLevelWidgets();
    // The help entry must open no top-level widget.
    window->mnuHelp()->trigger();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before.size());
    window->mnuFile(8)->trigger();
    EXPECT_EQ(printWindows(), 1);
    // The print windows are closed between the two checks, so the toolbar button must open a new
    // one.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<frmPTrend*>(widget))
            widget->close();
    EXPECT_TRUE(frame->Toolbar1()->IsEnabled(BtnPrint));
    frame->Toolbar1()->Button(BtnPrint)->trigger();
    EXPECT_EQ(printWindows(), 1);
    EXPECT_TRUE(messages.shown.empty());
    // The print windows leave the count of open trend windows at 1.
    EXPECT_EQ(env.Trends.OpenWindowCount, 1);
}

} // namespace
} // namespace tv
