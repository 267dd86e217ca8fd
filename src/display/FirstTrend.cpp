/*
 * Turns a command line into the trend code to open. The trimmed text must be a signed decimal
 * whole number that fits in int16_t; anything else gives no code.
 */
#include "display/FirstTrend.h"

#include "platform/Text.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace tv {

std::optional<std::int16_t> ParseTrendCode(const std::string& text) {
    const std::string code(Trim(text));
    const std::size_t digits = code.starts_with('-') || code.starts_with('+') ? 1 : 0;
    // A digit must follow the optional sign, so "+", "-" or "- 5" fail here before strtol sees
    // them.
    if (code.size() <= digits || !std::isdigit(static_cast<unsigned char>(code[digits])))
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(code.c_str(), &end, 10);
    // Trailing characters, ERANGE, or a value outside -32768..32767 (for example "40000") give
    // nullopt.
    if (*end != '\0' || errno != 0 || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<std::int16_t> FirstTrendCode(const std::string& commandLine) {
    return ParseTrendCode(commandLine);
}

} // namespace tv
