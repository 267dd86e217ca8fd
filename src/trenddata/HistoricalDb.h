#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv {

// Names of the data-log database in the database list: the current data and
// the working copy built from historical archives.
inline constexpr const char* CurrentDataLogName = "datalog";
inline constexpr const char* HistoricalDataLogName = "dbStorico";

// The working copy of historical mode: "dbStorico.mdb" in the database folder.
std::string HistoricalDbPath();

// The empty model the working copy of several archives starts from:
// "Modello/storico_vuoto.mdb" in the database folder.
std::string HistoricalModelPath();

// An archive file of the archive folder, by its name.
std::string ArchivePath(const std::string& fileName);

// Why the working copy could not be built: the file at fault and the
// engine's error.
struct HistoricalDbFailure {
    std::string file;
    int number = 0;
    std::string description;
};

// Builds the working copy `target` from archive files: one archive is copied
// as it is; any other number is merged, in the order given, into a copy of
// the empty model `model` (no archive leaves the model's empty tables). A
// target already there is replaced once the new copy is complete. Archives
// are only read. On failure nothing of the new copy is left, the target is
// as it was, and the failure is returned.
std::optional<HistoricalDbFailure> BuildHistoricalDb(const std::string& target,
                                                     const std::string& model,
                                                     const std::vector<std::string>& archives);

// Builds the installation's working copy from the archives named (file names
// in the archive folder).
std::optional<HistoricalDbFailure> CreateHistoricalDb(const std::vector<std::string>& fileNames);

// Deletes the working copy when it exists; throws
// std::filesystem::filesystem_error when it exists and cannot be deleted.
void DeleteHistoricalDb();

} // namespace tv
