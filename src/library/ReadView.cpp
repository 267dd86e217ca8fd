/*
 * Reads a view file into ViewSettings. ReadView resets the settings, names and checks the file,
 * then runs ViewReader::Read inside Trapped, so a thrown run-time or memory error becomes a result
 * number. Read fills the settings in a fixed order: field count, database and table names, their
 * table-list index, scalar settings and SQL clauses, then variables, fields and column order. The
 * later steps depend on the earlier ones. Every failure ends in LogViewError and in
 * view.ReadError.
 */
#include "library/ReadView.h"

#include "library/ViewFields.h"
#include "library/ViewFile.h"
#include "platform/IniFile.h"
#include "platform/LeadingNumber.h"
#include "platform/Paths.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "shell/FormLinks.h"
#include "shell/MsgBox.h"
#include "shell/Translate.h"
#include "trenddata/FieldValues.h"

#include <filesystem>
#include <new>

namespace tv {

namespace {

const std::string LogTitle = "REZOROZ2 - VL_ReadView";

// Holds a reference to the settings being filled and parses the text once, at construction; each
// instance serves a single Read.
class ViewReader {
public:
    ViewReader(ViewSettings& view, const std::string& text) : view_(view), ini_(text) {}

    std::int16_t Read();

private:
    // An absent key and an empty value both read as "", so every check below treats them alike.
    std::string Value(const char* section, const std::string& key) const {
        return ini_.Value(section, key).value_or("");
    }
    std::int16_t Fail(std::int16_t result, const std::string& message);
    std::int16_t FindDatabaseEntry() const;
    void ReadVariables();
    void ReadFields();

