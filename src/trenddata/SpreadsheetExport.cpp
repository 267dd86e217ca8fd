/*
 * Copies the active trend window's samples into an .xlsx workbook. SpreadsheetExport makes sure
 * the shared buffers hold the active slot, drawing it again when they hold another window, and
 * checks that there is data. It checks that the export folder exists and can be written, asks the
 * operator to confirm the file, with a warning when it exists, and writes it with
 * WriteExportWorkbook. Every failure ends in a message box. The folder is the Global/ExcelDir key
 * of the program's ini file, with the configured DbPath as the default.
 */
#include "trenddata/SpreadsheetExport.h"

#include "platform/Format.h"
#include "platform/Ini.h"
#include "platform/Paths.h"
#include "platform/PendingEvents.h"
#include "shell/Environment.h"
#include "shell/InitSys.h"
#include "shell/InstallationPath.h"
#include "shell/MsgBox.h"
#include "shell/RegionalSettings.h"
#include "shell/Translate.h"
#include "trenddata/ExportRows.h"
#include "trenddata/ExportWorkbook.h"
#include "trenddata/LoadTrendData.h"

#include <filesystem>
#include <unistd.h>

namespace tv {

namespace {

// Message-box codes are added together: ButtonsOkCancel + IconQuestion gives 33 for the
// confirmation.
constexpr int IconCritical = 16;
constexpr int IconQuestion = 32;
constexpr int IconWarning = 48;
constexpr int IconInformation = 64;
constexpr int ButtonsOkCancel = 1;
constexpr int AnswerOk = 1;

std::string BoxTitle() {
    return Env().Config.AppTitle + " - " + Translate("Copia su file Excel");
}

bool Confirmed(const std::string& path) {
    std::string message = Translate("Verrà creato il file ") + path;
    if (std::filesystem::exists(path)) {
        message += '\n';
        message += Translate("Il file esistente sarà sostituito.");
    }
    return VL_FMsgBoxAsk(message, ButtonsOkCancel + IconQuestion, BoxTitle()) == AnswerOk;
}

} // namespace

std::string ExportFileName(double startTime) {
    // Windows starting in the same minute get the same name, so an earlier file is replaced after
    // confirmation.
    return Format(startTime, "dd_mm_yy hh-nn") + ".xlsx";
}

std::string ExportFolder() {
    return InstallationPath(
        ReadIniText("Global", "ExcelDir", Env().Config.DbPath, ResolvePath(ProgramIniFile())));
}

std::string FolderNotWritable(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return Translate("la cartella non esiste");
    // An empty result means the folder exists and the process may write to it.
    if (access(folder.c_str(), W_OK) != 0)
        return Translate("la cartella non può essere scritta");
    return "";
}

// The buffers hold the window drawn last, which need not be the active one.
std::int16_t ActiveSlotWithSamples() {
    Environment& env = Env();
    const std::int16_t slot = env.Trends.ActiveWindow;
    if (slot < 1 || static_cast<size_t>(slot) >= env.Trends.TrendWindows.size() ||
        static_cast<size_t>(slot) >= env.Trends.TrendForms.size())
        return 0;
    if (env.Buffers.BufferWindow == slot)
        return slot;
    TrendForm* form = env.Trends.TrendForms[static_cast<size_t>(slot)];
    if (!form)
        return 0;
    // LoadTrendData may end Deferred or fail, leaving BufferWindow on another slot or 0. That is
    // why BufferWindow is checked again instead of the returned status.
    LoadTrendData(slot, form->picTrend());
    return env.Buffers.BufferWindow == slot ? slot : 0;
}

void SpreadsheetExport() {
    Environment& env = Env();
    const std::int16_t slot = ActiveSlotWithSamples();
    // Slot 0 means there is no valid active window, or its samples could not be loaded.
    if (slot == 0 ||
        !HasSamplesToCopy(env.Trends.TrendWindows[static_cast<size_t>(slot)].Layout, env.Buffers)) {
        VL_FMsgBox(Translate("Nessun dato da copiare!"), IconInformation, BoxTitle());
        return;
    }
    const TrendWindowState& state = env.Trends.TrendWindows[static_cast<size_t>(slot)];
    const std::string folder = ExportFolder();
    if (const std::string reason = FolderNotWritable(folder); !reason.empty()) {
        VL_FMsgBox(Translate("MSExcel not è installato su questo computer") + "\n" + folder + ": " +
                       reason,
                   IconCritical, BoxTitle());
        return;
    }
    const std::string path = JoinPath(folder, ExportFileName(state.Layout.StartTime));
    if (!Confirmed(path))
        return;
    std::string reason;
    {
        HourglassPointer hourglass;
        reason = WriteExportWorkbook(path, state, env.Buffers,
                                     ExportWorkbookTexts(env.Config.AppTitle, state.TrendName),
                                     SystemFormatSettings());
    }
    if (!reason.empty())
        VL_FMsgBox(Translate("Impossibile scrivere il file ") + path + "\n" + reason, IconWarning,
                   BoxTitle());
}

} // namespace tv
