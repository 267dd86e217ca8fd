/*
 * Parses the options shared by render, export and print into VerbOptions. These are one trend
 * code, -o, and the time window set by --start and --span. The picture options, --format and
 * --archives are taken only when the given VerbOptionSet accepts them. Each error throws through
 * BadArgument with bad-arguments status. After the loop the required values are checked, --start
 * is converted, and the window's end is tested against the last date handled.
 */
#include "app/VerbOptions.h"

#include "app/CommandLine.h"
#include "display/FirstTrend.h"
#include "display/TimeWindow.h"
#include "platform/DayNumber.h"
#include "platform/Text.h"
#include "trenddata/NewTrend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tv {

void BadArgument(const std::string& reason) {
    throw VerbFailure(ExitBadArguments, reason);
}

namespace {

constexpr int MaxPictureSide = 16384;
// The span of a trend window when it opens: eight hours.
constexpr double DefaultSpanMinutes = 480;

std::int16_t TrendCode(const std::string& text) {
    const std::optional<std::int16_t> code = ParseTrendCode(text);
    if (!code)
        BadArgument("the trend code must be a whole number, not '" + text + "'");
    return *code;
}

double SpanMinutes(const std::string& text) {
    char* end = nullptr;
    const double minutes = std::strtod(text.c_str(), &end);
    // Trailing text such as "10m" leaves end short of '\0'. The test !(minutes > 0) also refuses
    // NaN, and isfinite refuses "inf". "1e3" passes as 1000.
    if (text.empty() || *end != '\0' || !(minutes > 0) || !std::isfinite(minutes))
        BadArgument("--span takes a number of minutes above 0, not '" + text + "'");
    return minutes;
}

void PictureSize(const std::string& text, VerbOptions& options) {
    // Example "800x600": x is 3 and the width parse stops at index 3, so the width is valid. The
    // height then parses "600" to the end of the text.
    const std::size_t x = text.find_first_of("xX");
    char* end = nullptr;
    const long width = x == std::string::npos ? 0 : std::strtol(text.c_str(), &end, 10);
    // The width must end exactly at the separator, so "8a0x600" is refused. "800x" gives height 0
    // and is refused too.
    const bool widthOk = x != std::string::npos && end == text.c_str() + x;
    const long height = widthOk ? std::strtol(text.c_str() + x + 1, &end, 10) : 0;
    if (!widthOk || *end != '\0' || width < 1 || height < 1 || width > MaxPictureSide ||
        height > MaxPictureSide)
        BadArgument("--size takes WIDTHxHEIGHT in pixels (1 to " + std::to_string(MaxPictureSide) +
                    "), not '" + text + "'");
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
}

// "NAME[,NAME...]": names of files in the archive folder, never paths, so
// the option reads nothing outside that folder.
std::vector<std::string> ArchiveNames(const std::string& text) {
    std::vector<std::string> names;
    for (std::string_view part : SplitText(text, ',')) {
        const std::string name(part);
        // Empty names (from "a,,b"), "." and "..", and any name with '/' or '\\' are refused, so
        // each name stays inside the archive folder.
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of("/\\") != std::string::npos)
            BadArgument("--archives takes file names of the archive folder separated by commas, "
                        "not '" +
                        text + "'");
        names.push_back(name);
    }
    return names;
}

double DateTimeOption(const std::string& option, const std::string& text) {
    const std::optional<double> time = ParseDateTime(text);
    if (!time)
        BadArgument(option + " '" + text + "' is no date and time (dd/mm/yyyy hh:nn[:ss])");
    return *time;
}

// The data log is read by dates the calendar can write; a window that ends
// later is refused before anything is opened.
void CheckWindowEnd(const TrendRequest& trend) {
    // Missing values take the window's defaults. The span is converted from minutes to days, so
    // the default 480 becomes 1/3 day.
    const double start = trend.start.value_or(InitialStartTime(Now()));
    const double span = trend.spanMinutes.value_or(DefaultSpanMinutes) / 1440.0;
    if (!EndsInDateRange(start, span))
        BadArgument(std::string("the time window (--start, --span) ends after ") + LastMomentText +
                    ", the last date the program handles");
}

} // namespace

VerbOptions ParseVerbOptions(const std::vector<std::string>& args, VerbOptionSet accepted) {
    VerbOptions options;
    std::optional<std::string> code;
    std::optional<std::string> start;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // The value lambda advances i past the value. A following option-like word counts as
        // missing, but "-" is accepted.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || IsOption(args[i + 1]))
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
        else if (accepted.picture && word == "--ruler")
            options.ruler = DateTimeOption(word, value());
        else if (accepted.format && word == "--format")
            options.format = value();
        else if (accepted.archives && word == "--archives")
            options.archives = ArchiveNames(value());
        else if (IsOption(word))
            BadArgument("unknown option " + word);
        else if (code)
            BadArgument("one trend code only ('" + *code + "', '" + word + "')");
        else
            code = word;
    }
    // The required values are checked only after the whole list is read, so options may come
    // before or after the trend code.
    if (!code)
        BadArgument("name the trend code");
    options.trend.code = TrendCode(*code);
    if (options.output.empty())
        BadArgument("name the output file with -o FILE");
    // The mode is checked for every verb, not only for the picture verbs.
    if (options.mode != "color" && options.mode != "nobg" && options.mode != "mono")
        BadArgument("--mode is color, nobg or mono, not '" + options.mode + "'");
    if (start)
        options.trend.start = DateTimeOption("--start", *start);
    // Done before anything is opened, so a window that runs past the last date fails without
    // touching the data log.
    CheckWindowEnd(options.trend);
    return options;
}

} // namespace tv
