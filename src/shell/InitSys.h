#pragma once

#include <string>

namespace tv {

// Reads the program's INI file into the environment's configuration records,
// the table list and the link-layer settings. Every failure is reported and
// the next step still runs.
void VL_InitSys();

// The title of the messages of the start-up sequence:
// AppTitle - "Inizializzazione sistema".
std::string InitSysTitle();

// The program's INI file: ProgramFolder\ProgramName.INI.
std::string ProgramIniFile();

} // namespace tv
