#pragma once

#include "platform/Format.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <string>

namespace tv {

// The texts of the workbook that depend on the installation and the
// language.
struct WorkbookTexts {
    std::string titleCell;   // cell A1
    std::string timeHeading; // cell A2
    std::string chartSheet;  // name of the chart sheet
    std::string chartTitle;
    std::string categoryTitle; // the time axis
    std::string valueTitle;
};

// The texts for the installation's title and the trend's name, translated.
WorkbookTexts ExportWorkbookTexts(const std::string& appTitle, const std::string& trendName);

// The workbook's own number format for a Format pattern of a pen: digit
// places, separators and sections as they stand (the workbook shows them in
// the reader's own separators), every other character as quoted text. A
// pattern with no digit place gives the general format.
std::string WorkbookNumberFormat(const std::string& valueFormat);

// Writes the workbook of the window to `path`: sheet "Dati" with the title,
// the headings and one row per step, the name "ChartDataRange" over headings
// and rows, and the chart sheet with a line per pen over that range, its
// value axis over the widest range of the pens. The workbook is written
// beside `path` under another name and takes its place only when complete,
// so a failure never leaves a partial file. Returns "" when written, else
// the reason.
std::string WriteExportWorkbook(const std::string& path, const TrendWindowState& state,
                                const SampleBuffers& buffers, const WorkbookTexts& texts,
                                const FormatSettings& settings);

} // namespace tv
