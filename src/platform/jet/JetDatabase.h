#pragma once

#include "platform/Database.h"

#include <memory>
#include <string>

namespace tv {

// A genuine Jet file opened through its SQLite mirror (JetMirrorCache.h): the
// statements the viewer writes run on the mirror as they run on any SQLite
// file, and every write is refused with DbError (ReadOnly) naming the Jet
// file, so nothing is ever written to it nor to the mirror. Errors name the
// Jet file, not the mirror.
std::unique_ptr<Database> OpenJetDatabase(const std::string& jetPath);

} // namespace tv
