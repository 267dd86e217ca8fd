/*
 * Presents one prepared SQLite statement as a DAO-style recordset with BOF/EOF, typed field
 * descriptions and AddNew/Update for inserts. The constructor prepares the statement, registers
 * with the connection and steps to the first row. A statement only steps forward, so MoveFirst,
 * MoveLast and FindFirst reset it and run it again. Field types come from the declared column
 * type, or from the first row's value when there is none, and a per-column Storage tells Value how
 * to turn stored numbers and text into booleans and dates. AddNew collects values in pending_, and
 * Update writes them as one INSERT into the single table the columns come from.
 */
#include "platform/sqlite/SqliteRecordset.h"

#include "platform/DayNumber.h"
#include "platform/DbErrorNumbers.h"
#include "platform/FindCriteria.h"
#include "platform/Text.h"
#include "platform/sqlite/JetSql.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteErrors.h"

#include <algorithm>
#include <cctype>
#include <sqlite3.h>

// The origin of a result column is known only when SQLite was built with
// SQLITE_ENABLE_COLUMN_METADATA; declared weak, the calls are skipped when the
// library lacks them.
extern "C" {
// With weak declarations an absent symbol resolves to a null address instead of failing to link or
// load.
__attribute__((weak)) const char* sqlite3_column_table_name(sqlite3_stmt*, int);
__attribute__((weak)) const char* sqlite3_column_origin_name(sqlite3_stmt*, int);
__attribute__((weak)) const char* sqlite3_column_database_name(sqlite3_stmt*, int);
__attribute__((weak)) int sqlite3_table_column_metadata(sqlite3*, const char*, const char*,
                                                        const char*, const char**, const char**,
                                                        int*, int*, int*);
}

namespace tv {
namespace {

bool HasColumnMetadata() {
    // Column origins are used only when all four functions resolve.
    return sqlite3_column_table_name && sqlite3_column_origin_name &&
           sqlite3_column_database_name && sqlite3_table_column_metadata;
}

// Where a result column comes from. Without column metadata only a recordset
// opened on a table knows it: every column is that table's.
void DescribeSource(sqlite3_stmt* statement, int column, const std::string& table,
                    FieldInfo& field) {
    bool known = HasColumnMetadata();
    const char* source = known ? sqlite3_column_table_name(statement, column) : nullptr;
    const char* origin = known ? sqlite3_column_origin_name(statement, column) : nullptr;
    // Without metadata a table recordset names its table and the column's own name, e.g. table
    // TRENDH and column X give TRENDH.X; a translated query gets empty source fields.
    field.sourceTable = source ? source : table;
    field.sourceField = origin ? origin : (table.empty() ? "" : field.name);
}

std::string Upper(const char* text) {
    // A missing declared type reads as empty text.
    return UpperCase(text ? text : "");
}

bool HasAny(const std::string& text, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return text.find(word) != std::string::npos; });
}

// "TEXT(50)", "VARCHAR(50)": the length between parentheses, else 255.
int DeclaredLength(const std::string& declared) {
    size_t open = declared.find('(');
    // atoi reads the digits after the parenthesis, so "TEXT(50)" gives 50; "TEXT" and "TEXT(0)"
    // both give 255.
    int length = open == std::string::npos ? 0 : std::atoi(declared.c_str() + open + 1);
    return length > 0 ? length : 255;
}

