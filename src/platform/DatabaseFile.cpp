/*
 * Checks, classifies and removes database files by path. The checks only ask for file status or
 * read a header the caller passes in. Removal reports the first failure in an error code and does
 * not throw.
 */
#include "platform/DatabaseFile.h"

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"

#include <filesystem>

namespace tv {

void RequireDatabaseFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A status that cannot be read comes back with type none, which exists() treats as missing, so
    // that case also raises FileNotFound.
    const auto status = fs::status(path, error);
    if (!fs::exists(status))
        throw DbError(dberr::FileNotFound, "Database file not found: " + path);
    if (!fs::is_regular_file(status))
        throw DbError(dberr::CannotOpenFile, "Not a database file (a folder or device): " + path);
}

bool IsDatabaseOrCompanion(const std::string& path, const std::string& database) {
    std::error_code ignored;
    // equivalent() gives false, with an error, for a path that does not exist, so an absent
    // companion simply does not match.
    if (std::filesystem::equivalent(path, database, ignored))
        return true;
    for (const char* suffix : DatabaseCompanionSuffixes) {
        if (std::filesystem::equivalent(path, database + suffix, ignored))
            return true;
    }
    return false;
}

void RemoveDatabaseCompanions(const std::string& path, std::error_code& error) {
    error.clear();
    for (const char* suffix : DatabaseCompanionSuffixes) {
        std::error_code failed;
        std::filesystem::remove(path + suffix, failed);
        // Every companion is still tried, and only the first failure is kept.
        if (failed && !error)
            error = failed;
    }
}

void RemoveDatabaseFiles(const std::string& path, std::error_code& error) {
    std::error_code failed;
    std::filesystem::remove(path, failed);
    RemoveDatabaseCompanions(path, error);
    // A failure on the database file itself outranks one on a companion.
    if (failed)
        error = failed;
}

DatabaseFileKind DatabaseKindOf(std::string_view header, const std::string& path) {
    if (header.empty())
        throw DbError(dberr::NotADatabase, "The file is empty, not a database: " + path);
    // The length 16 makes the trailing NUL part of the compared header.
    if (header.starts_with(std::string_view("SQLite format 3\0", 16)))
        return DatabaseFileKind::Sqlite;
    if (header.size() >= 19 &&
        (header.substr(4, 15) == "Standard Jet DB" || header.substr(4, 15) == "Standard ACE DB"))
        return DatabaseFileKind::Jet;
    throw DbError(dberr::NotADatabase, "The file is not a database: " + path);
}

} // namespace tv
