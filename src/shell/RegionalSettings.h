#pragma once

#include "shell/SystemConfig.h"

#include <string>

namespace tv {

// The program's regional settings, section "Intl" of its INI file.
IntlSettings ReadRegionalSettings(const std::string& iniFile);

// The system's regional settings: the POSIX locale of LC_NUMERIC and LC_TIME.
// The "C" locale says nothing, so it gives every default.
IntlSettings SystemRegionalSettings();

// The same from a named locale ("" = the environment's), for tests.
IntlSettings RegionalSettingsOfLocale(const std::string& localeName);

} // namespace tv
