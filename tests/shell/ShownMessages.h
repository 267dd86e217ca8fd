/*
 * Replaces the message box answerer for the helper's lifetime: each box is recorded with its text,
 * button code and title and answered with its first button's value, and the destructor puts the
 * previous answerer back.
 */
#pragma once

#include "shell/frmVLMsgBox.h"

#include <string>
#include <vector>

namespace tv {

// Answers every message box with its first button and keeps what was shown.
class ShownMessages {
public:
    struct Shown {
        std::string text;
        int buttons;
        std::string title;
    };

    ShownMessages() : previous_(frmVLMsgBox::InstalledAnswerer()) {
        frmVLMsgBox::InstallAnswerer(
            [this](const std::string& text, int buttons, const std::string& title) {
                shown.push_back({text, buttons, title});
                return ButtonsFor(buttons).front().value;
            });
    }
    ~ShownMessages() { frmVLMsgBox::InstallAnswerer(previous_); }
    // Copying is removed because the installed answerer captures this; a copy would leave it
    // writing into the original object.
    ShownMessages(const ShownMessages&) = delete;
    ShownMessages& operator=(const ShownMessages&) = delete;

    // Matches on part of the text, across every box shown so far.
    bool Contains(const std::string& part) const {
        for (const Shown& message : shown) {
            if (message.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<Shown> shown;

private:
    frmVLMsgBox::Answerer previous_;
};

} // namespace tv