// The field type a declared column type stands for. The order of the tests
// matters: "LONGTEXT" is a memo, "DATETIME" a date, "SMALLINT" an integer.
void TypeFromDeclared(const std::string& declared, FieldInfo& field) {
    struct Rule {
        std::initializer_list<const char*> words;
        FieldType type;
        int size;
    };
    static const Rule rules[] = {
        {{"MEMO", "CLOB", "LONGTEXT", "LONGCHAR"}, FieldType::Memo, 0},
        {{"BOOL", "BIT", "YESNO", "LOGICAL"}, FieldType::Boolean, 1},
        {{"DATE", "TIME"}, FieldType::Date, 8},
        {{"CHAR", "TEXT", "STRING"}, FieldType::Text, -1},
        {{"BLOB", "BINARY", "OLE", "IMAGE"}, FieldType::Binary, 0},
        {{"SMALLINT", "SHORT", "TINYINT", "BYTE"}, FieldType::Integer, 2},
        {{"INT", "LONG", "COUNTER"}, FieldType::Long, 4},
        {{"REAL", "FLOA", "DOUB", "NUMERIC", "DECIMAL", "CURRENCY", "MONEY", "SINGLE"},
         FieldType::Double,
         8},
    };
    // Words are matched as substrings and the first rule that matches wins, so "LONGTEXT" is
    // caught by the Memo rule before the Text rule sees "TEXT".
    for (const auto& rule : rules) {
        if (!HasAny(declared, rule.words))
            continue;
        field.type = rule.type;
        // A size of -1 marks the rule whose length comes from the declaration.
        field.size = rule.size < 0 ? DeclaredLength(declared) : rule.size;
        return;
    }
    // A declared type no rule names, such as "JSON", is taken as text of 255.
    field.type = FieldType::Text;
    field.size = 255;
}

// A column without a declared type (an expression) takes the type of its
// value in the first row.
void TypeFromValue(int storageClass, FieldInfo& field) {
    switch (storageClass) {
    case SQLITE_INTEGER:
        field.type = FieldType::Long;
        field.size = 4;
        return;
    case SQLITE_FLOAT:
        field.type = FieldType::Double;
        field.size = 8;
        return;
    case SQLITE_BLOB:
        field.type = FieldType::Binary;
        field.size = 0;
        return;
    // A NULL, which is also what an empty result passes in, gives text of 255.
    default:
        field.type = FieldType::Text;
        field.size = 255;
    }
}

bool IsFixedSize(FieldType type) {
    return type != FieldType::Text && type != FieldType::Memo && type != FieldType::Binary;
}

bool IsAutoNumbered(sqlite3* db, sqlite3_stmt* statement, int column) {
    // Without metadata no column can be known to be numbered automatically.
    if (!HasColumnMetadata())
        return false;
    const char* table = sqlite3_column_table_name(statement, column);
    if (!table)
        return false;
    const char* declared = nullptr;
    int primaryKey = 0;
    int autoIncrement = 0;
    if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(statement, column), table,
                                      sqlite3_column_origin_name(statement, column), &declared,
                                      nullptr, nullptr, &primaryKey, &autoIncrement) != SQLITE_OK)
        return false;
    // An INTEGER PRIMARY KEY is the row number: SQLite fills it on insert.
    return autoIncrement || (primaryKey && Upper(declared) == "INTEGER");
}

// Converts a Variant for the column it is stored in: dates are bound as ISO text and booleans as
// -1 or 0, whatever Variant alternative carries them.
void Bind(sqlite3_stmt* statement, int index, const Variant& value, FieldType type) {
    auto bindText = [&](const std::string& text) {
        sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    };
    auto bindNumber = [&](double number) {
        // A number bound to a Date column is a day number turned into ISO text; bound to a Boolean
        // column any nonzero value becomes -1.
        if (type == FieldType::Date)
            bindText(ToIsoDateTime(number));
        else if (type == FieldType::Boolean)
            sqlite3_bind_int(statement, index, number != 0 ? -1 : 0);
        else
            sqlite3_bind_double(statement, index, number);
    };
    if (IsNull(value)) {
        sqlite3_bind_null(statement, index);
    } else if (auto* flag = std::get_if<bool>(&value)) {
        sqlite3_bind_int(statement, index, *flag ? -1 : 0);
    } else if (auto* integer = std::get_if<std::int64_t>(&value)) {
        // Integers bound to Date or Boolean columns take the number path so they are converted the
        // same way as doubles.
        if (type == FieldType::Date || type == FieldType::Boolean)
            bindNumber(static_cast<double>(*integer));
        else
            sqlite3_bind_int64(statement, index, *integer);
    } else if (auto* number = std::get_if<double>(&value)) {
        bindNumber(*number);
    } else if (auto* date = std::get_if<DateValue>(&value)) {
        bindText(ToIsoDateTime(date->day));
    } else {
        const auto& text = std::get<std::string>(value);
        // Text bound to a Date column is rewritten in canonical ISO form when it parses, and bound
        // as written when it does not.
        auto day = type == FieldType::Date ? ParseIsoDateTime(text) : std::nullopt;
        bindText(day ? ToIsoDateTime(*day) : text);
    }
}

} // namespace

