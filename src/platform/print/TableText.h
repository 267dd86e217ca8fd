#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

enum class CellAlignment { Left, Centre, Right };

// One column of a table: how its cells are aligned and how wide it is.
struct TableColumn {
    CellAlignment alignment = CellAlignment::Left;
    double widthTwips = 0;
    bool operator==(const TableColumn&) const = default;
};

// A table written in the print engine's table syntax: the format section up
// to the first ";" (one column per "|"-separated entry: an alignment mark,
// "<" left, "^" centred or ">" right, then the width in twips), then the
// rows, each ended by ";" with its cells separated by "|". A row with fewer
// cells than columns leaves the others empty; cells beyond the last column
// are dropped.
struct TableText {
    std::vector<TableColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

// Reads a table text. A format entry without a width (or with a width that
// is no number) gives a column of width 0, which the engine widens to fit
// what it holds.
TableText ParseTableText(std::string_view text);

} // namespace tv
