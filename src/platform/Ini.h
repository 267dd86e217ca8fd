#pragma once

#include "platform/Variant.h"

#include <cstdint>
#include <string>

namespace tv {

// Reads key of section in file. When the file gives no characters (missing
// file, section or key, or an empty value) found is false and def comes back
// unchanged, whatever its type; otherwise found is true and the text comes back.
Variant VL_ReadIni(const std::string& section, const std::string& key, const Variant& def,
                   bool& found, const std::string& file);

// Writes value, as text, to key of section in file; non-zero on success.
// WriteIniValue (IniFile.h) tells why a write failed.
std::int16_t VL_WriteIni(const std::string& section, const std::string& key, const Variant& value,
                         const std::string& file);

// The text of the key, or def when VL_ReadIni would not find it.
std::string ReadIniText(const std::string& section, const std::string& key, const std::string& def,
                        const std::string& file);

// The key as a whole number the way the platform's integer reader takes it:
// def when the key is missing or empty, otherwise an optional sign and the
// leading decimal digits (0 when there are none), kept within the 16-bit range.
std::int16_t ReadIniInt(const std::string& section, const std::string& key, std::int16_t def,
                        const std::string& file);

} // namespace tv
