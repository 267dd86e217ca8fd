#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

// Where the demo installation puts its files, below its home folder.
struct DemoLayout {
    explicit DemoLayout(const std::filesystem::path& home);

    std::filesystem::path home;
    std::filesystem::path iniFile;   // trendview.INI
    std::filesystem::path usersFile; // USERS.INI
    std::filesystem::path project;   // PROJECT: view files, message-box icons
    std::filesystem::path images;    // IMAGES: start-up logos
    std::filesystem::path language;  // Database: the translation database
    std::filesystem::path dbPath;    // DB_TREND: data log, event log
    std::filesystem::path history;   // DB_TREND/Storici: archives
    std::filesystem::path model;     // DB_TREND/Modello: the empty model
    std::filesystem::path exportDir; // Export: spreadsheets

    std::filesystem::path DataLogFile() const { return dbPath / (std::string(DataLogDb) + ".MDB"); }
    std::filesystem::path EventLogFile() const {
        return dbPath / (std::string(EventLogDb) + ".MDB");
    }
    std::filesystem::path ModelFile() const { return model / "storico_vuoto.mdb"; }
    std::filesystem::path LanguageFile() const { return language / "Multilanguage.mdb"; }

    static constexpr const char* DataLogDb = "DATALOG";
    static constexpr const char* EventLogDb = "VELA";
};

// The logical tables of the installation in the order of the table list:
// entry 0 is the event log.
struct DemoTable {
    std::string database;
    std::string table;
};
const std::vector<DemoTable>& DemoTableList();

// The tables of a historical archive and of the empty model.
const std::vector<std::string>& ArchiveTables();

} // namespace tv
