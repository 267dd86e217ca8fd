/*
 * Turns the text entries of a view file into ViewField records: ParseViewField splits a FieldN
 * entry with SplitAtBars and fills each sub-field, with a default for empty ones. ApplyColsOrder
 * and ApplyColsStatus then set display positions and visibility on the parsed vector, so they must
 * run after every field is parsed, since their checks are sized by fields.size().
 * ViewVariableNames works on its own, scanning a Where clause for its "$" names.
 */
#include "library/ViewFields.h"

#include "library/ViewCaption.h"
#include "platform/LeadingNumber.h"
#include "trenddata/FieldValues.h"

#include <algorithm>
#include <cctype>

namespace tv {

namespace {

// An empty sub-field takes the given default; any other text gives its leading number, narrowed to
// 16 bits by FieldInt16.
std::int16_t NumberOr(const std::string& text, std::int16_t empty) {
    return text.empty() ? empty : FieldInt16(LeadingNumber(text));
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsTwoDigits(std::string_view text) {
    return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1]));
}

} // namespace

std::vector<std::string> SplitAtBars(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each bar closes the part begun at start; the rest after the last bar is added below, so n
    // bars give n + 1 parts and an empty text gives one empty part.
    for (std::size_t bar = text.find('|'); bar != text.npos; bar = text.find('|', start)) {
        parts.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

ViewField ParseViewField(std::string_view entry) {
    std::vector<std::string> sub = SplitAtBars(entry);
    // Padding to eleven parts lets a short entry index every sub-field, the missing ones reading
    // as empty and taking their defaults; parts past the eleventh are kept but never read.
    sub.resize(std::max<std::size_t>(sub.size(), ViewFieldSubFieldCount));
    ViewField field;
    field.Number = NumberOr(sub[0], 0);
    field.Caption = NormaliseCaption(sub[1]);
    field.SubField3 = NumberOr(sub[2], 1);
    field.SubField4 = NumberOr(sub[3], -1);
    field.SubField5 = sub[4];
    field.SubField6 = NumberOr(sub[5], -1);
    field.SubField7 = NumberOr(sub[6], -1);
    field.SubField8 = NumberOr(sub[7], 0);
    field.SubField9 = NumberOr(sub[8], 1);
    field.SubField10 = sub[9];
    field.SubField11 = sub[10];
    return field;
}

void ApplyColsOrder(std::vector<ViewField>& fields, std::string_view colsOrder) {
    const std::size_t count = fields.size();
    std::vector<std::int16_t> positions;
    // One slot more than the field count lets a field number index taken directly; slot 0 stays
    // unused.
    std::vector<bool> taken(count + 1, false);
    // The length check sits in the loop condition, so a text that is not exactly two characters
    // per field runs no step. With 3 fields, "020301" gives positions 2, 3, 1; "020302" stops at
    // the repeated 2.
    for (std::size_t i = 0; colsOrder.size() == 2 * count && i < count; ++i) {
        const std::string_view digits = colsOrder.substr(2 * i, 2);
        if (!IsTwoDigits(digits))
            break;
        const std::size_t number = std::size_t((digits[0] - '0') * 10 + (digits[1] - '0'));
        if (number < 1 || number > count || taken[number])
            break;
        taken[number] = true;
        positions.push_back(static_cast<std::int16_t>(number));
    }
    // Only a complete run of distinct numbers is used; a partial run is dropped whole, so each
    // field k falls back to k + 1.
    const bool valid = positions.size() == count;
    for (std::size_t k = 0; k < count; ++k)
        fields[k].DisplayPosition = valid ? positions[k] : static_cast<std::int16_t>(k + 1);
}

void ApplyColsStatus(std::vector<ViewField>& fields, std::string_view colsStatus) {
    // With 3 fields, "101" hides the second and any character other than '0' shows; "10" has the
    // wrong length, so all three show.
    const bool valid = colsStatus.size() == fields.size();
    for (std::size_t k = 0; k < fields.size(); ++k)
        fields[k].Visible = !valid || colsStatus[k] != '0';
}

std::vector<std::string> ViewVariableNames(std::string_view where) {
    std::vector<std::string> names;
    // Each search resumes just after the dollar found, so "$$A" yields an empty name at the first
    // dollar, which is skipped, and A at the second.
    for (std::size_t dollar = where.find('$'); dollar != where.npos;
         dollar = where.find('$', dollar + 1)) {
        std::size_t end = dollar + 1;
        while (end < where.size() && IsNameCharacter(where[end]))
            ++end;
        const std::string name(where.substr(dollar + 1, end - dollar - 1));
        // The linear search drops repeats while keeping the order of first appearance.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

} // namespace tv
