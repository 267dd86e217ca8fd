#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// The column types of a Jet table, as far as the viewer tells them apart.
enum class JetType {
    Boolean,
    Byte,
    Integer,
    Long,
    Currency,
    Single,
    Double,
    Date,
    Text,
    Memo,
    Binary,
    Ole,
    Decimal,
    Guid,
    Other
};

struct JetColumn {
    std::string name;
    JetType type = JetType::Other;
    int length = 0; // characters of a text column
};

struct JetTableDefinition {
    std::string name;
    std::vector<JetColumn> columns;
    // The column positions of each index of the table, in key order.
    std::vector<std::vector<int>> indexes;
};

// One value as the file holds it: integers (booleans as -1/0), floating
// numbers (dates as day numbers), texts in UTF-8 (currency and decimal
// values as exact decimal texts), and bytes.
struct JetCell {
    enum class Kind { Null, Integer, Real, Text, Bytes } kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

// A genuine Jet or ACE database file, read and never written. Every failure
// raises DbError with the path.
class JetFile {
public:
    explicit JetFile(const std::string& path);
    ~JetFile();
    JetFile(const JetFile&) = delete;
    JetFile& operator=(const JetFile&) = delete;

    // The user tables, in the order of the file's catalogue.
    std::vector<std::string> TableNames() const;

    // Reads one table: its definition, then each row in turn.
    class Cursor {
    public:
        virtual ~Cursor() = default;
        virtual const JetTableDefinition& Definition() const = 0;
        // The next row's cells, one a column; false after the last row.
        virtual bool Next(std::vector<JetCell>& cells) = 0;
    };
    std::unique_ptr<Cursor> OpenTable(const std::string& name) const;

private:
    struct Handle;
    std::string path_;
    std::unique_ptr<Handle> handle_;
};

// The exact decimal text of a Jet currency value, stored as ten-thousandths.
std::string CurrencyText(std::int64_t tenThousandths);

// The shortest decimal text that reads back as the same single-precision
// number, read as a double: a Single of 0.1 is 0.1, not 0.100000001490116.
double SingleAsDouble(float value);

} // namespace tv
