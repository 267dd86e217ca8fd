#include "sidewindows/PeriodTag.h"

#include "platform/DayNumber.h"
#include "platform/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace tv {
namespace {

// Two digits exactly: an hour or a minute as the tag writes it.
std::optional<int> TwoDigits(const std::string& text, std::size_t at) {
    if (text.size() < at + 2 || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return std::nullopt;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

} // namespace

std::optional<double> PeriodTagValue(const std::string& tag) {
    if (tag == "1")
        return 1.0;
    if (tag.size() != 5 || tag[2] != ':')
        return std::nullopt;
    const std::optional<int> hours = TwoDigits(tag, 0);
    const std::optional<int> minutes = TwoDigits(tag, 3);
    if (!hours || !minutes || *minutes > 59 || *hours * 60 + *minutes > 1440)
        return std::nullopt;
    // One division, so "08:00" is the same number as 8.0 / 24.
    return (*hours * 60 + *minutes) / 1440.0;
}

std::string PeriodText(const std::string& tag) {
    return tag == "1" ? "24:00" : tag;
}

std::string SliderTag(int position) {
    if (position >= QuartersPerDay)
        return "1";
    return Format(double(position) / QuartersPerDay, "hh:mm");
}

PeriodFields SplitPeriod(double span) {
    if (!(span > 0))
        return {0, "00:00", 0};
    if (span == 1.0)
        return {0, "1", QuartersPerDay};
    PeriodFields fields;
    double rest = span;
    if (span > 1.0) {
        fields.days = static_cast<int>(std::min(Int(span), 1e9));
        rest = span - fields.days;
    }
    fields.tag = Format(rest, "Hh:Nn");
    // A rest within half a millisecond of a whole day formats as midnight.
    if (rest > 0.5 && fields.tag == "00:00")
        fields.tag = "24:00";
    fields.slider = static_cast<int>(std::lround(rest * QuartersPerDay));
    return fields;
}

} // namespace tv
