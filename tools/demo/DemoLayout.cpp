/*
 * Builds the fixed paths of a demo installation from one home folder and holds the two static
 * table lists that the table-creation steps walk. DemoTableList puts the event-log table first,
 * which the empty-database step reads by index 0.
 */
#include "DemoLayout.h"

namespace tv {

// history and model are built from dbPath, so dbPath must stay declared before them in the struct:
// members initialise in declaration order, not in the order of this list.
DemoLayout::DemoLayout(const std::filesystem::path& home)
    : home(home), iniFile(home / "trendview.INI"), usersFile(home / "USERS.INI"),
      project(home / "PROJECT"), images(home / "IMAGES"), language(home / "Database"),
      dbPath(home / "DB_TREND"), history(dbPath / "Storici"), model(dbPath / "Modello"),
      exportDir(home / "Export") {}

const std::vector<DemoTable>& DemoTableList() {
    static const std::vector<DemoTable> tables{
        {DemoLayout::EventLogDb, "LOG_INFO"},    {DemoLayout::DataLogDb, "Dorevoz"},
        {DemoLayout::DataLogDb, "TRENDH"},       {DemoLayout::DataLogDb, "TRENDD"},
        {DemoLayout::DataLogDb, "ITEMS"},        {DemoLayout::DataLogDb, "LOG_CFGD"},
        {DemoLayout::DataLogDb, "TBL_AREE"},     {DemoLayout::DataLogDb, "TBL_TIPOVAL"},
        {DemoLayout::DataLogDb, "TBL_STAZIONI"}, {DemoLayout::DataLogDb, "FASI"},
        {DemoLayout::DataLogDb, "COLORI"}};
    return tables;
}

const std::vector<std::string>& ArchiveTables() {
    static const std::vector<std::string> tables{"COLORI", "FASI", "DOREVOZ"};
    return tables;
}

} // namespace tv
