/*
 * Splits a table text on ";" into a format row and data rows, then splits each of them on "|". The
 * format entries become columns, and every data row is padded with empty cells or cut to the
 * column count.
 */
#include "platform/print/TableText.h"

#include "platform/Text.h"

#include <charconv>

namespace tv {

namespace {

TableColumn ParseColumn(std::string_view entry) {
    TableColumn column;
    if (!entry.empty() && (entry[0] == '<' || entry[0] == '^' || entry[0] == '>')) {
        column.alignment = entry[0] == '<'   ? CellAlignment::Left
                           : entry[0] == '^' ? CellAlignment::Centre
                                             : CellAlignment::Right;
        entry.remove_prefix(1);
    }
    double width = 0;
    // The whole rest of the entry must parse as a positive number: "1440" gives 1440 twips, while
    // "12pt", "" or "-5" keep width 0.
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), width);
    if (error == std::errc() && end == entry.data() + entry.size() && width > 0)
        column.widthTwips = width;
    return column;
}

} // namespace

TableText ParseTableText(std::string_view text) {
    TableText table;
    std::vector<std::string_view> rows = SplitText(text, ';');
    // The text ends with the ";" of its last row: nothing follows it.
    if (rows.size() > 1 && rows.back().empty())
        rows.pop_back();
    // Example: "<500|>800;a|b;" splits into "<500|>800", "a|b" and an empty last part, which is
    // dropped, leaving two columns and one data row.
    for (std::string_view entry : SplitText(rows.front(), '|'))
        table.columns.push_back(ParseColumn(entry));
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::vector<std::string> cells(table.columns.size());
        const std::vector<std::string_view> parts = SplitText(rows[r], '|');
        for (std::size_t c = 0; c < parts.size() && c < cells.size(); ++c)
            cells[c] = std::string(parts[c]);
        table.rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace tv
