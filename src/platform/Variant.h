#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tv {

// A date held as a day number (day 0 = 30 Dec 1899, fraction = time of day).
struct DateValue {
    double day = 0;
    bool operator==(const DateValue&) const = default;
};

// The value of a database field or an INI read: null, boolean, integer,
// floating number, text or date.
using Variant = std::variant<std::monostate, bool, std::int64_t, double, std::string, DateValue>;

inline bool IsNull(const Variant& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Numeric value: null is 0, true is -1, a date is its day number, a text is
// read as a number with "." as the decimal point, or as a date in the storage
// form "yyyy-mm-dd hh:nn:ss" (0 when it is neither).
double ToNumber(const Variant& v);

// A whole text read as a number ("." as the point, sign and exponent
// allowed), else as a date in the storage form; nullopt when it is neither.
std::optional<double> TextToNumber(std::string_view text);

// Text value: null is empty; true "-1" and false "0"; numbers in plain
// decimal notation (PlainNumber); a date as "yyyy-mm-dd hh:nn:ss", with
// ".fff" when it has milliseconds.
std::string ToText(const Variant& v);

} // namespace tv
