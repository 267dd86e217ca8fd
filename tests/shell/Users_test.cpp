/*
 * Tests the users file: how ReadUsers builds the user directory from USERS.INI, what it does when
 * the file is missing, and how built-in passwords are chosen. EncodeUserEntry makes the encoded
 * values written to the file, and DecodeUserEntry is checked on valid, wrongly sized and non-hex
 * values. AddUser is checked for its result codes and for the current user it leaves. The fixture
 * points the program folder at a temporary folder, where error files are also written.
 */
#include "library/Users.h"
#include "shell/Environment.h"
#include "shell/ShownMessages.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tv {
namespace {

namespace fs = std::filesystem;

class UsersFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Startup.ProgramFolder = folder.string();
        env.Startup.ProgramName = "trendview";
    }

    std::string Write(const std::string& text) {
        const fs::path file = folder / "USERS.INI";
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    test::TempDir temp;
    fs::path folder = temp.Path();
    Environment env;
    ScopedEnvironment scoped{env};
    ShownMessages messages;
    UserDirectory users;
};

TEST_F(UsersFileTest, DecodesEntriesAndNobodyIsLoggedIn) {
    const std::string rossi = EncodeUserEntry("segreto", "12345", 'K', 'Q');
    const std::string bianchi = EncodeUserEntry("pw", "90000", 'a', 'z');
    // Every encoded entry is exactly 54 characters; the decode cases below test lengths 53 and 55.
    ASSERT_EQ(rossi.size(), 54u);
    // The entry under [Other] must be ignored; the users section is found despite its spaces and
    // case, past a comment line, with a name holding a space, a CRLF line end and a second
    // "rossi".
    Write("[Other]\nX=" + rossi + "\n\n[ users ]\n; comment\n Ros si = " + rossi +
          "\r\nBianchi=" + bianchi + "\nrossi=" + bianchi + "\n");
    ReadUsers(users, (folder / "USERS.INI").string());

    // The three records present without a file, plus the three entries of [ users ], the duplicate
    // name included.
    ASSERT_EQ(users.Users.size(), 1u + 2 + 3);
    // Lookup ignores case and the space inside " Ros si "; the first match wins, since the
    // password is that of the first entry.
    const std::int16_t index = FindUser(users, "ROSSI");
    ASSERT_GT(index, 0);
    // The password comes back with two trailing spaces.
    EXPECT_EQ(users.Users[index].password, "segreto  ");
    // Each digit of the rights string sets the right at its position: "12345" gives rights[1] = 1
    // and rights[5] = 5.
    EXPECT_EQ(users.Users[index].rights[1], 1);
    EXPECT_EQ(users.Users[index].rights[5], 5);
    EXPECT_EQ(FindUser(users, "x"), -1);
    // Reading the file logs nobody in and gives no current rights.
    EXPECT_EQ(users.CurrentUserIndex, -1);
    EXPECT_EQ(users.CurrentUserName, "");
    EXPECT_EQ(users.CurrentRights[1], 0);
}

TEST_F(UsersFileTest, MissingFileLeavesTheBuiltInAccounts) {
    ReadUsers(users, (folder / "absent.ini").string());
    ASSERT_EQ(users.Users.size(), 3u);
    EXPECT_GT(FindUser(users, "supervisor"), 0);
    EXPECT_GT(FindUser(users, "vela"), 0);
    // A missing file writes the error file and shows a message starting "ReadUsers (", but the
    // built-in accounts are still there.
    EXPECT_TRUE(fs::exists(folder / "trendview.ERR"));
    EXPECT_TRUE(messages.Contains("ReadUsers ("));
}

TEST_F(UsersFileTest, BuiltInPasswordsComeFromTheEnvironmentOrAreRandom) {
    ::setenv("TRENDVIEW_SUPERVISOR_PASSWORD", "CONFIGD", 1);
    ::unsetenv("TRENDVIEW_VELA_PASSWORD");
    ReadUsers(users, (folder / "absent.ini").string());
    // The supervisor takes its password from the environment variable, padded with two spaces like
    // a read password.
    EXPECT_EQ(users.Users[FindUser(users, "Supervisor")].password, "CONFIGD  ");
    const std::string drawn = users.Users[FindUser(users, "VELA")].password;
    EXPECT_EQ(drawn.substr(0, 6).find(' '), std::string::npos);
    UserDirectory other;
    ReadUsers(other, (folder / "absent.ini").string());
    // With no variable set, each read draws a new password, so two directories differ.
    EXPECT_NE(other.Users[FindUser(other, "VELA")].password, drawn);
    ::unsetenv("TRENDVIEW_SUPERVISOR_PASSWORD");
}

struct EntryCase {
    const char* name;
    std::string value;
    std::int16_t result;
};

void PrintTo(const EntryCase& value, std::ostream* out) {
    *out << value.name;
}

class DecodeUserEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DecodeUserEntryTest, Result) {
    UserRecord entry;
    EXPECT_EQ(DecodeUserEntry(entry, GetParam().value), GetParam().result);
    // badCoding is set exactly when the result is non-zero.
    EXPECT_EQ(entry.badCoding, GetParam().result != 0);
}

// One valid encoded entry that every case below derives from.
const std::string Good = EncodeUserEntry("abc", "11111", 'A', 'B');

INSTANTIATE_TEST_SUITE_P(Entries, DecodeUserEntryTest,
                         ::testing::Values(EntryCase{"Valid", Good, 0},
                                           EntryCase{"LowerCaseHex",
                                                     [] {
                                                         std::string v = Good;
                                                         for (char& c : v)
                                                             c = static_cast<char>(std::tolower(c));
                                                         return v;
                                                     }(),
                                                     0},
                                           EntryCase{"Digits53", Good.substr(0, 53), -2},
                                           EntryCase{"Digits55", Good + "0", -2},
                                           EntryCase{"NotHex", "G" + Good.substr(1), -2},
                                           EntryCase{"Empty", "", -2}),
                         [](const auto& info) { return info.param.name; });

TEST(AddUserTest, Results) {
    UserDirectory users;
    // Result 1 for a password longer than allowed or rights shorter than five characters, 2 for an
    // empty name or a blank password, 0 when added.
    EXPECT_EQ(AddUser(users, "a", "1234567890", "12345", false), 1);
    EXPECT_EQ(AddUser(users, "a", "pw", "1234", false), 1);
    EXPECT_EQ(AddUser(users, "", "pw", "12345", false), 2);
    EXPECT_EQ(AddUser(users, "a", " ", "12345", false), 2);
    EXPECT_EQ(AddUser(users, "a b", "p w", "1x345", false), 0);
    // The added user becomes the current one, with spaces removed from the name, and a non-digit
    // in "1x345" gives right 2 the value 0.
    EXPECT_EQ(users.CurrentUserName, "ab");
    EXPECT_EQ(users.CurrentRights[2], 0);
    EXPECT_EQ(users.CurrentRights[3], 3);
}

} // namespace
} // namespace tv
