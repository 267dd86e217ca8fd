#pragma once

#include "library/ViewSettings.h"

#include <cstdint>
#include <string>

namespace tv {

// Results of reading a view besides 0 (read) and the run-time error numbers.
constexpr std::int16_t ViewFileMissing = 53;
constexpr std::int16_t ViewTableUnknown = 290;

// Reads the view named by form link 0 into CurrentView().
std::int16_t VL_ReadView();

// Reads the view file of viewName, in the configured project folder, into
// view. 0 = read; ViewFileMissing when the file does not exist;
// ViewTableUnknown when "DBName" or "TblName" is missing or the pair names no
// entry of the table list; otherwise the number of the run-time error that
// stopped the reading. Every failure but a missing file, and every "$"
// variable without its "SQLVars" entry, writes a record to the error log
// and shows nothing: the caller reports a non-zero result. view.ReadError
// says what went wrong.
std::int16_t ReadView(const std::string& viewName, ViewSettings& view);

// The same reading from the bytes of a view file already read, with the
// same results but ViewFileMissing; view starts as given, its ViewFile
// naming the file in the messages.
std::int16_t ReadViewBytes(const std::string& bytes, ViewSettings& view);

} // namespace tv
