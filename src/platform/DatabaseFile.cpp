#include "platform/DatabaseFile.h"

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace tv {

DatabaseFileKind CheckDatabaseFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    auto status = fs::status(path, error);
    if (!fs::exists(status))
        throw DbError(dberr::FileNotFound, "Database file not found: " + path);
    if (!fs::is_regular_file(status))
        throw DbError(dberr::CannotOpenFile, "Not a database file (a folder or device): " + path);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw DbError(dberr::CannotOpenFile, "Cannot read the database file: " + path);
    std::array<char, 20> header{};
    file.read(header.data(), header.size());
    std::string_view head(header.data(), static_cast<size_t>(file.gcount()));
    if (head.starts_with(std::string_view("SQLite format 3\0", 16)))
        return DatabaseFileKind::Sqlite;
    if (head.size() >= 19 &&
        (head.substr(4, 15) == "Standard Jet DB" || head.substr(4, 15) == "Standard ACE DB"))
        return DatabaseFileKind::Jet;
    throw DbError(dberr::NotADatabase, "The file is not a database: " + path);
}

} // namespace tv
