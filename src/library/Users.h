#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace tv {

struct UserRecord {
    std::string name;
    std::array<std::int16_t, 6> rights{};
    std::string rightsText;
    std::string password; // fixed 9 characters, space-padded
    bool badCoding = false;
    std::string key; // two characters
    bool builtIn = false;
};

// The operator accounts and who is logged in. Accounts start at index 1.
struct UserDirectory {
    std::vector<UserRecord> Users{UserRecord{}};
    std::int16_t CurrentUserIndex = -1;
    std::string CurrentUserName;
    std::array<std::int16_t, 6> CurrentRights{};
};

// The passwords of the two built-in accounts come from the environment
// variables TRENDVIEW_SUPERVISOR_PASSWORD and TRENDVIEW_VELA_PASSWORD; when
// one is absent a random password is drawn, so no known password exists.
std::string BuiltInPassword(const char* variable, int length);

void ReadUsers(UserDirectory& directory, const std::string& usersFile);
// Adds the accounts of the [Users] section of a users file's text, as
// ReadUsers does once the file is open; an entry that does not decode is
// skipped.
void ReadUserEntries(UserDirectory& directory, std::istream& text);
std::int16_t FindUser(const UserDirectory& directory, const std::string& name);
std::int16_t AddUser(UserDirectory& directory, std::string name, std::string password,
                     std::string rightsText, bool builtIn);
void ApplyCurrentUser(UserDirectory& directory);
// Decodes a 54-digit entry into the record's password and rights text; 0 on
// success, -2 when the value is malformed (the record is marked bad).
std::int16_t DecodeUserEntry(UserRecord& entry, const std::string& value);
// The 54-digit form of an account, with the given key characters.
std::string EncodeUserEntry(const std::string& password, const std::string& rightsText, char key1,
                            char key2);

} // namespace tv
