/*
 * Defines the built-in tables as TableSchema values, with one builder per table, and collects them
 * once into a static list. FindTableSchema searches that list by name without regard to case.
 * CreateTableStatements renders the columns, primary key and indexes, passing every name through
 * QuoteSqlName. Each builder's column order is the order in which the table is created, and
 * positional readers depend on it.
 */
#include "platform/TableSchemas.h"

#include "platform/TextCase.h"
#include "platform/sqlite/JetSql.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tv {

namespace {

// These are the declared type names that the SQLite backend maps back to field types.
constexpr const char* Short = "SMALLINT";
constexpr const char* Long = "INTEGER";
constexpr const char* Real = "DOUBLE";
constexpr const char* Date = "DATETIME";
constexpr const char* Memo = "TEXT";

// Text(60) gives "VARCHAR(60)".
std::string Text(int size) {
    return "VARCHAR(" + std::to_string(size) + ")";
}

// The event log: readers and writers address its fields by position 0..11.
TableSchema LogTable() {
    // The parts are name, columns, primary key (none here) and indexes; the one index is on
    // LOG_DATE alone.
    return {"LOG_INFO",
            {{"LOG_KIND", Text(1)},
             {"LOG_DATE", Date},
             {"LOG_TIME", Text(8)},
             {"LOG_TITLE", Text(60)},
             {"LOG_WHERE", Text(60)},
             {"LOG_MSG", Memo},
             {"ASK_VALUE", Short},
             {"RESP_VALUE", Short},
             {"LOG_NUM1", Long},
             {"LOG_TEXT", Text(255)},
             {"LOG_NUM2", Long},
             {"LOG_USER", Text(50)}},
            {},
            {{"LOG_INFO_DATE", {"LOG_DATE"}}}};
}

// The data log: samples are read by position (D01 is column 7), so the order
// is binding. The data-log query filters on station, time window and items
// and sorts by LOG_START: the index walks the window of one station in time
// order and tests the item without reading the row. It also serves the list
// of days present (a scan of the index alone).
TableSchema DataLogTable() {
    // This is the only table that sets concurrentWriter. Its seven fixed columns take positions
    // 0..6, so the sample columns appended below start at position 7.
    TableSchema table{"DOREVOZ",
                      {{"LOG_REC", Long},
                       {"LOG_START", Date},
                       {"LOG_END", Date},
                       {"LOG_STAZ", Short},
                       {"I_COD", Short},
                       {"I_FREQ", Short},
                       {"I_USED", Short}},
                      {"LOG_REC"},
                      {{"DOREVOZ_STAZ_START_ITEM", {"LOG_STAZ", "LOG_START", "I_COD"}}},
                      true};
    // Appends D01..D20 in order as DOUBLE, which gives 27 columns in all.
    for (int k = 1; k <= SamplesPerRow; ++k)
        table.columns.push_back({SampleColumnName(k), Real});
    return table;
}

TableSchema PhaseTable() {
    // There is no primary key; the index is on the item first, then the start time.
    return {"FASI",
            {{"I_COD", Short}, {"LOG_START", Date}, {"LOG_END", Date}, {"Val", Short}},
            {},
            {{"FASI_ITEM_START", {"I_COD", "LOG_START"}}}};
}

TableSchema ColourTable() {
    // There is no primary key; the index covers FASE_COD, then Vista.
    return {"COLORI",
            {{"FASE_COD", Short},
             {"Cod", Short},
             {"Colore", Long},
             {"Des", Text(50)},
             {"Vista", Short}},
            {},
            {{"COLORI_ITEM_VIEW", {"FASE_COD", "Vista"}}}};
}

TableSchema TrendHeaderTable() {
    return {"TRENDH",
            {{"T_COD", Short},
             {"T_NAME", Text(50)},
             {"T_NOTE", Text(255)},
             {"T_BACKCOL", Long},
             {"T_AXISCOL", Long},
             {"T_AXWIDTH", Short},
             {"T_AYDIV", Short},
             {"T_FORMAT", Text(30)},
             {"T_GXCOL", Long},
             {"T_GYCOL", Long},
             {"T_GXSTYLE", Short},
             {"T_GYSTYLE", Short},
             {"T_SHOWGRID", Short}},
            {"T_COD"},
            {}};
}

TableSchema TrendPenTable() {
    // The composite key allows one row per pair of trend and item.
    return {"TRENDD",
            {{"T_COD", Short},
             {"I_COD", Short},
             {"I_COL", Long},
             {"I_COLLOW", Long},
             {"I_COLHIGH", Long},
             {"I_STYLE", Short},
             {"I_WIDTH", Short}},
            {"T_COD", "I_COD"},
            {}};
}

TableSchema ItemTable() {
    return {"ITEMS",
            {{"I_COD", Short},
             {"PV_NAME", Text(30)},
             {"PV_IND_1", Text(20)},
             {"AREA_COD", Long},
             {"I_TYPE", Long},
             {"I_DEC", Short},
             {"RANGE_MIN", Real},
             {"RANGE_MAX", Real},
             {"WARN_LOW", Real},
             {"WARN_HIGH", Real},
             {"I_FORMAT", Text(30)},
             {"PLC_MIN", Short},
             {"PLC_MAX", Short},
             {"ACQ_STAZ", Short},
             {"PV_DATATYPE", Short}},
            {"I_COD"},
            {}};
}

TableSchema LogConfigTable() {
    return {
        "LOG_CFGD", {{"I_COD", Short}, {"ACQ_FREQ", Short}, {"ELAB_TYPE", Short}}, {"I_COD"}, {}};
}

// Description tables: the description is the first column, the code COD_TAB.
TableSchema DescriptionTable(const std::string& name) {
    // Each name passed in gets the same two-column shape; TableSchemas uses three such names.
    return {name, {{"DESCRIZIONE", Text(50)}, {"COD_TAB", Long}}, {"COD_TAB"}, {}};
}

// The translation table: one column per language, in the order of the
// language codes 0..6.
TableSchema TranslationTable() {
    TableSchema table{"MultiLanguage", {}, {}, {}};
    // The list order fixes the column order, so the column at position k belongs to language code
    // k.
    for (const char* language :
         {"English", "Italiano", "Francaise", "Deutsch", "Espanol", "Romana", "OtherLanguage"})
        table.columns.push_back({language, Memo});
    return table;
}

std::string NameList(const std::vector<std::string>& names) {
    // Joins the quoted names with ", "; an empty vector gives an empty text.
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + QuoteSqlName(name);
    return list;
}

} // namespace

