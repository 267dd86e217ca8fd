#pragma once

#include <string>

namespace tv {

// A folder or file named in the configuration, as the program opens it: a
// relative path ("DB_TREND", "..\Archivi") is taken from the installation
// folder, so an installation can be copied or moved whole; an absolute path
// ("/srv/trend", "\Trend") and one with a drive letter ("C:\Trend", kept as
// text) stay as written, and so does an empty one.
std::string InstallationPath(const std::string& configured);

} // namespace tv
