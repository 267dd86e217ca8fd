/*
 * Writes a trend window to an xlsx workbook through libxlsxwriter in constant-memory mode, where
 * rows go out in rising order. WriteExportWorkbook first rejects a window with more rows than a
 * sheet holds and checks that the side file can be created. DataSheetWriter then writes the title,
 * the headings and the data rows in that order and defines the range name. WriteChart adds a chart
 * sheet whose series point at those rows. The workbook is closed into the side file and renamed
 * over the target, and the side file is removed on each failure.
 */
#include "trenddata/ExportWorkbook.h"

#include "shell/DisplayFormatter.h"
#include "shell/Translate.h"
#include "trenddata/ExportRows.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

namespace tv {

namespace {

const char* const DataSheet = "Dati";
constexpr double ColumnWidth = 18;
// Row 1 the title, row 2 the headings.
constexpr lxw_row_t FirstDataRow = 2;

// Lets a unique_ptr close the workbook on an early exit; workbook_close both writes the file and
// frees the workbook.
struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// Bijective base 26 of a 0-based column: 0 gives "A" and 25 gives "Z". Column 26 gives n = 27,
// hence the digits 'A' and 'A', so "AA".
std::string ColumnName(int column) {
    std::string name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
    return name;
}

bool IsFormatCharacter(char c) {
    return std::strchr("0#.,;%", c) != nullptr;
}

// Writes the sheet, the rows and the name; returns the last row written.
class DataSheetWriter {
public:
    DataSheetWriter(lxw_workbook* workbook, const TrendWindowState& state,
                    const SampleBuffers& buffers, const FormatSettings& settings)
        : workbook_(workbook), sheet_(workbook_add_worksheet(workbook, DataSheet)), state_(state),
          buffers_(buffers), settings_(settings),
          pens_(std::min<int>(state.Layout.PenCount, MaxCurvePens)) {}

    // Columns A through max(2, pens) get the width, so the three title cells are covered even with
    // fewer pens. The name uses 1-based A1 references while lxw rows are 0-based, so $A$2 is the
    // heading row and last + 1 is the last data row. For example, 3 pens and last row 5 give
    // =Dati!$A$2:$D$6.
    lxw_row_t Write(const WorkbookTexts& texts) {
        worksheet_set_column(sheet_, 0, static_cast<lxw_col_t>(std::max(2, pens_)), ColumnWidth,
                             nullptr);
        WriteTitle(texts);
        WriteHeadings(texts);
        const lxw_row_t last = WriteRows();
        const std::string range = std::string("=") + DataSheet + "!$A$2:$" + ColumnName(pens_) +
                                  "$" + std::to_string(last + 1);
        workbook_define_name(workbook_, "ChartDataRange", range.c_str());
        return last;
    }

private:
    // The title cell carries the date format and the next two the number
    // format of the first columns, as the original sheet did.
    void WriteTitle(const WorkbookTexts& texts) {
        lxw_format* date = workbook_add_format(workbook_);
        format_set_num_format(date, "dd-mm-yyyy hh:mm");
        lxw_format* number = workbook_add_format(workbook_);
        format_set_num_format(number, "#,##0.00;-#,##0.00");
        worksheet_write_string(sheet_, 0, 0, texts.titleCell.c_str(), date);
        worksheet_write_blank(sheet_, 0, 1, number);
        worksheet_write_blank(sheet_, 0, 2, number);
    }

    // Fills formats_ as it goes, so it has to run before WriteRows reads them.
    void WriteHeadings(const WorkbookTexts& texts) {
        worksheet_write_string(sheet_, 1, 0, texts.timeHeading.c_str(), nullptr);
        for (int pen = 1; pen <= pens_; ++pen) {
            worksheet_write_string(sheet_, 1, static_cast<lxw_col_t>(pen),
                                   PenHeading(state_, pen).c_str(), nullptr);
            formats_[static_cast<size_t>(pen)] = PenFormat(pen);
        }
    }

    // One format object per format code: the library looks a cell's format
    // up in its table on every cell unless that very object was the first of
    // its kind, which costs more than the rest of a row.
    lxw_format* PenFormat(int pen) {
        const std::string code =
            WorkbookNumberFormat(state_.Layout.Pens[static_cast<size_t>(pen)].ValueFormat);
        if (code == "General")
            return nullptr;
        // A new code creates a null map entry, so each distinct code gets one format object that
        // every pen using it shares.
        lxw_format*& format = formatsByCode_[code];
        if (!format) {
            format = workbook_add_format(workbook_);
            format_set_num_format(format, code.c_str());
        }
        return format;
    }

    lxw_row_t WriteRows() {
        ExportRows rows(state_, buffers_);
        ExportRow row;
        lxw_row_t sheetRow = FirstDataRow;
        while (rows.Next(row)) {
            // The time goes in as text shaped by the display settings, not as a date number.
            const std::string time = DisplayText(row.time, DisplayKind::DateTime, settings_);
            worksheet_write_string(sheet_, sheetRow, 0, time.c_str(), nullptr);
            for (int pen = 1; pen <= pens_; ++pen) {
                const std::optional<double>& value = row.values[static_cast<size_t>(pen)];
                // An empty value writes no cell at all.
                if (value)
                    worksheet_write_number(sheet_, sheetRow, static_cast<lxw_col_t>(pen), *value,
                                           formats_[static_cast<size_t>(pen)]);
            }
            ++sheetRow;
        }
        // ExportRows always yields at least one row, so this is FirstDataRow or later.
        return sheetRow - 1;
    }