SqliteRecordset::SqliteRecordset(std::shared_ptr<SqliteConnection> connection, std::string sql,
                                 std::string table, RecordsetType type)
    : connection_(std::move(connection)), sql_(std::move(sql)), table_(std::move(table)),
      type_(type) {
    // Registration with the connection lasts until Close unregisters.
    statement_ = connection_->Prepare(sql_);
    connection_->Register(this);
    // A destructor does not run for an object whose constructor throws, so a failure here must
    // finalize and unregister through Close.
    try {
        // The first row is fetched before fields are described, because columns without a declared
        // type take their type from it and eof_ must already be set.
        Restart();
        DescribeFields();
    } catch (...) {
        Close();
        throw;
    }
}

SqliteRecordset::~SqliteRecordset() {
    Close();
}

void SqliteRecordset::DescribeFields() {
    int count = sqlite3_column_count(statement_);
    fields_.resize(count);
    storage_.resize(count);
    for (int i = 0; i < count; ++i) {
        FieldInfo& field = fields_[i];
        field.name = sqlite3_column_name(statement_, i);
        const char* declared = sqlite3_column_decltype(statement_, i);
        if (declared)
            TypeFromDeclared(Upper(declared), field);
        else
            TypeFromValue(eof_ ? SQLITE_NULL : sqlite3_column_type(statement_, i), field);
        DescribeSource(statement_, i, table_, field);
        field.collatingOrder = IsFixedSize(field.type) ? dbSortUndefined : dbSortGeneral;
        field.attributes = IsFixedSize(field.type) ? dbFixedField : dbVariableField;
        if (IsAutoNumbered(connection_->Handle(), statement_, i))
            field.attributes |= dbAutoIncrField;
        // Only a dynaset with a known source table marks a field updatable.
        if (type_ == RecordsetType::Dynaset && !field.sourceTable.empty())
            field.attributes |= dbUpdatableField;
        // Storage is fixed here, so Value converts by the declared type even when a value is
        // stored in another class.
        storage_[i] = field.type == FieldType::Date      ? Storage::Date
                      : field.type == FieldType::Boolean ? Storage::Boolean
                                                         : Storage::Plain;
    }
}

void SqliteRecordset::RequireOpen() const {
    if (!statement_)
        throw DbError(dberr::ObjectClosed, "The recordset is closed");
}

void SqliteRecordset::RequireRow() const {
    RequireOpen();
    if (bof_ || eof_)
        throw DbError(dberr::NoCurrentRecord, "No current record");
}

bool SqliteRecordset::Advance() {
    // position_ is not touched here; the callers count rows.
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    // A finished statement is reset at once so it holds no read lock.
    DbError error = rc == SQLITE_DONE ? DbError(0, "")
                                      : SqliteError(rc, sqlite3_errmsg(connection_->Handle()), sql_,
                                                    connection_->Path());
    sqlite3_reset(statement_);
    if (rc != SQLITE_DONE)
        throw error;
    return false;
}

void SqliteRecordset::Restart() {
    sqlite3_reset(statement_);
    // position_ is the zero-based index of the current row.
    position_ = 0;
    bool row = Advance();
    bof_ = eof_ = !row;
    // count_ only grows, counting the rows visited so far, so after a restart it keeps any larger
    // count already seen.
    if (row)
        count_ = std::max(count_, 1L);
}

