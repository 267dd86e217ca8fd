#include "platform/odbc/OdbcErrors.h"

#include "platform/DbErrorNumbers.h"

#include <utility>

namespace tv::odbc {

namespace {

// Exact states first, then classes (the first two characters). ODBC's own
// states and PostgreSQL's are both listed: drivers pass the server's on.
constexpr std::pair<std::string_view, int> exactStates[] = {
    {"42S02", dberr::NoSuchTable},    {"42P01", dberr::NoSuchTable},
    {"42S22", dberr::NoSuchColumn},   {"42703", dberr::NoSuchColumn},
    {"42883", dberr::NoSuchFunction}, {"42601", dberr::SyntaxError},
    {"42000", dberr::SyntaxError},    {"37000", dberr::SyntaxError},
    {"23505", dberr::DuplicateKey},   {"23502", dberr::RequiredField},
    {"25006", dberr::ReadOnly},       {"40P01", dberr::Locked},
    {"55P03", dberr::Locked},         {"HYT00", dberr::Locked},
    {"53100", dberr::DiskFull},       {"53200", dberr::OutOfMemory},
    {"HY001", dberr::OutOfMemory},    {"IM002", dberr::OdbcConnectFailed},
};

constexpr std::pair<std::string_view, int> stateClasses[] = {
    {"08", dberr::OdbcConnectFailed}, // connection exception
    {"28", dberr::OdbcConnectFailed}, // invalid authorization
    {"22", dberr::TypeMismatch},      // data exception
    {"23", dberr::ConstraintViolation},
};

} // namespace

int ErrorNumberForState(std::string_view sqlState, int fallback) {
    for (const auto& [state, number] : exactStates)
        if (sqlState == state)
            return number;
    for (const auto& [prefix, number] : stateClasses)
        if (sqlState.substr(0, 2) == prefix)
            return number;
    return fallback;
}

} // namespace tv::odbc
