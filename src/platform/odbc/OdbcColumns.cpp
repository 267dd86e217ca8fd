/*
 * Describes and reads the columns of an ODBC result set. DescribeColumns and ReadValue both sort
 * the driver's SQL type into one Kind through KindOf, so a column's FieldType and the C type used
 * to fetch its values come from the same grouping. Describing asks SQLDescribeColW for the name,
 * type, size and digits, then SQLColAttributeW for the base table and column and for the
 * auto-increment and updatable flags. Reading calls SQLGetData for one column of the fetched row:
 * once for a fixed-size value, in pieces for texts, decimals and binaries. It then turns the
 * result into a Variant.
 */
#include "platform/odbc/OdbcColumns.h"

#include "platform/DayNumber.h"
#include "platform/odbc/OdbcText.h"

#include <array>
#include <charconv>
#include <cstring>

namespace tv::odbc {

namespace {

// Groups of ODBC SQL types that are read the same way; any type not listed, such as the plain and
// wide character types, falls to Text.
enum class Kind { Bit, Integer, Decimal, Float, Date, Time, Binary, LongText, Text };

Kind KindOf(SQLSMALLINT sqlType) {
    switch (sqlType) {
    case SQL_BIT:
        return Kind::Bit;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return Kind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return Kind::Decimal;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Kind::Float;
    case SQL_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
        return Kind::Date;
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return Kind::Time;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Kind::Binary;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return Kind::LongText;
    default:
        return Kind::Text;
    }
}

FieldType FieldTypeOf(SQLSMALLINT sqlType, SQLSMALLINT decimalDigits) {
    switch (KindOf(sqlType)) {
    case Kind::Bit:
        return FieldType::Boolean;
    case Kind::Integer:
        // TINYINT and SMALLINT become Integer; INTEGER and BIGINT become Long.
        return sqlType == SQL_TINYINT || sqlType == SQL_SMALLINT ? FieldType::Integer
                                                                 : FieldType::Long;
    case Kind::Decimal:
        // A decimal with no digits after the point is a Long and any other is a Double, though
        // ReadValue still decides for each value from its text.
        return decimalDigits == 0 ? FieldType::Long : FieldType::Double;
    case Kind::Float:
        return FieldType::Double;
    case Kind::Date:
    case Kind::Time:
        return FieldType::Date;
    case Kind::Binary:
        return FieldType::Binary;
    case Kind::LongText:
        return FieldType::Memo;
    case Kind::Text:
        return FieldType::Text;
    }
    return FieldType::Text;
}

// Size in characters for texts, in bytes for everything else, 0 for memos
// and long binaries.
int FieldSize(const OdbcColumn& column) {
    switch (column.info.type) {
    case FieldType::Boolean:
        return 1;
    case FieldType::Integer:
        return 2;
    case FieldType::Long:
        // Long also holds BIGINT columns, which report 8 bytes.
        return column.sqlType == SQL_BIGINT ? 8 : 4;
    case FieldType::Double:
    case FieldType::Date:
        return 8;
    case FieldType::Text:
        return static_cast<int>(column.size);
    case FieldType::Memo:
    case FieldType::Binary:
        // Only SQL_LONGVARBINARY reports 0 here; Memo columns and other binaries keep the size the
        // driver gave.
        return column.sqlType == SQL_LONGVARBINARY ? 0 : static_cast<int>(column.size);
    }
    return 0;
}

SQLLEN NumericAttribute(const Statement& statement, SQLUSMALLINT column, SQLUSMALLINT field) {
    SQLLEN value = 0;
    // The return code is not checked. On failure value stays 0, which reads as not auto-increment,
    // and as SQL_ATTR_READONLY (0) in the updatable test.
    SQLColAttributeW(statement.Handle(), column, field, nullptr, 0, nullptr, &value);
    return value;
}

std::string TextAttribute(const Statement& statement, SQLUSMALLINT column, SQLUSMALLINT field) {
    std::array<SQLWCHAR, 256> value{};
    SQLSMALLINT length = 0;
    // The buffer size is given in bytes, and length also comes back in bytes.
    SQLRETURN rc = SQLColAttributeW(statement.Handle(), column, field, value.data(),
                                    static_cast<SQLSMALLINT>(value.size() * sizeof(SQLWCHAR)),
                                    &length, nullptr);
    if (!SQL_SUCCEEDED(rc))
        return {};
    // length counts bytes, hence the division. Capping at 255 units keeps within the buffer when
    // the driver reports the full length of a value it cut.
    return FromWide(value.data(), std::min<std::size_t>(length / sizeof(SQLWCHAR), 255));
}

bool IsVariableSize(FieldType type) {
    return type == FieldType::Text || type == FieldType::Memo || type == FieldType::Binary;
}

int Attributes(const Statement& statement, SQLUSMALLINT number, const OdbcColumn& column,
               bool updatable) {
    // Attributes are bit flags, and the first flag is either variable or fixed.
    int attributes = IsVariableSize(column.info.type) ? dbVariableField : dbFixedField;
    if (NumericAttribute(statement, number, SQL_DESC_AUTO_UNIQUE_VALUE) == SQL_TRUE)
        attributes |= dbAutoIncrField;
    // A column counts as updatable only when rows may be added, it names a base table, and the
    // driver does not call it read-only.
    if (updatable && !column.info.sourceTable.empty() &&
        NumericAttribute(statement, number, SQL_DESC_UPDATABLE) != SQL_ATTR_READONLY)
        attributes |= dbUpdatableField;
    return attributes;
}

OdbcColumn Describe(const Statement& statement, SQLUSMALLINT number, bool updatable) {
    std::array<SQLWCHAR, 256> name{};
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT nullable = 0;
    OdbcColumn column;
    statement.Check(SQLDescribeColW(
        statement.Handle(), number, name.data(), static_cast<SQLSMALLINT>(name.size()), &nameLength,
        &column.sqlType, &column.size, &column.decimalDigits, &nullable));
    // nameLength counts characters and can exceed the buffer when the name was cut, so it is
    // capped at 255, the buffer less its terminator.
    column.info.name = FromWide(name.data(), std::min<std::size_t>(nameLength, name.size() - 1));
    column.info.type = FieldTypeOf(column.sqlType, column.decimalDigits);
    column.info.size = FieldSize(column);
    // Only Text and Memo get a collating order; binary and fixed-size fields get none.
    column.info.collatingOrder =
        IsVariableSize(column.info.type) && column.info.type != FieldType::Binary ? dbSortGeneral
                                                                                  : dbSortUndefined;
    column.info.sourceField = TextAttribute(statement, number, SQL_DESC_BASE_COLUMN_NAME);
    column.info.sourceTable = TextAttribute(statement, number, SQL_DESC_BASE_TABLE_NAME);
    column.info.attributes = Attributes(statement, number, column, updatable);
    return column;
}

// Reads a value in pieces of any length. Returns false for NULL.
template <typename Unit>
bool ReadPieces(const Statement& statement, SQLUSMALLINT number, SQLSMALLINT cType,
                std::basic_string<Unit>& out) {
    // Character data is terminated in every piece; binary data is not.
    constexpr std::size_t pieceUnits = 4096;
    // The driver ends each character piece with a terminator, so only 4095 units of a character
    // piece are data, against all 4096 of a binary piece.
    const std::size_t terminator = cType == SQL_C_BINARY ? 0 : 1;
    std::array<Unit, pieceUnits> piece{};
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN rc = SQLGetData(statement.Handle(), number, cType, piece.data(),
                                  static_cast<SQLLEN>(sizeof(piece)), &indicator);
        // SQL_NO_DATA comes once the last piece has been taken.
        if (rc == SQL_NO_DATA)
            return true;
        statement.Check(rc);
        if (indicator == SQL_NULL_DATA)
            return false;
        std::size_t room = pieceUnits - terminator;
        // indicator gives the bytes still left before this piece, or SQL_NO_TOTAL when unknown. A
        // 10000-unit wide text comes in pieces of 4095, 4095 and 1810 units, the last with
        // SQL_SUCCESS.
        std::size_t units =
            indicator == SQL_NO_TOTAL
                ? room
                : std::min(room, static_cast<std::size_t>(indicator) / sizeof(Unit));
        out.append(piece.data(), units);
        // SQL_SUCCESS_WITH_INFO means the value was cut and more pieces follow, so the loop goes
        // on.
        if (rc == SQL_SUCCESS)
            return true;
    }
}

template <typename T>
bool ReadFixed(const Statement& statement, SQLUSMALLINT number, SQLSMALLINT cType, T& out) {
    SQLLEN indicator = 0;
    // The buffer length is the size of out, and the driver writes the value straight into it.
    statement.Check(SQLGetData(statement.Handle(), number, cType, &out, sizeof(out), &indicator));
    return indicator != SQL_NULL_DATA;
}

// Decimals come as text so that neither a fraction nor a large integer is
// cut: integers that fit stay integers, everything else is a double.
Variant DecimalValue(const std::string& text) {
    std::int64_t integer = 0;
    const char* end = text.data() + text.size();
    // The integer parse must take the whole text. "42" stays int64 42. "12.50" stops at the point,
    // and "12345678901234567890" is out of range, so both go on to the double parse.
    auto parsed = std::from_chars(text.data(), end, integer);
    if (parsed.ec == std::errc{} && parsed.ptr == end)
        return integer;
    double number = 0;
    auto real = std::from_chars(text.data(), end, number);
    // A text that neither parse takes whole, such as one with a decimal comma, is kept as text.
    if (real.ec != std::errc{} || real.ptr != end)
        return text;
    return number;
}

Variant TimestampValue(const SQL_TIMESTAMP_STRUCT& t) {
    // ODBC's fraction counts billionths of a second, so 500000000 adds 0.5 to the seconds.
    double second = t.second + t.fraction / 1e9;
    return DateValue{ToDayNumber(t.year, t.month, t.day, t.hour, t.minute, second)};
}

} // namespace

