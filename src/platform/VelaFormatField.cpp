/*
 * Turns the text of one field value into the SQL literal for its column. FormatField sends
 * database-file columns to FileField and server columns to ServerField, and each picks a branch by
 * the column's type code. Both lean on the same readers: NumberText for numbers, DateOf for dates,
 * Truth for booleans, IsNullText for blank or NULL, and Text with QuotedText for quoting. A value
 * that fits no branch reaches Refuse, which throws std::invalid_argument quoting the value.
 */
#include "platform/VelaFormatField.h"

#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/Text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tv {

namespace {

bool IsOneOf(int type, std::initializer_list<int> types) {
    for (const int t : types)
        if (t == type)
            return true;
    return false;
}

[[noreturn]] void Refuse(const std::string& value, const std::string& what) {
    throw std::invalid_argument("'" + value + "' is not " + what);
}

// The number text with "." as its decimal point, or nullopt when the text is
// not one plain number (a second value, a word, an operator).
std::optional<std::string> NumberText(const std::string& value) {
    std::string text(Trim(value));
    const auto comma = text.find(',');
    // A comma is taken as the decimal point only when there is no dot: "1,5" becomes "1.5", while
    // in "1,234.5" the comma stays, parsing stops at it, and the text is refused.
    if (comma != std::string::npos && text.find('.') == std::string::npos)
        text[comma] = '.';
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The text must be wholly one finite number; from_chars takes no leading plus, so "+5" is
    // refused, and "inf" or "nan" fail the finiteness check.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number))
        return std::nullopt;
    // The checked text is returned rather than the parsed double, so the digits are written as
    // given, with only the comma exchanged.
    return text;
}

std::string Number(const std::string& value) {
    const std::optional<std::string> text = NumberText(value);
    if (!text)
        Refuse(value, "a number");
    return *text;
}

double DateOf(const std::string& value) {
    const std::string_view text = Trim(value);
    // The ParseDateTime form is tried before the storage form; a text that is neither is refused.
    if (std::optional<double> day = ParseDateTime(text))
        return *day;
    if (std::optional<double> day = ParseIsoDateTime(text))
        return *day;
    Refuse(value, "a date");
}

// Blank text, or the word NULL in any case with blanks around it, counts as null.
bool IsNullText(const std::string& value) {
    return Trim(value).empty() || UpperCase(Trim(value)) == "NULL";
}

// The truth of a boolean text: the words and numbers a form or a file gives.
std::optional<bool> Truth(const std::string& value) {
    const std::string word = UpperCase(Trim(value));
    for (const char* known : {"FALSE", "FALSO", "TRUE", "VERO", "0", "1", "-1"})
        if (word == known)
            return word[0] == 'T' || word[0] == 'V' || word == "1" || word == "-1";
    return std::nullopt;
}

std::string Dated(const std::string& value, bool nullable, std::string_view pattern,
                  const char* notNullDefault) {
    // A blank value gives NULL for a nullable column, else the fixed default literal the caller
    // passes for its type.
    if (Trim(value).empty())
        return nullable ? "NULL" : notNullDefault;
    // The date is written between "#" marks in the given pattern, as the file's SQL reads date
    // literals.
    return "#" + Format(DateOf(value), pattern) + "#";
}

std::string Text(const std::string& value, bool nullable) {
    // Only an empty value is null here: blanks are not trimmed, so " " is quoted as it stands, and
    // a non-nullable column gets a one-space literal for empty input.
    if (value.empty())
        return nullable ? "NULL" : "' '";
    return QuotedText(value);
}

std::string FileField(const std::string& value, int type, bool nullable) {
    // Number columns: null text gives NULL or 0, anything else must be one plain number, or it is
    // refused.
    if (IsOneOf(type, {2, 3, 4, 5, 6, 14, 16, 17, 18, 19, 20, 21, 131})) {
        if (IsNullText(value))
            return nullable ? "NULL" : "0";
        return Number(value);
    }
    if (IsOneOf(type, {7, 135}))
        return Dated(value, nullable, "mm/dd/yyyy hh:mm:ss", "#01/01/1980 12:00:00#");
    if (type == 133)
        return Dated(value, nullable, "mm/dd/yyyy", "#01/01/1980#");
    if (type == 134)
        return Dated(value, nullable, "HH:MM:SS", "#12:00:00#");
    // The boolean column writes "-1" for true, as Variant's texts do; a blank value is null or
    // "0".
    if (type == 11) {
        if (Trim(value).empty())
            return nullable ? "NULL" : "0";
        const std::optional<bool> truth = Truth(value);
        if (!truth)
            Refuse(value, "true or false");
        return *truth ? "-1" : "0";
    }
    if (IsOneOf(type, {129, 130, 200, 201, 202, 203}))
        return Text(value, nullable);
    // Any type code outside the lists above is refused with the code named in the message.
    Refuse(value, "a value this class writes to a column of type " + std::to_string(type));
}

std::string ServerField(const std::string& value, int type, bool nullable) {
    // Text columns are matched before the null check, so the value "NULL" in such a column is
    // written as the quoted text 'NULL'.
    if (IsOneOf(type, {-11, -10, -9, -8, -1, 1, 12}))
        return Text(value, nullable);
    if (IsNullText(value))
        return nullable ? "NULL" : "0";
    if (type == -7) {
        if (const std::optional<bool> truth = Truth(value))
            return *truth ? "1" : "0";
        // A value that is no truth word is read as a number, any non-zero one being true: "2"
        // gives "1"; a word that is neither is refused by Number.
        return std::stod(Number(value)) != 0 ? "1" : "0";
    }
    if (IsOneOf(type, {-3, -2}))
        return "CAST(" + QuotedText(value) + " as binary)";
    // The date text goes into the cast quoted but is not checked here.
    if (type == 11)
        return "CAST(" + QuotedText(value) + " AS datetime)";
    // Every other type code is written as a plain number, or refused.
    return Number(value);
}

} // namespace

std::string FormatField(const std::string& value, int columnType, bool nullable,
                        VelaProvider provider) {
    return provider == VelaProvider::SqlServer ? ServerField(value, columnType, nullable)
                                               : FileField(value, columnType, nullable);
}

std::string QuotedText(const std::string& value) {
    return "'" + ReplaceStr(value, "'", "''") + "'";
}

std::int16_t TestRegionalSettings() {
    const std::lconv* conventions = std::localeconv();
    // A missing conventions record, or any point other than a comma, gives 1; the C locale's "."
    // gives 1.
    return conventions && std::string_view(conventions->decimal_point) == "," ? 2 : 1;
}

std::string ChangeCommaWithDot(const std::string& text, const std::string& oldSep,
                               const std::string& newSep) {
    // Every occurrence of oldSep is exchanged, not only the first.
    return ReplaceStr(text, oldSep, newSep);
}

std::string ReplaceStr(const std::string& text, const std::string& search,
                       const std::string& replacement) {
    // An empty search would match at every position without advancing, so the text comes back
    // unchanged.
    if (search.empty())
        return text;
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(search); at != std::string::npos;
         at = text.find(search, from)) {
        // The search resumes after each match in the original text, so inserted text is never
        // searched again: replacing "'" with "''" in "a'b" gives "a''b".
        result.append(text, from, at - from).append(replacement);
        from = at + search.size();
    }
    return result.append(text, from, std::string::npos);
}

} // namespace tv
