/*
 * Keeps one process-wide translation function in a function-local static. Translate passes text
 * through it, and InstallTranslator replaces it; an empty function makes texts come back
 * unchanged.
 */
#include "shell/Translate.h"

namespace tv {

namespace {

TranslateFunction& CurrentTranslator() {
    static TranslateFunction translator;
    return translator;
}

} // namespace

std::string Translate(const std::string& text) {
    const TranslateFunction& translator = CurrentTranslator();
    // An empty std::function tests false, so before installation, or after nullptr is installed,
    // the text is returned as given.
    return translator ? translator(text) : text;
}

void InstallTranslator(TranslateFunction translator) {
    CurrentTranslator() = std::move(translator);
}

} // namespace tv
