/*
 * Turns a Variant into a number or a text by visiting it with one function object per conversion,
 * each with an overload for every alternative. A text becomes a number through TextToNumber, which
 * tries a plain decimal number first and a storage-form date second.
 */
#include "platform/Variant.h"

#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/Trim.h"

#include <charconv>
#include <cmath>

namespace tv {

namespace {

struct NumberOf {
    double operator()(std::monostate) const { return 0; }
    // True is -1 and false 0, matching the "-1" and "0" texts TextOf gives.
    double operator()(bool b) const { return b ? -1 : 0; }
    double operator()(std::int64_t i) const { return static_cast<double>(i); }
    double operator()(double d) const { return d; }
    double operator()(const std::string& s) const { return TextToNumber(s).value_or(0); }
    double operator()(DateValue d) const { return d.day; }
};

struct TextOf {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "-1" : "0"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return PlainNumber(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(DateValue d) const { return ToIsoDateTime(d.day); }
};

} // namespace

std::optional<double> TextToNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes a leading minus but no plus, so the plus is dropped: "+2.5" reads as 2.5.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used and finite: "12abc" stops early and "inf" fails the finiteness
    // check, so both go on to the date reading.
    if (result.ec == std::errc() && result.ptr == text.data() + text.size() && std::isfinite(value))
        return value;
    return ParseIsoDateTime(text);
}

double ToNumber(const Variant& v) {
    return std::visit(NumberOf{}, v);
}

std::string ToText(const Variant& v) {
    return std::visit(TextOf{}, v);
}

} // namespace tv
