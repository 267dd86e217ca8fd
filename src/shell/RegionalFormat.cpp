/*
 * Copies the separators and short date of a set of regional settings into the Format engine's
 * settings; all other fields keep their defaults.
 */
#include "shell/RegionalFormat.h"

namespace tv {

FormatSettings RegionalFormat(const IntlSettings& intl) {
    FormatSettings settings;
    settings.decimalSep = intl.DecimalSep;
    settings.thousandSep = intl.ThousandSep;
    settings.dateSep = intl.DateSep;
    settings.timeSep = intl.TimeSep;
    settings.shortDate = intl.ShortDate;
    return settings;
}

} // namespace tv
