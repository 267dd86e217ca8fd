/*
 * Opens a real frmVLMsgBox for each button code, sends Return or Enter once its event loop runs,
 * and checks BoxResult. Per the rows, adding 256 makes the second button the default and 512 the
 * third. A default past the last button falls back to the first, as the two-button and one-button
 * rows show.
 */
#include "shell/frmVLMsgBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

// Return and Enter press the message box's default button, wherever the
// keyboard focus sits in the box.

namespace tv {
namespace {

struct DefaultCase {
    const char* name;
    int buttons;
    Qt::Key key;
    int expected;
};

void PrintTo(const DefaultCase& value, std::ostream* out) {
    *out << value.name;
}

class MsgBoxDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(MsgBoxDefaultTest, ReturnPressesTheDefaultButton) {
    frmVLMsgBox box("Messaggio", GetParam().buttons, "Titolo");
    // Queued with zero delay so the key arrives only after exec has started the dialog's loop; it
    // goes to the focused widget when that belongs to the box, otherwise to the box itself.
    QTimer::singleShot(0, &box, [&box] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && focus->window() == &box ? focus : &box, GetParam().key);
        // A key that presses nothing ends the box without an answer.
        if (box.isVisible())
            box.done(0);
    });
    box.exec();
    EXPECT_EQ(box.BoxResult(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MsgBoxDefaultTest,
    ::testing::Values(DefaultCase{"OkAlone", 48, Qt::Key_Return, 1},
                      DefaultCase{"OkCancelFirst", 1, Qt::Key_Return, 1},
                      DefaultCase{"RetryCancelFirst", 53, Qt::Key_Return, 4},
                      DefaultCase{"RetryCancelSecond", 53 + 256, Qt::Key_Return, 2},
                      DefaultCase{"YesNoCancelSecond", 3 + 256, Qt::Key_Return, 7},
                      DefaultCase{"YesNoCancelThird", 3 + 512, Qt::Key_Return, 2},
                      DefaultCase{"AbortRetryIgnoreThird", 2 + 512, Qt::Key_Enter, 5},
                      DefaultCase{"YesNoByEnter", 4, Qt::Key_Enter, 6},
                      DefaultCase{"ThirdOfTwoIsTheFirst", 4 + 512, Qt::Key_Return, 6},
                      DefaultCase{"SecondOfOneIsOk", 64 + 256, Qt::Key_Return, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
