#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tv {

// The trend code a command line asks for: the whole line, trimmed, is a
// number within the range of trend codes. Any other line (also "INI_FILE"
// or "WIN_REG") asks for none, and the view chooser opens instead.
std::optional<std::int16_t> FirstTrendCode(const std::string& commandLine);

} // namespace tv
