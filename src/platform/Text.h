#pragma once

#include "platform/TextCase.h"
#include "platform/Trim.h"

#include <string>
#include <string_view>

namespace tv {

// ASCII upper and lower case; other bytes unchanged.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

} // namespace tv
