#pragma once

#include <functional>
#include <string>

namespace tv {

// Every text shown to the user passes through the process's translation
// object. Until one is installed, texts are shown as written.
std::string Translate(const std::string& text);

using TranslateFunction = std::function<std::string(const std::string&)>;
void InstallTranslator(TranslateFunction translator);

} // namespace tv
