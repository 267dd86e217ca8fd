#include "trenddata/HistoricalDb.h"

#include "platform/Database.h"
#include "platform/DatabaseCopy.h"
#include "platform/DatabaseFile.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Paths.h"
#include "shell/Environment.h"
#include "trenddata/HistoricalMerge.h"

#include <filesystem>
#include <functional>

namespace tv {

namespace {

// Runs one step of the build; an engine error becomes the failure of `file`.
void Step(const std::string& file, const std::function<void()>& step) {
    try {
        step();
    } catch (const DbError& error) {
        throw HistoricalDbFailure{file, error.number(), error.what()};
    }
}

std::unique_ptr<Database> OpenTarget(const std::string& target) {
    return OpenDatabase(target, false, false, "");
}

// A plain copy, checked to hold the tables the viewer reads.
void CopyArchive(const std::string& target, const std::string& archive) {
    Step(archive, [&] { CopyDatabaseFile(archive, target); });
    Step(archive, [&] {
        std::unique_ptr<Database> db = OpenTarget(target);
        RequireArchiveTables(*db);
        db->Close();
    });
}

void MergeArchives(const std::string& target, const std::string& model,
                   const std::vector<std::string>& archives) {
    Step(model, [&] { CopyDatabaseFile(model, target); });
    std::unique_ptr<Database> db;
    Step(target, [&] { db = OpenTarget(target); });
    for (const std::string& archive : archives)
        Step(archive, [&] { MergeArchive(*db, archive); });
    Step(target, [&] { db->Close(); });
}

void Remove(const std::string& file) {
    std::error_code error;
    RemoveDatabaseFiles(file, error);
    if (error)
        throw HistoricalDbFailure{file, dberr::CannotOpenFile,
                                  "cannot delete " + file + ": " + error.message()};
}

// The finished copy takes the place of the working copy in one step; the
// old copy's -journal, -wal and -shm files (no connection holds it while it
// is rebuilt) go first, so that none of them is ever read as the new one's.
void Replace(const std::string& target, const std::string& built) {
    std::error_code error;
    RemoveDatabaseCompanions(target, error);
    if (error)
        throw HistoricalDbFailure{target, dberr::CannotOpenFile,
                                  "cannot delete a companion of " + target + ": " +
                                      error.message()};
    std::filesystem::rename(built, target, error);
    if (error)
        throw HistoricalDbFailure{target, dberr::CannotOpenFile,
                                  "cannot write " + target + ": " + error.message()};
}

} // namespace

std::string HistoricalDbPath() {
    return ResolvePath(JoinPath(Env().Config.DbPath, "dbStorico.mdb"));
}

std::string HistoricalModelPath() {
    return ResolvePath(JoinPath(JoinPath(Env().Config.DbPath, "Modello"), "storico_vuoto.mdb"));
}

std::string ArchivePath(const std::string& fileName) {
    return ResolvePath(JoinPath(Env().Config.HistoryPath, fileName));
}

// The copy is built beside the working copy and replaces it only when it is
// complete: a build that fails leaves no partial database, and the working
// copy that other trend windows may still show stays as it was.
std::optional<HistoricalDbFailure> BuildHistoricalDb(const std::string& target,
                                                     const std::string& model,
                                                     const std::vector<std::string>& archives) {
    const std::string built = target + ".part";
    try {
        Remove(built);
        if (archives.size() == 1)
            CopyArchive(built, archives.front());
        else
            MergeArchives(built, model, archives);
        Replace(target, built);
        return std::nullopt;
    } catch (const HistoricalDbFailure& failure) {
        std::error_code ignored;
        RemoveDatabaseFiles(built, ignored);
        return failure;
    }
}

std::optional<HistoricalDbFailure> CreateHistoricalDb(const std::vector<std::string>& fileNames) {
    std::vector<std::string> archives;
    for (const std::string& name : fileNames)
        archives.push_back(ArchivePath(name));
    return BuildHistoricalDb(HistoricalDbPath(), HistoricalModelPath(), archives);
}

void DeleteHistoricalDb() {
    const std::string path = HistoricalDbPath();
    std::error_code error;
    RemoveDatabaseFiles(path, error);
    if (error)
        throw std::filesystem::filesystem_error("cannot delete the working copy", path, error);
}

} // namespace tv
