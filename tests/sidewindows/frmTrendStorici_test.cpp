/*
 * Tests the historical archive chooser frmTrendStorici and its helper RiempiListaFile.
 * RiempiListaFile reads file names that start with eight digits as yyyymmdd and lists them as
 * dd\mm\yyyy, storing the file name in Qt::UserRole. The form lists the history folder, fills the
 * archive list with the dated files and, on Ok, builds the working historical database from the
 * selected ones. The fixture points DbPath and HistoryPath at a temporary folder and registers a
 * data log entry. It creates archives holding three tables each. Outcomes are read from Result(),
 * the window's visibility and the captured message boxes.
 */
#include "TestFiles.h"
#include "platform/CreateTable.h"
#include "shell/Environment.h"
#include "shell/ShownMessages.h"
#include "sidewindows/frmTrendStorici.h"
#include "trenddata/HistoricalDb.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::TempDir;

// The archive list made from a file list: "text=file" per entry.
std::vector<std::string> ListedFrom(const std::vector<std::string>& files) {
    QListWidget fileList;
    QListWidget archiveList;
    // An old entry is added first. No expected list contains it, so RiempiListaFile must clear the
    // archive list before filling it.
    archiveList.addItem("left from before");
    for (const std::string& file : files)
        fileList.addItem(QString::fromStdString(file));
    RiempiListaFile(fileList, archiveList);
    std::vector<std::string> entries;
    // Each entry becomes "text=file", with the file taken from Qt::UserRole.
    // "14\03\2005=20050314_A.mdb" is one example.
    for (int i = 0; i < archiveList.count(); ++i)
        entries.push_back(archiveList.item(i)->text().toStdString() + "=" +
                          archiveList.item(i)->data(Qt::UserRole).toString().toStdString());
    return entries;
}

struct ListCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> entries;
};

void PrintTo(const ListCase& value, std::ostream* out) {
    *out << value.name;
}

class RiempiListaFileTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(RiempiListaFileTest, ListsTheDatedFilesWithTheirNames) {
    EXPECT_EQ(ListedFrom(GetParam().files), GetParam().entries);
}

