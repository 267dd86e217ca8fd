/*
 * Tests how the trend window handles the mouse on trend 12. A click places a ruler and fills the
 * pen readouts, and a drag in zoom mode turns a band into the new time window. The fixture opens
 * the window and sets a two-hour view, then sends mouse events straight to the plot widget at its
 * vertical middle, with each x computed from the layout by XAt. Results are checked through the
 * window's shared state, the readout labels and snapshots of the plot image. Equal snapshots prove
 * that rulers and bands are erased without leaving pixels behind.
 */
#include "FrameFixture.h"

#include "display/PlotPicture.h"
#include "display/Toolbar.h"
#include "sidewindows/frmViewInfo.h"
#include "trenddata/LoadTrendData.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <ostream>

namespace tv {
namespace {

// Date values count in days, so one second is 1/86400 of a day.
constexpr double Second = 1.0 / 86400;

// Trend 12 over the two hours around its data-log rows (10:00:00 to
// 10:00:20, pens 1 and 2 sampled every ten seconds), driven by the mouse.
class RulerZoomTest : public test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        window = Open(12);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use window without
        // checking it again.
        ASSERT_NE(window, nullptr);
        // The view starts at 09:00 and spans 2/24 of a day, two hours, which puts the rows logged
        // at 10:00 near the middle of the plot.
        ShowWindow(ToDayNumber(2026, 12, 4, 9, 0, 0), 2.0 / 24);
    }

    void ShowWindow(double start, double span) {
        Layout().StartTime = start;
        Layout().Span = span;
        RefreshTrend(window->TagSlot(), true);
    }

    TrendLayout& Layout() { return State(window).Layout; }
    // copy() takes a deep copy, so a snapshot keeps its pixels while later clicks redraw the
    // surface.
    QImage Picture() { return static_cast<QtSurface&>(window->picTrend()).Image().copy(); }
    // A pen's readout is the label seven places after its index: pen 1 reads label 8 and pen 2
    // reads label 9, at the start of the second row of eight labels.
    std::string Readout(int pen) const { return window->lblItem(pen + 7)->text().toStdString(); }

    // The pixel column of a time of the window.
    double XAt(double time) {
        // Maps a time linearly onto the plot's width. Example: 10:00:12 in the two-hour view from
        // 09:00 is 3612 s of 7200 s, so its pixel lies about 0.5017 of PlotWidth right of
        // PlotLeft.
        return Layout().PlotLeft + (time - Layout().StartTime) * Layout().PlotWidth / Layout().Span;
    }
    double MidY() { return Layout().PlotTop + Layout().PlotHeight / 2.0; }

    // sendEvent delivers the event synchronously, so its effects can be checked as soon as the
    // call returns.
    void Mouse(QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons buttons) {
        PlotPicture* picture = window->picTrendBox();
        const QPointF local(x, MidY());
        QMouseEvent event(type, local, picture->mapToGlobal(local), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(picture, &event);
    }
    // A press reports the pressed button both as the event's button and as the only held button.
    void Press(double x, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonPress, x, button, button);
    }
    // A move has no button of its own but lists the held ones, which is how Qt reports moves
    // during a drag.
    void Move(double x, Qt::MouseButtons buttons = Qt::LeftButton) {
        Mouse(QEvent::MouseMove, x, Qt::NoButton, buttons);
    }
    // After a release no button is held, so the held set is Qt::NoButton.
    void Release(double x, Qt::MouseButton button = Qt::LeftButton) {
        Mouse(QEvent::MouseButtonRelease, x, button, Qt::NoButton);
    }
    void Click(double x, Qt::MouseButton button = Qt::LeftButton) {
        Press(x, button);
        Release(x, button);
    }
    // The drag passes through the midpoint, so the window sees two moves before the release.
    void Drag(double from, double to, Qt::MouseButton button = Qt::LeftButton) {
        Press(from, button);
        Move((from + to) / 2, button);
        Move(to, button);
        Release(to, button);
    }
    void ZoomMode() { frame->Toolbar1()->Button(BtnZoom)->trigger(); }

    frmTrend* window = nullptr;
};

