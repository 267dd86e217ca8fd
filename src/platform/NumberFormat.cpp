/*
 * Writes a number through a pattern of up to three ";"-separated sections for positive, negative
 * and zero values. FormatNumber picks a section, Layout splits it into prefix, integer pattern,
 * fraction pattern and suffix, RoundedDigits rounds the magnitude to the fraction's digit places
 * as decimal digit strings, and Render fills the pattern from the right and left of the point.
 */
#include "platform/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace tv {

namespace {

constexpr auto npos = std::string_view::npos;

bool IsDigitPlace(char c) {
    return c == '#' || c == '0';
}

size_t CountDigitPlaces(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), IsDigitPlace));
}

// Where the parts of one section of a number pattern lie.
struct NumberLayout {
    std::string_view prefix;   // copied before the number
    std::string_view integer;  // digit places, grouping commas and literals before the point
    std::string_view fraction; // digit places and literals after the point
    std::string_view suffix;   // copied after the number
    size_t decimals = 0;
    bool HasNumber() const { return !integer.empty() || !fraction.empty(); }
};

// The number starts at the first "#" or "0", or at a "." directly before one, and ends at the last
// "#" or "0". "$#,##0.00 USD" gives prefix "$", integer "#,##0", fraction "00", suffix " USD" and
// 2 decimals.
NumberLayout Layout(std::string_view section) {
    NumberLayout layout;
    size_t first = 0;
    while (
        first < section.size() && !IsDigitPlace(section[first]) &&
        !(section[first] == '.' && first + 1 < section.size() && IsDigitPlace(section[first + 1])))
        ++first;
    // A section without any digit place, such as a plain word, is all prefix and shows no number.
    if (first == section.size()) {
        layout.prefix = section;
        return layout;
    }
    const size_t last = section.find_last_of("#0");
    const size_t point = section.find('.', first);
    layout.prefix = section.substr(0, first);
    layout.suffix = section.substr(last + 1);
    // No point before the last digit place (npos, or a point in the suffix): everything from first
    // to last is integer.
    if (point > last) {
        layout.integer = section.substr(first, last + 1 - first);
        return layout;
    }
    layout.integer = section.substr(first, point - first);
    layout.fraction = section.substr(point + 1, last - point);
    layout.decimals = CountDigitPlaces(layout.fraction);
    return layout;
}

