#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv {

// One line of the archive list: the archive's date and the file it stands
// for, so the list never depends on which other files lie in the folder.
struct ArchiveEntry {
    std::string text;
    std::string fileName;
};

// The files of the archive folder as its file list shows them, sorted by
// name without regard to case: regular files only, without the -journal,
// -wal and -shm companions the engine keeps beside a database. Empty when
// the folder is missing or cannot be read.
std::vector<std::string> ArchiveFolderFiles(const std::string& folder);

// "dd\mm\yyyy" of an archive named after its date (yyyymmdd...), from its
// first eight characters; nothing when they are not all digits.
std::optional<std::string> ArchiveDateText(const std::string& fileName);

// The entries of the files named after their date, in the order given.
std::vector<ArchiveEntry> ArchiveEntries(const std::vector<std::string>& fileNames);

} // namespace tv