// "20050314_A" gives day 14, month 03, year 2005. Undated names and "2005031x" are skipped, and
// the later file still keeps its own name. Seven digits are not a date, and an empty file list
// gives an empty archive list.
INSTANTIATE_TEST_SUITE_P(
    Cases, RiempiListaFileTest,
    ::testing::Values(ListCase{"DayMonthYear", {"20050314_A.mdb"}, {"14\\03\\2005=20050314_A.mdb"}},
                      ListCase{"EightDigitsAlone", {"20261231"}, {"31\\12\\2026=20261231"}},
                      ListCase{
                          "UndatedFilesBetweenKeepTheCorrespondence",
                          {"20050301.mdb", "copia_manuale.mdb", "2005031x.mdb", "20050314_A.mdb"},
                          {"01\\03\\2005=20050301.mdb", "14\\03\\2005=20050314_A.mdb"}},
                      ListCase{"SevenDigits", {"2005031.mdb"}, {}}, ListCase{"NoFile", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class ArchiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The history folder lies inside the DB folder, so Archive can reach "../Modello" beside
        // it.
        env.Config.DbPath = dir.File("DB");
        env.Config.HistoryPath = dir.File("DB/Storici");
        TableEntry dataLog{0, "", "datalog", 1, "Dorevoz"};
        dataLog.DbPath = env.Config.DbPath;
        // The data log entry is last in TableList, and AnnullaNeedsTheDataLogEntry removes it with
        // pop_back.
        env.TableList.push_back(dataLog);
        std::filesystem::create_directories(env.Config.HistoryPath);
    }

    void Archive(const std::string& name) {
        // The name may hold a relative path. The three tables are created in the same file, and
        // any nonzero return fails the test with that table's name.
        const std::string file = env.Config.HistoryPath + "/" + name;
        for (const char* table : {"COLORI", "FASI", "DOREVOZ"})
            ASSERT_EQ(CreateTableInFile(file, table), 0) << table;
    }

    std::vector<std::string> Files(const frmTrendStorici& form) const {
        std::vector<std::string> files;
        for (int i = 0; i < form.filFile()->count(); ++i)
            files.push_back(form.filFile()->item(i)->text().toStdString());
        return files;
    }

    static void Press(QWidget* widget, Qt::Key key) {
        // Sends only a key press, straight to the widget, with no release and no focus change.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }

    TempDir dir;
    Environment env;
    // Declared after env, so it is built after env and destroyed before it, and the form sees env
    // for the whole test.
    ScopedEnvironment scoped{env};
    ShownMessages messages;
};

TEST_F(ArchiveWindowTest, ListsTheDatabaseFilesOfTheFolder) {
    Archive("20261106_storico.mdb");
    Archive("20261023_storico.mdb");
    // The -wal and -shm files, the folder and the undated copy check what the listing keeps. Only
    // the three .mdb files are expected, and the undated one gets no archive entry.
    std::ofstream(env.Config.HistoryPath + "/20261023_storico.mdb-wal");
    std::ofstream(env.Config.HistoryPath + "/20261023_storico.mdb-shm");
    std::ofstream(env.Config.HistoryPath + "/Copia_manuale.mdb");
    std::filesystem::create_directories(env.Config.HistoryPath + "/20261201_folder");
    frmTrendStorici form;
    form.Load();
    EXPECT_EQ(form.windowTitle(), "Selezione Trend Storici");
    EXPECT_EQ(Files(form), (std::vector<std::string>{"20261023_storico.mdb", "20261106_storico.mdb",
                                                     "Copia_manuale.mdb"}));
    ASSERT_EQ(form.lstArchive()->count(), 2);
    // Item 1 is the later archive, 06/11/2026, shown as dd\mm\yyyy.
    EXPECT_EQ(form.lstArchive()->item(1)->text(), "06\\11\\2026");
    EXPECT_EQ(form.filFile()->currentRow(), 0);
    EXPECT_TRUE(form.cmdComando(0)->isEnabled());
    EXPECT_EQ(form.cmdComando(0)->text(), "&Ok");
    EXPECT_EQ(form.cmdComando(1)->text(), "&Annulla");
}

TEST_F(ArchiveWindowTest, SelectionInListOrderBuildsTheWorkingDatabase) {
    Archive("20261023_storico.mdb");
    Archive("20261106_storico.mdb");
    // Creates an archive outside the listed folder, so it adds no entry to the list.
    Archive("../Modello/storico_vuoto.mdb");
    frmTrendStorici form;
    form.Load();
    // Item 1 is selected before item 0, yet SelectedFiles returns the list order, oldest first.
    form.lstArchive()->item(1)->setSelected(true);
    form.lstArchive()->item(0)->setSelected(true);
    EXPECT_EQ(form.SelectedFiles(),
              (std::vector<std::string>{"20261023_storico.mdb", "20261106_storico.mdb"}));
    form.show();
    // Return on the form acts as Ok. The window closes, and the built database exists at
    // HistoricalDbPath().
    Press(&form, Qt::Key_Return);
    EXPECT_EQ(form.Result(), frmTrendStorici::Outcome::Built);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(std::filesystem::exists(HistoricalDbPath()));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ArchiveWindowTest, AFailedBuildIsToldWithTheFileAndLeavesNothing) {
    // An empty file is not a database, so the build fails. The message names the file, and no
    // working database is left behind.
    std::ofstream(env.Config.HistoryPath + "/20261023_storico.mdb");
    frmTrendStorici form;
    form.Load();
    form.lstArchive()->item(0)->setSelected(true);
    form.cmdComando(0)->click();
    EXPECT_EQ(form.Result(), frmTrendStorici::Outcome::Failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("20261023_storico.mdb"), std::string::npos)
        << messages.shown[0].text;
    EXPECT_FALSE(std::filesystem::exists(HistoricalDbPath()));
}

TEST_F(ArchiveWindowTest, WithoutArchivesOnlyAnnullaLeaves) {
    frmTrendStorici form;
    form.Load();
    form.show();
    EXPECT_FALSE(form.cmdComando(0)->isEnabled());
    // With no archive, Ok is disabled, so Return leaves the window open and only Escape (Annulla)
    // closes it, as Cancelled.
    Press(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    Press(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Result(), frmTrendStorici::Outcome::Cancelled);
}

TEST_F(ArchiveWindowTest, AnnullaNeedsTheDataLogEntry) {
    // Removes the data log entry added by SetUp. Annulla then has nothing to leave to, so the
    // window stays open.
    env.TableList.pop_back();
    frmTrendStorici form;
    form.Load();
    form.show();
    form.cmdComando(1)->click();
    EXPECT_TRUE(form.isVisible()) << "nothing to leave: the window stays";
}

TEST_F(ArchiveWindowTest, TheFileListAnswersOnceTheWindowWasActivated) {
    Archive("20261023_storico.mdb");
    frmTrendStorici form;
    form.Load();
    form.lstArchive()->item(0)->setSelected(true);
    form.show();
    // After show, the form stays in its loading state, and Return on the file list is ignored.
    EXPECT_TRUE(form.Loading());
    Press(form.filFile(), Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()) << "still loading";
    QEvent activate(QEvent::WindowActivate);
    // Activation ends loading and sets SystemKeysDisabled. Only after that does Return on the file
    // list build the database.
    QApplication::sendEvent(&form, &activate);
    EXPECT_FALSE(form.Loading());
    EXPECT_TRUE(env.Startup.SystemKeysDisabled);
    Press(form.filFile(), Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Result(), frmTrendStorici::Outcome::Built);
}

} // namespace
} // namespace tv
