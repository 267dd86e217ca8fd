/*
 * Supplies the two-argument SQL function Format(value, pattern). A NULL in either argument gives
 * NULL. A stored number is formatted directly. Text is first converted with TextToNumber and comes
 * back unchanged when that fails.
 */
#include "platform/sqlite/SqliteFormatFunction.h"

#include "platform/Format.h"
#include "platform/Variant.h"

#include <exception>
#include <optional>
#include <sqlite3.h>
#include <string>

namespace tv {
namespace {

void SetText(sqlite3_context* context, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because the std::string is gone once the
    // function returns.
    sqlite3_result_text(context, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void FormatFunction(sqlite3_context* context, int, sqlite3_value** args) {
    int type = sqlite3_value_type(args[0]);
    if (type == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The pattern is read as text whatever its storage class.
    std::string pattern(reinterpret_cast<const char*>(sqlite3_value_text(args[1])));
    std::optional<double> number;
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        number = sqlite3_value_double(args[0]);
    } else {
        std::string text(reinterpret_cast<const char*>(sqlite3_value_text(args[0])));
        number = TextToNumber(text);
        if (!number) {
            SetText(context, text);
            return;
        }
    }
    // Format may throw for a bad pattern or value.
    try {
        SetText(context, Format(*number, pattern));
    } catch (const std::exception& error) {
        // The exception must not cross into SQLite's C code, so it becomes an SQL error carrying
        // its message; -1 lets SQLite measure the text up to its terminator.
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

void RegisterFormatFunction(sqlite3* db) {
    sqlite3_create_function_v2(db, "Format", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               FormatFunction, nullptr, nullptr, nullptr);
}

} // namespace tv
