#pragma once

#include <cstdint>
#include <string>

namespace tv {

// The name of the workbook of a window starting at `startTime`: the start as
// "dd_mm_yy hh-nn" and ".xlsx", so two exports within the same minute of the
// start write the same file.
std::string ExportFileName(double startTime);

// The folder the workbooks go to: "ExcelDir" of section "Global" of the
// program's INI file, else the data folder.
std::string ExportFolder();

// Why the folder cannot take a workbook; "" when it can.
std::string FolderNotWritable(const std::string& folder);

// The slot of the active trend window with its samples in the buffers: when
// another window was drawn last, the active one is drawn again. 0 when there
// is no active window or it cannot be drawn.
std::int16_t ActiveSlotWithSamples();

// Exports the active trend window to a workbook, asking the user first: "Copia
// su Excel" of the trend window and "Copia" of the frame.
void SpreadsheetExport();

} // namespace tv
