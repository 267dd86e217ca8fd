#pragma once

#include "platform/Variant.h"
#include "platform/odbc/OdbcColumns.h"

#include <deque>

namespace tv::odbc {

// Values bound as parameters of one statement. The buffers stay where they
// are until the set is destroyed, as the driver reads them at execution.
class ParameterSet {
public:
    // Binds `value` as the next parameter, for a column described as `column`.
    void Bind(const Statement& statement, const Variant& value, const OdbcColumn& column);

private:
    struct Slot {
        SQLBIGINT integer = 0;
        double real = 0;
        unsigned char bit = 0;
        SQL_TIMESTAMP_STRUCT timestamp{};
        std::u16string text;
        std::string bytes;
        SQLLEN indicator = 0;
    };
    std::deque<Slot> slots_;
};

} // namespace tv::odbc
