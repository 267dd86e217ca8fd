#include "platform/Database.h"

#include "platform/DbErrorNumbers.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "platform/jet/JetDatabase.h"
#include "platform/odbc/OdbcDatabase.h"
#include "platform/sqlite/SqliteDatabase.h"

namespace tv {
namespace {

// The kind of source a connect string names: the text before its first ";"
// ("ODBC", "Dbase IV"), upper-cased. Only this part may appear in an error:
// the rest of an ODBC connect string carries the password.
std::string ConnectKind(const std::string& connect) {
    return UpperCase(connect.substr(0, connect.find(';')));
}

// The name comes from the configuration: "\" separators, any case. SQLite
// tells a genuine Jet file by its header; that one is opened read-only
// through its mirror, whatever the caller asked for.
std::unique_ptr<Database> OpenDatabaseFile(const std::string& name, bool exclusive, bool readOnly) {
    SqliteOpenOptions options;
    options.exclusive = exclusive;
    options.readOnly = readOnly;
    const std::string path = ResolvePath(name);
    try {
        return OpenSqliteDatabase(path, options);
    } catch (const DbError& error) {
        if (error.number() != dberr::JetFileNotSupported)
            throw;
    }
    return OpenJetDatabase(path);
}

} // namespace

void Database::AttachReadOnly(const std::string& path, const std::string&) {
    throw DbError(dberr::UnsupportedSource, "This source cannot attach the database " + path);
}

void Database::DetachFile(const std::string& alias) {
    throw DbError(dberr::UnsupportedSource, "This source has no attached database " + alias);
}

std::unique_ptr<Database> OpenDatabase(const std::string& name, bool exclusive, bool readOnly,
                                       const std::string& connect) {
    if (connect.empty())
        return OpenDatabaseFile(name, exclusive, readOnly);
    std::string kind = ConnectKind(connect);
    if (kind == "ODBC")
        return OpenOdbcDatabase(connect, readOnly);
    if (kind.starts_with("DBASE"))
        throw DbError(dberr::UnsupportedSource, "dBase folders are not supported: " + name);
    throw DbError(dberr::UnsupportedSource, "Unknown kind of data source '" + kind + "'");
}

} // namespace tv
