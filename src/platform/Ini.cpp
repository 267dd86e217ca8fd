/*
 * Offers Variant-based reading and writing of INI keys on top of ReadIniValue and WriteIniValue,
 * treating an empty value like a missing key and reading whole numbers leniently.
 */
#include "platform/Ini.h"

#include "platform/IniFile.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace tv {

namespace {

// Clamps while accumulating so the long never overflows: "40000" gives 32767, "-40000" gives
// -32768, "12ab" gives 12 and "x" gives 0.
std::int16_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long limit = -static_cast<long>(std::numeric_limits<std::int16_t>::min());
    long number = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        number = std::min(number * 10 + (text[i] - '0'), limit);
    }
    number = negative ? -number : std::min<long>(number, std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int16_t>(number);
}

} // namespace

Variant VL_ReadIni(const std::string& section, const std::string& key, const Variant& def,
                   bool& found, const std::string& file) {
    std::optional<std::string> value = ReadIniValue(section, key, file);
    // An empty value counts as not found, so def comes back for "KEY=".
    found = value.has_value() && !value->empty();
    return found ? Variant(*value) : def;
}

std::int16_t VL_WriteIni(const std::string& section, const std::string& key, const Variant& value,
                         const std::string& file) {
    // The optional holds an error on failure, so failure gives 0 and success 1.
    return WriteIniValue(section, key, ToText(value), file) ? 0 : 1;
}

std::string ReadIniText(const std::string& section, const std::string& key, const std::string& def,
                        const std::string& file) {
    bool found = false;
    Variant value = VL_ReadIni(section, key, def, found, file);
    // def is a string, so the variant holds a string whether or not the key was found.
    return std::get<std::string>(value);
}

std::int16_t ReadIniInt(const std::string& section, const std::string& key, std::int16_t def,
                        const std::string& file) {
    bool found = false;
    Variant value = VL_ReadIni(section, key, {}, found, file);
    // The variant is only read when found, and then it holds the file's text.
    return found ? LeadingNumber(std::get<std::string>(value)) : def;
}

} // namespace tv
