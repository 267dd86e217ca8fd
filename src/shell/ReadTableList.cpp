#include "platform/CreateTable.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Ini.h"
#include "shell/Environment.h"
#include "shell/InitSys.h"
#include "shell/InstallationPath.h"
#include "shell/MsgBox.h"
#include "shell/TableList.h"
#include "shell/Translate.h"

#include <set>
#include <utility>
#include <vector>

namespace tv {

namespace {

std::string Key(const char* word, int n) {
    return word + std::to_string(n);
}

// "3", "3..7" or "3, 5, 9..12": table numbers in increasing order, runs
// written as ranges.
std::string NumberList(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t last = i;
        while (last + 1 < numbers.size() && numbers[last + 1] == numbers[last] + 1)
            ++last;
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]);
        if (last > i)
            text += ".." + std::to_string(numbers[last]);
        i = last + 1;
    }
    return text;
}

// The table numbers whose DBName or TblName key is missing. The first of
// each word is reported when it is met; the others are gathered into one
// more message, so a "Tables" count far above the entries written gives two
// messages per word rather than one per table number.
class MissingKeys {
public:
    explicit MissingKeys(const char* word) : word_(word) {}

    void Add(int n, const std::string& title) {
        if (reported_) {
            later_.push_back(n);
            return;
        }
        reported_ = true;
        Report(std::to_string(n), title);
    }

    void ReportLater(const std::string& title) const {
        if (!later_.empty())
            Report(NumberList(later_), title);
    }

private:
    void Report(const std::string& numbers, const std::string& title) const {
        const StartupState& startup = Env().Startup;
        VL_FMsgBox(Translate(std::string("Impossibile leggere il valore di <") + word_) + numbers +
                       ">",
                   0, title, LogToErrors | ShowBox, "",
                   "VL_InitSys (" + startup.ProgramFolder + "," + startup.ProgramName + ") , " +
                       word_ + numbers);
    }

    const char* word_;
    bool reported_ = false;
    std::vector<int> later_;
};

struct MissingReports {
    MissingKeys dbName{"DBName"};
    MissingKeys tblName{"TblName"};
};

constexpr const char* TblNameTitle = "REZOROZ2 - VL_InitSys";

// Reads entry n; false when its database or table name is missing.
bool ReadEntry(TableEntry& entry, int n, const std::string& file, MissingReports& missing) {
    const SystemConfig& config = Env().Config;
    const char* section = "Tables";
    auto path = [&](const char* word, const std::string& def) {
        return InstallationPath(ReadIniText(section, Key(word, n), def, file));
    };
    entry.DbPath = path("DBPath", config.DbPath);
    entry.LockPath = path("LockPath", entry.DbPath);
    entry.ImpPath = path("ImpPath", entry.DbPath);
    entry.ExpPath = path("ExpPath", entry.DbPath);
    entry.DbType = ReadIniInt(section, Key("DBType", n), 0, file);
    bool valid = true;
    entry.DbName = ReadIniText(section, Key("DBName", n), n == 0 ? "VELA" : "", file);
    if (entry.DbName.empty()) {
        missing.dbName.Add(n, InitSysTitle());
        valid = false;
    }
    entry.DbCreate = ReadIniInt(section, Key("DBCreate", n), 1, file);
    entry.TblName = ReadIniText(section, Key("TblName", n), n == 0 ? "LOG_INFO" : "", file);
    if (entry.TblName.empty()) {
        missing.tblName.Add(n, TblNameTitle);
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
// disk, or when the network is there; never when the installation is only
// read.
bool MayCreate(const TableEntry& entry) {
    const Environment& env = Env();
    const SystemConfig& config = env.Config;
    if (env.Startup.ReadOnly)
        return false;
    return entry.DbPath.size() < 2 || entry.DbPath.substr(0, 2) != config.ServerDisk.substr(0, 2) ||
           config.NetworkAvailable != 0;
}

// What table creation met, so that a database holding several tables is
// waited for, or reported, once.
struct CreationState {
    std::set<std::string> lockedDatabases;
    std::set<std::pair<int, std::string>> reportedFailures;
};

// A database that another program holds locked cannot be checked now; its
// tables stay listed, as where creation may not run, and the other entries of
// the same database do not wait for the lock again. Any other failure drops
// the entry and is reported with its file and cause, once per cause.
bool Created(const TableEntry& entry, CreationState& state) {
    if (entry.DbCreate == 0 || !MayCreate(entry))
        return true;
    const std::string database = TableDatabaseName(entry);
    if (state.lockedDatabases.count(database))
        return true;
    std::string description;
    const int result =
        VL_CreateTable(entry.DbType, entry.DbPath, entry.DbName, entry.TblName, &description);
    if (result == 0)
        return true;
    if (result == dberr::Locked) {
        state.lockedDatabases.insert(database);
        RecordError(result, description, "Inizializzazione sistema", "REZOROZ2", "VL_InitSys");
        return true;
    }
    if (state.reportedFailures.insert({result, description}).second)
        ReportError(result, description, "Inizializzazione sistema", "REZOROZ2", "VL_InitSys");
    return false;
}

} // namespace

void ReadTableList(const std::string& iniFile) {
    std::vector<TableEntry>& tables = Env().TableList;
    tables.assign(1, TableEntry{});
    CreationState creation;
    MissingReports missing;
    size_t j = 0;
    for (int n = 0; n <= Env().Config.TableCount; ++n) {
        if (n == 1)
            j = 1;
        if (tables.size() < j + 1)
            tables.resize(j + 1);
        // A failed entry is overwritten by the next one, or cut off at the end.
        TableEntry& entry = tables[j];
        entry = TableEntry{};
        if (ReadEntry(entry, n, iniFile, missing) && Created(entry, creation))
            ++j;
    }
    if (j > 0)
        --j;
    tables.resize(j + 1);
    missing.dbName.ReportLater(InitSysTitle());
    missing.tblName.ReportLater(TblNameTitle);
}

} // namespace tv
