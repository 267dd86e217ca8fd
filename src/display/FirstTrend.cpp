#include "display/FirstTrend.h"

#include "platform/Text.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tv {

std::optional<std::int16_t> FirstTrendCode(const std::string& commandLine) {
    const std::string text(Trim(commandLine));
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    const double code = std::round(value);
    if (code < std::numeric_limits<std::int16_t>::min() ||
        code > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(code);
}

} // namespace tv
