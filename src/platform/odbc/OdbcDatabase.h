#pragma once

#include "platform/Database.h"

#include <memory>
#include <string>

namespace tv {

// Opens the ODBC data source named by a connect string of the configuration
// ("ODBC;DSN=...;UID=...;PWD=...;LOGINTIMEOUT=60;"). Raises DbError with the
// driver's native error number and its diagnostic, never showing the password.
std::unique_ptr<Database> OpenOdbcDatabase(const std::string& connect, bool readOnly);

// The product name of the server behind a database opened by
// OpenOdbcDatabase; empty for any other database.
std::string OdbcDbmsName(const Database& db);

} // namespace tv
