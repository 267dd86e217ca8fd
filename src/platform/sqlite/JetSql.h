#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// A database file that a statement reads or writes besides its own ("IN
// 'file'"): the statement names it by alias, the connection attaches it.
struct ExternalDatabase {
    std::string alias;
    std::string path;
};

struct SqliteStatement {
    std::string sql;
    std::vector<ExternalDatabase> attachments;
};

// Turns a statement written in the Jet dialect into one SQLite runs:
// #date# literals become ISO text ('yyyy-mm-dd hh:nn:ss', the storage form of
// dates), [names] become "names", "text" becomes 'text', DELETE * FROM becomes
// DELETE FROM, True/False become -1/0, and "INTO t IN 'file'" / "FROM t IN
// 'file'" name the table through an alias of the attached file. The inside of
// text literals is never changed. The list of days present in a date column
// becomes a walk through its index (JetSqlDistinctDays.h). Raises DbError (SyntaxError) on a
// malformed literal.
SqliteStatement TranslateJetSql(std::string_view jetSql);

// A table or column name as a quoted SQLite identifier: Name -> "Name".
std::string QuoteSqlName(std::string_view name);

} // namespace tv
