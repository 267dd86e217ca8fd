/*
 * Keeps the user directory. ReadUsers adds the two built-in users, then decodes each "name=value"
 * line of the [Users] section and appends it, and finally leaves no user current. A value is 18
 * three-digit hex groups, written by EncodeUserEntry and read back by DecodeUserEntry. Rights and
 * password are offset by two random key characters. Index 0 is never searched or made current, so
 * a record stored there is never found.
 */
#include "library/Users.h"

#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/Translate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace tv {

namespace {

// 18 groups of three: five rights, two keys, nine password characters and two closing zero groups.
constexpr size_t EntryDigits = 54;

// A single generator, seeded once per process on first use.
std::mt19937& Random() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

char RandomLetter() {
    return static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(Random()));
}

std::string WithoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// g counts from 1: group g is the three characters starting at 3(g-1), read as hex; e.g. group 6
// is characters 15 to 17, and "041" gives 65.
int Group(const std::string& value, int g) {
    return std::stoi(value.substr(static_cast<size_t>(3 * (g - 1)), 3), nullptr, 16);
}

// Checked before any Group call, because std::stoi throws on text that is not hex.
bool IsEntryValue(const std::string& value) {
    return value.size() == EntryDigits &&
           std::all_of(value.begin(), value.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Built-ins are added before the file is read. ReadEntry appends without searching, so a file
// entry with a built-in's name becomes a second record, and FindUser, returning the first match,
// keeps finding the built-in. Adding them only when absent means a second ReadUsers adds no
// duplicates.
void AddBuiltIns(UserDirectory& directory) {
    if (FindUser(directory, "Supervisor") < 0)
        AddUser(directory, "Supervisor", BuiltInPassword("TRENDVIEW_SUPERVISOR_PASSWORD", 7),
                "99999", true);
    if (FindUser(directory, "VELA") < 0)
        AddUser(directory, "VELA", BuiltInPassword("TRENDVIEW_VELA_PASSWORD", 6), "09909", true);
}

void ReportBadEntry(const UserRecord& entry) {
    // Outside debug mode a bad entry is skipped with no message and no record.
    if (!Env().Config.Debug)
        return;
    VL_FMsgBox(Translate("Attenzione") + " ! " +
                   Translate("Tentativo di accesso al file di password non autorizzato per l' "
                             "utente") +
                   " <" + entry.name + ">",
               48, Translate("Gestione Password") + " - " + Env().Config.AppTitle, 6, "",
               "REZOROZ2 - VL_ReadUsers()");
}

void ReportReadFailure(const std::string& description) {
    VL_FMsgBox("ReadUsers (" + description + ")", 48, Env().Config.AppTitle, 22, "",
               "frmVLPassword - ReadUsers");
}

// A line without '=' is ignored. Blanks are removed from the name before decoding, as AddUser
// would do.
void ReadEntry(UserDirectory& directory, const std::string& line) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos)
        return;
    UserRecord entry;
    entry.name = WithoutBlanks(line.substr(0, equals));
    if (DecodeUserEntry(entry, std::string(Trim(line.substr(equals + 1)))) != 0) {
        ReportBadEntry(entry);
        return;
    }
    // AddUser's checks still apply. E.g. a rights group that decodes to 12 yields six rights
    // characters, so AddUser returns 1 and the entry is not added.
    AddUser(directory, entry.name, entry.password, entry.rightsText, false);
}

} // namespace

std::string BuiltInPassword(const char* variable, int length) {
    // A non-empty environment variable is used as it stands. Otherwise the password is random
    // capital letters, different on each run.
    if (const char* configured = std::getenv(variable); configured && *configured)
        return configured;
    std::string password;
    for (int i = 0; i < length; ++i)
        password += RandomLetter();
    return password;
}

std::int16_t FindUser(const UserDirectory& directory, const std::string& name) {
    // The search starts at 1, ignores case and returns the first match.
    for (size_t i = 1; i < directory.Users.size(); ++i) {
        if (EqualNoCase(directory.Users[i].name, name))
            return static_cast<std::int16_t>(i);
    }
    return -1;
}

