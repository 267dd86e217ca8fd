#pragma once

// Historical archives for the frame tests: archive files in the fixture's
// archive folder, the empty model, and an answerer for the modal windows
// that entering historical mode shows.

#include "platform/CreateTable.h"
#include "platform/SqliteTestFiles.h"
#include "shell/Environment.h"
#include "sidewindows/frmTrendStorici.h"
#include "sidewindows/frmViewInfo.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

namespace tv::test {

// A database with the archive tables in `file` and the rows of `script`.
inline void WriteArchiveDatabase(const std::string& file, const std::string& script) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    for (const char* table : {"COLORI", "FASI", "DOREVOZ"})
        EXPECT_EQ(CreateTableInFile(file, table), 0) << table;
    if (!script.empty())
        RunSql(file, script);
}

// The empty model and an archive "name" in the folders of the installation
// whose data log holds one row of item 101 at `start` (ISO text).
inline std::string WriteArchive(const Environment& env, const std::string& name,
                                const std::string& start) {
    WriteArchiveDatabase(env.Config.DbPath + "/Modello/storico_vuoto.mdb", "");
    const std::string file = env.Config.HistoryPath + "/" + name;
    WriteArchiveDatabase(file, "INSERT INTO DOREVOZ (LOG_REC, LOG_START, LOG_END, LOG_STAZ, "
                               "I_COD, I_FREQ, I_USED, D01, D02) VALUES (1, '" +
                                   start + "', '" + start + "', 1, 101, 10, 2, 42, 43);");
    return file;
}

// Selects every archive of the list and presses "&Ok".
inline void ChooseAll(frmTrendStorici& form) {
    form.lstArchive()->selectAll();
    form.cmdComando(0)->click();
}

inline void Cancel(frmTrendStorici& form) {
    form.cmdComando(1)->click();
}

// Answers the modal windows of historical mode for as long as it lives: the
// archive window gets `choose`, the time-window dialog is closed.
class WhenArchivesShown {
public:
    explicit WhenArchivesShown(std::function<void(frmTrendStorici&)> choose)
        : choose_(std::move(choose)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }
    int Shown() const { return shown_; }
    int TimeWindowsShown() const { return timeWindows_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* form = qobject_cast<frmTrendStorici*>(modal)) {
            ++shown_;
            choose_(*form);
        } else if (auto* dialog = qobject_cast<frmViewInfo*>(modal)) {
            ++timeWindows_;
            dialog->reject();
        }
    }

    std::function<void(frmTrendStorici&)> choose_;
    QTimer timer_;
    int shown_ = 0;
    int timeWindows_ = 0;
};

} // namespace tv::test
