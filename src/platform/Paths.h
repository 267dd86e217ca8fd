#pragma once

#include <string>
#include <string_view>

namespace tv {

// Turns a configured path into the path to open. Configured values may use
// "\" or "/" as separators (repeated separators count as one). Each component
// is matched against what exists on disk without regard to case, so
// "datalog.MDB" finds "DATALOG.mdb"; when several entries differ only in case,
// the one written exactly as configured wins, otherwise the first in byte
// order. From the first component that does not exist on, the rest is kept as
// written, so a new file gets the name as configured. The result always uses
// "/"; drive letters such as "C:\" stay as text.
std::string ResolvePath(std::string_view configured);

// folder + "\" + name the way configured paths are built: exactly one
// separator between the two whatever either side carries, "/" throughout.
std::string JoinPath(std::string_view folder, std::string_view name);

} // namespace tv
