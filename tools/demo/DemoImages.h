#pragma once

#include "DemoLayout.h"

#include <string>
#include <vector>

namespace tv {

// Draws the pictures of the installation: the start-up logos the INI file
// names (IMAGES/) and the message-box icons (PROJECT/). Needs a
// QGuiApplication for the fonts. Returns the files written, relative to the
// home folder.
std::vector<std::string> WriteDemoImages(const DemoLayout& layout);

} // namespace tv
