#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

// The archives a command-line verb reads instead of the current data log
// (--archives). Their working database is built as the viewer builds it, in
// a temporary folder of its own: the installation's working database
// belongs to a viewer that may be running. While this object lives the
// data-log entry of the table list names it; it is removed with the object.
class ArchiveSession {
public:
    // Does nothing for an empty list. `names` are file names in the archive
    // folder. Throws VerbFailure: bad arguments for an output file that is
    // one of the archives, a failure naming the file at fault when the
    // working database cannot be built.
    ArchiveSession(const std::vector<std::string>& names, const std::string& output);
    ~ArchiveSession();
    ArchiveSession(const ArchiveSession&) = delete;
    ArchiveSession& operator=(const ArchiveSession&) = delete;

private:
    std::filesystem::path folder_;
};

} // namespace tv
