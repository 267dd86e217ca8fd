/*
 * Opens the view chooser from a frame fixture in three ways: Ctrl+N sent to the keyboard target,
 * the toolbar's BtnNewView button, or the active trend window's mnuFile(0) action. The chooser
 * then either chooses a row or rejects the form. Each case then checks where the keyboard lands.
 * It also checks that Ctrl+U and Ctrl+N reach the frame and its windows without a click.
 */
#include "FrameFixture.h"

#include "display/Toolbar.h"

#include <QAction>
#include <QApplication>
#include <QTableView>
#include <QTest>

#include <ostream>

// After the view chooser closes, the keyboard belongs to the frame again:
// the window's shortcuts work without a click first.

namespace tv {
namespace {

// The three ways OpenChooser can bring up the chooser.
enum class Opener { CtrlN, ToolbarButton, WindowMenu };

struct FocusCase {
    const char* name;
    Opener opener;
    // True selects the second row and opens it; false rejects the form.
    bool choose;
};

void PrintTo(const FocusCase& value, std::ostream* out) {
    *out << value.name;
}

// Where the window system delivers a key: the focus widget of the active
// window, or the active window itself.
QWidget* KeyboardTarget() {
    // When no widget has focus, keys go to the active window itself, which may be null; the test
    // asserts non-null before sending keys.
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

void ChooseSecondRow(frmSceltaViste& form) {
    form.tgrdTable()->selectRow(1);
    // Apri is called on the form directly after row 1, the second row, is selected.
    form.Apri();
}

void CloseWithoutChoice(frmSceltaViste& form) {
    form.reject();
}

class ChooserFocusTest : public test::FrameFixture,
                         public ::testing::WithParamInterface<FocusCase> {
protected:
    // Opens the chooser the case's way and lets it act; whether it showed.
    bool OpenChooser(const FocusCase& value) {
        // The script is armed before the opener acts, so it is in place when the form shows; Ran()
        // then reports whether it was called.
        test::WhenChooserShown chooser(value.choose ? ChooseSecondRow : CloseWithoutChoice);
        switch (value.opener) {
        case Opener::CtrlN:
            QTest::keyClick(KeyboardTarget(), Qt::Key_N, Qt::ControlModifier);
            break;
        case Opener::ToolbarButton:
            frame->Toolbar1()->Button(BtnNewView)->trigger();
            break;
        case Opener::WindowMenu:
            frame->ActiveTrendWindow()->mnuFile(0)->trigger();
            break;
        }
        return chooser.Ran();
    }
};

TEST_P(ChooserFocusTest, TheFrameHasTheKeyboardWhenTheChooserCloses) {
    const FocusCase& value = GetParam();
    // Window 12 is opened first, so Ctrl+N and mnuFile have a trend window to act on.
    ASSERT_NE(Open(12), nullptr);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    const int before = env.Trends.OpenWindowCount;

    ASSERT_TRUE(OpenChooser(value));
    // Lets queued events, such as focus changes, run before the checks.
    QCoreApplication::processEvents();
    // Example: with one window open before, choosing leaves 2 and closing leaves 1.
    const int opened = before + (value.choose ? 1 : 0);
    ASSERT_EQ(env.Trends.OpenWindowCount, opened);
    EXPECT_EQ(QApplication::activeWindow(), frame.get());
    ASSERT_NE(KeyboardTarget(), nullptr);
    EXPECT_EQ(KeyboardTarget()->window(), frame.get());

    QTest::keyClick(KeyboardTarget(), Qt::Key_U, Qt::ControlModifier);
    // Ctrl+U must close one window, so the count goes from 2 to 1 or from 1 to 0.
    EXPECT_EQ(env.Trends.OpenWindowCount, opened - 1) << "Ctrl+U closed the active window";
    ASSERT_NE(KeyboardTarget(), nullptr);
    test::WhenChooserShown again(CloseWithoutChoice);
    QTest::keyClick(KeyboardTarget(), Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N shows the chooser only while a trend window is still open. After a choice one window
    // is left and the chooser runs; after closing none is left and it must not run.
    EXPECT_EQ(again.Ran(), opened > 1) << "Ctrl+N belongs to a trend window's menu";
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserFocusTest,
                         ::testing::Values(FocusCase{"CtrlNAndOpen", Opener::CtrlN, true},
                                           FocusCase{"CtrlNAndClose", Opener::CtrlN, false},
                                           FocusCase{"ButtonAndOpen", Opener::ToolbarButton, true},
                                           FocusCase{"ButtonAndClose", Opener::ToolbarButton,
                                                     false},
                                           FocusCase{"MenuAndOpen", Opener::WindowMenu, true},
                                           FocusCase{"MenuAndClose", Opener::WindowMenu, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
