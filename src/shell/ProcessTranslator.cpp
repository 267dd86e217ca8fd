/*
 * Holds the process's single CVE_Translate and a command-line language override in function-local
 * statics. StartTranslation builds and configures a new translator, then installs it;
 * EndTranslation removes it. The override takes effect only if it is set before StartTranslation.
 */
#include "shell/ProcessTranslator.h"

#include "platform/Paths.h"
#include "shell/CVE_Translate.h"
#include "shell/Environment.h"
#include "shell/InitSys.h"
#include "shell/Translate.h"

#include <memory>

namespace tv {

namespace {

std::unique_ptr<CVE_Translate>& Instance() {
    static std::unique_ptr<CVE_Translate> instance;
    return instance;
}

std::optional<int>& LanguageOverride() {
    static std::optional<int> language;
    return language;
}

} // namespace

void SetLanguageOverride(std::optional<int> language) {
    LanguageOverride() = language;
}

CVE_Translate& StartTranslation(bool viewer) {
    // The old translator is uninstalled and freed first, so the installed lambda never refers to
    // an object that is being replaced.
    EndTranslation();
    auto translator = std::make_unique<CVE_Translate>();
    translator->psIniFile = ProgramIniFile();
    translator->psProgramFolder = Env().Startup.ProgramFolder;
    if (viewer)
        translator->psErrorLogFile = JoinPath(translator->psProgramFolder, "Multilanguage.err");
    translator->pbReportMissDatabase = viewer;
    translator->ReadDBParams();
    // The override comes after ReadDBParams and before ReadAllTexts, so the texts are read in the
    // overriding language.
    if (const std::optional<int> language = LanguageOverride())
        translator->peLanguage = static_cast<std::int16_t>(*language);
    translator->pbAddElement = viewer;
    translator->ReadAllTexts();
    CVE_Translate& installed = *(Instance() = std::move(translator));
    // The lambda keeps a reference to the object owned by Instance(). It stays valid because
    // EndTranslation uninstalls the lambda before resetting the object.
    InstallTranslator([&installed](const std::string& text) { return installed.Translate(text); });
    return installed;
}

void EndTranslation() {
    InstallTranslator(nullptr);
    Instance().reset();
}

} // namespace tv
