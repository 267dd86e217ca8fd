#pragma once

#include <optional>
#include <string>

namespace tv {

// A connect string of the configuration ("ODBC;DSN=...;UID=...;PWD=...;
// LOGINTIMEOUT=60;") split into what the driver manager takes and what the
// program sets itself.
struct OdbcConnectString {
    // The attributes for SQLDriverConnect: the "ODBC;" prefix and
    // LOGINTIMEOUT removed, every other attribute as written.
    std::string driverText;
    // LOGINTIMEOUT in seconds, when the text names one.
    std::optional<long> loginTimeout;
    // The value of PWD (or PASSWORD), empty when there is none.
    std::string password;
};

OdbcConnectString ParseOdbcConnectString(const std::string& connect);

// The text with the value of every PWD= / PASSWORD= attribute replaced by
// "***", and every occurrence of `password` as well when it is long enough to
// be told apart from ordinary words. Every text the ODBC backend builds or
// passes on goes through here.
std::string ScrubPasswords(const std::string& text, const std::string& password = {});

} // namespace tv
