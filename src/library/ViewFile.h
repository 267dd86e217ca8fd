#pragma once

#include <string>

namespace tv {

// The file of a view: the project folder, then the view name (cut at its
// first "|" and trimmed) with its extension replaced by ".DBV".
std::string ViewFileName(const std::string& projectFolder, const std::string& viewName);

// The text of a view file in UTF-8. A file that is not valid UTF-8 was
// written with the Windows code page and is read as Latin-1. Raises
// RunTimeError: PathFileAccess when the file cannot be read,
// InvalidFileFormat when it holds null bytes (not a text file).
std::string ReadViewText(const std::string& file);

// The same for the bytes of a view file already read; file names it in the
// message of InvalidFileFormat.
std::string ViewText(std::string bytes, const std::string& file);

} // namespace tv
