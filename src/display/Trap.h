#pragma once

#include <functional>
#include <string>

namespace tv {

// Runs a handler; a failure inside it is reported in the common form under
// the area title and "module - procedure()", and the program goes on.
// Returns false when the handler failed.
bool Trapped(const std::string& areaTitle, const std::string& module, const std::string& procedure,
             const std::function<void()>& handler);

} // namespace tv
