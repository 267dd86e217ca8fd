#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The configuration source named by the viewer's command line: 0 for
// "INI_FILE", 1 for "WIN_REG"; the scan stops at the first other word.
std::int16_t ParseCommandLine(const std::string& commandLine);

} // namespace tv
