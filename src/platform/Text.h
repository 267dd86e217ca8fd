#pragma once

#include "platform/TextCase.h"
#include "platform/Trim.h"

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// ASCII upper and lower case; other bytes unchanged.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// The parts of a text between separators, empty parts included: "a,,b"
// gives three, "" gives one empty part.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

} // namespace tv
