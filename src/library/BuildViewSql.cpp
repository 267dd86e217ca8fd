/*
 * Builds a view's SELECT text by plain string concatenation: each optional clause is appended,
 * with its keyword, only when the view sets it. The argument-less form reads the current view.
 */
#include "library/BuildViewSql.h"

namespace tv {

std::string BuildViewSql(const ViewSettings& view) {
    std::string sql = "SELECT ";
    // A select list replaces the whole "* FROM table" part, so it must carry its own FROM; e.g. an
    // empty list and table T give "SELECT * FROM T".
    sql += view.ViewSelect.empty() ? "* FROM " + view.ViewTable : view.ViewSelect;
    if (!view.ViewWhere.empty())
        sql += " WHERE " + view.ViewWhere;
    if (!view.ViewGroupBy.empty())
        sql += " GROUP BY " + view.ViewGroupBy;
    if (!view.ViewHaving.empty())
        sql += " HAVING " + view.ViewHaving;
    if (!view.ViewOrderBy.empty())
        sql += " ORDER BY " + view.ViewOrderBy;
    return sql;
}

std::string BuildViewSql() {
    return BuildViewSql(CurrentView());
}

} // namespace tv
