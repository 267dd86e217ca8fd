/*
 * Splits SQL-like text into tokens: blanks, quoted text, bracketed names, #date# literals,
 * numbers, words and operator symbols. Each token's raw views a slice of the input, and the slices
 * follow one another with nothing skipped, so the text must outlive the tokens. Date literals are
 * read into DateParts, checked by a round trip through a day number and refused when not a real
 * day or time. Every lexing error raises DbError with the number the caller passes in.
 */
#include "platform/JetLexer.h"

#include "platform/Database.h"
#include "platform/TextCase.h"
#include "platform/Trim.h"

#include <cctype>
#include <optional>

namespace tv {
namespace {

bool IsWordStart(char c) {
    // Bytes with the high bit set count as letters, so UTF-8 names lex as one word.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80);
}

bool IsWordChar(char c) {
    // "$" may follow a word's first character but not start it.
    return IsWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$';
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// True when the parts name a day of the calendar (no 30 February).
bool IsCalendarDay(const DateParts& parts) {
    // An impossible date such as 02/30/2026 converts to another day, so the round trip differs.
    return FromDayNumber(ToDayNumber(parts)) == parts;
}

// Reads the numbers of a date or time written with separators: "12/04/2026",
// "2026-12-04", "06:30:15". Returns the numbers and the digit count of each.
struct NumberRun {
    std::vector<int> values;
    std::vector<int> digits;
};

// Each number takes at most four digits; a fifth digit, an empty group ("12//2026") or a trailing
// separator fails. "12/04/2026" gives values {12, 4, 2026} and digits {2, 2, 4}.
std::optional<NumberRun> ReadNumbers(std::string_view text, std::string_view separators) {
    NumberRun run;
    size_t i = 0;
    while (true) {
        size_t start = i;
        int value = 0;
        while (i < text.size() && IsDigit(text[i]) && i - start < 4)
            value = value * 10 + (text[i++] - '0');
        if (i == start)
            return std::nullopt;
        run.values.push_back(value);
        run.digits.push_back(static_cast<int>(i - start));
        if (i == text.size())
            return run;
        if (separators.find(text[i]) == std::string_view::npos)
            return std::nullopt;
        ++i;
    }
}

// Two-digit years follow the usual window: 00-29 are 2000-2029, 30-99 1930-1999.
int FullYear(int year, int digits) {
    // 29 gives 2029, 30 gives 1930; three or more digits are taken as written.
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

bool ReadDate(std::string_view text, DateParts& parts) {
    auto run = ReadNumbers(text, "/-");
    if (!run || run->values.size() != 3)
        return false;
    const auto& v = run->values;
    // A four-digit first number means year first; otherwise month comes first, so "04/12/26" is 12
    // April 2026.
    if (run->digits[0] == 4) { // yyyy-mm-dd
        parts.year = v[0];
        parts.month = v[1];
        parts.day = v[2];
    } else { // mm/dd/yyyy
        parts.month = v[0];
        parts.day = v[1];
        parts.year = FullYear(v[2], run->digits[2]);
    }
    return IsCalendarDay(parts);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

// "hh:nn[:ss]" on the 24-hour clock, or "h:nn[:ss] AM|PM".
bool ReadTime(std::string_view text, DateParts& parts) {
    // -1 marks the 24-hour clock; with AM or PM the hour must be 1..12 and hour % 12 plus the
    // shift maps 12 AM to 0, 12 PM to 12 and 1 PM to 13.
    int pmShift = -1;
    if (EndsWithNoCase(text, "AM") || EndsWithNoCase(text, "PM")) {
        pmShift = EndsWithNoCase(text, "PM") ? 12 : 0;
        text = Trim(text.substr(0, text.size() - 2));
    }
    auto run = ReadNumbers(text, ":");
    if (!run || run->values.size() < 2 || run->values.size() > 3)
        return false;
    int hour = run->values[0];
    if (pmShift >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + pmShift;
    }
    parts.hour = hour;
    parts.minute = run->values[1];
    parts.second = run->values.size() == 3 ? run->values[2] : 0;
    return parts.hour <= 23 && parts.minute <= 59 && parts.second <= 59;
}

std::optional<DateParts> ParseDateLiteral(std::string_view text) {
    text = Trim(text);
    DateParts parts;
    size_t blank = text.find(' ');
    // A colon in the first blank-separated part means a time alone; the date fields keep their
    // DateParts defaults.
    if (text.substr(0, blank).find(':') != std::string_view::npos)
        return ReadTime(text, parts) ? std::optional(parts) : std::nullopt;
    if (!ReadDate(text.substr(0, blank), parts))
        return std::nullopt;
    if (blank == std::string_view::npos)
        return parts;
    return ReadTime(Trim(text.substr(blank + 1)), parts) ? std::optional(parts) : std::nullopt;
}

[[noreturn]] void Fail(int errorNumber, const std::string& what, std::string_view text) {
    throw DbError(errorNumber, what + " in: " + std::string(text));
}

// Length of a quoted literal starting at text[start] (quote doubled inside).
size_t QuotedLength(std::string_view text, size_t start, char quote, std::string& value) {
    size_t i = start + 1;
    while (i < text.size()) {
        if (text[i] != quote) {
            value += text[i++];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == quote) {
            value += quote;
            i += 2;
            continue;
        }
        return i + 1 - start;
    }
    return 0;
}

// An exponent is taken only when digits follow it: "1.5e-3" is 6 long, while in "2e" the number is
// "2" and "e" lexes as a word.
size_t NumberLength(std::string_view text, size_t start) {
    size_t i = start;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]);)
            ++i;
    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-')
            ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - start;
}

size_t SymbolLength(std::string_view text, size_t start) {
    // Two-character operators are matched first; any other character is a one-character symbol.
    static constexpr std::string_view pairs[] = {"<=", ">=", "<>", "!=", "||", "=="};
    for (auto pair : pairs)
        if (text.substr(start, 2) == pair)
            return 2;
    return 1;
}

} // namespace

bool IsWord(const JetToken& token, std::string_view word) {
    return token.kind == JetToken::Kind::Word && EqualNoCase(token.raw, word);
}

std::vector<JetToken> LexJet(std::string_view text, int errorNumber) {
    using Kind = JetToken::Kind;
    std::vector<JetToken> tokens;
    size_t i = 0;
    // Every byte lands in exactly one token because i always advances by the token's length.
    while (i < text.size()) {
        JetToken token;
        char c = text[i];
        size_t length = 1;
        if (std::isspace(static_cast<unsigned char>(c))) {
            token.kind = Kind::Space;
            while (i + length < text.size() &&
                   std::isspace(static_cast<unsigned char>(text[i + length])))
                ++length;
        } else if (c == '\'' || c == '"') {
            token.kind = Kind::Text;
            length = QuotedLength(text, i, c, token.value);
            if (length == 0)
                Fail(errorNumber, "Text literal without its closing quote", text);
        } else if (c == '[') {
            // A name ends at the first "]"; there is no escape for a bracket inside it.
            size_t close = text.find(']', i);
            if (close == std::string_view::npos)
                Fail(errorNumber, "Name without its closing bracket", text);
            token.kind = Kind::Name;
            token.value = std::string(text.substr(i + 1, close - i - 1));
            length = close + 1 - i;
        } else if (c == '#') {
            size_t close = text.find('#', i + 1);
            if (close == std::string_view::npos)
                Fail(errorNumber, "Date literal without its closing #", text);
            auto date = ParseDateLiteral(text.substr(i + 1, close - i - 1));
            if (!date)
                Fail(errorNumber,
                     "Invalid date literal " + std::string(text.substr(i, close + 1 - i)), text);
            token.kind = Kind::Date;
            token.date = *date;
            length = close + 1 - i;
        } else if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
            token.kind = Kind::Number;
            length = NumberLength(text, i);
        } else if (IsWordStart(c)) {
            token.kind = Kind::Word;
            while (i + length < text.size() && IsWordChar(text[i + length]))
                ++length;
        } else {
            length = SymbolLength(text, i);
        }
        token.raw = text.substr(i, length);
        tokens.push_back(std::move(token));
        i += length;
    }
    return tokens;
}

} // namespace tv
