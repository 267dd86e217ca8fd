#pragma once

#include "platform/CVelaDB.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class QWidget;

namespace tv {

// One text of the translation table: as the program writes it and in the
// current language.
struct CExpression {
    std::string psDefaultLang;
    std::string psOtherLang;
};

// The column of the translation table that holds language `code` (0 English,
// 1 Italiano, 2 Francaise, 3 Deutsch, 4 Espanol, 5 Romana, 6 OtherLanguage);
// empty for any other code.
std::string LanguageColumn(int code);

// Translates the texts of the user interface through the table MultiLanguage,
// read once into memory. A text the table lacks is shown between "<<< " and
// " >>>" and, while pbAddElement is on, added to the table once for a later
// translation. Failures set pbError and psErrorString ("Error in <method>:
// ..."); only ReadDBParams shows a message.
class CVE_Translate {
public:
    bool pbChangeLang = false;
    bool pbAddElement = false;
    std::string psIniFile;
    std::string psIntegratedSecurity;
    std::string psPassword;
    std::string psUserID;
    std::int16_t peProvider = 1;
    std::int16_t peLanguage = 1;
    std::int16_t peDefaultLanguage = 1;
    std::string psDataBase;
    // Folder of the program: where "Database/Multilanguage.mdb" is looked
    // for when no database is configured.
    std::string psProgramFolder;
    // Where the database class logs its failures; "" logs nothing.
    std::string psErrorLogFile;
    // Whether ReadDBParams tells the operator of a missing database.
    bool pbReportMissDatabase = true;

    bool pbError() const { return error_; }
    const std::string& psErrorString() const { return errorString_; }
    bool pbMissDatabase() const { return missDatabase_; }

    void ReadDBParams();
    bool ReadAllTexts();
    std::string Translate(const std::string& text);
    void TranslateForm(QWidget& window);
    void RepairCompactDatabase();

private:
    void Clear();
    void SetError(const std::string& method, const std::string& description);
    void PrepareDatabase();
    bool CheckDatabase();
    void Append(const std::string& defaultText, const std::string& otherText);
    std::string AddText(const std::string& text, const std::string& trimmed);

    CVelaDB db_;
    std::vector<CExpression> texts_;
    // Upper-cased default text -> position of its first entry in texts_.
    std::unordered_map<std::string, std::size_t> index_;
    bool loaded_ = false;
    bool error_ = false;
    bool missDatabase_ = false;
    std::string errorString_;
};

} // namespace tv
