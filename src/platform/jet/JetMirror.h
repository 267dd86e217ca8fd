#pragma once

#include <string>

namespace tv {

class JetFile;

// Writes every user table of a Jet file into a new SQLite file at target,
// which must not exist yet: the rows as the Jet file holds them, with column
// types that the engine reads back as the Jet types (dates in the storage
// form, currency and decimal values exact), and an index for each of the
// Jet file's indexes. Raises DbError when the Jet file cannot be read or the
// target cannot be written; a target left behind is then incomplete.
void WriteJetMirror(const JetFile& jet, const std::string& target);

} // namespace tv
