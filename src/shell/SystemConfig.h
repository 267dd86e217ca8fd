/*
 * Plain data structures for the program's configuration: the "Global" folders and switches,
 * regional settings, start-up screen settings, the table list, and the DDE self and server
 * entries. They hold defaults only and no behaviour.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// Folders, switches and texts of section "Global" of the program's INI file.
struct SystemConfig {
    std::string AppTitle;
    std::string ProjectPath;
    std::string ProjectPath2;
    std::string DbPath;
    std::string HistoryPath;
    std::string ImagePath;
    std::string FloppyDisk = "A:\\";
    std::string LocalDisk = "C:\\";
    // The table-list reader compares only the first two characters, "F:", with an entry's DbPath
    // to tell whether the table sits on the server disk.
    std::string ServerDisk = "F:\\";
    std::string ServerName;
    // When this is nonzero, tables on the server disk may be created; when it is 0, creation there
    // is skipped.
    std::int16_t NetworkAvailable = 0;
    std::string CurrentDisk = "C:\\";
    std::int16_t Developer = 0;
    std::int16_t Simulation = 0;
    std::int16_t Debug = 0;
    // The highest table number read from section "Tables". Entries 0 through TableCount are tried,
    // so 0 still reads entry 0.
    std::int16_t TableCount = 0;
    std::int16_t PullDownMenu = 0;
    std::string UsersFile;
    std::int16_t DdeServerCount = 0;
    std::int16_t DdeRole = 0;
    std::int16_t JetEngineVer = 3;
    std::string MsgBoxMessage;
};

// One set of regional settings; element 0 of the pair is the system's, 1 the program's.
struct IntlSettings {
    char ThousandSep = '.';
    char DecimalSep = ',';
    char DateSep = '/';
    char TimeSep = ':';
    std::string ShortDate = "dd/mm/yy";
    std::string AmText;
    std::string PmText;
    // 1 means 24-hour time and 0 means 12-hour, as RegionalSettingsOfLocale sets it.
    std::int16_t ClockStyle = 1;
    // Nonzero makes FormatSettingsOf write "hh" rather than "h".
    std::int16_t LeadingZero = 0;
};

struct StartUpSettings {
    bool ShowAll = true;
    bool ShowButtonMore = false;
    std::string ProgramImage;
    std::array<std::string, 3> Logo;
    std::string ProgramTitle1;
    std::string ProgramTitle2;
    std::string ProgramVer = "Ver 1.0";
    std::int16_t StartUpMode = 0;
};

struct TableEntry {
    // 0 is an MDB file, 1 and 2 are dBase folders, and 20 and above is an ODBC source.
    // VL_OpenDBaseByType rejects every other value.
    std::int16_t DbType = 0;
    // Built from the type by DbaseConnect or OdbcConnect; for an ODBC entry it includes the
    // password.
    std::string Connect;
    std::string DbName;
    // Nonzero asks the table-list reader to create the table where the station may write; 0 skips
    // creation.
    std::int16_t DbCreate = 1;
    std::string TblName;
    std::string UserID;
    std::string Password;
    std::string DbPath;
    // When their keys are missing, LockPath, ImpPath and ExpPath default to DbPath.
    std::string LockPath;
    std::string ImpPath;
    std::string ExpPath;
};

struct DdeSelfSettings {
    std::string Anag;
    std::string Service;
    std::string Topic;
    std::string Description;
};

struct DdeServerEntry {
    std::string Server;
    std::string Anag;
    std::string Service;
    std::string Topic;
    std::int16_t AlwaysHot = 0;
    std::string Description;
    std::int64_t Conversation = 0;
    std::int16_t ConvIsCritical = 0;
};

struct DdeSettings {
    DdeSelfSettings DdeSelf;
    std::vector<DdeServerEntry>
        DdeServers; // 1-based in the configuration; index 0 here is server 1
};

} // namespace tv
