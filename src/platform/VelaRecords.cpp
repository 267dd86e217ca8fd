/*
 * Builds INSERT, DELETE and UPDATE statements from lists of "FIELD=value" elements. Each element
 * passes through Written, which splits it with SplitPair, finds its column with ColumnOf and
 * formats its value with FormatField for that column's type and the dialect's provider.
 * Assignments joins several written elements for a SET or WHERE clause and refuses an empty list;
 * RowLock adds the server's hint.
 */
#include "platform/VelaRecords.h"

#include "platform/Text.h"

#include <stdexcept>

namespace tv {

namespace {

// A linear search without regard to case; the first matching column wins, and a field no column
// has throws.
const VelaColumn& ColumnOf(const std::string& field, const std::vector<VelaColumn>& columns) {
    for (const VelaColumn& column : columns)
        if (EqualNoCase(column.name, field))
            return column;
    throw std::invalid_argument("'" + field + "' is not a column of the table");
}

// The column an element names, as the table spells it, and its value's literal.
FieldPair Written(const std::string& element, const std::vector<VelaColumn>& columns,
                  VelaProvider provider) {
    const FieldPair pair = SplitPair(element);
    const VelaColumn& column = ColumnOf(pair.field, columns);
    // The statement uses the column's own spelling, so "name=x" against a column "Name" writes
    // Name.
    return {column.name, FormatField(pair.value, column.type, column.nullable, provider)};
}

// "COLUMN = literal" for each element, joined by `separator`. An empty list
// would leave a statement that touches every row, so it is refused.
std::string Assignments(const std::vector<std::string>& elements, const char* separator,
                        const std::vector<VelaColumn>& columns, VelaProvider provider) {
    if (elements.empty())
        throw std::invalid_argument("no field is given");
    std::string text;
    for (const std::string& element : elements) {
        const FieldPair written = Written(element, columns, provider);
        // The separator goes only between elements, so a single element gives "A = 1" with none.
        text += (text.empty() ? "" : separator) + written.field + " = " + written.value;
    }
    return text;
}

const char* RowLock(const VelaDialect& dialect) {
    // The hint is placed right after the table name in both DELETE and UPDATE.
    return dialect.rowLock ? " WITH (ROWLOCK)" : "";
}

} // namespace

FieldPair SplitPair(const std::string& element) {
    const auto equals = element.find('=');
    if (equals == std::string::npos)
        throw std::invalid_argument("'" + element + "' is no FIELD=value pair");
    // Only the field is trimmed; the value keeps its blanks and any further "=", so "NAME = a=b"
    // gives field NAME and value " a=b".
    return {std::string(Trim(std::string_view(element).substr(0, equals))),
            element.substr(equals + 1)};
}

std::string InsertStatement(const std::string& table, const std::vector<std::string>& pairs,
                            const std::vector<VelaColumn>& columns, const VelaDialect& dialect) {
    // With no pairs the row takes every column's default, so an empty list is not refused here as
    // it is for conditions.
    if (pairs.empty())
        return "Insert into " + table + " DEFAULT VALUES ";
    std::string fields;
    std::string literals;
    for (const std::string& element : pairs) {
        const FieldPair written = Written(element, columns, dialect.provider);
        // Fields and literals grow in the same order, so the n-th literal fills the n-th field.
        fields += (fields.empty() ? "" : ", ") + written.field;
        literals += (literals.empty() ? "" : ", ") + written.value;
    }
    return "Insert into " + table + "(" + fields + ") values (" + literals + ")";
}

std::string DeleteStatement(const std::string& table, const std::vector<std::string>& conditions,
                            const std::vector<VelaColumn>& columns, const VelaDialect& dialect) {
    // An empty condition list throws in Assignments, so a DELETE always carries a WHERE clause.
    return "Delete from " + table + RowLock(dialect) + " Where " +
           Assignments(conditions, " AND ", columns, dialect.provider);
}

std::string ModifyStatement(const std::string& table, const std::vector<std::string>& assignments,
                            const std::vector<std::string>& conditions,
                            const std::vector<VelaColumn>& columns, const VelaDialect& dialect) {
    // Both lists go through Assignments, so an UPDATE needs at least one assignment and one
    // condition.
    return "UPDATE " + table + RowLock(dialect) + " SET " +
           Assignments(assignments, ", ", columns, dialect.provider) + " WHERE " +
           Assignments(conditions, " AND ", columns, dialect.provider);
}

} // namespace tv
