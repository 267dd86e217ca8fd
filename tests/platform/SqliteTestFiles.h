#pragma once

// Real SQLite files for the engine tests, written and read with the SQLite C
// API directly so that what the engine stores is checked independently of it.

#include "TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace tv::test {

// An open raw connection; the file is created when missing.
class RawConnection {
public:
    explicit RawConnection(const std::string& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file);
    }
    ~RawConnection() { sqlite3_close_v2(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Runs a script of statements; a failure fails the test.
    void Run(const std::string& script) {
        char* message = nullptr;
        if (sqlite3_exec(db_, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << "SQL failed: " << (message ? message : "") << "\n" << script;
            sqlite3_free(message);
        }
    }

    // The first column of the first row, as text ("" for NULL or no row).
    std::string Text(const std::string& query) {
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db_, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "SQL failed: " << sqlite3_errmsg(db_) << "\n" << query;
            return text;
        }
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

inline void RunSql(const std::string& file, const std::string& script) {
    RawConnection(file).Run(script);
}

inline std::string QueryText(const std::string& file, const std::string& query) {
    return RawConnection(file).Text(query);
}

inline std::string FileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The script of the small plant database the engine tests read.
inline std::string PlantScript() {
    return FileBytes(std::string(TESTS_SOURCE_DIR) + "/platform/fixtures/engine_plant.sql");
}

inline void WriteFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Expects the call to raise DbError with the number.
#define EXPECT_DB_ERROR(statement, expectedNumber)                                                 \
    do {                                                                                           \
        try {                                                                                      \
            statement;                                                                             \
            ADD_FAILURE() << "no DbError from " #statement;                                        \
        } catch (const ::tv::DbError& error) {                                                     \
            EXPECT_EQ(error.number(), expectedNumber) << error.what();                             \
            EXPECT_STRNE(error.what(), "");                                                        \
        }                                                                                          \
    } while (false)

} // namespace tv::test
