/*
 * Builds and runs the program's modal message box. Show first hands the question to an installed
 * answerer; without a QApplication it writes the message to standard error, and otherwise it runs
 * a frmVLMsgBox until a button, a key or closing the box calls Choose, whose value Show returns.
 * The buttons come from ButtonsFor(buttons), and the same code picks the icon file and the default
 * button.
 */
#include "shell/frmVLMsgBox.h"

#include "shell/TranslateQt.h"

#include "platform/Paths.h"
#include "shell/Environment.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iostream>

namespace tv {

namespace {

QPixmap IconPixmap(int buttons) {
    const std::string file = IconFileFor(buttons);
    if (file.empty())
        return {};
    return QPixmap(QString::fromStdString(ResolvePath(JoinPath(Env().Config.ProjectPath, file))));
}

// Bits 256 and 512 of the button code name the second or third button as
// the one Return presses; it is the first one otherwise, also when the code
// names a button the set does not have.
size_t DefaultButtonIndex(int buttons, size_t count) {
    // Example: 260 (256 + 4) gives 1, so with two buttons the second is the default; 768 sets both
    // bits, gives 3 and falls back to the first button.
    const size_t named = static_cast<size_t>((buttons >> 8) & 0x3);
    return named < count ? named : 0;
}

frmVLMsgBox::Answerer& CurrentAnswerer() {
    // The one answerer for the whole process; an empty function means no answerer is installed.
    static frmVLMsgBox::Answerer answerer;
    return answerer;
}

} // namespace

void frmVLMsgBox::InstallAnswerer(Answerer answerer) {
    CurrentAnswerer() = std::move(answerer);
}

frmVLMsgBox::Answerer frmVLMsgBox::InstalledAnswerer() {
    return CurrentAnswerer();
}

frmVLMsgBox::frmVLMsgBox(const std::string& text, int buttons, const std::string& title,
                         QWidget* parent)
    : QDialog(parent), buttons_(ButtonsFor(buttons)) {
    setObjectName("frmVLMsgBox");
    setWindowTitle(QString::fromStdString(title));
    setModal(true);

    imgSymbol_ = new QLabel(this);
    imgSymbol_->setObjectName("imgSymbol");
    const QPixmap icon = IconPixmap(buttons);
    imgSymbol_->setPixmap(icon);
    // A code with no icon file gives a null pixmap, and the label is hidden so the text starts at
    // the left edge.
    imgSymbol_->setVisible(!icon.isNull());
    imgSymbol_->setAlignment(Qt::AlignTop);

    lblText_ = new QLabel(QString::fromStdString(text), this);
    lblText_->setObjectName("lblText");
    lblText_->setTextFormat(Qt::PlainText);
    lblText_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* body = new QHBoxLayout;
    body->addWidget(imgSymbol_);
    body->addWidget(lblText_, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    const size_t defaultButton = DefaultButtonIndex(buttons, buttons_.size());
    for (const BoxButton& button : buttons_) {
        auto* cmd = new QPushButton(Tr(button.caption), this);
        cmd->setObjectName("cmdComando");
        // Without auto-default, moving the focus to another button does not move the default, so
        // Return keeps pressing the coded one.
        cmd->setAutoDefault(false);
        // The size before push_back is the index of this button, so only the button at
        // defaultButton becomes the default.
        cmd->setDefault(cmdComando_.size() == defaultButton);
        const int value = button.value;
        // Each button captures its own value, which becomes the result of the box.
        connect(cmd, &QPushButton::clicked, this, [this, value] { Choose(value); });
        cmdComando_.push_back(cmd);
        row->addWidget(cmd);
    }
    row->addStretch(1);

    lblScroll_ = new QLabel(QString::fromStdString(Env().Config.MsgBoxMessage), this);
    lblScroll_->setObjectName("lblScroll");
    lblScroll_->setVisible(!Env().Config.MsgBoxMessage.empty());
    lblScroll_->setAlignment(Qt::AlignCenter);
    lblScroll_->setFrameShape(QFrame::Panel);
    lblScroll_->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(row);
    layout->addWidget(lblScroll_);
    // The box takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int frmVLMsgBox::Show(const std::string& text, int buttons, const std::string& title) {
    if (const Answerer& answerer = CurrentAnswerer())
        return answerer(text, buttons, title);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << title << ": " << text << "\n";
        return ButtonsFor(buttons).front().value;
    }
    frmVLMsgBox box(text, buttons, title, QApplication::activeWindow());
    box.exec();
    // Pending events run once more before the result is returned.
    QCoreApplication::processEvents();
    return box.BoxResult();
}

void frmVLMsgBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Only a single ASCII character is looked up among the button keys; ButtonForKey returns 0
    // when none matches.
    const int value = typed.size() == 1 && typed[0].unicode() < 128
                          ? ButtonForKey(buttons_, static_cast<char>(typed[0].unicode()))
                          : 0;
    if (value == 0) {
        // Unmatched keys go to QDialog, where Escape calls reject and Return presses the default
        // button.
        QDialog::keyPressEvent(event);
        return;
    }
    Choose(value);
}

// Closing the box without a button answers as its last button does
// ("Annulla", "No", "Ignora" or the only "OK").
void frmVLMsgBox::reject() {
    Choose(buttons_.back().value);
}

void frmVLMsgBox::Choose(int value) {
    // boxResult_ is set before done because done ends exec, and Show reads the result right after.
    boxResult_ = value;
    done(value);
}

} // namespace tv
