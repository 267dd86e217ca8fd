/*
 * Writes the demo installation's text files: the main INI, the view list and the users file. Each
 * writer gathers IniEntry values, and WriteIni passes them to an IniFile under a comment heading
 * and then stores the resulting text in one write. Folder paths are written relative to the
 * installation folder. The users file holds accounts whose random passwords are kept only in the
 * encoded form that EncodeUserEntry builds.
 */
#include "DemoFiles.h"

#include "platform/Format.h"
#include "platform/IniFile.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace tv {

namespace fs = std::filesystem;

namespace {

// One key of an INI file. The section name points to a string literal.
struct IniEntry {
    const char* section;
    std::string key;
    std::string value;
};

void WriteTextFile(const fs::path& file, const std::string& text) {
    // The file is truncated, so any earlier content is replaced.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // The check comes after close, so a failed write or flush is also reported, not only a failed
    // open.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

void WriteIni(const fs::path& file, const std::string& heading,
              const std::vector<IniEntry>& entries) {
    IniFile ini(heading);
    // The first key that IniFile rejects throws, and the file is then not written at all.
    for (const IniEntry& entry : entries)
        if (auto error = ini.SetValue(entry.section, entry.key, entry.value))
            throw std::runtime_error("cannot write " + entry.key + " to " + file.string() + " (" +
                                     std::to_string(error->number) + "): " + error->description);
    WriteTextFile(file, ini.Text());
}

// Relative to the installation folder, so the demo can be copied or moved.
std::string PathText(const DemoLayout& layout, const fs::path& path) {
    return path.lexically_relative(layout.home).generic_string();
}

std::vector<IniEntry> GlobalEntries(const DemoLayout& layout) {
    return {{"Global", "Title", "Trend Impianto Demo"},
            {"Global", "DBPath", PathText(layout, layout.dbPath)},
            {"Global", "DirStorici", PathText(layout, layout.history)},
            {"Global", "ImagePath", PathText(layout, layout.images)},
            {"Global", "ExcelDir", PathText(layout, layout.exportDir)},
            {"Global", "UsersFile", PathText(layout, layout.usersFile)},
            {"Global", "Developer", "0"},
            {"Global", "Simulation", "0"},
            {"Global", "Debug", "0"},
            {"Global", "Tables", std::to_string(DemoTableList().size() - 1)},
            {"Global", "DDEServers", "0"},
            {"Global", "MsgBoxMessage", "trendview - installazione dimostrativa"}};
}

std::vector<IniEntry> IntlEntries() {
    return {{"Intl", "sThousand", "."},
            {"Intl", "sDecimal", ","},
            {"Intl", "sDate", "/"},
            {"Intl", "sTime", ":"},
            {"Intl", "sShortDate", "dd/mm/yyyy"},
            {"Intl", "s1159", "mat."},
            {"Intl", "s2359", "pom."},
            {"Intl", "iTime", "1"},
            {"Intl", "iTLZero", "1"}};
}

std::vector<IniEntry> TableEntries() {
    std::vector<IniEntry> entries;
    int n = 0;
    for (const DemoTable& table : DemoTableList()) {
        // Each table gets four keys sharing one number suffix; the first table gets DBType0,
        // DBName0, TblName0 and DBCreate0.
        const std::string number = std::to_string(n++);
        entries.push_back({"Tables", "DBType" + number, "0"});
        entries.push_back({"Tables", "DBName" + number, table.database});
        entries.push_back({"Tables", "TblName" + number, table.table});
        entries.push_back({"Tables", "DBCreate" + number, "1"});
    }
    return entries;
}

std::vector<IniEntry> StartUpEntries() {
    return {{"StartUp", "ShowAll", "-1"},
            {"StartUp", "ShowButtonMore", "0"},
            {"StartUp", "sProgramImage", "trendview.png"},
            {"StartUp", "Logo1", "logo_impianto.bmp"},
            {"StartUp", "Logo2", "logo_trend.png"},
            {"StartUp", "ProgramTitle1", "Trend Impianto Demo"},
            {"StartUp", "ProgramTitle2", "Reattori, servizi e parco serbatoi"},
            {"StartUp", "ProgramVer", "Ver 1.0"},
            {"StartUp", "StartUpMode", "1"}};
}

std::vector<IniEntry> AppEntries() {
    return {{"App", "Station", "1"},
            {"App", "CurAcq", "-1"},
            {"App", "MinFreq", "10"},
            {"App", "Refresh", "60"}};
}

std::vector<IniEntry> LanguageEntries(const DemoLayout& layout) {
    return {{"Multilanguage", "DefaultLanguage", "1"},
            {"Multilanguage", "Language", "1"},
            {"Multilanguage", "DBProvider", "JET"},
            {"Multilanguage", "DBPath", PathText(layout, layout.language)},
            {"Multilanguage", "DBName", layout.LanguageFile().filename().string()}};
}

} // namespace

void WriteDemoIni(const DemoLayout& layout, double now) {
    std::vector<IniEntry> entries = GlobalEntries(layout);
    // The other sections follow [Global] in this order.
    for (auto part :
         {IntlEntries(), TableEntries(), StartUpEntries(), AppEntries(), LanguageEntries(layout)})
        entries.insert(entries.end(), part.begin(), part.end());
    const std::string heading =
        "; Configurazione dell'installazione dimostrativa di trendview,\n"
        "; scritta da \"trendview make-demo\" il " +
        Format(now, "dd/mm/yyyy") + " alle " + Format(now, "hh:nn") +
        ".\n"
        "; Le stazioni sono due: per vedere i dati della stazione 2 impostare\n"
        "; Station=2 nella sezione [App].\n";
    WriteIni(layout.iniFile, heading, entries);
}

void WriteViewHelp(const DemoLayout& layout) {
    const std::string file = "VIEWHELP.DBV";
    WriteIni(layout.project / file, "; Elenco dei trend per la scelta della vista.\n",
             {{"View Info", "FieldsNum", "3"},
              {"View Info", "DBName", DemoLayout::DataLogDb},
              {"View Info", "TblName", "TRENDH"},
              {"View Info", "Title", "Elenco trend"},
              {"View Info", "Version", "1.0"},
              {"View Info", "ViewFlag", "0"},
              {"View Info", "ViewType", "0"},
              {"View Info", "ColsOrder", "010203"},
              {"View Info", "ColsStatus", "111"},
              {"SQL", "Select", "T_COD, T_NAME, T_NOTE FROM TRENDH"},
              {"SQL", "Where", ""},
              {"SQL", "Orderby", "T_COD"},
              {"SQL", "Groupby", ""},
              {"SQL", "Having", ""},
              {"Fields", "Field1", "1|Codice|||||||||"},
              {"Fields", "Field2", "2|Nome|||||||||"},
              {"Fields", "Field3", "3|Note|||||||||"}});
}

std::string EncodeUserEntry(const std::string& password, const std::string& rights, char k1,
                            char k2, int spare1, int spare2) {
    std::vector<int> groups;
    for (char level : rights)
        groups.push_back((level - '0') + static_cast<unsigned char>(k1));
    groups.push_back(static_cast<unsigned char>(k1));
    groups.push_back(static_cast<unsigned char>(k2));
    // Exactly nine password characters are taken: shorter passwords are padded with blanks and
    // longer ones are cut. With five rights digits, this makes 5+2+9+2 = 18 groups.
    for (std::size_t i = 0; i < 9; ++i) {
        const char c = i < password.size() ? password[i] : ' ';
        groups.push_back(static_cast<unsigned char>(c) + static_cast<unsigned char>(k2));
    }
    groups.push_back(spare1);
    groups.push_back(spare2);
    std::string text;
    for (int group : groups) {
        char digits[8];
        // Each group keeps only its low 12 bits, written as three upper-case hexadecimal digits.
        std::snprintf(digits, sizeof digits, "%03X", group & 0xfff);
        text += digits;
    }
    return text;
}

int WriteDemoUsers(const DemoLayout& layout) {
    struct Account {
        const char* name;
        const char* rights;
    };
    const Account accounts[] = {
        {"Operatore", "11000"}, {"Capoturno", "33100"}, {"Manutenzione", "55510"}};
    // The alphabet has no I, O, 0 or 1.
    const std::string letters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Values are drawn straight from std::random_device. The passwords are neither returned nor
    // written anywhere except in encoded form.
    std::random_device device;
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::uniform_int_distribution<int> spare(0, 0xfff);
    std::vector<IniEntry> entries;
    for (const Account& account : accounts) {
        std::string password;
        for (int i = 0; i < 8; ++i)
            password += letters[letter(device)];
        // k1 and k2 are also drawn from the letters. With codes of at most 'Z', every sum here
        // fits in three hex digits.
        const char k1 = letters[letter(device)];
        const char k2 = letters[letter(device)];
        entries.push_back(
            {"Users", account.name,
             EncodeUserEntry(password, account.rights, k1, k2, spare(device), spare(device))});
    }
    WriteIni(layout.usersFile,
             "; Utenti dell'installazione dimostrativa. Le password sono estratte a caso\n"
             "; e non sono registrate in chiaro da nessuna parte.\n",
             entries);
    // Returns the number of accounts, which is also the number of users entries written.
    return static_cast<int>(std::size(accounts));
}

} // namespace tv