// Pen 1 is item 102 (2, 3, 4 at 10:00:00, :10, :20), pen 2 item 101 (50,
// 60, 70); the readout holds the last sample of the period the ruler is in.
TEST_F(RulerZoomTest, AClickReadsEveryPenAtTheRulersTime) {
    // 10:00:12 falls in the period that starts at 10:00:10, so pen 1 reads its second sample, 3,
    // and pen 2 reads 60. Pen 1 shows two decimals and pen 2 shows one, with a comma as the
    // decimal separator.
    Click(XAt(ToDayNumber(2026, 12, 4, 10, 0, 12)));
    EXPECT_TRUE(env.Trends.RulerDrawn[1]);
    EXPECT_EQ(Readout(1), "3,00");
    EXPECT_EQ(Readout(2), "60,0");
    // The stored ruler column is the click's pixel, rounded.
    EXPECT_EQ(State(window).RulerX,
              static_cast<int>(std::lround(XAt(ToDayNumber(2026, 12, 4, 10, 0, 12)))));
    // At 10:00:03 the ruler is back in the first period, so both readouts drop to the first
    // samples.
    Click(XAt(ToDayNumber(2026, 12, 4, 10, 0, 3)));
    EXPECT_EQ(Readout(1), "2,00");
    EXPECT_EQ(Readout(2), "50,0");
}

TEST_F(RulerZoomTest, AClickWhereNoRowWasLoggedReadsNotAvailable) {
    // 10:30 is half an hour after the last row logged at 10:00:20, and both readouts show "n/a"
    // there.
    Click(XAt(ToDayNumber(2026, 12, 4, 10, 30, 0)));
    EXPECT_EQ(Readout(1), "n/a");
    EXPECT_EQ(Readout(2), "n/a");
}

TEST_F(RulerZoomTest, TwoClicksAtOnePlaceLeaveOneRuler) {
    const QImage plot = Picture();
    const double x = XAt(ToDayNumber(2026, 12, 4, 10, 0, 5));
    Click(x);
    const QImage once = Picture();
    EXPECT_NE(once, plot);
    // A second click at the same column must replace the ruler, not draw another one, so the
    // picture must still match the single-click snapshot.
    Click(x);
    EXPECT_EQ(Picture(), once);
    // Entering zoom mode through the zoom entry removes the ruler and clears its flag.
    window->mnuVisual(2)->trigger();
    EXPECT_EQ(Picture(), plot) << "zoom mode takes the ruler away";
    EXPECT_FALSE(env.Trends.RulerDrawn[1]);
}

TEST_F(RulerZoomTest, AMovedRulerLeavesNoTraceWhereItWas) {
    const double left = Layout().PlotLeft;
    const double right = Layout().PlotLeft + Layout().PlotWidth;
    Click(right);
    const QImage atRight = Picture();
    // The ruler visits the left edge and the pixel next to it, then goes back to the right edge.
    // Any position left behind would make the final picture differ from the first one.
    Click(left);
    Click(left + 1);
    Click(right);
    EXPECT_EQ(Picture(), atRight);
}

TEST_F(RulerZoomTest, ClicksBesideThePlotAreIgnored) {
    const QImage plot = Picture();
    // These points are one pixel outside each edge, just beyond the columns a click may use.
    for (const double x : {Layout().PlotLeft - 1.0, Layout().PlotLeft + Layout().PlotWidth + 1.0})
        Click(x);
    EXPECT_EQ(Picture(), plot);
    EXPECT_FALSE(env.Trends.RulerDrawn[1]);
}

// A ruler on a window whose samples are no longer in the shared buffers
// (another window was drawn since) reads the window's own samples.
TEST_F(RulerZoomTest, TheReadoutComesFromTheWindowsOwnSamples) {
    // Opening trend 20 draws that window, which takes the shared buffers. The assertion confirms
    // that trend 12 no longer owns them before the click.
    frmTrend* other = Open(20);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(env.Buffers.BufferWindow, window->TagSlot());
    Click(XAt(ToDayNumber(2026, 12, 4, 10, 0, 12)));
    EXPECT_EQ(Readout(1), "3,00");
}

struct DragCase {
    const char* name;
    double fromFraction;
    double toFraction;
};

void PrintTo(const DragCase& drag, std::ostream* out) {
    *out << drag.name;
}

class ZoomDragTest : public RulerZoomTest, public ::testing::WithParamInterface<DragCase> {
protected:
    // The band's edge at a fraction of the plot, in whole pixels inside it,
    // as a time offset cut to whole seconds.
    double EdgeOffset(const TrendLayout& layout, double fraction) {
        // Rounds to the nearest pixel, clamps to the plot, then truncates to whole seconds.
        // Example: in a one-day view with a 400-pixel plot, fraction 0.25 is pixel 100, which is
        // 100/400 of 86400 s, or 21600 s.
        const double pixel = std::clamp(std::round(fraction * layout.PlotWidth), 0.0,
                                        static_cast<double>(layout.PlotWidth));
        return std::floor(pixel / layout.PlotWidth * layout.Span * 86400) / 86400;
    }
};

