#pragma once

#include <functional>
#include <string>

namespace tv {

// The folder of the mirrors: "trendview/jet" in the user's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), never beside the plant's files.
std::string JetMirrorFolder();

// The SQLite mirror of a genuine Jet file, read again when the file's size or
// modification time changed since the mirror was made, otherwise the mirror
// made before. The Jet file is read in a process of its own, so a damaged
// file that trips the reader costs an error, not the program; the mirror
// appears under its name only when complete. Raises DbError naming the Jet
// file when it cannot be read, or changed while it was read.
std::string JetMirrorOf(const std::string& jetPath);

// Told about every tenth of a second while a Jet file is read into its
// mirror (the file, the seconds so far, done false), and once at the end
// (done true), so that a window can show that the program is busy.
using JetReadingWatcher =
    std::function<void(const std::string& jetPath, double seconds, bool done)>;
void WatchJetReading(JetReadingWatcher watcher);

} // namespace tv
