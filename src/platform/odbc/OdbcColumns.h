#pragma once

#include "platform/Database.h"
#include "platform/odbc/OdbcConnection.h"

#include <vector>

namespace tv::odbc {

// A column of a result set as the driver describes it.
struct OdbcColumn {
    FieldInfo info;
    SQLSMALLINT sqlType = SQL_UNKNOWN_TYPE;
    SQLULEN size = 0;
    SQLSMALLINT decimalDigits = 0;
};

// The columns of the statement's current result set, in their order; columns
// of a base table are marked updatable when `updatable` says rows may be added.
std::vector<OdbcColumn> DescribeColumns(const Statement& statement, bool updatable);

// The value of column `position` (0-based) of the row just fetched: null,
// int64, double, UTF-8 text, bytes as text, or a day number for dates.
Variant ReadValue(const Statement& statement, int position, const OdbcColumn& column);

} // namespace tv::odbc