    lxw_workbook* workbook_;
    lxw_worksheet* sheet_;
    const TrendWindowState& state_;
    const SampleBuffers& buffers_;
    const FormatSettings& settings_;
    int pens_;
    std::array<lxw_format*, PenSlotCount> formats_{};
    std::map<std::string, lxw_format*> formatsByCode_;
};

// Each pen becomes one line series. Its categories are the time column A and its values are the
// pen's column over the data rows, and it is named from the heading cell in row index 1 of that
// column.
void WriteChart(lxw_workbook* workbook, const TrendWindowState& state, lxw_row_t lastRow,
                const WorkbookTexts& texts) {
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_LINE);
    const int pens = std::min<int>(state.Layout.PenCount, MaxCurvePens);
    for (int pen = 1; pen <= pens; ++pen) {
        const auto column = static_cast<lxw_col_t>(pen);
        lxw_chart_series* series = chart_add_series(chart, nullptr, nullptr);
        chart_series_set_categories(series, DataSheet, FirstDataRow, 0, lastRow, 0);
        chart_series_set_values(series, DataSheet, FirstDataRow, column, lastRow, column);
        chart_series_set_name_range(series, DataSheet, 1, column);
    }
    chart_title_set_name(chart, texts.chartTitle.c_str());
    chart_axis_set_name(chart->x_axis, texts.categoryTitle.c_str());
    chart_axis_set_name(chart->y_axis, texts.valueTitle.c_str());
    // ExportAxisOf starts from 10000 and -9999, so with no pens the minimum stays above the
    // maximum and the limits are left unset.
    const ExportAxis axis = ExportAxisOf(state.Layout);
    // Pens without a range would give an empty axis, which no reader draws:
    // the axis then follows the data.
    if (axis.minimum < axis.maximum) {
        chart_axis_set_min(chart->y_axis, axis.minimum);
        chart_axis_set_max(chart->y_axis, axis.maximum);
    }
    chart_legend_set_position(chart, LXW_CHART_LEGEND_RIGHT);
    lxw_chartsheet* sheet = workbook_add_chartsheet(workbook, texts.chartSheet.c_str());
    chartsheet_set_chart(sheet, chart);
}

// Whether a file can be made at `path`: the reason when not.
std::string CannotCreate(const std::string& path) {
    // Mode "wb" creates or empties the file, and the empty file stays for workbook_new_opt to
    // overwrite. On failure the errno text gives the reason, such as a missing folder or denied
    // access.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return std::strerror(errno);
    std::fclose(file);
    return "";
}

std::string TooManyRows(std::int64_t rows) {
    return "the window gives " + std::to_string(rows) + " rows, a sheet holds " +
           std::to_string(LXW_ROW_MAX - FirstDataRow) + "; choose a shorter window";
}

} // namespace

// Only the fixed words pass through Translate; appTitle and trendName are inserted as given.
WorkbookTexts ExportWorkbookTexts(const std::string& appTitle, const std::string& trendName) {
    WorkbookTexts texts;
    texts.titleCell = "Trend " + appTitle + " - " + Translate("Vista") + " <" + trendName + ">";
    texts.timeHeading = Translate("Data/Ora");
    texts.chartSheet = Translate("Grafico");
    texts.chartTitle = "Trend " + appTitle + " " + Translate("- Vista") + " <" + trendName + ">";
    texts.categoryTitle = Translate("Data / Ora");
    texts.valueTitle = Translate("Valori items");
    return texts;
}

std::string WorkbookNumberFormat(const std::string& valueFormat) {
    // Example: "0.00 bar" keeps 0.00 as it stands, opens a quote at the blank and closes it at the
    // end, giving 0.00" bar". A double quote in the pattern is literal, so it falls inside a
    // quoted run and gets a backslash.
    if (valueFormat.find_first_of("0#") == std::string::npos)
        return "General";
    std::string code;
    bool quoted = false;
    for (char c : valueFormat) {
        const bool literal = !IsFormatCharacter(c);
        if (literal != quoted) {
            code += '"';
            quoted = !quoted;
        }
        if (c == '"')
            code += "\\";
        code += c;
    }
    return quoted ? code + '"' : code;
}

std::string WriteExportWorkbook(const std::string& path, const TrendWindowState& state,
                                const SampleBuffers& buffers, const WorkbookTexts& texts,
                                const FormatSettings& settings) {
    // This ExportRows is built only to count the rows; DataSheetWriter makes its own for writing.
    const ExportRows rows(state, buffers);
    if (rows.Count() > LXW_ROW_MAX - FirstDataRow)
        return TooManyRows(rows.Count());
    // The side file sits in the same folder as path, so the final rename stays on one file system.
    const std::string part = path + ".part";
    if (std::string reason = CannotCreate(part); !reason.empty())
        return reason;
    lxw_workbook_options options{};
    // Constant-memory mode flushes each row as it is finished, so a long window is not held in
    // memory. That is why the sheet is written strictly from top to bottom.
    options.constant_memory = LXW_TRUE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(
        workbook_new_opt(part.c_str(), &options));
    std::error_code ignored;
    if (!workbook) {
        std::filesystem::remove(part, ignored);
        return "the workbook cannot be started";
    }
    const lxw_row_t lastRow =
        DataSheetWriter(workbook.get(), state, buffers, settings).Write(texts);
    WriteChart(workbook.get(), state, lastRow, texts);
    // release hands the workbook over before closing, so the closer cannot close it a second time
    // and the close's error code is kept.
    const lxw_error error = workbook_close(workbook.release());
    if (error != LXW_NO_ERROR) {
        std::filesystem::remove(part, ignored);
        return lxw_strerror(error);
    }
    std::error_code renamed;
    std::filesystem::rename(part, path, renamed);
    if (renamed) {
        std::filesystem::remove(part, ignored);
        return renamed.message();
    }
    return "";
}

} // namespace tv
