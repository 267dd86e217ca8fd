#include "platform/sqlite/JetSqlDistinctDays.h"

#include "platform/TableSchemas.h"
#include "platform/TextCase.h"
#include "platform/sqlite/JetSql.h"

#include <string_view>

namespace tv {
namespace {

using Kind = JetToken::Kind;

// The significant tokens of a statement: no blanks, no closing ";".
std::vector<const JetToken*> Significant(const std::vector<JetToken>& tokens) {
    std::vector<const JetToken*> out;
    for (const JetToken& token : tokens)
        if (token.kind != Kind::Space)
            out.push_back(&token);
    if (!out.empty() && out.back()->kind == Kind::Symbol && out.back()->raw == ";")
        out.pop_back();
    return out;
}

// A plain or bracketed name; "" for any other token.
std::string NameOf(const JetToken& token) {
    if (token.kind == Kind::Name)
        return token.value;
    if (token.kind == Kind::Word)
        return std::string(token.raw);
    return {};
}

// Every value of one day gives one text: no hour, minute, second or time
// field, and no digit place (which would make it a number pattern).
bool ShowsOnlyTheDay(std::string_view pattern) {
    return !pattern.empty() && pattern.find_first_of("hHnNsStT#0") == std::string_view::npos;
}

struct DistinctDays {
    std::string column;
    std::string pattern;
    std::string alias;
    std::string table;
};

// SELECT DISTINCT Format ( C , 'pattern' ) AS A FROM T WHERE C IS NOT NULL
std::optional<DistinctDays> Match(const std::vector<JetToken>& tokens) {
    const std::vector<const JetToken*> t = Significant(tokens);
    if (t.size() != 17)
        return std::nullopt;
    auto word = [&](size_t i, std::string_view w) { return IsWord(*t[i], w); };
    auto symbol = [&](size_t i, std::string_view s) {
        return t[i]->kind == Kind::Symbol && t[i]->raw == s;
    };
    if (!word(0, "SELECT") || !word(1, "DISTINCT") || !word(2, "Format") || !symbol(3, "(") ||
        !symbol(5, ",") || t[6]->kind != Kind::Text || !symbol(7, ")") || !word(8, "AS") ||
        !word(10, "FROM") || !word(12, "WHERE") || !word(14, "IS") || !word(15, "NOT") ||
        !word(16, "NULL"))
        return std::nullopt;
    DistinctDays found{NameOf(*t[4]), t[6]->value, NameOf(*t[9]), NameOf(*t[11])};
    if (found.column.empty() || found.alias.empty() || found.table.empty() ||
        !EqualNoCase(NameOf(*t[13]), found.column) || !ShowsOnlyTheDay(found.pattern))
        return std::nullopt;
    return found;
}

struct Seekable {
    std::optional<std::string> group; // the index column before the date
};

// An index of the table as this system creates it that reaches the column
// by a seek: the column first, or second after a grouping column.
std::optional<Seekable> IndexServing(const DistinctDays& days) {
    const TableSchema* schema = FindTableSchema(days.table);
    if (!schema)
        return std::nullopt;
    std::optional<Seekable> found;
    for (const IndexSchema& index : schema->indexes) {
        if (!index.columns.empty() && EqualNoCase(index.columns[0], days.column))
            return Seekable{};
        if (index.columns.size() > 1 && EqualNoCase(index.columns[1], days.column))
            found = Seekable{index.columns[0]};
    }
    return found;
}

std::string TextLiteral(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'')
            out += '\'';
    }
    return out + "'";
}

// The last value that may share the day of value v: the end of the day for
// an ISO text of a valid day or a day number, v itself for anything else. A
// day is valid when the Format engine reads it back (no 30 February, no year
// before 100): an invalid one formats as the text itself.
// Never below v, so every step of the walk moves on. A day number's day ends
// 1e-9 (86 microseconds) early and an ISO text's day takes every text that
// starts with it; the first and the last value of each such stretch are both
// formatted, which also lists the next day when the last rounds up to it.
std::string DayEnd(const std::string& v) {
    return "CASE WHEN typeof(" + v + ") IN ('integer', 'real') AND " + v + " >= 0 AND " + v +
           " < 2958465 THEN max(" + v + ", CAST(" + v + " AS INTEGER) + 1 - 1e-9) WHEN typeof(" +
           v + ") = 'text' AND " + v + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' AND " +
           "Format(substr(" + v + ", 1, 10), 'yyyy/mm/dd') = replace(substr(" + v +
           ", 1, 10), '-', '/') THEN max(" + v + ", substr(" + v +
           ", 1, 10) || char(1114111)) ELSE " + v + " END";
}

// The groups of the index (every value of its first column, null included)
// found by seeks, or one null group for an index led by the date column.
std::string GroupsCte(const std::string& t, const std::string& g) {
    if (g.empty())
        return "tv_groups(g) AS (SELECT NULL), ";
    return "tv_g(g) AS (SELECT min(" + g + ") FROM " + t + " UNION ALL SELECT (SELECT min(" + g +
           ") FROM " + t + " WHERE " + g + " > tv_g.g) FROM tv_g WHERE g IS NOT NULL), " +
           "tv_groups(g) AS (SELECT g FROM tv_g WHERE g IS NOT NULL UNION ALL SELECT NULL WHERE " +
           "EXISTS (SELECT 1 FROM " + t + " WHERE " + g + " IS NULL)), ";
}

std::string Plan(const DistinctDays& days, const Seekable& index) {
    const std::string t = QuoteSqlName(days.table);
    const std::string c = QuoteSqlName(days.column);
    const std::string g = index.group ? QuoteSqlName(*index.group) : std::string();
    auto inGroup = [&](const std::string& from) {
        return g.empty() ? std::string() : g + " IS " + from + ".g AND ";
    };
    const std::string end = DayEnd("tv_walk.v");
    return "WITH RECURSIVE " + GroupsCte(t, g) + "tv_walk(g, v) AS (SELECT g, (SELECT min(" + c +
           ") FROM " + t + " WHERE " + inGroup("tv_groups") + c +
           " IS NOT NULL) FROM tv_groups UNION ALL SELECT g, (SELECT min(" + c + ") FROM " + t +
           " WHERE " + inGroup("tv_walk") + c + " > " + end +
           ") FROM tv_walk WHERE v IS NOT NULL), tv_ends(v) AS (SELECT v FROM tv_walk WHERE v IS "
           "NOT NULL UNION ALL SELECT (SELECT max(" +
           c + ") FROM " + t + " WHERE " + inGroup("tv_walk") + c + " >= tv_walk.v AND " + c +
           " <= " + end + ") FROM tv_walk WHERE v IS NOT NULL) SELECT DISTINCT Format(v, " +
           TextLiteral(days.pattern) + ") AS " + QuoteSqlName(days.alias) +
           " FROM tv_ends ORDER BY 1";
}

} // namespace

std::optional<std::string> DistinctDaysPlan(const std::vector<JetToken>& tokens) {
    const std::optional<DistinctDays> days = Match(tokens);
    if (!days)
        return std::nullopt;
    const std::optional<Seekable> index = IndexServing(*days);
    if (!index)
        return std::nullopt;
    return Plan(*days, *index);
}

} // namespace tv
