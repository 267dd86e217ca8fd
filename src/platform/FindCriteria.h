#pragma once

#include "platform/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv {

class Recordset;

// The criterion of FindFirst: comparisons of a field with a literal
// ("COD_TAB = 5", "T_NAME = 'Forno 2'", "LOG_START >= #12/04/2026 06:00:00#",
// "ACTIVE = True"), "FIELD Is [Not] Null", joined with AND, OR, NOT and
// parentheses. Text compares without regard to case; a NULL field matches no
// comparison.
class FindCriteria {
public:
    // Raises DbError (CriteriaSyntax) when the text is not such a criterion.
    explicit FindCriteria(std::string_view text);

    // True when the current row of the recordset satisfies the criterion.
    bool Matches(const Recordset& row) const;

private:
    struct Node {
        enum class Kind { Compare, IsNull, IsNotNull, And, Or, Not } kind = Kind::Compare;
        std::string field;
        std::string op;
        Variant literal;
        int left = -1;
        int right = -1;
    };
    class Parser;

    bool Evaluate(int node, const Recordset& row) const;

    std::vector<Node> nodes_;
    int root_ = -1;
};

} // namespace tv
