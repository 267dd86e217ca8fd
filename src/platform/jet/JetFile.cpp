/*
 * Reads tables of a Jet or ACE file through libmdb and hands each value over as a JetCell. JetFile
 * opens the file, reads its catalogue and owns the libmdb handle; OpenTable finds a table and
 * gives a TableCursor. The cursor reads the column and index definitions once, then on each Next
 * fetches a row and decodes every column from the page buffer by its libmdb type. Each cursor
 * shares the file's handle, so it must not be used after its JetFile is gone. CurrencyText and
 * SingleAsDouble turn currency and single values into exact texts and shortest doubles.
 */
#include "platform/jet/JetFile.h"

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"

// mdbtools.h includes glib inside extern "C", which C++ headers of glib do not
// survive: glib and the headers it relies on come first.
#include <glib.h>
#include <iconv.h>
#include <locale.h>
#include <mdbtools.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <set>

namespace tv {

namespace {

// Long texts come out whole up to this size; libmdb cuts memo values there.
constexpr std::size_t MemoLimit = 8 << 20;
// Long binary values come a page at a time, never more than a page size.
constexpr std::size_t OlePiece = 64 << 10;

// Any libmdb type not listed here is Other, and its cells come out null.
JetType TypeOf(int columnType) {
    switch (columnType) {
    case MDB_BOOL:
        return JetType::Boolean;
    case MDB_BYTE:
        return JetType::Byte;
    case MDB_INT:
        return JetType::Integer;
    case MDB_LONGINT:
        return JetType::Long;
    case MDB_MONEY:
        return JetType::Currency;
    case MDB_FLOAT:
        return JetType::Single;
    case MDB_DOUBLE:
        return JetType::Double;
    case MDB_DATETIME:
        return JetType::Date;
    case MDB_TEXT:
        return JetType::Text;
    case MDB_MEMO:
        return JetType::Memo;
    case MDB_BINARY:
        return JetType::Binary;
    case MDB_OLE:
        return JetType::Ole;
    case MDB_NUMERIC:
        return JetType::Decimal;
    case MDB_REPID:
        return JetType::Guid;
    default:
        return JetType::Other;
    }
}

// memcpy reads a value at any byte offset of the page, where a direct pointer cast could be
// misaligned.
template <typename T> T Raw(const void* buffer, int start) {
    T value;
    std::memcpy(&value, static_cast<const char*>(buffer) + start, sizeof value);
    return value;
}

// Takes a string that libmdb allocated with glib.
std::string TakeText(gchar* text) {
    // A null pointer gives an empty text; the glib string is freed only after it has been copied.
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

JetCell Integer(std::int64_t value) {
    JetCell cell;
    cell.kind = JetCell::Kind::Integer;
    cell.integer = value;
    return cell;
}

JetCell Real(double value) {
    JetCell cell;
    cell.kind = JetCell::Kind::Real;
    cell.real = value;
    return cell;
}

JetCell Text(std::string text, JetCell::Kind kind = JetCell::Kind::Text) {
    JetCell cell;
    cell.kind = kind;
    cell.text = std::move(text);
    return cell;
}

class TableCursor : public JetFile::Cursor {
public:
    // Columns and indices must be read before the definition is built from them, and the table is
    // rewound last so the first Next gives the first row.
    TableCursor(MdbHandle* mdb, MdbTableDef* table) : mdb_(mdb), table_(table) {
        mdb_read_columns(table_);
        mdb_read_indices(table_);
        definition_.name = table_->name;
        for (unsigned c = 0; c < table_->num_cols; ++c)
            definition_.columns.push_back(ColumnOf(Column(c)));
        ReadIndexes();
        mdb_rewind_table(table_);
    }
    // The cursor owns its table definition and frees it, but not the handle, which belongs to the
    // JetFile.
    ~TableCursor() override { mdb_free_tabledef(table_); }

    const JetTableDefinition& Definition() const override { return definition_; }

    bool Next(std::vector<JetCell>& cells) override {
        // At the end of the table the cells are left as they were.
        if (!mdb_fetch_row(table_))
            return false;
        // One cell per column, in column order, matching the definition's columns.
        cells.resize(table_->num_cols);
        for (unsigned c = 0; c < table_->num_cols; ++c)
            cells[c] = Cell(Column(c));
        return true;
    }

private:
    MdbColumn* Column(unsigned c) const {
        return static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, c));
    }

