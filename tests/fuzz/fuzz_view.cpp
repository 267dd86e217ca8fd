// The view definition file on any bytes, as the view chooser reads it from
// the project folder: its settings, then the SELECT statement they make and
// its translation for the SQLite engine.

#include "FuzzCheck.h"
#include "library/BuildViewSql.h"
#include "library/ReadView.h"
#include "platform/Database.h"
#include "platform/sqlite/JetSql.h"
#include "shell/Environment.h"

#include <string>

namespace {

using tv::fuzz::Require;

tv::TableEntry Table(const char* dbName, const char* tblName) {
    tv::TableEntry entry;
    entry.DbName = dbName;
    entry.TblName = tblName;
    return entry;
}

void CheckView(const tv::ViewSettings& view) {
    Require(view.ViewFields.size() == std::size_t(view.ViewFieldCount),
            "a view has as many fields as it says");
    for (const tv::ViewField& field : view.ViewFields)
        Require(field.DisplayPosition >= 1 && field.DisplayPosition <= view.ViewFieldCount,
                "every field has a display position among the fields");
    try {
        tv::TranslateJetSql(tv::BuildViewSql(view));
    } catch (const tv::DbError&) {
        // A malformed statement is reported when the view is opened.
    }
}

} // namespace

// The views name the tables of the demo installation. Reading a view
// records its failures in the error log: the log stays detached, so no
// input writes a file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tv::Environment& env = tv::Env();
    env.TableList = {Table("EVENTI", "LOG_INFO"), Table("DATALOG", "TRENDH"),
                     Table("DATALOG", "DOREVOZ"), Table("REPORT", "LOTTI")};
    env.LogDetached =
        tv::TextLogDetached | tv::ErrorLogDetached | tv::TableInfoDetached | tv::TableErrorDetached;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tv::ViewSettings view;
    view.ViewFile = "FUZZ.DBV";
    if (tv::ReadViewBytes(std::string(tv::fuzz::InputText(data, size)), view) == 0)
        CheckView(view);
    return 0;
}
