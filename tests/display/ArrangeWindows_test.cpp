/*
 * Drives the MDI frame of trend windows through operator steps and checks, after each step, that
 * the frame is still sound. ArrangeFixture records each opened window in `opened` and runs a Step
 * with Do, which finishes by processing pending events. ExpectSound then checks six things:
 * windows stay inside the client area, each window's layout matches its size, the active window is
 * on top and is the one the toolbar uses, the screen matches a fresh paint, fonts stay readable,
 * and real-time plots match a fresh drawing. Table scenarios, resizing while drawing, and twenty
 * windows closed in five orders all use these checks.
 */
#include "FrameFixture.h"

#include "display/PlotPicture.h"
#include "display/Toolbar.h"
#include "trenddata/LoadTrendData.h"

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

namespace tv {
namespace {

// What the operator does in one step. `window` counts the windows in the
// order they were opened, from 1; 0 is the active one.
enum class Act {
    // The order of these values must match the names table in Name, which is indexed by the
    // enumerator's integer value.
    Open,
    Activate,
    Cascade,
    TileHorizontal,
    TileVertical,
    Restore,
    Maximize,
    CloseView,
    RealTime,
    Repaint,
    ShrinkFrame,
    MaximizeFrame
};

// `window` defaults to 0, so steps built from just an Act, like the short constants below, act on
// the active window.
struct Step {
    Act act;
    int window = 0;
};

// Formats as width x height + x + y; a 300 by 200 rectangle at (10, 20) gives "300x200+10+20".
std::string Describe(const QRect& rect) {
    std::ostringstream text;
    text << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
    return text.str();
}

// The frame with its windows as the operator opened them, and the checks
// that must hold after anything the operator does to them.
class ArrangeFixture : public test::FrameFixture {
protected:
    QMdiArea* Area() const { return frame->MdiArea(); }

    // Number 0 gives the active sub-window cast to frmTrend, which is null when none is active.
    // Other numbers index `opened` with at(), so a number past the windows opened throws. A
    // deleted window's QPointer gives null.
    frmTrend* Window(int number) const {
        if (number == 0)
            return qobject_cast<frmTrend*>(Area()->activeSubWindow());
        return opened.at(static_cast<size_t>(number - 1));
    }

    // The windows still open, in the order they were opened.
    std::vector<frmTrend*> OpenWindows() const {
        // A window counts as open only while its QPointer is non-null and the window is visible,
        // so windows closed but not yet deleted are left out.
        std::vector<frmTrend*> open;
        for (const QPointer<frmTrend>& window : opened) {
            if (window && window->isVisible())
                open.push_back(window);
        }
        return open;
    }

    void Do(const Step& step) {
        switch (step.act) {
        case Act::Open:
            // The argument alternates with the count already opened: the first window gets 12, the
            // second 20, the third 12 again.
            opened.emplace_back(Open(opened.size() % 2 ? 20 : 12));
            break;
        case Act::Activate:
            Area()->setActiveSubWindow(Window(step.window));
            break;
        // The arrangements from the menu bar, which shows the active
        // window's menus.
        case Act::Cascade:
            // Menu items 0, 1 and 2 of mnuWin are used here as cascade, tile horizontally and tile
            // vertically. These steps need an active window, since Window(0) is dereferenced.
            Window(0)->mnuWin(0)->trigger();
            break;
        case Act::TileHorizontal:
            Window(0)->mnuWin(1)->trigger();
            break;
        case Act::TileVertical:
            Window(0)->mnuWin(2)->trigger();
            break;
        case Act::Restore:
            Window(step.window)->showNormal();
            break;
        case Act::Maximize:
            Window(step.window)->showMaximized();
            break;
        case Act::CloseView:
            // Item 5 of mnuFile is the close-view entry used by every CloseView step.
            Window(step.window)->mnuFile(5)->trigger();
            break;
        case Act::RealTime:
            // The toolbar button acts on whichever window the frame takes as active, which is what
            // ActiveOnTop checks.
            frame->Toolbar1()->Button(BtnRealTime)->trigger();
            break;
        case Act::Repaint:
            // Two minutes after the latest end of a window: every window in
            // real time is due.
            for (frmTrend* window : OpenWindows())
                now = std::max(now, State(window).Layout.StartTime + State(window).Layout.Span);
            // Times are in days, so 2.0 / 1440 is two minutes (1440 minutes a day). With a latest
            // window end of 0.5, `now` becomes about 0.50139.
            now += 2.0 / 1440;
            // The painting timer's handler is called directly, so the repaint happens at once
            // rather than waiting for the timer.
            frame->tmrPainting_Timer();
            break;
        case Act::ShrinkFrame:
            frame->showNormal();
            // showNormal first, so the new geometry applies to an unmaximized frame; the top-left
            // stays and the size scales by two thirds, e.g. 1200x900 to 800x600.
            frame->setGeometry(QRect(frame->geometry().topLeft(), frame->size() * 2 / 3));
            break;
        case Act::MaximizeFrame:
            frame->showMaximized();
            break;
        }
        // Lets the layout, activation and paint events caused by the step run before any check
        // reads the frame.
        QCoreApplication::processEvents();
    }