    JetColumn ColumnOf(const MdbColumn* column) const {
        JetColumn result{column->name, TypeOf(column->col_type), 0};
        if (result.type == JetType::Text)
            result.length = IS_JET3(mdb_) ? column->col_size : column->col_size / 2;
        return result;
    }

    // Indexes that hold keys (not the relationship entries without any),
    // each set of columns once.
    void ReadIndexes() {
        // Remembers each column list already taken, so two indexes over the same columns in the
        // same order give one entry.
        std::set<std::vector<int>> seen;
        for (unsigned k = 0; k < table_->num_idxs; ++k) {
            const auto* index = static_cast<const MdbIndex*>(g_ptr_array_index(table_->indices, k));
            std::vector<int> columns;
            for (unsigned key = 0; key < index->num_keys && key < MDB_MAX_IDX_COLS; ++key) {
                // libmdb numbers key columns from 1, so 1 becomes position 0; 0 and positions past
                // the last column are dropped.
                const int position = index->key_col_num[key] - 1;
                if (position >= 0 && position < static_cast<int>(table_->num_cols))
                    columns.push_back(position);
            }
            // An index left with no column, as the relationship entries are, is skipped.
            if (!columns.empty() && seen.insert(columns).second)
                definition_.indexes.push_back(columns);
        }
    }

    // A boolean lives in the row's null mask: libmdb leaves the length at 0
    // for true. Any other value of length 0 is null.
    JetCell Cell(MdbColumn* column) const {
        const int start = column->cur_value_start;
        const int length = column->cur_value_len;
        if (column->col_type == MDB_BOOL)
            return Integer(length == 0 ? -1 : 0);
        if (length == 0)
            return {};
        const void* page = mdb_->pg_buf;
        switch (column->col_type) {
        case MDB_BYTE:
            // Byte is unsigned, Integer 16 bits and Long 32 bits wide, each widened to 64 bits.
            return Integer(Raw<std::uint8_t>(page, start));
        case MDB_INT:
            return Integer(Raw<std::int16_t>(page, start));
        case MDB_LONGINT:
            return Integer(Raw<std::int32_t>(page, start));
        case MDB_MONEY:
            // Currency is stored as a 64-bit count of ten-thousandths and comes out as exact
            // decimal text.
            return Text(CurrencyText(Raw<std::int64_t>(page, start)));
        case MDB_FLOAT:
            return Real(SingleAsDouble(Raw<float>(page, start)));
        case MDB_DOUBLE:
        case MDB_DATETIME:
            // A date comes out as its stored double, the day number.
            return Real(Raw<double>(page, start));
        case MDB_TEXT:
            return Text(TextAt(start, length));
        case MDB_MEMO:
            return Text(TakeText(mdb_col_to_string(mdb_, mdb_->pg_buf, start, MDB_MEMO, length)));
        case MDB_NUMERIC:
            return Text(
                TakeText(mdb_numeric_to_string(mdb_, start, column->col_scale, column->col_prec)));
        case MDB_REPID:
            return Text(TakeText(mdb_uuid_to_string(mdb_->pg_buf, start)));
        case MDB_BINARY:
            // Fixed binary bytes are copied as they lie on the page, kind Bytes.
            return Text(std::string(static_cast<const char*>(page) + start, length),
                        JetCell::Kind::Bytes);
        case MDB_OLE:
            return OleCell(column);
        default:
            return {};
        }
    }

    // Texts are stored in the file's code page (Jet 3) or in UCS-2, possibly
    // compressed (Jet 4 and later); libmdb turns either into UTF-8.
    std::string TextAt(int start, int length) const {
        // Three output bytes per stored byte plus 16 spare: a 10-byte value gets a 46-byte buffer
        // for its UTF-8 form.
        std::string text(static_cast<std::size_t>(length) * 3 + 16, '\0');
        const int written =
            mdb_unicode2ascii(mdb_, reinterpret_cast<const char*>(mdb_->pg_buf) + start, length,
                              text.data(), text.size());
        // A count of zero or less gives an empty text.
        text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
        // The text is then cut at its first NUL, should the output hold one before its counted
        // end.
        text.resize(std::strlen(text.c_str()));
        return text;
    }

