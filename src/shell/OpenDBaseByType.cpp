/*
 * Opens a database by a numeric type code and reports the result as a 16-bit number. The type is
 * checked first. Open then picks the OpenDatabase arguments for the type, and any DbError thrown
 * is caught so that its number and text go back to the caller.
 */
#include "shell/OpenDBaseByType.h"

#include "platform/DbErrorNumbers.h"

namespace tv {

namespace {

// The folder part of "folder\file" (either separator).
std::string FolderOf(const std::string& name) {
    // Either separator counts, so "D:\data\x.dbf" gives "D:\data" and a bare "x.dbf" gives "".
    const size_t end = name.find_last_of("\\/");
    return end == std::string::npos ? std::string() : name.substr(0, end);
}

std::unique_ptr<Database> Open(const std::string& name, std::int16_t dbType) {
    if (dbType == 0)
        return OpenDatabase(name, false, false, "");
    // Both dBase types open the folder rather than the file, with the same "Dbase IV;" connect
    // string.
    if (dbType == 1 || dbType == 2)
        return OpenDatabase(FolderOf(name), false, false, "Dbase IV;");
    // For types 20 and above, `name` is itself the connect string and the database name is left
    // empty.
    return OpenDatabase("", false, false, name);
}

bool KnownType(std::int16_t dbType) {
    // Negative types and types 3 to 19 are rejected before any open is tried.
    return (dbType >= 0 && dbType <= 2) || dbType >= 20;
}

} // namespace

std::int16_t VL_OpenDBaseByType(std::shared_ptr<Database>& db, const std::string& name,
                                std::int16_t dbType, std::string* reason) {
    if (!KnownType(dbType)) {
        if (reason)
            *reason = "database type " + std::to_string(dbType) + " is not known";
        return UnknownDbTypeError;
    }
    try {
        db = Open(name, dbType);
        return 0;
    } catch (const DbError& error) {
        if (reason)
            *reason = error.what();
        // A DbError carrying number 0 is still reported as dberr::General, so a failed open never
        // returns 0.
        return static_cast<std::int16_t>(error.number() ? error.number() : dberr::General);
    }
}

} // namespace tv