    // No window reaches past the frame's client area, so the frame never
    // needs scroll bars.
    ::testing::AssertionResult AllInside() const {
        // Sub-windows are children of the viewport, so their geometry is in the same coordinates
        // as this rectangle.
        const QRect room = Area()->viewport()->rect();
        if (Area()->horizontalScrollBar()->isVisible() || Area()->verticalScrollBar()->isVisible())
            return ::testing::AssertionFailure() << "the frame shows scroll bars";
        for (QMdiSubWindow* window : Area()->subWindowList()) {
            if (window->isVisible() && !room.contains(window->geometry()))
                return ::testing::AssertionFailure()
                       << window->windowTitle().toStdString() << " at "
                       << Describe(window->geometry()) << " outside " << Describe(room);
        }
        return ::testing::AssertionSuccess();
    }

    // The window on top is the active one, and the one the toolbar acts on.
    ::testing::AssertionResult ActiveOnTop() const {
        QMdiSubWindow* top = nullptr;
        // StackingOrder lists windows from bottom to top, so the last visible one is the top
        // window.
        for (QMdiSubWindow* window : Area()->subWindowList(QMdiArea::StackingOrder)) {
            if (window->isVisible())
                top = window;
        }
        // With no visible window, the only sound state is ActiveWindow 0.
        if (top == nullptr)
            return env.Trends.ActiveWindow == 0 ? ::testing::AssertionSuccess()
                                                : ::testing::AssertionFailure()
                                                      << "no window, ActiveWindow "
                                                      << env.Trends.ActiveWindow;
        if (Area()->activeSubWindow() != top)
            return ::testing::AssertionFailure()
                   << top->windowTitle().toStdString() << " is on top, "
                   << (Area()->activeSubWindow() ? Area()->activeSubWindow()->windowTitle()
                                                 : QString("none"))
                          .toStdString()
                   << " is active";
        // The index the environment keeps as active must name the same window that is on top.
        if (frame->TrendWindow(env.Trends.ActiveWindow) != top)
            return ::testing::AssertionFailure()
                   << top->windowTitle().toStdString() << " is on top, ActiveWindow is "
                   << env.Trends.ActiveWindow;
        return ::testing::AssertionSuccess();
    }

    // What the screen shows of every window's client area is what painting
    // the frame afresh gives: nothing is left unpainted or painted from a
    // stale picture.
    ::testing::AssertionResult Painted() const {
        // grabWindow reads what the screen holds, while grab() paints the frame's widgets afresh.
        // A size mismatch means the screen gave no usable picture.
        const QImage shown = frame->screen()
                                 ->grabWindow(frame->winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (shown.size() != fresh.size())
            return ::testing::AssertionFailure() << "the screen holds no picture of the frame";
        // The MDI area in frame coordinates; each client rectangle is clipped to it so pixels
        // outside the area are not compared.
        const QRect area(Area()->mapTo(frame.get(), QPoint(0, 0)), Area()->size());
        for (frmTrend* window : OpenWindows()) {
            const QWidget* client = window->Client();
            const QRect place =
                QRect(client->mapTo(frame.get(), QPoint(0, 0)), client->size()).intersected(area);
            int wrong = 0;
            QPoint first;
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    // Counts every mismatching pixel but records the position of the first one
                    // only, for the message.
                    if (shown.pixel(x, y) != fresh.pixel(x, y) && wrong++ == 0)
                        first = QPoint(x, y);
                }
            }
            if (wrong > 0) {
                // Names the widget under the first wrong pixel, or "nothing" when no child is
                // there.
                const QWidget* there = frame->childAt(first);
                return ::testing::AssertionFailure()
                       << wrong << " pixels of " << window->windowTitle().toStdString()
                       << " not painted, the first in "
                       << (there ? there->objectName().toStdString() : "nothing");
            }
        }
        return ::testing::AssertionSuccess();
    }

