#pragma once

namespace tv {

// Finds the data log ("DOREVOZ") in the table list, takes from its entry how
// every recordset on it is opened (RecordsetOptions, DataDbType), reads
// section "App" of the INI file (station, MinFreq, refresh period...) and
// allocates the sample buffers for MinFreq. Returns false, changing nothing,
// when the table list names no data log.
bool ReadAcquisitionSettings();

} // namespace tv
