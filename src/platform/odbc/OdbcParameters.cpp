/*
 * Binds Variant values as input parameters. Each Bind appends a Slot to a deque, whose elements do
 * not move on emplace_back, and writes the value into the member for its C type. It then passes
 * that member's address and the slot's indicator to SQLBindParameter, numbered by the slot count.
 */
#include "platform/odbc/OdbcParameters.h"

#include "platform/DayNumber.h"
#include "platform/odbc/OdbcText.h"

#include <algorithm>

namespace tv::odbc {

namespace {

// The C type, buffer and byte length handed to the driver, plus the value's length in characters
// or bytes.
struct Binding {
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLPOINTER buffer = nullptr;
    SQLLEN bufferLength = 0;
    SQLULEN length = 0;
};

bool IsBinary(SQLSMALLINT sqlType) {
    return sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY;
}

SQL_TIMESTAMP_STRUCT ToTimestamp(double dayNumber) {
    DateParts parts = FromDayNumber(dayNumber);
    SQL_TIMESTAMP_STRUCT t{};
    t.year = static_cast<SQLSMALLINT>(parts.year);
    t.month = static_cast<SQLUSMALLINT>(parts.month);
    t.day = static_cast<SQLUSMALLINT>(parts.day);
    t.hour = static_cast<SQLUSMALLINT>(parts.hour);
    t.minute = static_cast<SQLUSMALLINT>(parts.minute);
    t.second = static_cast<SQLUSMALLINT>(parts.second);
    // ODBC fractions are in nanoseconds, so 250 ms becomes 250000000.
    t.fraction = static_cast<SQLUINTEGER>(parts.millisecond) * 1000000u;
    return t;
}

} // namespace

void ParameterSet::Bind(const Statement& statement, const Variant& value,
                        const OdbcColumn& column) {
    Slot& slot = slots_.emplace_back();
    Binding b;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                slot.indicator = SQL_NULL_DATA;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Booleans are -1/0 wherever the column is not a bit.
                if (column.sqlType == SQL_BIT) {
                    slot.bit = v ? 1 : 0;
                    b = {SQL_C_BIT, &slot.bit, sizeof(slot.bit)};
                } else {
                    slot.integer = v ? -1 : 0;
                    b = {SQL_C_SBIGINT, &slot.integer, sizeof(slot.integer)};
                }
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                slot.integer = v;
                b = {SQL_C_SBIGINT, &slot.integer, sizeof(slot.integer)};
            } else if constexpr (std::is_same_v<T, double>) {
                slot.real = v;
                b = {SQL_C_DOUBLE, &slot.real, sizeof(slot.real)};
            } else if constexpr (std::is_same_v<T, DateValue>) {
                slot.timestamp = ToTimestamp(v.day);
                b = {SQL_C_TYPE_TIMESTAMP, &slot.timestamp, sizeof(slot.timestamp)};
            } else if (IsBinary(column.sqlType)) {
                slot.bytes = v;
                b = {SQL_C_BINARY, slot.bytes.data(), static_cast<SQLLEN>(slot.bytes.size()),
                     slot.bytes.size()};
            } else {
                slot.text = ToWide(v);
                auto bytes = static_cast<SQLLEN>(slot.text.size() * sizeof(char16_t));
                b = {SQL_C_WCHAR, slot.text.data(), bytes, slot.text.size()};
            }
        },
        value);
    // For a value the indicator is its byte length, for example 6 for the three UTF-16 characters
    // of "abc"; a null keeps SQL_NULL_DATA.
    if (slot.indicator != SQL_NULL_DATA)
        slot.indicator = b.bufferLength;
    // slots_ already holds the new slot, so the first Bind is parameter 1.
    auto number = static_cast<SQLUSMALLINT>(slots_.size());
    // The larger of the declared size and the value's length, and at least 1: a 300-character text
    // for a 255 column declares 300, and an empty text on a size-0 column declares 1.
    SQLULEN columnSize = std::max<SQLULEN>({column.size, b.length, 1});
    statement.Check(SQLBindParameter(statement.Handle(), number, SQL_PARAM_INPUT, b.cType,
                                     column.sqlType, columnSize, column.decimalDigits, b.buffer,
                                     b.bufferLength, &slot.indicator));
}

} // namespace tv::odbc
