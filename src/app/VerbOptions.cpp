#include "app/VerbOptions.h"

#include "app/CommandLine.h"
#include "platform/DayNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tv {

namespace {

constexpr int MaxPictureSide = 16384;

[[noreturn]] void BadArgument(const std::string& reason) {
    throw VerbFailure(ExitBadArguments, reason);
}

std::int16_t TrendCode(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long code = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 ||
        code < std::numeric_limits<std::int16_t>::min() ||
        code > std::numeric_limits<std::int16_t>::max())
        BadArgument("the trend code must be a whole number, not '" + text + "'");
    return static_cast<std::int16_t>(code);
}

double SpanMinutes(const std::string& text) {
    char* end = nullptr;
    const double minutes = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(minutes > 0) || !std::isfinite(minutes))
        BadArgument("--span takes a number of minutes above 0, not '" + text + "'");
    return minutes;
}

void PictureSize(const std::string& text, VerbOptions& options) {
    const std::size_t x = text.find_first_of("xX");
    char* end = nullptr;
    const long width = x == std::string::npos ? 0 : std::strtol(text.c_str(), &end, 10);
    const bool widthOk = x != std::string::npos && end == text.c_str() + x;
    const long height = widthOk ? std::strtol(text.c_str() + x + 1, &end, 10) : 0;
    if (!widthOk || *end != '\0' || width < 1 || height < 1 || width > MaxPictureSide ||
        height > MaxPictureSide)
        BadArgument("--size takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(MaxPictureSide) +
                    "), not '" + text + "'");
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
}

double StartTime(const std::string& text) {
    const std::optional<double> start = ParseDateTime(text);
    if (!start)
        throw VerbFailure(ExitBadArguments,
                          "--start '" + text + "' is no date and time (dd/mm/yyyy hh:nn[:ss])");
    return *start;
}

} // namespace

VerbOptions ParseVerbOptions(const std::vector<std::string>& args, VerbOptionSet accepted) {
    VerbOptions options;
    std::optional<std::string> code;
    std::optional<std::string> start;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                BadArgument(word + " needs a value");
            return args[++i];
        };
        if (word == "--start")
            start = value();
        else if (word == "--span")
            options.trend.spanMinutes = SpanMinutes(value());
        else if (word == "-o")
            options.output = value();
        else if (accepted.picture && word == "--size")
            PictureSize(value(), options);
        else if (accepted.picture && word == "--mode")
            options.mode = value();
        else if (accepted.picture && word == "--layout")
            options.layout = true;
        else if (accepted.format && word == "--format")
            options.format = value();
        else if (!word.empty() && word[0] == '-' && word != "-")
            BadArgument("unknown option " + word);
        else if (code)
            BadArgument("one trend code only ('" + *code + "', '" + word + "')");
        else
            code = word;
    }
    if (!code)
        BadArgument("name the trend code");
    options.trend.code = TrendCode(*code);
    if (options.output.empty())
        BadArgument("name the output file with -o FILE");
    if (options.mode != "color" && options.mode != "nobg" && options.mode != "mono")
        BadArgument("--mode is color, nobg or mono, not '" + options.mode + "'");
    if (start)
        options.trend.start = StartTime(*start);
    return options;
}

} // namespace tv
