#include "platform/CreateTable.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Ini.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/TableList.h"
#include "shell/Translate.h"

#include <set>

namespace tv {

namespace {

std::string Key(const char* word, int n) {
    return word + std::to_string(n);
}

void ReportMissing(const char* word, int n, const std::string& title) {
    const StartupState& startup = Env().Startup;
    VL_FMsgBox(Translate(std::string("Impossibile leggere il valore di <") + word) +
                   std::to_string(n) + ">",
               0, title, LogToErrors | ShowBox, "",
               "VL_InitSys (" + startup.ProgramFolder + "," + startup.ProgramName + ") , " +
                   Key(word, n));
}

// Reads entry n; false when its database or table name is missing.
bool ReadEntry(TableEntry& entry, int n, const std::string& file) {
    const SystemConfig& config = Env().Config;
    const char* section = "Tables";
    entry.DbPath = ReadIniText(section, Key("DBPath", n), config.DbPath, file);
    entry.LockPath = ReadIniText(section, Key("LockPath", n), entry.DbPath, file);
    entry.ImpPath = ReadIniText(section, Key("ImpPath", n), entry.DbPath, file);
    entry.ExpPath = ReadIniText(section, Key("ExpPath", n), entry.DbPath, file);
    entry.DbType = ReadIniInt(section, Key("DBType", n), 0, file);
    bool valid = true;
    entry.DbName = ReadIniText(section, Key("DBName", n), n == 0 ? "VELA" : "", file);
    if (entry.DbName.empty()) {
        ReportMissing("DBName", n, config.AppTitle + " - " + Translate("Inizializzazione sistema"));
        valid = false;
    }
    entry.DbCreate = ReadIniInt(section, Key("DBCreate", n), 1, file);
    entry.TblName = ReadIniText(section, Key("TblName", n), n == 0 ? "LOG_INFO" : "", file);
    if (entry.TblName.empty()) {
        ReportMissing("TblName", n, "REZOROZ2 - VL_InitSys");
        valid = false;
    }
    if (entry.DbType >= 20) {
        entry.UserID = ReadIniText(section, Key("UserID", n), "", file);
        entry.Password = ReadIniText(section, Key("PassWorD", n), "", file);
        entry.Connect = OdbcConnect(entry);
    } else {
        entry.UserID.clear();
        entry.Password.clear();
        entry.Connect = DbaseConnect(entry.DbType);
    }
    return valid;
}

// Tables are created only where this station may write: off the server
// disk, or when the network is there.
bool MayCreate(const TableEntry& entry) {
    const SystemConfig& config = Env().Config;
    return entry.DbPath.size() < 2 || entry.DbPath.substr(0, 2) != config.ServerDisk.substr(0, 2) ||
           config.NetworkAvailable != 0;
}

// A database that another program holds locked cannot be checked now; its
// tables stay listed, as where creation may not run, and the other entries of
// the same database do not wait for the lock again.
bool Created(const TableEntry& entry, std::set<std::string>& lockedDatabases) {
    if (entry.DbCreate == 0 || !MayCreate(entry))
        return true;
    const std::string database = TableDatabaseName(entry);
    if (lockedDatabases.count(database))
        return true;
    std::string description;
    const int result =
        VL_CreateTable(entry.DbType, entry.DbPath, entry.DbName, entry.TblName, &description);
    if (result != dberr::Locked)
        return result == 0;
    lockedDatabases.insert(database);
    RecordError(result, description, "Inizializzazione sistema", "REZOROZ2", "VL_InitSys");
    return true;
}

} // namespace

void ReadTableList(const std::string& iniFile) {
    std::vector<TableEntry>& tables = Env().TableList;
    tables.assign(1, TableEntry{});
    std::set<std::string> lockedDatabases;
    size_t j = 0;
    for (int n = 0; n <= Env().Config.TableCount; ++n) {
        if (n == 1)
            j = 1;
        if (tables.size() < j + 1)
            tables.resize(j + 1);
        // A failed entry is overwritten by the next one, or cut off at the end.
        TableEntry& entry = tables[j];
        entry = TableEntry{};
        if (ReadEntry(entry, n, iniFile) && Created(entry, lockedDatabases))
            ++j;
    }
    if (j > 0)
        --j;
    tables.resize(j + 1);
}

} // namespace tv
