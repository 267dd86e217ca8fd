#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// Column of a built-in table. The declared types are the ones the SQLite
// backend reads back as field types: SMALLINT (16-bit), INTEGER (32-bit),
// DOUBLE, VARCHAR(n) (text of at most n characters), TEXT (memo), DATETIME
// (ISO text, handed out as a day number).
struct ColumnSchema {
    std::string name;
    std::string type;
};

struct IndexSchema {
    std::string name;
    std::vector<std::string> columns;
};

// A table this system knows how to create: columns in the order readers rely
// on (some read fields by position), key, indexes for the queries run on it.
struct TableSchema {
    std::string name;
    std::vector<ColumnSchema> columns;
    std::vector<std::string> primaryKey;
    std::vector<IndexSchema> indexes;
    // A table written continuously by an acquisition program while the viewer
    // reads it: its database runs in WAL mode.
    bool concurrentWriter = false;
};

// The built-in schema of a table, found without regard to case; nullptr for a
// table this system does not know.
const TableSchema* FindTableSchema(std::string_view tableName);

// Every built-in schema, in a stable order.
const std::vector<TableSchema>& TableSchemas();

// The statements that create the table and its indexes.
std::vector<std::string> CreateTableStatements(const TableSchema& schema);

// A data-log row carries up to this many consecutive samples of one item.
constexpr int SamplesPerRow = 20;

// The name of sample column k (1-based) of the data log: D01 ... D20.
std::string SampleColumnName(int sample);

} // namespace tv
