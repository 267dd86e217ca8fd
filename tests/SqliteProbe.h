#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

// A plain sqlite3 connection for tests that look at the files other code
// wrote, outside the engine layer.
class SqliteProbe {
public:
    explicit SqliteProbe(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
            << file;
        // Other test processes read the same shared files at the same time;
        // a WAL database is briefly locked while one of them opens or closes it.
        sqlite3_busy_timeout(db_, 30000);
    }
    ~SqliteProbe() { sqlite3_close_v2(db_); }
    SqliteProbe(const SqliteProbe&) = delete;
    SqliteProbe& operator=(const SqliteProbe&) = delete;

    // Every row of a statement, its columns joined with "|" (NULL as "").
    std::vector<std::string> Rows(const std::string& sql) const {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_) << " in " << sql;
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                row +=
                    (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }

    // The first column of the first row; "" when there is none.
    std::string Value(const std::string& sql) const {
        const auto rows = Rows(sql);
        return rows.empty() ? "" : rows.front().substr(0, rows.front().find('|'));
    }

    double Number(const std::string& sql) const { return std::stod("0" + Value(sql)); }

    void Run(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};
