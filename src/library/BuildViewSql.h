#pragma once

#include "library/ViewSettings.h"

#include <string>

namespace tv {

// The SELECT statement of a view: "SELECT " + the select list (or
// "* FROM " + the table when the view gives none), then the WHERE, GROUP BY,
// HAVING and ORDER BY clauses the view gives. The clauses come from the view
// file as written, like every other statement of the configuration; "$"
// variables in the Where clause are left as they stand.
std::string BuildViewSql(const ViewSettings& view);
std::string BuildViewSql();

} // namespace tv
