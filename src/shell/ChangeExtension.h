#pragma once

#include <string>

namespace tv {

// Replaces the extension of a file name: "trendview" + ".LOG" gives
// "trendview.LOG", "a.b\\prog" keeps its folder's dot and gets the extension
// appended, and "." as the extension removes it.
std::string ChangeExtension(const std::string& name, std::string ext);

} // namespace tv
