#pragma once

#include "platform/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tv {

// A FindFirst criterion, evaluated on the values of one row: comparisons
// ("COD_TAB = 5", "DES_TAB <> 'x'", "LOG_START >= #04/11/2026 06:00:00#",
// "WARN_LOW IS NULL", "PV_NAME LIKE 'TEMP*'") joined with AND, OR, NOT and
// parentheses. Names may be [bracketed]; texts compare without regard to
// case; a comparison with NULL is never true.
class Criteria {
public:
    // Raises DbError (3077) when the text is not a criterion.
    explicit Criteria(std::string_view text);
    ~Criteria();
    Criteria(Criteria&&) noexcept;
    Criteria& operator=(Criteria&&) noexcept;

    // The value of a field of the row by name; raises DbError for a name
    // the row does not have.
    using FieldLookup = std::function<Variant(const std::string& name)>;
    bool Matches(const FieldLookup& field) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

} // namespace tv