    // Labels, boxes and buttons of every window can still be read.
    ::testing::AssertionResult Readable() const {
        for (frmTrend* window : OpenWindows()) {
            for (const ScaledControl& control : window->Controls().Controls()) {
                const double points = control.widget->font().pointSizeF();
                // Controls of kind Other are exempt; all others must stay at or above
                // SmallestWindowFont points.
                if (control.kind != ControlKind::Other && points < SmallestWindowFont)
                    return ::testing::AssertionFailure()
                           << control.widget->objectName().toStdString() << " of "
                           << window->windowTitle().toStdString() << " at " << points << " pt";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // A window in real time shows the picture drawn for its plot as the plot
    // is now, also when its size changed since the last repaint.
    ::testing::AssertionResult PlotsFit() const {
        for (frmTrend* window : OpenWindows()) {
            // Only windows in real time are checked; others are skipped.
            if (!window->RealTimeOn())
                continue;
            PlotPicture* plot = window->picTrendBox();
            const QImage shown = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Draws the window's trend data onto a new surface of the plot's current size and
            // compares pixel for pixel. A picture left over from an earlier size differs.
            std::unique_ptr<QtSurface> fresh = MakeSurface(plot->size());
            LoadTrendData(window->TagSlot(), *fresh);
            if (shown != fresh->Image().convertToFormat(QImage::Format_RGB32))
                return ::testing::AssertionFailure() << window->windowTitle().toStdString()
                                                     << " shows a picture not drawn for its "
                                                     << Describe(plot->geometry()) << " plot";
        }
        return ::testing::AssertionSuccess();
    }

    // Every window is laid out for the size it has.
    ::testing::AssertionResult LaidOut() const {
        for (frmTrend* window : OpenWindows()) {
            const QSize client = window->Client()->size();
            // Minimized windows are skipped; for the rest, the size recorded at the last layout
            // must equal the client size now.
            if (!window->isMinimized() &&
                QSize(window->LastClientWidth, window->LastClientHeight) != client)
                return ::testing::AssertionFailure()
                       << window->windowTitle().toStdString() << " is laid out for "
                       << window->LastClientWidth << "x" << window->LastClientHeight << ", not "
                       << client.width() << "x" << client.height();
        }
        return ::testing::AssertionSuccess();
    }

    // Uses EXPECT so all six checks report even when an earlier one fails; `after` names the steps
    // done so far.
    void ExpectSound(const std::string& after) const {
        EXPECT_TRUE(AllInside()) << after;
        EXPECT_TRUE(LaidOut()) << after;
        EXPECT_TRUE(ActiveOnTop()) << after;
        EXPECT_TRUE(Painted()) << after;
        EXPECT_TRUE(Readable()) << after;
        EXPECT_TRUE(PlotsFit()) << after;
    }

    // Entries are never removed, so index plus one stays the window's opening number after others
    // close.
    std::vector<QPointer<frmTrend>> opened;
};

std::string Name(const Step& step) {
    static const char* const names[] = {"Open",         "Activate", "Cascade",     "TileHorizontal",
                                        "TileVertical", "Restore",  "Maximize",    "CloseView",
                                        "RealTime",     "Repaint",  "ShrinkFrame", "MaximizeFrame"};
    // For example, {Act::Restore, 4} prints "Restore 4", and a step on the active window prints
    // just its name.
    return names[static_cast<int>(step.act)] +
           (step.window != 0 ? " " + std::to_string(step.window) : std::string());
}

struct ScenarioCase {
    const char* name;
    std::vector<Step> steps;
};

// Makes gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const ScenarioCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class ArrangeScenarioTest : public ArrangeFixture,
                            public ::testing::WithParamInterface<ScenarioCase> {};

// The message lists every step done so far, e.g. "after Open, Open, Cascade". The loop stops at
// the first failing step, since later failures would only follow from it.
TEST_P(ArrangeScenarioTest, EveryWindowInsidePaintedAndTheActiveOneOnTop) {
    std::string done;
    for (const Step& step : GetParam().steps) {
        Do(step);
        done += (done.empty() ? "" : ", ") + Name(step);
        ExpectSound("after " + done);
        if (HasFailure())
            return;
    }
}

// Short names for the tables below; each acts on the active window.
constexpr Step O{Act::Open};
constexpr Step C{Act::Cascade};
constexpr Step TH{Act::TileHorizontal};
constexpr Step TV{Act::TileVertical};
constexpr Step RT{Act::RealTime};
constexpr Step P{Act::Repaint};
constexpr Step U{Act::CloseView};
constexpr Step Shrink{Act::ShrinkFrame};
constexpr Step Grow{Act::MaximizeFrame};

constexpr Step Activate(int window) {
    return {Act::Activate, window};
}
constexpr Step Restore(int window) {
    return {Act::Restore, window};
}
constexpr Step Maximize(int window) {
    return {Act::Maximize, window};
}
constexpr Step CloseView(int window) {
    return {Act::CloseView, window};
}

// The last argument makes each case's name its test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrangeScenarioTest,
    ::testing::Values(
        ScenarioCase{"CascadeAfterActivatingTheMiddleWindow", {O, O, O, Activate(2), C}},
        ScenarioCase{"CascadeAfterActivatingTheFirstWindow", {O, O, O, C, Activate(1), C, TV, C}},
        ScenarioCase{"TileVerticallyThenHorizontally", {O, O, O, TV, TH, TV, TH}},
        ScenarioCase{"EveryArrangementFromMaximized", {O, O, O, C, TH, TV, C, TH}},
        ScenarioCase{"RestoreAfterTilingClosingAndOpeningMore",
                     {O, O, TV, U, O, O, Restore(4), Restore(1)}},
        ScenarioCase{"CloseViewOnAMaximizedWindow", {O, O, O, U, U, U}},
        ScenarioCase{"CloseViewOnAMaximizedWindowAfterTiling", {O, O, TV, O, U, U}},
        ScenarioCase{"MaximizeAndRestoreEachInTurn",
                     {O, O, O, TH, Maximize(1), Restore(1), Maximize(3), Activate(2), Restore(2)}},
        ScenarioCase{"RepaintAfterEachChangeOfSize",
                     {O, RT, P, O, RT, P, TV, P, TH, P, C, P, U, P, Restore(1), P}},
        ScenarioCase{"ShrinkTheFrameAfterEachArrangement",
                     {O, O, O, TV, Shrink, Grow, TH, Shrink, Grow, C, Shrink, U, Grow}},
        ScenarioCase{"ArrangeWhileRealTimeRuns", {O, RT, O, RT, O, P, TV, P, TH, P, U, P, C, P}},
        ScenarioCase{"CloseTheTopWindowAfterCascade", {O, O, O, O, C, U, Activate(1), C, U}}),
    [](const auto& info) { return std::string(info.param.name); });

using ArrangeTest = ArrangeFixture;

// The toolbar acts on the window the operator sees in front.
TEST_F(ArrangeTest, RealTimeAfterCascadeSwitchesTheWindowInFront) {
    // Window 2 is activated before the cascade, so it must end on top. Real time must switch on
    // for it alone.
    for (const Step& step : {O, O, O, Activate(2), C, RT})
        Do(step);
    EXPECT_EQ(Area()->subWindowList(QMdiArea::StackingOrder).last(), Window(2));
    EXPECT_TRUE(Window(2)->RealTimeOn());
    EXPECT_FALSE(Window(1)->RealTimeOn());
    EXPECT_FALSE(Window(3)->RealTimeOn());
}

TEST_F(ArrangeTest, NarrowTilesKeepLabelsReadable) {
    for (int i = 0; i < 8; ++i)
        Do(O);
    Do(TV);
    // Eight windows tiled vertically; the ASSERT stops the test if the tiles are not narrow enough
    // to test anything.
    ASSERT_LT(Window(1)->width(), 120) << "the tiles are narrow";
    EXPECT_TRUE(Readable());
    Do(TH);
    EXPECT_TRUE(Readable());
}

// A window whose size changes while its trend is being drawn (events are let
// through then) ends drawn for the size it has, whether the drawing under way
// was its own layout or the real-time repaint.
struct DrawingCase {
    const char* name;
    Step during;
};

void PrintTo(const DrawingCase& drawing, std::ostream* out) {
    *out << drawing.name;
}

class ResizeWhileDrawingTest : public ArrangeFixture,
                               public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(ResizeWhileDrawingTest, TheWindowEndsDrawnForItsSize) {
    // Two windows in real time, tiled and repainted once, so both have drawn pictures before the
    // resize.
    for (const Step& step : {O, RT, O, RT, TV, P})
        Do(step);
    frmTrend* window = Window(1);
    // The zero-delay timer fires at the first event processing, which happens in the middle of the
    // drawing started by the next step; the window shrinks by 60 by 40.
    QTimer::singleShot(0, window, [window] { window->resize(window->size() - QSize(60, 40)); });
    Do(GetParam().during);
    ExpectSound("after " + Name(GetParam().during));
}

INSTANTIATE_TEST_SUITE_P(Table, ResizeWhileDrawingTest,
                         ::testing::Values(DrawingCase{"ItsOwnLayout", TH},
                                           DrawingCase{"TheRealTimeRepaint", P}),
                         [](const auto& info) { return std::string(info.param.name); });

// Twenty windows, five in real time, through every arrangement and then
// closed one by one in an order of the case, with a repaint and now and then
// an arrangement between two closes.
enum class CloseOrder { FirstToLast, LastToFirst, ActiveEachTime, MiddleOutward, OddThenEven };

struct LoadCase {
    const char* name;
    CloseOrder order;
};

void PrintTo(const LoadCase& load, std::ostream* out) {
    *out << load.name;
}

class TwentyWindowsTest : public ArrangeFixture, public ::testing::WithParamInterface<LoadCase> {
protected:
    // The opening number of the next window to close; 0 is the active one.
    int NextToClose() const {
        // Opening numbers (from 1) of the visible windows. Every order except ActiveEachTime needs
        // at least one, which holds because the test closes exactly as many windows as it opened.
        std::vector<int> open;
        for (size_t i = 0; i < opened.size(); ++i) {
            if (opened[i] && opened[i]->isVisible())
                open.push_back(static_cast<int>(i) + 1);
        }
        switch (GetParam().order) {
        case CloseOrder::FirstToLast:
            return open.front();
        case CloseOrder::LastToFirst:
            return open.back();
        case CloseOrder::ActiveEachTime:
            return 0;
        case CloseOrder::MiddleOutward:
            // The middle by index: open windows {1, 2, 4, 5} give index 2, window 4.
            return open[open.size() / 2];
        case CloseOrder::OddThenEven:
            break;
        }
        const auto odd = std::find_if(open.begin(), open.end(), [](int n) { return n % 2 == 1; });
        // The lowest odd-numbered open window; once only even ones remain, the lowest of those.
        return odd != open.end() ? *odd : open.front();
    }
};

TEST_P(TwentyWindowsTest, ArrangedAndClosedWhileRealTimeRuns) {
    constexpr int Count = 20;
    for (int i = 0; i < Count; ++i)
        Do(O);
    // Windows 1, 5, 9, 13 and 17 go into real time; each is activated first because the toolbar
    // acts on the active window.
    for (int number = 1; number <= Count; number += 4) {
        Do(Activate(number));
        Do(RT);
    }
    for (const Step& arrangement : {C, TH, TV, C}) {
        Do(arrangement);
        Do(P);
        ExpectSound("after " + Name(arrangement));
    }
    const Step arrangements[] = {TV, C, TH};
    // The loop stops early after a failure, so one fault does not flood the log.
    for (int closed = 1; closed <= Count && !HasFailure(); ++closed) {
        const int number = NextToClose();
        Do(CloseView(number));
        Do(P);
        if (closed % 3 == 0)
            Do(arrangements[closed / 3 % 3]);
        ExpectSound("after closing " + std::to_string(closed) + " windows, the last " +
                    std::to_string(number));
    }
    // With every window closed, the environment's count and active index must both be back to 0.
    EXPECT_EQ(env.Trends.OpenWindowCount, 0);
    EXPECT_EQ(env.Trends.ActiveWindow, 0);
    EXPECT_TRUE(OpenWindows().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, TwentyWindowsTest,
                         ::testing::Values(LoadCase{"FirstToLast", CloseOrder::FirstToLast},
                                           LoadCase{"LastToFirst", CloseOrder::LastToFirst},
                                           LoadCase{"ActiveEachTime", CloseOrder::ActiveEachTime},
                                           LoadCase{"MiddleOutward", CloseOrder::MiddleOutward},
                                           LoadCase{"OddThenEven", CloseOrder::OddThenEven}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
