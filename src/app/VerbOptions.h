#pragma once

#include "app/VerbSession.h"

#include <optional>
#include <string>
#include <vector>

namespace tv {

// The options of render and export.
struct VerbOptions {
    TrendRequest trend;
    int width = 1024;
    int height = 768;
    std::string mode = "color"; // color, nobg, mono
    bool layout = false;
    std::optional<double> ruler;
    std::string output;
    std::string format;
    // File names in the archive folder, read instead of the current data.
    std::vector<std::string> archives;
};

// Which options a verb takes besides CODE, --start, --span and -o.
struct VerbOptionSet {
    bool picture = false;  // --size, --mode, --layout, --ruler
    bool format = false;   // --format
    bool archives = false; // --archives
};

// Ends a verb with exit status 2 (bad arguments) and the reason.
[[noreturn]] void BadArgument(const std::string& reason);

// Reads "CODE [options] -o FILE". Throws VerbFailure (bad arguments) with the
// reason for a missing or malformed argument, a --start that is no date and
// a time window that ends after LastMoment.
VerbOptions ParseVerbOptions(const std::vector<std::string>& args, VerbOptionSet accepted);

} // namespace tv
