#include "shell/frmVLMsgBox.h"
#include <QApplication>

#include <gtest/gtest.h>

#include <iostream>

// Window tests need a QApplication; it runs on the offscreen platform unless
// the environment names another.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Mirrors of Jet files made by tests go into the build folder, never
    // into the user's cache; the programs the tests start inherit it.
    qputenv("XDG_CACHE_HOME", TESTS_CACHE_DIR);
    QApplication app(argc, argv);
    // Nobody answers message boxes in a test run: a box that a test does not
    // expect is printed and answered with its first button instead of hanging.
    tv::frmVLMsgBox::InstallAnswerer(
        [](const std::string& text, int buttons, const std::string& title) {
            std::cerr << "[message box] " << title << ": " << text << "\n";
            return tv::ButtonsFor(buttons).front().value;
        });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
