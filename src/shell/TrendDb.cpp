/*
 * Opens the trend database into Env().TrendDb and closes it again. OpenTrendDb picks the
 * table-list entry and the name to open, VL_OpenDBaseByType checks the type code and turns a
 * DbError into its number and description, and OpenByType maps the code to the arguments of
 * OpenDatabase.
 */
#include "shell/TrendDb.h"

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "shell/TableList.h"

#include <filesystem>

namespace tv {

namespace {

constexpr std::int16_t UnknownDbType = 91;

// The viewer only reads the trend database: it is opened read-only, so it
// never writes to a file the acquisition may share with it, nor checkpoints
// that program's WAL when it closes.
std::unique_ptr<Database> OpenByType(const std::string& name, std::int16_t dbType) {
    if (dbType == 0)
        return OpenDatabase(name, false, true, "");
    // Types 1 and 2 open the folder that holds the named file: "C:/data/trend.dbf" opens
    // "C:/data".
    if (dbType == 1 || dbType == 2) {
        const std::filesystem::path path(name);
        return OpenDatabase(path.parent_path().string(), false, true, "Dbase IV;");
    }
    // Any other code, which the caller limits to 20, passes `name` as the connect string with an
    // empty first argument.
    return OpenDatabase("", false, true, name);
}

} // namespace

std::int16_t VL_OpenDBaseByType(const std::string& name, std::int16_t dbType, std::string* reason) {
    // The type is checked before anything is opened, so an unknown code leaves TrendDb as it was.
    if (dbType != 0 && dbType != 1 && dbType != 2 && dbType != 20) {
        if (reason)
            *reason = "database type " + std::to_string(dbType) + " is not known";
        return UnknownDbType;
    }
    try {
        // The assignment runs only when OpenByType returns, so a throwing open keeps the previous
        // database.
        Env().TrendDb = OpenByType(name, dbType);
        return 0;
    } catch (const DbError& error) {
        if (reason)
            *reason = error.what();
        return static_cast<std::int16_t>(error.number());
    }
}

std::int16_t OpenTrendDb(std::string& entryName, std::string* reason) {
    Environment& env = Env();
    const std::int16_t index = FindTable("TRENDH");
    if (index < 0) {
        // Without a TRENDH entry the connect string of entry 1 is used, which needs at least two
        // entries in the list.
        const std::size_t first = 1;
        if (env.TableList.size() <= first) {
            if (reason)
                *reason = "the table list names no database for TRENDH";
            return static_cast<std::int16_t>(dberr::NoSuchTable);
        }
        const TableEntry& entry = env.TableList[first];
        entryName = std::string(Trim(entry.DbName));
        return VL_OpenDBaseByType(entry.Connect, env.App.DataDbType, reason);
    }
    const TableEntry& entry = env.TableList[static_cast<std::size_t>(index)];
    entryName = std::string(Trim(entry.DbName));
    if (env.App.RecordsetOptions != 0)
        return VL_OpenDBaseByType(entry.Connect, env.App.DataDbType, reason);
    // Otherwise the file name is built from the entry: DbPath "C:\Dati" and DbName "TREND" give
    // "C:\Dati\TREND.MDB". The untrimmed DbName goes into the path; only entryName is trimmed.
    return VL_OpenDBaseByType(entry.DbPath + "\\" + entry.DbName + ".MDB", entry.DbType, reason);
}

void CloseTrendDb() {
    Environment& env = Env();
    if (env.TrendDb)
        env.TrendDb->Close();
    env.TrendDb.reset();
}

} // namespace tv
