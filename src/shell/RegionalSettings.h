#pragma once

#include "platform/Format.h"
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

// What the Format engine follows for a set of regional settings: its
// separators, short date and a 24-hour long time with the time separator.
FormatSettings FormatSettingsOf(const IntlSettings& intl);

// The settings every Format of the program follows: the system's.
FormatSettings SystemFormatSettings();

} // namespace tv
