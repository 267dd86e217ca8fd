/*
 * Lists the archive folder and turns the files named after a date into list entries.
 * ArchiveFolderFiles gives the sorted plain file names, ArchiveDateText derives the shown date
 * from a name, and ArchiveEntries pairs each dated name with its text.
 */
#include "trenddata/ArchiveList.h"

#include "platform/DatabaseFile.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tv {

namespace {

bool IsCompanion(const std::string& name) {
    // The name is lowered first, so upper-case suffixes are recognised too.
    for (const char* suffix : DatabaseCompanionSuffixes)
        if (LowerCase(name).ends_with(suffix))
            return true;
    return false;
}

} // namespace

std::vector<std::string> ArchiveFolderFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    // A read error ends the loop and the names gathered so far are kept.
    for (fs::directory_iterator it(ResolvePath(folder), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        // A file whose kind cannot be read counts as not regular and is skipped.
        if (it->is_regular_file(kind) && !IsCompanion(name))
            files.push_back(name);
    }
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        const std::string lowerA = LowerCase(a);
        const std::string lowerB = LowerCase(b);
        // Names equal but for case are ordered case-sensitively, so "A.db" and "a.db" always come
        // out in the same order.
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
    return files;
}

std::optional<std::string> ArchiveDateText(const std::string& fileName) {
    if (fileName.size() < 8 || !std::all_of(fileName.begin(), fileName.begin() + 8, [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return std::nullopt;
    // Day, month and year are taken from positions 6, 4 and 0, e.g. "12345678.db" gives
    // "78\56\1234".
    return fileName.substr(6, 2) + "\\" + fileName.substr(4, 2) + "\\" + fileName.substr(0, 4);
}

std::vector<ArchiveEntry> ArchiveEntries(const std::vector<std::string>& fileNames) {
    std::vector<ArchiveEntry> entries;
    // Names without a date are dropped; the others keep their order.
    for (const std::string& name : fileNames)
        if (std::optional<std::string> text = ArchiveDateText(name))
            entries.push_back({*text, name});
    return entries;
}

} // namespace tv