std::int16_t AddUser(UserDirectory& directory, std::string name, std::string password,
                     std::string rightsText, bool builtIn) {
    name = WithoutBlanks(std::move(name));
    password = WithoutBlanks(std::move(password));
    rightsText = WithoutBlanks(std::move(rightsText));
    // Lengths are checked after blanks are removed. E.g. a ten-character password returns 1, and
    // an empty name with a valid password and rights returns 2.
    if (password.size() > 9 || rightsText.size() != 5)
        return 1;
    if (name.empty() || password.empty())
        return 2;
    UserRecord record;
    record.name = name;
    // Padded to nine characters, matching the nine password groups of an encoded entry.
    record.password = password + std::string(9 - password.size(), ' ');
    record.rightsText = rightsText;
    for (int i = 0; i < 5; ++i) {
        const char digit = rightsText[static_cast<size_t>(i)];
        // Rights go to positions 1 to 5; a non-digit character gives 0, and position 0 is not set
        // here.
        record.rights[static_cast<size_t>(i + 1)] = static_cast<std::int16_t>(
            std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : 0);
    }
    record.key = {RandomLetter(), RandomLetter()};
    record.builtIn = builtIn;
    directory.Users.push_back(record);
    // The new user becomes current, so ReadUsers has to clear the index after loading.
    directory.CurrentUserIndex = static_cast<std::int16_t>(directory.Users.size() - 1);
    ApplyCurrentUser(directory);
    return 0;
}

void ApplyCurrentUser(UserDirectory& directory) {
    const std::int16_t index = directory.CurrentUserIndex;
    // Any index outside 1..size-1, including the -1 that ReadUsers sets, clears the current rights
    // and name.
    if (index < 1 || static_cast<size_t>(index) >= directory.Users.size()) {
        directory.CurrentRights.fill(0);
        directory.CurrentUserName.clear();
        return;
    }
    directory.CurrentRights = directory.Users[static_cast<size_t>(index)].rights;
    directory.CurrentUserName = directory.Users[static_cast<size_t>(index)].name;
}

std::int16_t DecodeUserEntry(UserRecord& entry, const std::string& value) {
    if (!IsEntryValue(value)) {
        entry.badCoding = true;
        return -2;
    }
    // Groups 6 and 7 hold the keys. Each rights group minus key1 is written in decimal; e.g. key1
    // 65 and group 70 give "5".
    const int key1 = Group(value, 6);
    const int key2 = Group(value, 7);
    entry.rightsText.clear();
    for (int g = 1; g <= 5; ++g)
        entry.rightsText += std::to_string(Group(value, g) - key1);
    std::string password;
    for (int g = 8; g <= 16; ++g)
        password += static_cast<char>(Group(value, g) - key2);
    // Trimming drops the blank padding that EncodeUserEntry adds to fill nine characters.
    entry.password = Trim(password);
    entry.key = {static_cast<char>(key1), static_cast<char>(key2)};
    entry.badCoding = false;
    return 0;
}

std::string EncodeUserEntry(const std::string& password, const std::string& rightsText, char key1,
                            char key2) {
    char group[8];
    std::string value;
    auto add = [&](int number) {
        // Only the low 12 bits are kept, so each number fills exactly three upper-case hex digits.
        std::snprintf(group, sizeof group, "%03X", number & 0xFFF);
        value += group;
    };
    // Fewer than five rights digits give a value shorter than 54, which DecodeUserEntry refuses
    // with -2.
    for (char digit : rightsText.substr(0, 5))
        add(digit - '0' + key1);
    add(key1);
    add(key2);
    // Cut or padded to exactly nine characters, so the value always has nine password groups.
    const std::string padded = (password + std::string(9, ' ')).substr(0, 9);
    for (char c : padded)
        add(static_cast<unsigned char>(c) + key2);
    // Two zero groups complete the 18; decoding never reads them.
    add(0);
    add(0);
    return value;
}

void ReadUserEntries(UserDirectory& directory, std::istream& text) {
    bool inUsers = false;
    std::string line;
    while (std::getline(text, line)) {
        line = std::string(Trim(line));
        if (line.empty())
            continue;
        // The section name lies between '[' and ']', or runs to the end of the line when ']' is
        // missing. Only "Users", in any case, turns entry reading on; lines starting with ';' are
        // skipped.
        if (line[0] == '[') {
            inUsers = EqualNoCase(Trim(line.substr(1, line.find(']') - 1)), "Users");
            continue;
        }
        if (inUsers && line[0] != ';')
            ReadEntry(directory, line);
    }
}

void ReadUsers(UserDirectory& directory, const std::string& usersFile) {
    AddBuiltIns(directory);
    std::ifstream file(ResolvePath(usersFile), std::ios::binary);
    // A missing file is reported, but the built-in users remain.
    if (!file)
        ReportReadFailure("File not found: " + usersFile);
    else
        ReadUserEntries(directory, file);
    // After loading no user is current, whichever user AddUser last selected.
    directory.CurrentUserIndex = -1;
    ApplyCurrentUser(directory);
}

} // namespace tv
