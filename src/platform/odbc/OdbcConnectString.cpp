/*
 * Splits an ODBC connect string into attributes and hides passwords in texts. SplitAttributes cuts
 * the string into key=value pieces, using ValueEnd so that a braced value may hold semicolons.
 * ParseOdbcConnectString takes LOGINTIMEOUT out, keeps the password unbraced and passes the other
 * pieces on unchanged. ScrubPasswords finds PWD= or PASSWORD= anywhere in a text with
 * PasswordValueAt, replaces each value up to the same ValueEnd, then blanks bare occurrences of a
 * long enough password.
 */
#include "platform/odbc/OdbcConnectString.h"

#include "platform/TextCase.h"
#include "platform/Trim.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

namespace tv {

namespace {

constexpr std::string_view odbcPrefix = "ODBC;";
// Shorter passwords are not searched for as bare words: they would blank out
// parts of ordinary messages.
constexpr std::size_t minBarePasswordLength = 4;

// End of an attribute value starting at `pos`: a value in braces runs to its
// closing brace ("}}" stands for one brace), any other to the next ';'.
std::size_t ValueEnd(std::string_view s, std::size_t pos) {
    std::size_t i = pos;
    while (i < s.size() && s[i] == ' ')
        ++i;
    // In "{a;b}}c};X" the braced value ends at the ';' after its closing brace, index 8; an
    // unclosed brace runs to the end of the text.
    if (i < s.size() && s[i] == '{') {
        for (++i; i < s.size(); ++i) {
            if (s[i] != '}')
                continue;
            if (i + 1 < s.size() && s[i + 1] == '}') {
                ++i;
                continue;
            }
            ++i;
            break;
        }
    }
    // After the braces, or for an unbraced value, the value runs on to the next ';'.
    auto semicolon = s.find(';', i);
    return semicolon == std::string_view::npos ? s.size() : semicolon;
}

struct Attribute {
    std::string_view key;
    std::string_view value;
    // text is the raw key=value piece without its ';', used to rebuild the string passed to the
    // driver.
    std::string_view text;
};

std::vector<Attribute> SplitAttributes(std::string_view s) {
    std::vector<Attribute> result;
    std::size_t pos = 0;
    while (pos < s.size()) {
        auto equals = s.find('=', pos);
        auto semicolon = s.find(';', pos);
        // In "DSN=a;;UID=b" the empty piece between the semicolons is skipped this way.
        if (equals == std::string_view::npos || semicolon < equals) {
            // A piece without '=' carries no attribute.
            pos = semicolon == std::string_view::npos ? s.size() : semicolon + 1;
            continue;
        }
        auto end = ValueEnd(s, equals + 1);
        result.push_back({Trim(s.substr(pos, equals - pos)),
                          Trim(s.substr(equals + 1, end - equals - 1)), s.substr(pos, end - pos)});
        // After the last piece pos may pass the end, which ends the loop.
        pos = end + 1;
    }
    return result;
}

bool IsPasswordKey(std::string_view key) {
    return EqualNoCase(key, "PWD") || EqualNoCase(key, "PASSWORD");
}

std::string Unbrace(std::string_view value) {
    if (value.size() < 2 || value.front() != '{' || value.back() != '}')
        return std::string(value);
    std::string result;
    // Drops the outer braces and turns each "}}" into one brace: "{a;b}}c}" gives "a;b}c".
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        result += value[i];
        if (value[i] == '}' && value[i + 1] == '}')
            ++i;
    }
    return result;
}

std::optional<long> ParseSeconds(std::string_view text) {
    long seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Trailing characters or a negative count leave the timeout unset.
    if (error != std::errc{} || end != text.data() + text.size() || seconds < 0)
        return std::nullopt;
    return seconds;
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// When a "PWD=" / "PASSWORD=" attribute starts at `i`, the position of its
// value; npos otherwise.
std::size_t PasswordValueAt(std::string_view s, std::size_t i) {
    // The key must start a word, so MYPWD= is not taken for a password.
    if (i > 0 && IsWordChar(s[i - 1]))
        return std::string_view::npos;
    for (std::string_view key : {"PASSWORD", "PWD"}) {
        if (s.size() - i < key.size() || !EqualNoCase(s.substr(i, key.size()), key))
            continue;
        auto j = i + key.size();
        // Spaces before the '=' are allowed, as in "PWD =".
        while (j < s.size() && s[j] == ' ')
            ++j;
        if (j < s.size() && s[j] == '=')
            return j + 1;
    }
    return std::string_view::npos;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so the replacement is never searched again.
    for (auto pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

} // namespace

OdbcConnectString ParseOdbcConnectString(const std::string& connect) {
    std::string_view rest = Trim(connect);
    if (rest.size() >= odbcPrefix.size() &&
        EqualNoCase(rest.substr(0, odbcPrefix.size()), odbcPrefix))
        rest.remove_prefix(odbcPrefix.size());

    OdbcConnectString result;
    for (const auto& attribute : SplitAttributes(rest)) {
        if (EqualNoCase(attribute.key, "LOGINTIMEOUT")) {
            // The timeout's piece is left out of driverText; an unreadable value leaves
            // loginTimeout empty.
            result.loginTimeout = ParseSeconds(attribute.value);
            continue;
        }
        if (IsPasswordKey(attribute.key))
            result.password = Unbrace(attribute.value);
        // The password piece still goes to the driver as written, braces and all.
        result.driverText.append(attribute.text).append(";");
    }
    return result;
}

std::string ScrubPasswords(const std::string& text, const std::string& password) {
    std::string result;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto value = PasswordValueAt(text, i);
        if (value == std::string_view::npos)
            continue;
        // Copies up to the value and puts "***" in its place, so "DSN=a;PWD={x;y};UID=b" becomes
        // "DSN=a;PWD=***;UID=b".
        result.append(text, copied, value - copied).append("***");
        copied = ValueEnd(text, value);
        // Scanning goes on after the value's end, so nothing inside a braced value is matched
        // again.
        i = copied;
    }
    if (copied < text.size())
        result.append(text, copied);
    // Shorter passwords are hidden only where they follow PWD= or PASSWORD=.
    if (password.size() >= minBarePasswordLength)
        ReplaceAll(result, password, "***");
    return result;
}

} // namespace tv
