/*
 * Rewrites Jet SQL for ODBC one token at a time. LexJet splits the text, and Translator maps each
 * token on its own; only the star of DELETE * FROM looks at its neighbours. Quoted is also used to
 * quote identifiers on the connection.
 */
#include "platform/odbc/OdbcDialect.h"

#include "platform/DbErrorNumbers.h"
#include "platform/JetLexer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tv::odbc {

namespace {

using Kind = JetToken::Kind;

bool IsPlainName(std::string_view name) {
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}

// The escape of a #...# literal: a date alone, a time alone (written on day
// 0), or both.
std::string DateEscape(std::string_view raw, const DateParts& d) {
    // The parts are judged from the raw text: a '/' or '-' means a date and a ':' means a time, so
    // a time-only literal becomes {t 'hh:mm:ss'}.
    bool hasDate = raw.find_first_of("/-") != std::string_view::npos;
    bool hasTime = raw.find(':') != std::string_view::npos;
    char text[48];
    if (hasDate && !hasTime)
        std::snprintf(text, sizeof text, "{d '%04d-%02d-%02d'}", d.year, d.month, d.day);
    else if (!hasDate)
        std::snprintf(text, sizeof text, "{t '%02d:%02d:%02d'}", d.hour, d.minute, d.second);
    else
        std::snprintf(text, sizeof text, "{ts '%04d-%02d-%02d %02d:%02d:%02d'}", d.year, d.month,
                      d.day, d.hour, d.minute, d.second);
    return text;
}

class Translator {
public:
    Translator(std::string_view jetSql, const std::string& identifierQuote)
        : tokens_(LexJet(jetSql, dberr::SyntaxError)), quote_(identifierQuote) {}

    std::string Run() {
        std::string out;
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (IsStarOfDelete(i)) {
                SkipBlanksAfter(i);
                continue;
            }
            out += Translated(tokens_[i]);
        }
        return out;
    }

private:
    std::string Translated(const JetToken& token) const {
        switch (token.kind) {
        case Kind::Text:
            // A literal already in single quotes is kept as written; a double-quoted one is
            // rebuilt from its value, so "it's" becomes 'it''s'.
            return token.raw.front() == '\'' ? std::string(token.raw) : Quoted(token.value, "'");
        case Kind::Name:
            // [TrendH] becomes TrendH, while [Trend Data] becomes "Trend Data" when the source
            // quotes with ".
            return IsPlainName(token.value) ? token.value : Quoted(token.value, quote_);
        case Kind::Date:
            return DateEscape(token.raw, token.date);
        default:
            return std::string(token.raw);
        }
    }

    // Steps by +1 or -1 past Space tokens and returns tokens_.size() when none is left. Stepping
    // back from 0 wraps the unsigned index past the size, which gives the same result.
    std::size_t Significant(std::size_t i, int step) const {
        for (i += step; i < tokens_.size(); i += step)
            if (tokens_[i].kind != Kind::Space)
                return i;
        return tokens_.size();
    }

    bool IsStarOfDelete(std::size_t i) const {
        if (tokens_[i].kind != Kind::Symbol || tokens_[i].raw != "*")
            return false;
        std::size_t before = Significant(i, -1);
        std::size_t after = Significant(i, 1);
        return before < tokens_.size() && IsWord(tokens_[before], "DELETE") &&
               after < tokens_.size() && IsWord(tokens_[after], "FROM");
    }

    // "DELETE * FROM" loses the star and one of the blanks around it.
    void SkipBlanksAfter(std::size_t& i) {
        // Only the blank after the star is dropped, so "DELETE * FROM t" becomes "DELETE FROM t"
        // with a single blank.
        if (i + 1 < tokens_.size() && tokens_[i + 1].kind == Kind::Space)
            ++i;
    }

    std::vector<JetToken> tokens_;
    std::string quote_;
};

} // namespace

std::string Quoted(std::string_view text, const std::string& quote) {
    if (quote.empty())
        return std::string(text);
    std::string out = quote;
    for (char c : text) {
        out += c;
        // Doubling happens only for a one-character quote: with ", the text a"b becomes "a""b".
        if (quote.size() == 1 && c == quote.front())
            out += c;
    }
    return out + quote;
}

std::string TranslateJetForOdbc(std::string_view jetSql, const std::string& identifierQuote) {
    return Translator(jetSql, identifierQuote).Run();
}

} // namespace tv::odbc