    ViewSettings& view_;
    const IniFile ini_;
};

std::string MessageStart(const ViewSettings& view) {
    return Translate("Vista") + " <" + view.ViewFile + ">, ";
}

// Reading a view never shows a box: each failure leaves one record in the
// error log, and the caller reports the result.
void LogViewError(const ViewSettings& view, const std::string& message, int buttons) {
    VL_FMsgBox(message, buttons, LogTitle, LogToErrors, "", "VL_ReadView (" + view.ViewFile + ")");
}

// Returns its result, so a failing step can write "return Fail(...)"; the log record carries no
// buttons.
std::int16_t ViewReader::Fail(std::int16_t result, const std::string& message) {
    LogViewError(view_, message, 0);
    view_.ReadError = message;
    return result;
}

std::int16_t ViewReader::Read() {
    // A negative count is raised to 0, so ReadFields then adds no field.
    view_.ViewFieldCount =
        std::max<std::int16_t>(0, FieldInt16(LeadingNumber(Value("View Info", "FieldsNum"))));
    // Names are stored upper-case; the table-list lookup compares them without regard to case, and
    // the messages show them upper-case.
    view_.ViewDbName = UpperCase(Value("View Info", "DBName"));
    view_.ViewTable = UpperCase(Value("View Info", "TblName"));
    // On these early failures the view keeps only what was set so far: count, names and file, with
    // no SQL clauses or fields.
    if (view_.ViewDbName.empty())
        return Fail(ViewTableUnknown,
                    MessageStart(view_) + Translate("impossibile leggere il valore di <DBName>"));
    if (view_.ViewTable.empty())
        return Fail(ViewTableUnknown,
                    MessageStart(view_) + Translate("impossibile leggere il valore di <TblName>"));
    view_.ViewDbIndex = FindDatabaseEntry();
    if (view_.ViewDbIndex < 0)
        return Fail(ViewTableUnknown,
                    MessageStart(view_) +
                        Translate("impossibile trovare la corrispondenza alla tabella in") + " <" +
                        "VL_ReadView (" + view_.ViewFile + ") , DBName=" + view_.ViewDbName +
                        " , TblName=" + view_.ViewTable + ">");
    view_.ViewTitle = Value("View Info", "Title");
    view_.ViewVersion = Value("View Info", "Version");
    view_.ViewFlag = FieldInt32(LeadingNumber(Value("View Info", "ViewFlag")));
    view_.ViewType = FieldInt16(LeadingNumber(Value("View Info", "ViewType")));
    view_.ViewSelect = Value("SQL", "Select");
    view_.ViewWhere = Value("SQL", "Where");
    view_.ViewOrderBy = Value("SQL", "Orderby");
    view_.ViewGroupBy = Value("SQL", "Groupby");
    view_.ViewHaving = Value("SQL", "Having");
    // Variables are read after ViewWhere is set, because their names come from it. Column order
    // and status are applied only after ReadFields has built the fields they rearrange.
    ReadVariables();
    ReadFields();
    ApplyColsOrder(view_.ViewFields, Value("View Info", "ColsOrder"));
    ApplyColsStatus(view_.ViewFields, Value("View Info", "ColsStatus"));
    return 0;
}

// Linear search over the global table list with trimmed entries; the first matching pair wins and
// its position becomes the index, -1 when none matches.
std::int16_t ViewReader::FindDatabaseEntry() const {
    const std::vector<TableEntry>& tables = Env().TableList;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (EqualNoCase(Trim(tables[i].DbName), view_.ViewDbName) &&
            EqualNoCase(Trim(tables[i].TblName), view_.ViewTable))
            return static_cast<std::int16_t>(i);
    }
    return -1;
}

void ViewReader::ReadVariables() {
    for (const std::string& name : ViewVariableNames(view_.ViewWhere)) {
        const std::optional<std::string> entry = ini_.Value("SQLVars", name);
        // A variable with a missing or empty entry is logged with buttons 16 and skipped; the
        // reading continues and can still return 0.
        if (!entry || entry->empty()) {
            LogViewError(view_,
                         MessageStart(view_) + Translate("errore nella lettura di ") +
                             "<VL_ReadSQLVars (" + name + ", " + view_.ViewWhere + ")>",
                         16);
            continue;
        }
        view_.ViewVariables.push_back({name, SplitAtBars(*entry)});
    }
}

// An absent "FieldN" entry reads as all sub-fields empty, so the field
// takes the defaults.
void ViewReader::ReadFields() {
    view_.ViewFields.reserve(std::size_t(view_.ViewFieldCount));
    for (int k = 1; k <= view_.ViewFieldCount; ++k)
        view_.ViewFields.push_back(ParseViewField(Value("Fields", "Field" + std::to_string(k))));
}

// The run-time error number itself, narrowed to 16 bits, is the result of the reading.
std::int16_t UnexpectedError(ViewSettings& view, int number, const std::string& text) {
    const std::string message = MessageStart(view) + Translate("errore non previsto n.") + " <" +
                                std::to_string(number) + "> - " + text;
    LogViewError(view, message, 0);
    view.ReadError = message;
    return static_cast<std::int16_t>(number);
}

// Runs a reading of the view; a run-time error that stops it becomes its
// number, recorded like every other failure.
template <typename Reading> std::int16_t Trapped(ViewSettings& view, Reading reading) {
    // Only these two exception types are turned into results; any other leaves ReadView.
    try {
        return reading();
    } catch (const RunTimeError& failure) {
        return UnexpectedError(view, failure.number(), failure.what());
    } catch (const std::bad_alloc&) {
        return UnexpectedError(view, rterr::OutOfMemory, "Out of memory");
    }
}

} // namespace

std::int16_t ReadView(const std::string& viewName, ViewSettings& view) {
    // Resetting first keeps fields and variables of an earlier reading from surviving. ViewFile is
    // set before any message is built, because MessageStart quotes it.
    view = ViewSettings{};
    view.ViewFile = ViewFileName(Env().Config.ProjectPath2, viewName);
    std::error_code error;
    // The error_code form makes a failing check read as "not a file" instead of throwing. This
    // case writes no log record.
    if (!std::filesystem::is_regular_file(ResolvePath(view.ViewFile), error)) {
        view.ReadError = MessageStart(view) + Translate("file non trovato");
        return ViewFileMissing;
    }
    // The file is read inside Trapped, so a failure while loading its text is reported like a
    // parsing failure.
    return Trapped(view, [&] { return ViewReader(view, ReadViewText(view.ViewFile)).Read(); });
}

std::int16_t ReadViewBytes(const std::string& bytes, ViewSettings& view) {
    // No reset happens here: fields and variables are pushed after any already in the view.
    return Trapped(view, [&] { return ViewReader(view, ViewText(bytes, view.ViewFile)).Read(); });
}

std::int16_t VL_ReadView() {
    return ReadView(ToText(VL_GetFormLink(0)), CurrentView());
}

} // namespace tv
