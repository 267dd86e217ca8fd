/*
 * Turns a recordset into CSV text. WriteRecordsetCsv writes a header of quoted column names, then
 * walks the rows from the current position to EOF. Field formats each value by its variant
 * alternative and the column type. Texts go through Quoted and CsvField, binary columns through
 * Hex, and doubles through Shortest.
 */
#include "platform/RecordsetCsv.h"

#include "platform/DayNumber.h"

#include <charconv>
#include <string>

namespace tv {

namespace {

constexpr const char* LineEnd = "\r\n";

// An empty text is quoted, so that it reads back apart from NULL.
std::string Quoted(const std::string& text) {
    // Without this, an empty text would give an empty field, the same as a value with no text
    // alternative.
    return text.empty() ? "\"\"" : CsvField(text);
}

std::string Shortest(double value) {
    char text[32];
    // std::to_chars with no format gives the shortest text that reads back to the same double, so
    // 0.1 gives "0.1".
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string Hex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "0x";
    for (const unsigned char byte : bytes) {
        text += digits[byte >> 4];
        // The high nibble comes first, so the byte 0x3A gives "3A".
        text += digits[byte & 15];
    }
    return text;
}

std::string Field(const Variant& value, FieldType type) {
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? "-1" : "0";
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    if (const auto* number = std::get_if<double>(&value))
        return Shortest(*number);
    if (const auto* date = std::get_if<DateValue>(&value)) {
        const std::string text = ToIsoDateTime(date->day);
        // When ToIsoDateTime gives no text for the day number, the raw day number is written
        // instead.
        return text.empty() ? Shortest(date->day) : text;
    }
    if (const auto* text = std::get_if<std::string>(&value))
        return type == FieldType::Binary ? Hex(*text) : Quoted(*text);
    // Any other alternative of the variant is written as an empty field.
    return "";
}

} // namespace

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

long WriteRecordsetCsv(Recordset& rows, std::ostream& out) {
    const int columns = rows.FieldCount();
    for (int c = 0; c < columns; ++c)
        out << (c ? "," : "") << Quoted(rows.Field(c).name);
    out << LineEnd;
    long count = 0;
    // count grows with each MoveNext, so it is the number of rows written. A recordset already at
    // EOF gives only the header and 0.
    for (; !rows.IsEOF(); rows.MoveNext(), ++count) {
        for (int c = 0; c < columns; ++c)
            out << (c ? "," : "") << Field(rows.Value(c), rows.Field(c).type);
        out << LineEnd;
    }
    return count;
}

} // namespace tv
