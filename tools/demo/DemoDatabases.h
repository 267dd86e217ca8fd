#pragma once

#include "DemoDataLog.h"
#include "platform/Database.h"

#include <string>
#include <vector>

namespace tv {

// Creates the tables of one database file from their built-in definitions
// (creating the file when missing); throws std::runtime_error with the
// number and reason of a failure.
void CreateDemoTables(const std::string& file, const std::vector<std::string>& tables);

// A write transaction on a database of the engine layer: rolled back unless
// committed.
class WriteTransaction {
public:
    explicit WriteTransaction(Database& db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool open_ = true;
};

// The description tables, ITEMS and LOG_CFGD of the demo plant.
void WriteItemTables(Database& db);
// TRENDH and TRENDD.
void WriteTrendTables(Database& db);
// COLORI: the colour and the description of every phase, per trend showing
// a phase item.
void WritePhaseColours(Database& db);
void WritePhases(Database& db, const std::vector<PhaseRow>& phases);
// Runs the data log and appends its rows to DOREVOZ, numbered from
// firstRecord on; returns the number of rows.
long WriteDataLog(Database& db, DemoDataLog& log, long firstRecord);
// MultiLanguage: the texts of the program in Italian and English.
long WriteTranslations(Database& db);

} // namespace tv
