// The users file on any text: it lies in the installation beside the
// configuration, and anyone who can write there can change it.

#include "FuzzCheck.h"
#include "library/Users.h"

#include <sstream>
#include <string>

namespace {

using tv::fuzz::Require;

// Every account read keeps the shape the log-in window relies on.
void CheckAccount(const tv::UserDirectory& directory, const tv::UserRecord& user) {
    Require(!user.name.empty(), "an account has a name");
    Require(user.password.size() == 9, "a password is kept in 9 characters");
    Require(user.rightsText.size() == 5, "the rights are 5 characters");
    Require(user.key.size() == 2, "the key is 2 characters");
    Require(tv::FindUser(directory, user.name) >= 1, "an account is found by its name");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream text{std::string(tv::fuzz::InputText(data, size))};
    tv::UserDirectory directory;
    tv::ReadUserEntries(directory, text);
    for (std::size_t i = 1; i < directory.Users.size(); ++i)
        CheckAccount(directory, directory.Users[i]);
    return 0;
}
