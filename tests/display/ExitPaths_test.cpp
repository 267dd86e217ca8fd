/*
 * Tests every way of closing a trend window or the program: File-menu Exit, Close and Close all,
 * Ctrl+U, and the toolbar Exit button. Each way runs against one to three windows, either still or
 * switched to real time, giving 30 parameterised cases. Each case opens the windows, optionally
 * turns on real time, makes the frame active and drives the command. `QPointer`s record whether
 * the active window and its File menu still exist when the command returns. Only after deferred
 * deletes have been processed does the test check window counts, the repaint timer, the print
 * button and the unload state, and finally that destroying the frame frees every window.
 */
#include "FrameFixture.h"

#include "display/Toolbar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <string>
#include <vector>

// Every way of closing a trend window or the whole program, driven as the
// operator does it: the entry is chosen in the open File menu of the active
// window (or by its shortcut, or on the frame's toolbar), so the menu's own
// event handling is running while windows close. Nothing of a window may be
// freed before the command that closed it has returned.

namespace tv {
namespace {

enum class Command { Exit, CloseView, CloseAll };
enum class Via { Menu, Shortcut, Toolbar };

// `windows` is how many trend windows are opened (1 to 3). `realTime` says whether each of them is
// switched to real time before the command runs.
struct ExitCase {
    std::string name;
    Command command;
    Via via;
    int windows;
    bool realTime;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const ExitCase& value, std::ostream* out) {
    *out << value.name;
}

// Crosses 5 ways with 3 window counts and 2 modes, giving 30 cases with names such as
// "ChiudiFromMenu2WindowsRealTime".
std::vector<ExitCase> ExitCases() {
    struct Way {
        const char* name;
        Command command;
        Via via;
    };
    const Way ways[] = {{"EsciFromMenu", Command::Exit, Via::Menu},
                        {"ChiudiFromMenu", Command::CloseView, Via::Menu},
                        {"ChiudiTutteFromMenu", Command::CloseAll, Via::Menu},
                        {"ChiudiByCtrlU", Command::CloseView, Via::Shortcut},
                        {"ExitButton", Command::Exit, Via::Toolbar}};
    std::vector<ExitCase> cases;
    for (const Way& way : ways) {
        for (int windows = 1; windows <= 3; ++windows) {
            for (bool realTime : {false, true}) {
                cases.push_back({std::string(way.name) + std::to_string(windows) + "Windows" +
                                     (realTime ? "RealTime" : "Still"),
                                 way.command, way.via, windows, realTime});
            }
        }
    }
    return cases;
}

class ExitPathTest : public test::FrameFixture, public ::testing::WithParamInterface<ExitCase> {
protected:
    // Opens the File menu of the active window from the menu bar and picks
    // the entry with the mouse.
    void ChooseFromFileMenu(frmTrend& window, int entry) {
        // The first menu of `mnuMain()` is the File menu. It is opened by clicking the centre of
        // its title on the frame's menu bar.
        QMenu* file = window.mnuMain()[0];
        QMenuBar* bar = frame->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(file->isVisible()) << "the File menu opened";
        QAction* action = window.mnuFile(entry);
        // Moving the pointer first makes the entry the menu's active one before the click.
        QTest::mouseMove(file, file->actionGeometry(action).center());
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(action).center());
    }

    void Run(const ExitCase& value, frmTrend& active) {
        switch (value.via) {
        case Via::Menu:
            // These are the File-menu positions passed to `mnuFile`: 13 for Exit, 5 for Close
            // view, and 6 for Close all.
            ChooseFromFileMenu(active, value.command == Command::Exit        ? 13
                                       : value.command == Command::CloseView ? 5
                                                                             : 6);
            break;
        case Via::Shortcut:
            // The key is sent to the frame, not to the window. Only Close view is driven by this
            // shortcut in the case table.
            QTest::keyClick(frame.get(), Qt::Key_U, Qt::ControlModifier);
            break;
        case Via::Toolbar:
            frame->Toolbar1()->Button(BtnExit)->trigger();
            break;
        }
    }
};

TEST_P(ExitPathTest, WindowsCloseOnlyAfterTheCommandHasReturned) {
    const ExitCase& value = GetParam();
    std::vector<QPointer<frmTrend>> windows;
    for (int i = 0; i < value.windows; ++i) {
        // Trends alternate 12, 20, 12, so with three windows trend 12 is opened twice. Each
        // opening must give a window of its own.
        windows.emplace_back(Open(i % 2 ? 20 : 12));
        ASSERT_TRUE(windows.back()) << i;
    }
    // Still cases stop at once. Real-time cases activate each window in turn and trigger its
    // option entry 8.
    for (const QPointer<frmTrend>& window : windows) {
        if (!value.realTime)
            break;
        frame->MdiArea()->setActiveSubWindow(window);
        window->mnuOpt(8)->trigger();
    }
    ASSERT_EQ(frame->tmrPainting()->isActive(), value.realTime);
    frame->activateWindow();
    // The frame must be the active window so that the mouse clicks and key press reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QPointer<frmTrend> active = frame->ActiveTrendWindow();
    ASSERT_TRUE(active);
    QPointer<QMenu> fileMenu = active->mnuMain()[0];
    QSignalSpy unloaded(frame.get(), &frmTrends::unloaded);

    Run(value, *active);

    // Checked before deferred deletes run, so a window closed with `deleteLater` must still exist
    // at this point.
    EXPECT_TRUE(active) << "the window whose command ran is still there when it returns";
    EXPECT_TRUE(fileMenu) << "so is the menu the command was chosen from";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.shown.empty());

    // Close view leaves one window fewer; Exit and Close all leave none. For example, three
    // windows with Close view leave two.
    const int left = value.command == Command::CloseView ? value.windows - 1 : 0;
    EXPECT_EQ(env.Trends.OpenWindowCount, left);
    EXPECT_EQ(frame->SlotsInUse().size(), static_cast<size_t>(left));
    EXPECT_EQ(frame->tmrPainting()->isActive(), value.realTime && left > 0)
        << "the repaint runs while a real-time window is left";
    EXPECT_EQ(frame->Toolbar1()->IsEnabled(BtnPrint), left > 0);
    if (value.command == Command::Exit) {
        EXPECT_EQ(unloaded.count(), 1);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(frame->DbOpenCount(), 0);
        EXPECT_EQ(env.TrendDb, nullptr);
    } else {
        EXPECT_EQ(unloaded.count(), 0);
        EXPECT_TRUE(frame->isVisible());
        // The deferred deletes processed above must have freed the closed window.
        EXPECT_FALSE(active) << "a closed window is freed once control is back";
    }
    if (left > 0)
        EXPECT_TRUE(frame->ActiveTrendWindow()->isVisible());

    // Destroying the frame must take every trend window with it, whether or not it was closed.
    frame.reset();
    for (const QPointer<frmTrend>& window : windows)
        EXPECT_FALSE(window) << "no window outlives the frame";
}

// Test names come from `ExitCase::name`.
INSTANTIATE_TEST_SUITE_P(Table, ExitPathTest, ::testing::ValuesIn(ExitCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace tv