    // A long binary value is read page by page from its 12-byte header in
    // the row; libmdb hands each piece over through the column's binding.
    JetCell OleCell(MdbColumn* column) const {
        // A value shorter than the header cannot hold one and is null.
        if (column->cur_value_len < MDB_MEMO_OVERHEAD)
            return {};
        unsigned char header[MDB_MEMO_OVERHEAD];
        // The header is copied out of the page buffer so it stays fixed while the pieces are read.
        std::memcpy(header, mdb_->pg_buf + column->cur_value_start, sizeof header);
        std::vector<char> piece(OlePiece);
        // libmdb writes each piece into the column's bound buffer, so it points at the piece
        // vector while reading.
        column->bind_ptr = piece.data();
        std::string bytes;
        // Reading stops when a piece is empty or the text has reached MemoLimit; the check comes
        // before each append, so the result can pass the limit by up to one piece.
        for (std::size_t got = mdb_ole_read(mdb_, column, header, piece.size());
             got > 0 && bytes.size() < MemoLimit; got = mdb_ole_read_next(mdb_, column, header))
            bytes.append(piece.data(), std::min(got, piece.size()));
        // Unbinds before the vector is freed, so the column never keeps a pointer to it.
        column->bind_ptr = nullptr;
        return Text(std::move(bytes), JetCell::Kind::Bytes);
    }

    MdbHandle* mdb_;
    MdbTableDef* table_;
    JetTableDefinition definition_;
};

} // namespace

struct JetFile::Handle {
    MdbHandle* mdb = nullptr;
    // Closes the handle only if it was opened; since handle_ is built before the constructor body,
    // a throw there still closes it.
    ~Handle() {
        if (mdb)
            mdb_close(mdb);
    }
};

JetFile::JetFile(const std::string& path) : path_(path), handle_(std::make_unique<Handle>()) {
    // A failed open throws NotADatabase; a failed catalogue read throws CorruptDatabase after the
    // open, and the handle is then closed by Handle.
    handle_->mdb = mdb_open(path.c_str(), MDB_NOFLAGS);
    if (!handle_->mdb)
        throw DbError(dberr::NotADatabase,
                      "The Jet file cannot be read (damaged, or of a version this reader does not "
                      "know): " +
                          path);
    // Sets libmdb's bind size to MemoLimit, the length memo values are cut at.
    mdb_set_bind_size(handle_->mdb, MemoLimit);
    if (!mdb_read_catalog(handle_->mdb, MDB_TABLE))
        throw DbError(dberr::CorruptDatabase,
                      "The Jet file's list of tables cannot be read: " + path);
}

JetFile::~JetFile() = default;

std::vector<std::string> JetFile::TableNames() const {
    std::vector<std::string> names;
    MdbHandle* mdb = handle_->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        // Only table entries that libmdb counts as user tables are listed, in catalogue order.
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names.emplace_back(entry->object_name);
    }
    return names;
}

std::unique_ptr<JetFile::Cursor> JetFile::OpenTable(const std::string& name) const {
    // libmdb takes a non-const name, so a copy is passed rather than the caller's string.
    std::string copy = name;
    MdbTableDef* table = mdb_read_table_by_name(handle_->mdb, copy.data(), MDB_TABLE);
    if (!table)
        throw DbError(dberr::NoSuchTable, "The Jet file has no table " + name + ": " + path_);
    return std::make_unique<TableCursor>(handle_->mdb, table);
}

std::string CurrencyText(std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // The magnitude as unsigned, so that the smallest value has one too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                       : static_cast<std::uint64_t>(tenThousandths);
    // The last four digits are the fraction: 12345 gives 1 and 2345, so -12345 reads "-1.2345".
    std::string fraction = std::to_string(magnitude % 10000);
    // Pads to four digits, so 50 ten-thousandths give "0050", not "50".
    fraction.insert(0, 4 - fraction.size(), '0');
    // Trailing zeros go: "0050" becomes "005" and the text "0.005"; 15000 gives "1.5", and 30000,
    // whose fraction becomes empty, gives "3".
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 10000);
    return fraction.empty() ? text : text + "." + fraction;
}

double SingleAsDouble(float value) {
    char text[32];
    // to_chars of a float without a format gives the shortest text that reads back as that float,
    // "0.1" for 0.1f.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = value;
    // That text read as a double gives 0.1; should the read fail, result keeps the plain widening
    // of value.
    std::from_chars(text, end, result);
    return result;
}

} // namespace tv
