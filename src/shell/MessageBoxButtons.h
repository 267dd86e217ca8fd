#pragma once

#include <string>
#include <vector>

namespace tv {

struct BoxButton {
    std::string caption; // with "&" before the letter that presses it
    int value;
};

// The buttons, left to right, of a message box's button code (low four bits).
std::vector<BoxButton> ButtonsFor(int buttons);

// File name of the icon of a button code (bits 16..64) under the project
// folder; "" when the code asks for no icon.
std::string IconFileFor(int buttons);

// The value of the button whose "&" letter is the key typed, or 0.
int ButtonForKey(const std::vector<BoxButton>& buttons, char key);

} // namespace tv