// The decimal digits of a magnitude: integer part without leading zeros
// (empty for zero) and exactly `decimals` fraction digits.
struct Digits {
    std::string integer;
    std::string fraction;
    bool IsZero() const {
        return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Rounds half away from zero on the shortest decimal text of the magnitude,
// so a value typed as 2.675 rounds up although its binary form lies below.
Digits RoundedDigits(double magnitude, size_t decimals) {
    // 2.675 reads "2.675e+00", giving digits "2675" and exponent 0; to two decimals digits[3] is
    // "5", so "267" rounds up to "268", split "2" and "68".
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    const std::string_view scientific(text, result.ptr - text);
    const size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c != '.')
            digits += c;
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'), result.ptr, exponent);
    // digits[0] stands for 10^exponent; make digits start at 10^0 or above.
    long pointAt = exponent + 1;
    // 0.004 is "4e-03": pointAt is -2, so two zeros go in front, making "004" with the point
    // before it.
    if (pointAt < 0) {
        digits.insert(0, static_cast<size_t>(-pointAt), '0');
        pointAt = 0;
    }
    const size_t keep = static_cast<size_t>(pointAt) + decimals;
    if (digits.size() < keep + 1)
        digits.append(keep + 1 - digits.size(), '0');
    const bool roundUp = digits[keep] >= '5';
    digits.resize(keep);
    size_t carryAt = keep;
    // Carry through nines: 9.99 to one decimal keeps "99", rounds up to "00" with the carry
    // running off the left, so a "1" goes in front and the point moves: integer "10", fraction
    // "0".
    while (roundUp && carryAt > 0 && digits[carryAt - 1] == '9')
        digits[--carryAt] = '0';
    if (roundUp && carryAt == 0) {
        digits.insert(0, 1, '1');
        ++pointAt;
    } else if (roundUp) {
        ++digits[carryAt - 1];
    }
    Digits split{digits.substr(0, static_cast<size_t>(pointAt)),
                 digits.substr(static_cast<size_t>(pointAt))};
    // Leading zeros are dropped, so a magnitude below 1 has an empty integer part.
    split.integer.erase(0, std::min(split.integer.find_first_not_of('0'), split.integer.size()));
    return split;
}

// How many fraction digits are shown: trailing zeros on "#" places are not.
size_t ShownDecimals(std::string_view fractionPattern, const std::string& digits) {
    std::vector<char> places;
    for (char c : fractionPattern)
        if (IsDigitPlace(c))
            places.push_back(c);
    size_t shown = digits.size();
    // Only "#" places at the end are dropped: "0.0#" with "50" shows one decimal, "#.##" with "00"
    // none. digits has one entry per place in the pattern.
    while (shown > 0 && places[shown - 1] == '#' && digits[shown - 1] == '0')
        --shown;
    return shown;
}

// The integer part, written from the right: each digit place takes one
// digit, the leftmost takes all that remain.
std::string RenderInteger(std::string_view pattern, std::string digits,
                          const FormatSettings& settings) {
    const size_t leftmostPlace = pattern.find_first_of("#0");
    if (leftmostPlace == npos)
        return digits; // a pattern that starts at the point, as ".00"
    const size_t rightmostPlace = pattern.find_last_of("#0");
    const size_t firstZero = pattern.find('0');
    // Every place from the first "0" on is forced, so "#,##0" shows at least one digit and "000"
    // three.
    const size_t minDigits = firstZero == npos ? 0 : CountDigitPlaces(pattern.substr(firstZero));
    if (digits.size() < minDigits)
        digits.insert(0, minDigits - digits.size(), '0');
    // A comma groups only between two digit places; anywhere else it is written as a literal.
    const auto isGroupMark = [&](size_t i) {
        return pattern[i] == ',' && i > leftmostPlace && i < rightmostPlace;
    };
    bool grouping = false;
    for (size_t i = 0; i < pattern.size(); ++i)
        grouping = grouping || isGroupMark(i);

    std::string reversed;
    size_t next = digits.size();
    size_t written = 0;
    // Written right to left, a separator goes before every fourth, seventh, ... digit: "1234567"
    // with "#,##0" reads "765,432,1" reversed, "1,234,567" turned round.
    const auto writeDigit = [&] {
        if (grouping && written > 0 && written % 3 == 0)
            reversed += settings.thousandSep;
        reversed += digits[--next];
        ++written;
    };
    for (size_t i = pattern.size(); i-- > 0;) {
        if (IsDigitPlace(pattern[i])) {
            // The leftmost place keeps writing until the digits run out; any other place with
            // nothing left writes nothing.
            do {
                if (next > 0)
                    writeDigit();
            } while (i == leftmostPlace && next > 0);
        } else if (!isGroupMark(i)) {
            reversed += pattern[i];
        }
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string RenderFraction(std::string_view pattern, const std::string& digits, size_t shown,
                           char decimalSep) {
    std::string out;
    // The separator shows only with a shown digit; literals in the fraction are written either
    // way.
    if (shown > 0)
        out += decimalSep;
    size_t place = 0;
    for (char c : pattern) {
        if (!IsDigitPlace(c))
            out += c;
        else if (place < shown)
            out += digits[place];
        place += IsDigitPlace(c);
    }
    return out;
}

std::string Render(const NumberLayout& layout, Digits digits, const FormatSettings& settings) {
    if (!layout.HasNumber())
        return std::string(layout.prefix);
    const size_t shown = ShownDecimals(layout.fraction, digits.fraction);
    // With no integer digits and no decimals shown the number would vanish, so a single 0 is
    // written.
    if (digits.integer.empty() && shown == 0)
        digits.integer.push_back('0');
    return std::string(layout.prefix) + RenderInteger(layout.integer, digits.integer, settings) +
           RenderFraction(layout.fraction, digits.fraction, shown, settings.decimalSep) +
           std::string(layout.suffix);
}

std::vector<std::string_view> Sections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    for (size_t start = 0;;) {
        const size_t end = pattern.find(';', start);
        // Every ";" starts a section, empty ones included, so there is always at least one.
        sections.push_back(pattern.substr(start, end == npos ? npos : end - start));
        if (end == npos)
            return sections;
        start = end + 1;
    }
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern, const FormatSettings& settings) {
    const auto sections = Sections(pattern);
    const auto sectionOrNone = [&](size_t i) {
        return i < sections.size() ? sections[i] : std::string_view{};
    };
    const std::string_view negative = sectionOrNone(1);
    const std::string_view zero = sectionOrNone(2);
    // A negative value uses the negative section only when it has text; that section carries its
    // own sign, otherwise "-" goes before the first section.
    const bool ownNegative = value < 0 && !negative.empty();
    const std::string_view section = ownNegative ? negative : sections[0];

    const NumberLayout layout = Layout(section);
    const Digits digits = RoundedDigits(std::fabs(value), layout.decimals);
    // Zero is judged after rounding with the chosen section's decimals, so -0.001 with "0.00"
    // prints the zero section, or the first, without a sign.
    if (digits.IsZero()) {
        const NumberLayout zeroLayout = Layout(zero.empty() ? sections[0] : zero);
        return Render(zeroLayout, RoundedDigits(0, zeroLayout.decimals), settings);
    }
    const std::string sign = value < 0 && !ownNegative ? "-" : "";
    return sign + Render(layout, digits, settings);
}

} // namespace tv