std::vector<OdbcColumn> DescribeColumns(const Statement& statement, bool updatable) {
    SQLSMALLINT count = 0;
    statement.Check(SQLNumResultCols(statement.Handle(), &count));
    std::vector<OdbcColumn> columns;
    // ODBC numbers columns from 1.
    for (SQLUSMALLINT number = 1; number <= count; ++number)
        columns.push_back(Describe(statement, number, updatable));
    return columns;
}

Variant ReadValue(const Statement& statement, int position, const OdbcColumn& column) {
    // ReadValue's positions count from 0, ODBC's from 1.
    auto number = static_cast<SQLUSMALLINT>(position + 1);
    switch (KindOf(column.sqlType)) {
    case Kind::Bit: {
        unsigned char bit = 0;
        return ReadFixed(statement, number, SQL_C_BIT, bit) ? Variant{bit != 0} : Variant{};
    }
    case Kind::Integer: {
        SQLBIGINT value = 0;
        return ReadFixed(statement, number, SQL_C_SBIGINT, value)
                   ? Variant{static_cast<std::int64_t>(value)}
                   : Variant{};
    }
    case Kind::Decimal: {
        std::string text;
        return ReadPieces(statement, number, SQL_C_CHAR, text) ? DecimalValue(text) : Variant{};
    }
    case Kind::Float: {
        double value = 0;
        return ReadFixed(statement, number, SQL_C_DOUBLE, value) ? Variant{value} : Variant{};
    }
    case Kind::Date: {
        SQL_TIMESTAMP_STRUCT value{};
        return ReadFixed(statement, number, SQL_C_TYPE_TIMESTAMP, value) ? TimestampValue(value)
                                                                         : Variant{};
    }
    case Kind::Time: {
        SQL_TIME_STRUCT value{};
        if (!ReadFixed(statement, number, SQL_C_TYPE_TIME, value))
            return {};
        // A time without a date is placed on 30 December 1899.
        return DateValue{ToDayNumber(1899, 12, 30, value.hour, value.minute, value.second)};
    }
    case Kind::Binary: {
        std::string bytes;
        return ReadPieces(statement, number, SQL_C_BINARY, bytes) ? Variant{bytes} : Variant{};
    }
    case Kind::LongText:
    case Kind::Text: {
        std::u16string text;
        if (!ReadPieces(statement, number, SQL_C_WCHAR, text))
            return {};
        // Texts are fetched as wide characters, and FromWide turns them into the Variant's text.
        return FromWide(reinterpret_cast<const SQLWCHAR*>(text.data()), text.size());
    }
    }
    return {};
}

} // namespace tv::odbc