bool SqliteRecordset::IsBOF() const {
    RequireOpen();
    return bof_;
}

bool SqliteRecordset::IsEOF() const {
    RequireOpen();
    return eof_;
}

void SqliteRecordset::MoveNext() {
    RequireRow();
    // position_ advances even when the step runs off the end, so at EOF it equals the number of
    // rows.
    ++position_;
    if (Advance())
        count_ = std::max(count_, position_ + 1);
    else
        eof_ = true;
}

void SqliteRecordset::MoveFirst() {
    RequireOpen();
    Restart();
}

void SqliteRecordset::MoveLast() {
    RequireOpen();
    // An empty result has nothing to move to.
    if (bof_ && eof_)
        return;
    // At EOF position_ already equals the row count; otherwise the rest are counted by stepping
    // on, e.g. at position 2 of 5 rows it starts at 3 and two more steps give 5.
    long rows = eof_ ? position_ : position_ + 1;
    if (!eof_)
        while (Advance())
            ++rows;
    Restart();
    // The statement cannot step back, so the last row is reached by replaying from the start: with
    // 5 rows MoveNext runs until position 4.
    while (!eof_ && position_ < rows - 1)
        MoveNext();
    // After MoveLast count_ is the full row count.
    count_ = std::max(count_, rows);
}

long SqliteRecordset::RecordCount() const {
    RequireOpen();
    return count_;
}

int SqliteRecordset::FieldCount() const {
    RequireOpen();
    return static_cast<int>(fields_.size());
}

const FieldInfo& SqliteRecordset::Field(int position) const {
    RequireOpen();
    return fields_[CheckedPosition(position)];
}

int SqliteRecordset::CheckedPosition(int position) const {
    if (position < 0 || position >= static_cast<int>(fields_.size()))
        throw DbError(dberr::NoSuchField, "Field position " + std::to_string(position) +
                                              " out of range (the recordset has " +
                                              std::to_string(fields_.size()) + " fields)");
    return position;
}

int SqliteRecordset::PositionOf(const std::string& name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (EqualNoCase(fields_[i].name, name))
            return static_cast<int>(i);
    throw DbError(dberr::NoSuchField, "Field '" + name + "' not found in the recordset");
}

Variant SqliteRecordset::Value(const std::string& name) const {
    RequireOpen();
    return Value(PositionOf(name));
}

Variant SqliteRecordset::Value(int position) const {
    RequireRow();
    int column = CheckedPosition(position);
    Storage storage = storage_[column];
    // Conversion goes by the storage class of this row's value, with storage_ deciding whether it
    // becomes a boolean or a date.
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        std::int64_t value = sqlite3_column_int64(statement_, column);
        if (storage == Storage::Boolean)
            return value != 0;
        if (storage == Storage::Date)
            return DateValue{static_cast<double>(value)};
        return value;
    }
    case SQLITE_FLOAT: {
        double value = sqlite3_column_double(statement_, column);
        if (storage == Storage::Boolean)
            return value != 0;
        if (storage == Storage::Date)
            return DateValue{value};
        return value;
    }
    default: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        // The bytes are read as a blob so the length is exact; a zero-length value can return a
        // null pointer, read as empty.
        std::string text(bytes ? bytes : "", sqlite3_column_bytes(statement_, column));
        // Text in a Date column that does not parse comes back as plain text.
        if (storage == Storage::Date)
            if (auto day = ParseIsoDateTime(text))
                return DateValue{*day};
        return text;
    }
    }
}

double SqliteRecordset::NumberValue(int position) const {
    RequireRow();
    int column = CheckedPosition(position);
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_NULL:
        // NULL reads as 0.
        return 0;
    case SQLITE_INTEGER:
        // Boolean columns fall through to ToNumber on the converted value instead of returning the
        // stored number.
        if (storage_[column] != Storage::Boolean)
            return static_cast<double>(sqlite3_column_int64(statement_, column));
        break;
    case SQLITE_FLOAT:
        if (storage_[column] != Storage::Boolean)
            return sqlite3_column_double(statement_, column);
        break;
    default:
        break;
    }
    return ToNumber(Value(position));
}

