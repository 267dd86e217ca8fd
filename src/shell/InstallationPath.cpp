/*
 * Joins a relative configured path to the program folder; any other path, or any path when that
 * folder is empty, is returned as given.
 */
#include "shell/InstallationPath.h"

#include "platform/Paths.h"
#include "shell/Environment.h"

#include <cctype>

namespace tv {

namespace {

// Empty counts as absolute, so an empty setting stays empty.
bool IsAbsolute(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return true;
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

} // namespace

std::string InstallationPath(const std::string& configured) {
    const std::string& folder = Env().Startup.ProgramFolder;
    if (IsAbsolute(configured) || folder.empty())
        return configured;
    return JoinPath(folder, configured);
}

} // namespace tv
