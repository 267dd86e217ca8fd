/*
 * Lexes a Jet statement once and rewrites it token by token into SQLite text, collecting the files
 * named with IN as attachments. Translator::Run first offers the whole token list to the
 * distinct-days rewrite and, when it matches, returns that statement with no attachments.
 * Otherwise each Emit appends one token's translation and returns the index of the last token it
 * consumed, so the loop resumes after it. Blanks go through the default case as written, so the
 * output keeps the layout of the input.
 */
#include "platform/sqlite/JetSql.h"

#include "platform/DbErrorNumbers.h"
#include "platform/JetLexer.h"
#include "platform/sqlite/JetSqlDistinctDays.h"

#include <cstdio>

namespace tv {
namespace {

using Kind = JetToken::Kind;
using Tokens = std::vector<JetToken>;

size_t NextSignificant(const Tokens& tokens, size_t i) {
    for (++i; i < tokens.size(); ++i)
        if (tokens[i].kind != Kind::Space)
            return i;
    return tokens.size();
}

size_t PreviousSignificant(const Tokens& tokens, size_t i) {
    while (i-- > 0)
        if (tokens[i].kind != Kind::Space)
            return i;
    // Returns tokens.size(), the same not-found mark as NextSignificant, when no significant token
    // precedes i.
    return tokens.size();
}

bool IsSymbol(const Tokens& tokens, size_t i, std::string_view symbol) {
    return i < tokens.size() && tokens[i].kind == Kind::Symbol && tokens[i].raw == symbol;
}

// Like IsWord, for a position that may lie past the last token.
bool IsWordAt(const Tokens& tokens, size_t i, std::string_view word) {
    return i < tokens.size() && IsWord(tokens[i], word);
}

// Doubles each quote inside: Quoted("it's", '\'') gives 'it''s'.
std::string Quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote)
            out += quote;
    }
    return out + quote;
}

std::string IsoLiteral(const DateParts& d) {
    char text[32];
    std::snprintf(text, sizeof text, "'%04d-%02d-%02d %02d:%02d:%02d'", d.year, d.month, d.day,
                  d.hour, d.minute, d.second);
    return text;
}

class Translator {
public:
    explicit Translator(std::string_view jetSql) : tokens_(LexJet(jetSql, dberr::SyntaxError)) {}

    SqliteStatement Run() {
        if (std::optional<std::string> plan = DistinctDaysPlan(tokens_))
            return {std::move(*plan), {}};
        for (size_t i = 0; i < tokens_.size(); ++i)
            i = Emit(i);
        return std::move(out_);
    }

private:
    // Writes the translation of token i and returns the last token consumed.
    size_t Emit(size_t i) {
        const JetToken& token = tokens_[i];
        switch (token.kind) {
        case Kind::Text:
            // A literal already in single quotes is copied raw; a double-quoted one is rewritten
            // from its value with single quotes.
            out_.sql +=
                token.raw.front() == '\'' ? std::string(token.raw) : Quoted(token.value, '\'');
            return i;
        case Kind::Name:
            out_.sql += Quoted(token.value, '"');
            return i;
        case Kind::Date:
            out_.sql += IsoLiteral(token.date);
            return i;
        case Kind::Word:
            return EmitWord(i);
        default:
            out_.sql += token.raw;
            return i;
        }
    }

    size_t EmitWord(size_t i) {
        const JetToken& token = tokens_[i];
        out_.sql += TranslatedWord(i);
        if (IsWord(token, "DELETE")) {
            size_t star = NextSignificant(tokens_, i);
            // Returning the position of * skips it and the blank before it, so "DELETE * FROM"
            // comes out as "DELETE FROM".
            if (IsSymbol(tokens_, star, "*") &&
                IsWordAt(tokens_, NextSignificant(tokens_, star), "FROM"))
                return star;
        }
        if (IsWord(token, "INTO") || IsWord(token, "FROM"))
            return EmitExternalTable(i);
        return i;
    }

    std::string TranslatedWord(size_t i) const {
        const JetToken& token = tokens_[i];
        bool isTrue = IsWord(token, "TRUE");
        if (!isTrue && !IsWord(token, "FALSE"))
            return std::string(token.raw);
        // True and False stay as written after a "." or before "(", where they name a column or
        // call a function rather than stand for a value.
        bool qualified = IsSymbol(tokens_, PreviousSignificant(tokens_, i), ".");
        bool call = IsSymbol(tokens_, NextSignificant(tokens_, i), "(");
        if (qualified || call)
            return std::string(token.raw);
        return isTrue ? "-1" : "0";
    }

    // "INTO t IN 'file'" / "FROM t IN 'file'": the table of another file.
    size_t EmitExternalTable(size_t i) {
        size_t table = NextSignificant(tokens_, i);
        size_t in = NextSignificant(tokens_, table);
        size_t file = NextSignificant(tokens_, in);
        // When the pattern does not hold, returning i leaves the following tokens to the main
        // loop, which copies them unchanged.
        if (file >= tokens_.size() || !IsWordAt(tokens_, in, "IN") ||
            tokens_[file].kind != Kind::Text)
            return i;
        const JetToken& name = tokens_[table];
        if (name.kind != Kind::Word && name.kind != Kind::Name)
            return i;
        std::string tableName = name.kind == Kind::Name ? name.value : std::string(name.raw);
        // Example: "FROM t IN 'b.mdb'" becomes FROM "tv_in1"."t", the blanks and IN being skipped
        // because file is returned.
        out_.sql += ' ';
        out_.sql += Quoted(AliasOf(tokens_[file].value), '"');
        out_.sql += '.';
        out_.sql += Quoted(tableName, '"');
        // "'file'select" has no blank after the path; the name needs one.
        if (file + 1 < tokens_.size() && tokens_[file + 1].kind != Kind::Space)
            out_.sql += ' ';
        return file;
    }

    std::string AliasOf(const std::string& path) {
        for (const auto& attached : out_.attachments)
            if (attached.path == path)
                return attached.alias;
        // Aliases count from 1 in first-seen order: the first new path gets tv_in1, the second
        // tv_in2, and a repeated path reuses its alias.
        std::string alias = "tv_in" + std::to_string(out_.attachments.size() + 1);
        out_.attachments.push_back({alias, path});
        return alias;
    }

    Tokens tokens_;
    SqliteStatement out_;
};

} // namespace

SqliteStatement TranslateJetSql(std::string_view jetSql) {
    return Translator(jetSql).Run();
}

std::string QuoteSqlName(std::string_view name) {
    return Quoted(name, '"');
}

} // namespace tv
