/*
 * Translates interface texts through the MultiLanguage table. ReadDBParams reads the INI section
 * and checks that the database opens. ReadAllTexts loads the default and target language columns
 * into texts_ with an upper-cased index, and Translate looks texts up there; once the texts are
 * loaded and pbAddElement is on, AddText inserts unknown ones. Every public method starts with
 * Clear, so pbError describes only the latest call, and each database action first goes through
 * PrepareDatabase, which copies the current settings into db_.
 */
#include "shell/CVE_Translate.h"

#include "platform/Ini.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/MsgBox.h"
#include "shell/TranslateForm.h"

#include <QString>

#include <array>
#include <filesystem>

namespace tv {

namespace {

constexpr const char* TranslationTable = "MultiLanguage";

// The lookup key of a text: trimmed and upper-cased, accented letters too.
std::string KeyOf(const std::string& text) {
    // Texts differing only in case or surrounding spaces share one key: " Avvio " and "AVVIO" both
    // give "AVVIO".
    return QString::fromStdString(std::string(Trim(text))).toUpper().toStdString();
}

std::string Marked(const std::string& text) {
    return "<<< " + text + " >>>";
}

} // namespace

std::string LanguageColumn(int code) {
    static const std::array<const char*, 7> columns{
        "English", "Italiano", "Francaise", "Deutsch", "Espanol", "Romana", "OtherLanguage"};
    // An out-of-range code gives an empty name, which ReadAllTexts rejects before any query is
    // built.
    if (code < 0 || code >= static_cast<int>(columns.size()))
        return {};
    return columns[static_cast<std::size_t>(code)];
}

void CVE_Translate::Clear() {
    error_ = false;
    errorString_.clear();
}

void CVE_Translate::SetError(const std::string& method, const std::string& description) {
    error_ = true;
    errorString_ = "Error in " + method + ": " + description;
}

void CVE_Translate::ReadDBParams() {
    Clear();
    const std::string file = ResolvePath(psIniFile);
    if (!std::filesystem::is_regular_file(file)) {
        SetError("ReadDBParams", "Ini file not found.");
        return;
    }
    const auto read = [&](const char* key, const char* def) {
        return ReadIniText("MultiLanguage", key, def, file);
    };
    // Both codes default to 1, so without these keys the table is read from and into the Italiano
    // column.
    peDefaultLanguage = ReadIniInt("MultiLanguage", "DefaultLanguage", 1, file);
    peLanguage = ReadIniInt("MultiLanguage", "Language", 1, file);
    // Any provider text other than SQLSERVER2000 (case and surrounding spaces ignored) selects
    // provider 1. When provider 1 has neither folder nor name, psDataBase keeps its earlier value.
    peProvider = UpperCase(Trim(read("DBProvider", ""))) == "SQLSERVER2000" ? 2 : 1;
    const std::string name = read("DBName", "");
    if (peProvider == 2)
        psDataBase = read("Server", "") + " -> " + name;
    else if (const std::string folder = read("DBPath", ""); !folder.empty() || !name.empty())
        psDataBase = folder + "\\" + name;
    psUserID = read("User", "");
    psPassword = read("Password", "");
    psIntegratedSecurity = read("IntegratedSecurity", "");
    // A missing database makes every later Translate return its text unchanged.
    missDatabase_ = !CheckDatabase();
    if (missDatabase_ && pbReportMissDatabase)
        VL_FMsgBox("Multilanguage access database not found!!!\r\n"
                   "Multilanguage access database non trovato!!!",
                   48, "Multilanguage");
}

// A database file is looked for beside the program when the configuration
// names none, and relative to the program's folder when its path is relative.
void CVE_Translate::PrepareDatabase() {
    db_.psErrorLogFile(psErrorLogFile);
    db_.psUserID(psUserID);
    db_.psPassword(psPassword);
    db_.psIntegratedSecurity(psIntegratedSecurity);
    std::string database = psDataBase;
    // Only provider 1 works on a file, so only it gets the default file and path resolution; a
    // relative "Database\\Multilanguage.mdb" ends up inside psProgramFolder.
    if (peProvider == 1) {
        if (database.empty())
            database = "Database\\Multilanguage.mdb";
        database = ResolvePath(database);
        if (std::filesystem::path(database).is_relative())
            database = ResolvePath(JoinPath(psProgramFolder, database));
    }
    db_.peProvider(peProvider);
    db_.psDataBase(database);
}

bool CVE_Translate::CheckDatabase() {
    PrepareDatabase();
    // An error after the settings are copied means db_ refused them, so no connection is tried.
    if (db_.pbError())
        return false;
    db_.OpenConnection();
    if (!db_.pbConnected())
        return false;
    db_.CloseConnection();
    return true;
}

void CVE_Translate::Append(const std::string& defaultText, const std::string& otherText) {
    texts_.push_back({defaultText, otherText});
    const std::string key = KeyOf(defaultText);
    if (!key.empty())
        index_.emplace(key, texts_.size() - 1);
}

bool CVE_Translate::ReadAllTexts() {
    Clear();
    texts_.clear();
    index_.clear();
    loaded_ = false;
    const std::string from = LanguageColumn(peDefaultLanguage);
    const std::string to = LanguageColumn(peLanguage);
    if (from.empty() || to.empty()) {
        SetError("ReadAllTexts", "no language has the code " +
                                     std::to_string(from.empty() ? peDefaultLanguage : peLanguage));
        return false;
    }
    PrepareDatabase();
    db_.OpenConnection();
    if (!db_.pbConnected()) {
        SetError("ReadAllTexts", "Conection to Language DataBase failed");
        return false;
    }
    db_.OpenRecSet("Select " + from + ", " + to + " From " + TranslationTable);
    // The loop stops on a null recordset or at EOF; a failed query leaves no texts and shows up in
    // pbError below.
    for (Recordset* rs = db_.RecordSet(); rs && !rs->IsEOF(); rs->MoveNext())
        Append(db_.sGetFieldVal(from, false), db_.sGetFieldVal(to, false));
    // When loading fails, loaded_ stays false, so Translate adds no texts to the table.
    loaded_ = !db_.pbError();
    if (!loaded_)
        SetError("ReadAllTexts", db_.psErrorDescription());
    db_.CloseConnection();
    return loaded_;
}

std::string CVE_Translate::Translate(const std::string& text) {
    Clear();
    // This check comes before the empty-text check, so with no database even an empty text comes
    // back as given.
    if (missDatabase_)
        return text;
    const std::string key = KeyOf(text);
    if (key.empty()) {
        SetError("Translate", "Null-string not accepted.");
        return {};
    }
    if (const auto found = index_.find(key); found != index_.end()) {
        const CExpression& entry = texts_[found->second];
        // A known text with no translation yet is shown marked in its stored form, for example
        // "<<< Avvio >>>".
        return entry.psOtherLang.empty() ? Marked(entry.psDefaultLang) : entry.psOtherLang;
    }
    // Without the table's texts in memory no text is known to be missing
    // from it, so nothing is added.
    if (!loaded_ || !pbAddElement)
        return text;
    // The table stores the trimmed text, but the marked result keeps the text as it was passed.
    return AddText(text, std::string(Trim(text)));
}

// The text goes into the table and into memory; when the table refuses it
// (read-only, locked) it is still remembered, so the failure is met once per
// text, and the text is shown marked either way.
std::string CVE_Translate::AddText(const std::string& text, const std::string& trimmed) {
    const std::string column = LanguageColumn(peDefaultLanguage);
    db_.OpenConnection();
    const long added =
        db_.pbConnected() ? db_.INSERT_RECORD(TranslationTable, {column + "=" + trimmed}) : 0;
    // An unconnected database counts as zero rows added, which raises the same error as a refused
    // insert.
    if (added < 1)
        SetError("Translate", "A new sentence not found, was not added in MultiLanguage database.");
    // Once remembered, the same key is found on the next call and shown marked, with no new
    // insert.
    Append(trimmed, "");
    if (db_.pbConnected())
        db_.CloseConnection();
    return Marked(text);
}

void CVE_Translate::TranslateForm(QWidget& window) {
    Clear();
    // Each Translate call clears the error, so afterwards pbError reflects only the last text of
    // the window.
    TranslateWidgetTexts(window, [this](const std::string& text) { return Translate(text); });
}

void CVE_Translate::RepairCompactDatabase() {
    Clear();
    PrepareDatabase();
    db_.RepairCompactDatabases();
    // The database's own description becomes this object's error text.
    if (db_.pbError())
        SetError("RepairCompactDatabase", db_.psErrorDescription());
}

} // namespace tv
