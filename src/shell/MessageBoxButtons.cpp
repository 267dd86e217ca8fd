/*
 * Maps a message-box code to its buttons and icon file, and a typed key to a button value. The low
 * four bits pick the buttons, and any other value gives OK alone; bits 16 to 64 pick the icon.
 */
#include "shell/MessageBoxButtons.h"

#include <cctype>

namespace tv {

std::vector<BoxButton> ButtonsFor(int buttons) {
    switch (buttons & 0x0F) {
    case 1:
        return {{"&OK", 1}, {"&Annulla", 2}};
    case 2:
        return {{"&Termina", 3}, {"&Riprova", 4}, {"&Ignora", 5}};
    case 3:
        return {{"&Si", 6}, {"&No", 7}, {"&Annulla", 2}};
    case 4:
        return {{"&Si", 6}, {"&No", 7}};
    case 5:
        return {{"&Riprova", 4}, {"&Annulla", 2}};
    default:
        return {{"&OK", 1}};
    }
}

std::string IconFileFor(int buttons) {
    switch (buttons & 0xF0) {
    case 16:
        return "CRITICAL.BMP";
    case 32:
        return "QUEST.BMP";
    case 48:
        return "EXCLAM.BMP";
    case 64:
        return "INFORM.BMP";
    default:
        return "";
    }
}

int ButtonForKey(const std::vector<BoxButton>& buttons, char key) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (const BoxButton& button : buttons) {
        // Only the character at index 1, right after "&", is compared with the upper-cased key. So
        // "r" in code 2 or 5 gives 4, and the first match wins.
        if (button.caption.size() >= 2 && button.caption[1] == upper)
            return button.value;
    }
    return 0;
}

} // namespace tv
