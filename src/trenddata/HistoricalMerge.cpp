#include "trenddata/HistoricalMerge.h"

#include "platform/TableSchemas.h"

#include <functional>

namespace tv {

namespace {

constexpr const char* Alias = "archive";
constexpr const char* Incoming = "temp.tv_incoming";

std::string ColumnList(const TableSchema& schema, bool withKey) {
    std::string list;
    for (const ColumnSchema& column : schema.columns) {
        if (!withKey && column.name == "LOG_REC")
            continue;
        list += (list.empty() ? "" : ", ") + column.name;
    }
    return list;
}

const TableSchema& Schema(const char* table) {
    return *FindTableSchema(table);
}

void Run(Database& db, const std::string& sql) {
    db.Execute(sql, dbSQLPassThrough);
}

// On the way out of a failure the first error is the one to report.
void Undo(const std::function<void()>& step) noexcept {
    try {
        step();
    } catch (const DbError&) {
    }
}

void AppendAll(Database& target, const char* table) {
    const std::string columns = ColumnList(Schema(table), true);
    Run(target, "INSERT INTO main." + std::string(table) + " (" + columns + ") SELECT " + columns +
                    " FROM " + Alias + "." + table);
}

// The archive's data-log rows that no row already merged repeats, each
// marked when its record number is taken. A row repeats another when item,
// station and start time are the same: two archives that overlap hold the
// same samples.
void CollectIncomingRows(Database& target) {
    Run(target, std::string("CREATE TABLE ") + Incoming +
                    " AS SELECT a.*, a.LOG_REC IN (SELECT LOG_REC FROM main.DOREVOZ) AS clash"
                    " FROM " +
                    Alias +
                    ".DOREVOZ a WHERE NOT EXISTS (SELECT 1 FROM main.DOREVOZ m"
                    " WHERE m.LOG_STAZ = a.LOG_STAZ AND m.LOG_START = a.LOG_START"
                    " AND m.I_COD = a.I_COD)");
}

// Rows keep their record number when it is free; the others get the next
// free one from the engine.
void AppendDataLog(Database& target) {
    CollectIncomingRows(target);
    try {
        const TableSchema& schema = Schema("DOREVOZ");
        const std::string withKey = ColumnList(schema, true);
        const std::string withoutKey = ColumnList(schema, false);
        Run(target, "INSERT INTO main.DOREVOZ (" + withKey + ") SELECT " + withKey + " FROM " +
                        Incoming + " WHERE NOT clash ORDER BY LOG_REC");
        Run(target, "INSERT INTO main.DOREVOZ (" + withoutKey + ") SELECT " + withoutKey +
                        " FROM " + Incoming + " WHERE clash ORDER BY LOG_REC");
    } catch (const DbError&) {
        Undo([&target] { Run(target, std::string("DROP TABLE IF EXISTS ") + Incoming); });
        throw;
    }
    Run(target, std::string("DROP TABLE ") + Incoming);
}

} // namespace

void MergeArchive(Database& target, const std::string& archive) {
    target.AttachReadOnly(archive, Alias);
    try {
        AppendAll(target, "Colori");
        AppendAll(target, "Fasi");
        AppendDataLog(target);
    } catch (const DbError&) {
        Undo([&target] { target.DetachFile(Alias); });
        throw;
    }
    target.DetachFile(Alias);
}

void RequireArchiveTables(Database& db) {
    for (const char* table : ArchiveTables)
        db.OpenRecordset(std::string("SELECT * FROM ") + table + " WHERE 0 = 1",
                         RecordsetType::ReadOnly)
            ->Close();
}

} // namespace tv
