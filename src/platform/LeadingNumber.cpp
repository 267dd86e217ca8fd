/*
 * Reads the number at the front of a text. It measures how far a sign, digits, a decimal part and
 * an exponent reach, then hands exactly that span to std::from_chars; the helpers only measure
 * lengths.
 */
#include "platform/LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the run of digits that starts at position.
std::size_t DigitRun(std::string_view text, std::size_t position) {
    std::size_t end = position;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end - position;
}

// Length of the exponent that starts at position ("e", "E", "d" or "D",
// optional sign, at least one digit); 0 when there is none.
std::size_t ExponentLength(std::string_view text, std::size_t position) {
    // A letter with no digits after it is no exponent, so "5e" and "5e+" read as 5.
    if (position >= text.size() || std::string_view("eEdD").find(text[position]) == text.npos)
        return 0;
    std::size_t digits = position + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
        ++digits;
    const std::size_t run = DigitRun(text, digits);
    return run == 0 ? 0 : digits + run - position;
}

} // namespace

double LeadingNumber(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == text.npos)
        return 0;
    std::size_t end = start;
    if (text[end] == '+' || text[end] == '-')
        ++end;
    const std::size_t whole = DigitRun(text, end);
    end += whole;
    std::size_t decimals = 0;
    if (end < text.size() && text[end] == '.') {
        decimals = DigitRun(text, end + 1);
        end += 1 + decimals;
    }
    // A sign or point alone, as in "-" or "-.", is no number and gives 0.
    if (whole + decimals == 0)
        return 0;
    const std::size_t exponent = ExponentLength(text, end);
    std::string number(text.substr(start, end + exponent - start));
    // std::from_chars knows only "e", so a "d" or "D" is rewritten: "  -3.5D2x" becomes "-3.5e2"
    // and reads -350.
    if (exponent > 0)
        number[end - start] = 'e';
    // std::from_chars rejects a leading plus.
    if (number.front() == '+')
        number.erase(0, 1);
    double value = 0;
    const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // An exponent too large gives an infinity with the text's sign; a negative exponent too large
    // gives 0.
    if (error == std::errc::result_out_of_range)
        return number.find("e-") != std::string::npos ? 0.0
               : number.front() == '-'                ? -HUGE_VAL
                                                      : HUGE_VAL;
    return value;
}

} // namespace tv
