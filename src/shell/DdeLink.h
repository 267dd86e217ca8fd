#pragma once

#include <cstdint>
#include <string>

namespace tv {

// Bit 1 when the text holds "SERVER", bit 2 when it holds "CLIENT".
std::int16_t DdeRoleOf(const std::string& ddeType);

// Section "DDe": this program's service and the partner servers, as the role asks.
void ReadDdeSettings(const std::string& iniFile);

// Creates the link-layer instance, registers the service and connects the
// partners; a failure is reported and the link stays off.
void StartDde();

// Takes the link layer down at shutdown, asking Retry/Cancel on each failure.
void VL_DDEUnInit();

} // namespace tv
