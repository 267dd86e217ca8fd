#pragma once

#include "shell/MessageBoxButtons.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace tv {

// The program's own message box: Italian button captions with their "&"
// letters as keys, the icon bitmap of the button code, and the configured
// footer line. Return presses the default button of the code: the first one,
// or the second or third when bit 256 or 512 names it.
class frmVLMsgBox : public QDialog {
    Q_OBJECT

public:
    frmVLMsgBox(const std::string& text, int buttons, const std::string& title,
                QWidget* parent = nullptr);

    // Shows the box modally and returns the value of the button pressed.
    // Without a window system the message goes to standard error and the
    // first button's value is returned.
    static int Show(const std::string& text, int buttons, const std::string& title);

    // Replaces the window by a function that answers for the user, for runs
    // where nobody is there to press a button; null restores the window.
    using Answerer =
        std::function<int(const std::string& text, int buttons, const std::string& title)>;
    static void InstallAnswerer(Answerer answerer);
    static Answerer InstalledAnswerer();

    int BoxResult() const { return boxResult_; }
    const std::vector<QPushButton*>& cmdComando() const { return cmdComando_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Choose(int value);

    std::vector<BoxButton> buttons_;
    std::vector<QPushButton*> cmdComando_;
    QLabel* lblText_ = nullptr;
    QLabel* imgSymbol_ = nullptr;
    QLabel* lblScroll_ = nullptr;
    int boxResult_ = 0;
};

} // namespace tv