TEST_P(ZoomDragTest, TheBandBecomesTheWindow) {
    const DragCase& drag = GetParam();
    ShowWindow(ToDayNumber(2026, 12, 4, 0, 0, 0), 1.0);
    // The layout is copied because Layout() changes during the zoom.
    const TrendLayout before = Layout();
    const double left = before.PlotLeft;
    const double width = before.PlotWidth;
    ZoomMode();
    Drag(left + drag.fromFraction * width, left + drag.toFraction * width);
    // The edges are ordered with min and max, so both drag directions expect the same band.
    const double a = EdgeOffset(before, std::min(drag.fromFraction, drag.toFraction));
    const double b = EdgeOffset(before, std::max(drag.fromFraction, drag.toFraction));
    EXPECT_NEAR(Layout().StartTime, before.StartTime + a, 0.01 * Second);
    // The span never drops below 600 s. Example: dragging from 0.5 to 0.502 on a 400-pixel plot
    // gives pixels 200 and 201, only 216 s apart, so the expected span is 600 s.
    EXPECT_NEAR(Layout().Span, std::max(b - a, 600 * Second), 0.01 * Second);
    // The view before the zoom is kept as the previous view, for undo.
    EXPECT_EQ(window->PreviousStart, before.StartTime);
    EXPECT_EQ(window->PreviousSpan, before.Span);
    EXPECT_EQ(State(window).CursorMode, -1) << "back in ruler mode";
    EXPECT_FALSE(State(window).MouseDragging);
    // Once a zoom has stored a previous view, undo and restore become available.
    EXPECT_TRUE(window->mnuVisual(3)->isEnabled());
    EXPECT_TRUE(window->mnuVisual(4)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZoomDragTest,
    ::testing::Values(DragCase{"LeftToRight", 0.25, 0.5}, DragCase{"RightToLeft", 0.5, 0.25},
                      DragCase{"AFewPixelsGiveTenMinutes", 0.5, 0.502},
                      DragCase{"APressWithoutMoveGivesTenMinutes", 0.75, 0.75},
                      DragCase{"ALeftDragPastTheWindowStopsAtThePlot", 0.5, -0.3},
                      DragCase{"ARightDragPastTheWindowStopsAtThePlot", 0.5, 1.4}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(RulerZoomTest, RightToLeftZoomsLikeLeftToRight) {
    ShowWindow(ToDayNumber(2026, 12, 4, 0, 0, 0), 1.0);
    const double left = Layout().PlotLeft + Layout().PlotWidth * 0.2;
    const double right = Layout().PlotLeft + Layout().PlotWidth * 0.7;
    ZoomMode();
    Drag(left, right);
    const TrendLayout forward = Layout();
    // The view is reset and zoom mode entered again, because the first zoom changed the view and
    // ended in ruler mode.
    ShowWindow(ToDayNumber(2026, 12, 4, 0, 0, 0), 1.0);
    ZoomMode();
    Drag(right, left);
    // The check uses exact equality, with no tolerance: one band dragged in opposite directions
    // must give an identical start and span.
    EXPECT_EQ(Layout().StartTime, forward.StartTime);
    EXPECT_EQ(Layout().Span, forward.Span);
}

TEST_F(RulerZoomTest, UndoAndRestoreAfterTwoZooms) {
    ShowWindow(ToDayNumber(2026, 12, 4, 0, 0, 0), 1.0);
    // The initial view is set to this whole day, so restore returns here rather than to the
    // two-hour view from SetUp.
    window->InitialStart = Layout().StartTime;
    window->InitialSpan = Layout().Span;
    const double left = Layout().PlotLeft;
    const double width = Layout().PlotWidth;
    ZoomMode();
    Drag(left + width / 4, left + width / 2);
    const TrendLayout first = Layout();
    ZoomMode();
    // The band runs from zero to half of the first zoom's quarter-day view, so the span halves
    // from six hours to three.
    Drag(left, left + width / 2);
    ASSERT_NEAR(Layout().Span, first.Span / 2, Second);
    // Zoom mode is entered before each undo and restore entry.
    window->mnuVisual(2)->trigger();
    window->mnuVisual(3)->trigger();
    // Undo returns to the first zoom's view, which became the previous view when the second zoom
    // began.
    EXPECT_EQ(Layout().StartTime, first.StartTime);
    EXPECT_EQ(Layout().Span, first.Span);
    window->mnuVisual(2)->trigger();
    window->mnuVisual(4)->trigger();
    EXPECT_EQ(Layout().StartTime, ToDayNumber(2026, 12, 4, 0, 0, 0));
    EXPECT_EQ(Layout().Span, 1.0);
}

TEST_F(RulerZoomTest, TheBandFollowsTheMouseAndGoesWithoutATrace) {
    ZoomMode();
    const QImage plot = Picture();
    const double left = Layout().PlotLeft;
    const double width = Layout().PlotWidth;
    Press(left + width / 2);
    const QImage start = Picture();
    EXPECT_NE(start, plot) << "the start is marked";
    // The band must grow and shrink on both sides of the start without leaving pixels behind.
    Move(left + width / 4);
    Move(left + width / 3);
    EXPECT_TRUE(State(window).SelectionShown);
    EXPECT_EQ(State(window).CursorX2, static_cast<int>(std::lround(left + width / 3)));
    Move(left + width / 2);
    // A band of no width, the existing comment says, leaves just the start line from the press.
    EXPECT_EQ(Picture(), start) << "a band of no width is the start line";
    Move(left + width / 4);
    // LoadTrendData redraws the plot in the middle of the drag. The next move must still erase the
    // band that the redraw put back.
    LoadTrendData(window->TagSlot(), window->picTrend());
    Move(left + width / 2);
    EXPECT_EQ(Picture(), start) << "the band redrawn from its fractions goes as before";
}

// Zoom mode answers the left button only, and not in real time; in either
// case the window stays as it was.
struct IgnoredCase {
    const char* name;
    Qt::MouseButton button;
    bool realTime;
};

void PrintTo(const IgnoredCase& ignored, std::ostream* out) {
    *out << ignored.name;
}

class IgnoredDragTest : public RulerZoomTest, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(IgnoredDragTest, LeavesTheWindowAsItWas) {
    ZoomMode();
    // mnuOpt(8) is the real-time entry. It is turned on after zoom mode, so the drag meets both
    // modes at once.
    if (GetParam().realTime)
        window->mnuOpt(8)->trigger();
    const TrendLayout before = Layout();
    const QImage plot = Picture();
    // The drag is 190 pixels inside the plot, wide enough to zoom if it were accepted.
    Drag(Layout().PlotLeft + 10, Layout().PlotLeft + 200, GetParam().button);
    EXPECT_EQ(Layout().StartTime, before.StartTime);
    EXPECT_EQ(Layout().Span, before.Span);
    EXPECT_EQ(Picture(), plot);
    EXPECT_FALSE(State(window).MouseDragging);
    // CursorMode 0 is zoom mode, and it is still set after the ignored drag.
    EXPECT_EQ(State(window).CursorMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, IgnoredDragTest,
                         ::testing::Values(IgnoredCase{"RightButton", Qt::RightButton, false},
                                           IgnoredCase{"MiddleButton", Qt::MiddleButton, false},
                                           IgnoredCase{"RealTime", Qt::LeftButton, true}),
                         [](const ::testing::TestParamInfo<IgnoredCase>& info) {
                             return info.param.name;
                         });

TEST_F(RulerZoomTest, AZoomPressBesideThePlotStartsNoBand) {
    ZoomMode();
    const TrendLayout before = Layout();
    // The press is 5 pixels left of the plot and the release is inside it. No band starts, so
    // nothing is zoomed.
    Drag(Layout().PlotLeft - 5, Layout().PlotLeft + 100);
    EXPECT_EQ(Layout().StartTime, before.StartTime);
    EXPECT_EQ(Layout().Span, before.Span);
}

// The time-window dialog opens from the window's menu and from the toolbar,
// on the active window; "Annulla" leaves the window as it was.
TEST_F(RulerZoomTest, TheTimeWindowDialogOpensFromTheMenuAndTheToolbar) {
    const TrendLayout before = Layout();
    for (QAction* entry : {window->mnuOpt(4), frame->Toolbar1()->Button(BtnTimeWindow)}) {
        bool shown = false;
        // trigger() blocks while the modal dialog runs its own event loop. The timer fires every
        // 10 ms inside that loop, finds the dialog and presses cmdComando(1) to cancel it.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<frmViewInfo*>(QApplication::activeModalWidget())) {
                shown = true;
                dialog->cmdComando(1)->click();
            }
        });
        answer.start();
        entry->trigger();
        // The timer stops once trigger() returns, so it cannot press buttons on a later dialog.
        answer.stop();
        EXPECT_TRUE(shown) << entry->text().toStdString();
    }
    EXPECT_EQ(Layout().StartTime, before.StartTime);
    EXPECT_EQ(Layout().Span, before.Span);
}

} // namespace
} // namespace tv
