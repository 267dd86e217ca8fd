#pragma once

#include <optional>

namespace tv {

class CVE_Translate;

// The language chosen on the command line, which takes the place of the
// configured one for this run; nullopt keeps the configured language.
void SetLanguageOverride(std::optional<int> language);

// Creates the process's translation object from the program's INI file and
// installs it for Translate(): the database settings are read, the language
// of the command line replaces the configured one, and the texts are read.
// A viewer (`viewer`) adds the texts missing from the table to it, logs the
// failures of the table beside the program and says when the table cannot be
// reached; a command-line verb only reads the installation. Called once
// Env().Startup names the program and its folder.
CVE_Translate& StartTranslation(bool viewer);

// Uninstalls and releases the translation object: texts are shown as written.
void EndTranslation();

} // namespace tv
