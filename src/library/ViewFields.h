#pragma once

#include "library/ViewSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The text split at every "|": "a||b" gives "a", "", "b".
std::vector<std::string> SplitAtBars(std::string_view text);

// A "FieldN" entry: eleven sub-fields separated by "|". The caption is
// normalised, numeric sub-fields read with the leading-number rule, and
// empty sub-fields take their defaults (3 is 1; 4, 6, 7 are -1; 8 is 0;
// 9 is 1). Raises RunTimeError (Overflow) for a number outside 16 bits.
ViewField ParseViewField(std::string_view entry);

// Display positions from "ColsOrder": two digits per field, each a field
// number 1..count, all different; any other text leaves field k at k.
void ApplyColsOrder(std::vector<ViewField>& fields, std::string_view colsOrder);

// Visibility from "ColsStatus": one character per field, "0" hides it; a
// text of another length shows every field.
void ApplyColsStatus(std::vector<ViewField>& fields, std::string_view colsStatus);

// The names of the "$" variables of a Where clause, each once, in order of
// first appearance: a name is the letters, digits and underscores after a
// "$", so "($CODE)" names CODE; a "$" with no name after it is not a variable.
std::vector<std::string> ViewVariableNames(std::string_view where);

} // namespace tv
