#pragma once

#include "platform/Database.h"
#include "platform/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// Sub-fields of a "FieldN" entry of a view file.
constexpr int ViewFieldSubFieldCount = 11;

// "ColsOrder" writes each field number with two digits, so a view can
// describe at most 99 fields.
constexpr int MaxViewFields = 99;

// One field of a view: the eleven sub-fields of its "FieldN" entry, where it
// is shown, the column of the opened recordset and the value of the chosen
// record. Sub-fields 3 to 11 are kept as read for the views that give them
// a meaning; this program shows only the caption.
struct ViewField {
    std::int16_t Number = 0; // sub-field 1
    std::string Caption;     // sub-field 2, normalised
    std::int16_t SubField3 = 1;
    std::int16_t SubField4 = -1;
    std::string SubField5;
    std::int16_t SubField6 = -1;
    std::int16_t SubField7 = -1;
    std::int16_t SubField8 = 0;
    std::int16_t SubField9 = 1;
    std::string SubField10;
    std::string SubField11;
    std::int16_t DisplayPosition = 0; // 1-based, from "ColsOrder"
    bool Visible = true;              // from "ColsStatus"
    FieldInfo Column;                 // filled by the window that opens the view
    Variant Value;                    // the chosen record's value of this field
};

// A "$" variable of the Where clause and the sub-fields of its "SQLVars"
// entry.
struct ViewVariable {
    std::string Name;
    std::vector<std::string> Description;
};

// The view read last. ViewFields[k - 1] is field k of the file.
struct ViewSettings {
    std::string ViewFile;
    std::string ViewDbName;
    std::string ViewTable;
    std::int16_t ViewDbIndex = -1; // entry of the table list, -1 when none
    std::string ViewTitle;
    std::string ViewVersion;
    std::int32_t ViewFlag = 0;
    std::int16_t ViewType = 0;
    std::string ViewSelect;
    std::string ViewWhere;
    std::string ViewOrderBy;
    std::string ViewGroupBy;
    std::string ViewHaving;
    std::int16_t ViewFieldCount = 0;
    std::vector<ViewField> ViewFields;
    std::vector<ViewVariable> ViewVariables;
    // What stopped the last reading, for the caller's report; empty after a
    // successful one.
    std::string ReadError;
};

// The view settings of the process: one view at a time.
ViewSettings& CurrentView();

} // namespace tv
