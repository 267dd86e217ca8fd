#pragma once

#include <sqltypes.h>

#include <string>

namespace tv::odbc {

// The wide (UTF-16) entry points of the driver manager carry every text, so
// that names and values outside ASCII arrive whatever the process locale is.
std::u16string ToWide(const std::string& utf8);
std::string FromWide(const SQLWCHAR* text, std::size_t length);

inline SQLWCHAR* WidePointer(std::u16string& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

} // namespace tv::odbc
