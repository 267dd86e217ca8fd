/*
 * Builds regional settings from either of two sources. One is the "Intl" section of an INI file,
 * defaulting to '.' thousands, ',' decimals and dd/mm/yy. The other is a POSIX locale queried
 * through nl_langinfo_l. FormatSettingsOf turns either kind into Format engine settings, and
 * SystemFormatSettings applies it to element 0 of Env().Intl.
 */
#include "shell/RegionalSettings.h"

#include "platform/Ini.h"
#include "shell/Environment.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace tv {

namespace {

// One-character settings take the first character, a blank when empty.
char FirstChar(const std::string& text) {
    return text.empty() ? ' ' : text[0];
}

// "%d/%m/%y" style to "dd/mm/yy" style.
std::string ShortDateOf(const char* posix) {
    std::string pattern;
    for (const char* p = posix; *p; ++p) {
        if (*p != '%') {
            pattern += *p;
            continue;
        }
        // The character after '%' is the conversion, so "%d.%m.%Y" gives "dd.mm.yyyy". Other
        // conversions such as %b are dropped, and a lone '%' at the end stops the scan.
        switch (*++p) {
        case 'd':
        // %e, the blank-padded day, is shown as dd like %d.
        case 'e':
            pattern += "dd";
            break;
        case 'm':
            pattern += "mm";
            break;
        case 'y':
            pattern += "yy";
            break;
        case 'Y':
            pattern += "yyyy";
            break;
        case '\0':
            return pattern;
        default:
            break;
        }
    }
    return pattern;
}

char DateSepOf(const std::string& shortDate) {
    // The separator is the first character that is not d, m or y, so "dd.mm.yy" gives '.'. An
    // empty pattern, or one made only of those letters, gives '/'.
    for (char c : shortDate) {
        if (c != 'd' && c != 'm' && c != 'y')
            return c;
    }
    return '/';
}

char TimeSepOf(const char* posix) {
    // Each "%x" pair is skipped and the first literal character is returned, so "%H:%M:%S" gives
    // ':'. A format made only of conversions, such as "%T", gives ':'.
    for (const char* p = posix; *p; ++p) {
        // A '%' at the very end has no conversion letter and is returned as the separator itself.
        if (*p == '%' && p[1]) {
            ++p;
            continue;
        }
        return *p;
    }
    return ':';
}

// The locale that LC_NUMERIC and LC_TIME take from the environment.
std::string EnvironmentLocale() {
    // The variables are tried in the order LC_ALL, LC_NUMERIC, LANG. Unset or empty ones are
    // skipped, and if none is set the result is "C".
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

// The C locale is no regional choice of the user's.
bool SaysNothing(const std::string& name) {
    // Names such as "C.UTF-8" count as the C locale too.
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

} // namespace

IntlSettings ReadRegionalSettings(const std::string& iniFile) {
    const char* section = "Intl";
    IntlSettings intl;
    intl.ThousandSep = FirstChar(ReadIniText(section, "sThousand", ".", iniFile));
    intl.DecimalSep = FirstChar(ReadIniText(section, "sDecimal", ",", iniFile));
    intl.DateSep = FirstChar(ReadIniText(section, "sDate", "/", iniFile));
    intl.TimeSep = FirstChar(ReadIniText(section, "sTime", ":", iniFile));
    intl.ShortDate = ReadIniText(section, "sShortDate", "dd/mm/yy", iniFile);
    intl.AmText = ReadIniText(section, "s1159", "mat.", iniFile);
    intl.PmText = ReadIniText(section, "s2359", "pom.", iniFile);
    intl.ClockStyle = ReadIniInt(section, "iTime", 1, iniFile);
    intl.LeadingZero = ReadIniInt(section, "iTLZero", 0, iniFile);
    return intl;
}

IntlSettings RegionalSettingsOfLocale(const std::string& localeName) {
    IntlSettings intl;
    // These stay unless the locale gives non-empty strings. The C locale, or a name that cannot be
    // loaded, keeps them along with every other default.
    intl.AmText = "am";
    intl.PmText = "pm";
    const std::string name = localeName.empty() ? EnvironmentLocale() : localeName;
    if (SaysNothing(name))
        return intl;
    // Only the numeric and time categories are loaded. A name the system lacks gives null, and the
    // defaults are returned.
    locale_t locale = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK, name.c_str(), nullptr);
    if (!locale)
        return intl;
    // Every string is copied before freelocale, because the pointers nl_langinfo_l returns belong
    // to the locale object.
    const std::string radix = nl_langinfo_l(RADIXCHAR, locale);
    const std::string thousands = nl_langinfo_l(THOUSEP, locale);
    const std::string shortDate = ShortDateOf(nl_langinfo_l(D_FMT, locale));
    const std::string timeFormat = nl_langinfo_l(T_FMT, locale);
    const std::string am = nl_langinfo_l(AM_STR, locale);
    const std::string pm = nl_langinfo_l(PM_STR, locale);
    freelocale(locale);
    intl.DecimalSep = FirstChar(radix);
    // A locale with no grouping character gets whichever of '.' and ',' the decimal separator is
    // not: decimal ',' gives '.', anything else gives ','.
    intl.ThousandSep = thousands.empty() ? (intl.DecimalSep == ',' ? '.' : ',') : thousands[0];
    // An empty converted pattern keeps the default dd/mm/yy and '/'.
    if (!shortDate.empty()) {
        intl.ShortDate = shortDate;
        intl.DateSep = DateSepOf(shortDate);
    }
    intl.TimeSep = TimeSepOf(timeFormat.c_str());
    intl.AmText = am.empty() ? intl.AmText : am;
    intl.PmText = pm.empty() ? intl.PmText : pm;
    // %r (12-hour time with am/pm) or %I (the 12-hour hour) gives ClockStyle 0. Anything else,
    // including %H or %T, gives 1.
    const bool twelveHour =
        timeFormat.find("%r") != std::string::npos || timeFormat.find("%I") != std::string::npos;
    intl.ClockStyle = twelveHour ? 0 : 1;
    return intl;
}

IntlSettings SystemRegionalSettings() {
    return RegionalSettingsOfLocale("");
}

FormatSettings FormatSettingsOf(const IntlSettings& intl) {
    FormatSettings settings;
    settings.decimalSep = intl.DecimalSep;
    settings.thousandSep = intl.ThousandSep;
    settings.dateSep = intl.DateSep;
    settings.timeSep = intl.TimeSep;
    settings.shortDate = intl.ShortDate;
    const std::string sep(1, intl.TimeSep);
    // LeadingZero picks "hh" over "h", so ':' with no leading zero gives "h:nn:ss". ClockStyle is
    // not consulted here.
    settings.longTime = (intl.LeadingZero ? "hh" : "h") + sep + "nn" + sep + "ss";
    return settings;
}

FormatSettings SystemFormatSettings() {
    // Element 0 of Env().Intl is the system's set.
    return FormatSettingsOf(Env().Intl[0]);
}

} // namespace tv
