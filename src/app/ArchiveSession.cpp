/*
 * Builds a working historical database from the named archive files in a fresh temporary folder,
 * and points the table list's data-log entry at it for the life of an ArchiveSession. The
 * destructor deletes that folder. The constructor runs its checks first: the output must not be
 * one of the archives, and a data-log entry must exist. Only then does it create the folder, so a
 * refused command leaves nothing on disk. If the build fails, the folder is removed by hand before
 * throwing, because a constructor that throws never reaches the destructor.
 */
#include "app/ArchiveSession.h"

#include "app/CommandLine.h"
#include "app/VerbSession.h"
#include "platform/DatabaseFile.h"
#include "shell/Environment.h"
#include "shell/TableList.h"
#include "trenddata/HistoricalDb.h"

#include <cstdlib>

namespace tv {

namespace fs = std::filesystem;

namespace {

constexpr const char* WorkingDbFile = "dbStorico.mdb";

// Writing the output over an archive would destroy what the verb reads.
void CheckOutputIsNoArchive(const std::string& output, const std::vector<std::string>& archives) {
    // Each resolved archive path is tested in turn, and the first one that matches the output
    // refuses the command.
    for (const std::string& archive : archives) {
        if (IsDatabaseOrCompanion(output, archive))
            throw VerbFailure(ExitBadArguments,
                              output + " is one of the archives read: name another file");
    }
}

fs::path MakeTemporaryFolder() {
    // mkdtemp creates the folder and replaces the trailing XXXXXX of the buffer in place with a
    // unique suffix. That is why the pattern is kept in a writable string and then returned as the
    // path.
    std::string pattern = (fs::temp_directory_path() / "trendview-archives-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw VerbFailure(ExitFailure, "cannot create a temporary folder for the archives");
    return pattern;
}

} // namespace

ArchiveSession::ArchiveSession(const std::vector<std::string>& names, const std::string& output) {
    // With no archives, folder_ stays empty: the destructor then does nothing, and the data-log
    // entry keeps the database the configuration gives it.
    if (names.empty())
        return;
    std::vector<std::string> archives;
    for (const std::string& name : names)
        archives.push_back(ArchivePath(name));
    CheckOutputIsNoArchive(output, archives);
    TableEntry* entry = DataLogEntry();
    if (!entry)
        throw VerbFailure(ExitFailure, "the configuration lists no data-log table (Dorevoz)");
    // The folder exists only from here on, after both checks have passed.
    folder_ = MakeTemporaryFolder();
    const std::optional<HistoricalDbFailure> failure =
        BuildHistoricalDb((folder_ / WorkingDbFile).string(), HistoricalModelPath(), archives);
    if (failure) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        throw VerbFailure(ExitFailure, "the archives cannot be read: " + failure->file +
                                           ": error " + std::to_string(failure->number) + " - " +
                                           failure->description);
    }
    // The entry is rewritten only after a successful build, so a failed build leaves it as the
    // configuration set it.
    entry->DbType = 0;
    entry->Connect.clear();
    entry->DbPath = folder_.string();
    entry->DbName = HistoricalDataLogName;
}

ArchiveSession::~ArchiveSession() {
    if (folder_.empty())
        return;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

} // namespace tv