void SqliteRecordset::FindFirst(const std::string& criteria) {
    RequireOpen();
    FindCriteria find(criteria);
    // The search always starts over from the first row; when nothing matches the recordset is left
    // at EOF.
    Restart();
    while (!eof_ && !find.Matches(*this))
        MoveNext();
}

std::string SqliteRecordset::UpdateTable() const {
    // A recordset opened on a table name uses that table without checking its columns.
    if (!table_.empty())
        return table_;
    std::string table;
    for (const auto& field : fields_) {
        // Every field must come from the same table, compared without regard to case; one computed
        // column or a join refuses the insert.
        bool sameTable = table.empty() || EqualNoCase(table, field.sourceTable);
        if (field.sourceTable.empty() || !sameTable)
            throw DbError(dberr::NotUpdatable,
                          "Rows cannot be added: the recordset does not map onto one table (" +
                              sql_ + ")");
        table = field.sourceTable;
    }
    // Reached only when there are no fields at all.
    if (table.empty())
        throw DbError(dberr::NotUpdatable, "Rows cannot be added: the recordset has no fields");
    return table;
}

void SqliteRecordset::AddNew() {
    RequireOpen();
    if (type_ == RecordsetType::ReadOnly)
        throw DbError(dberr::ReadOnly, "The recordset is read-only (" + sql_ + ")");
    // Called only so that a recordset that cannot take rows fails here rather than at Update.
    UpdateTable();
    // One empty slot per field; a slot left unset is omitted from the INSERT, so that column gets
    // its default.
    pending_.emplace(fields_.size());
}

void SqliteRecordset::SetValue(const std::string& name, const Variant& value) {
    RequireOpen();
    SetValue(PositionOf(name), value);
}

void SqliteRecordset::SetValue(int position, const Variant& value) {
    RequireOpen();
    if (!pending_)
        throw DbError(dberr::UpdateWithoutAddNew, "SetValue without AddNew");
    (*pending_)[CheckedPosition(position)] = value;
}

void SqliteRecordset::Update() {
    RequireOpen();
    if (!pending_)
        throw DbError(dberr::UpdateWithoutAddNew, "Update without AddNew");
    std::string columns;
    std::string values;
    std::vector<int> bound;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!(*pending_)[i])
            continue;
        const FieldInfo& field = fields_[i];
        // The origin column name is used when known, else the result column's name.
        columns += (columns.empty() ? "" : ", ") +
                   QuoteSqlName(field.sourceField.empty() ? field.name : field.sourceField);
        values += values.empty() ? "?" : ", ?";
        bound.push_back(static_cast<int>(i));
    }
    std::string sql =
        "INSERT INTO " + QuoteSqlName(UpdateTable()) +
        (bound.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + values + ")");
    std::unique_ptr<sqlite3_stmt, StatementDeleter> insert(connection_->Prepare(sql));
    // SQLite parameters are numbered from 1, in the order the columns were listed.
    for (size_t k = 0; k < bound.size(); ++k)
        Bind(insert.get(), static_cast<int>(k) + 1, *(*pending_)[bound[k]], fields_[bound[k]].type);
    int rc = sqlite3_step(insert.get());
    if (rc != SQLITE_DONE)
        connection_->Raise(rc, sql);
    // pending_ is cleared only at the end, so a throw from UpdateTable, Prepare or a bind leaves
    // the collected values in place.
    pending_.reset();
}

void SqliteRecordset::Close() {
    // Close can run more than once, from the constructor's failure path, the destructor and
    // callers.
    if (!statement_)
        return;
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    // A half-built insert is discarded along with the statement.
    pending_.reset();
    connection_->Unregister(this);
}

} // namespace tv