std::string SampleColumnName(int sample) {
    char name[8];
    // %02d pads to two digits, so 7 gives "D07" and 20 gives "D20".
    std::snprintf(name, sizeof name, "D%02d", sample);
    return name;
}

const std::vector<TableSchema>& TableSchemas() {
    // The vector is built on the first call and never changed afterwards, so the references and
    // pointers handed out stay valid for the rest of the program.
    static const std::vector<TableSchema> schemas{LogTable(),
                                                  DataLogTable(),
                                                  PhaseTable(),
                                                  ColourTable(),
                                                  TrendHeaderTable(),
                                                  TrendPenTable(),
                                                  ItemTable(),
                                                  LogConfigTable(),
                                                  DescriptionTable("TBL_AREE"),
                                                  DescriptionTable("TBL_TIPOVAL"),
                                                  DescriptionTable("TBL_STAZIONI"),
                                                  TranslationTable()};
    return schemas;
}

const TableSchema* FindTableSchema(std::string_view tableName) {
    // A linear search over the twelve schemas that returns the first one whose name matches.
    for (const TableSchema& schema : TableSchemas())
        if (EqualNoCase(schema.name, tableName))
            return &schema;
    return nullptr;
}

std::vector<std::string> CreateTableStatements(const TableSchema& schema) {
    std::string columns;
    // Each column becomes its quoted name, a space and its declared type, with ", " between
    // columns.
    for (const ColumnSchema& column : schema.columns)
        columns += (columns.empty() ? "" : ", ") + QuoteSqlName(column.name) + " " + column.type;
    // A table with an empty key gets no PRIMARY KEY clause; TRENDD gets one over both of its key
    // columns.
    if (!schema.primaryKey.empty())
        columns += ", PRIMARY KEY (" + NameList(schema.primaryKey) + ")";
    std::vector<std::string> statements{"CREATE TABLE " + QuoteSqlName(schema.name) + " (" +
                                        columns + ")"};
    // The index statements follow the table statement because each one refers to the table, so
    // they must be run in this order.
    for (const IndexSchema& index : schema.indexes)
        statements.push_back("CREATE INDEX " + QuoteSqlName(index.name) + " ON " +
                             QuoteSqlName(schema.name) + " (" + NameList(index.columns) + ")");
    return statements;
}

} // namespace tv
