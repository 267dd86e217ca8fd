#pragma once

#include <string>
#include <vector>

namespace tv {

struct Translation {
    std::string italian;
    std::string english;
};

// The texts the program shows, in the language it is written in (Italian)
// and in English, for the translation table of the demo installation.
const std::vector<Translation>& DemoTranslations();

} // namespace tv
