#pragma once

#include "platform/Database.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tv {

// What VL_OpenDBaseByType returns for a database type it does not know.
constexpr std::int16_t UnknownDbTypeError = 91;

// Opens the database `name` of a configured type into `db`, read-write and
// not exclusive: type 0 the file `name`; types 1 and 2 the folder of the
// dBase file `name`; 20 and above the ODBC connect string `name`. Returns 0
// on success, 91 for any other type, and the engine's error number when the
// open fails, with the engine's description in `reason` when given.
std::int16_t VL_OpenDBaseByType(std::shared_ptr<Database>& db, const std::string& name,
                                std::int16_t dbType, std::string* reason = nullptr);

} // namespace tv
