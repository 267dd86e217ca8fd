/*
 * Runs VL_InitSys against an INI file written into a temporary program folder and checks the
 * SystemConfig, the table list, the start-up values and the messages it leaves. Each test gets a
 * fresh Environment made current through ScopedEnvironment, and ShownMessages answers every
 * message box, so the sequence never waits for a user. The cases cover defaults, dropped or
 * mistyped entries, a locked database, a file that is no database, relative folders and the
 * regional settings taken from the "C" locale.
 */
#include "shell/Environment.h"
#include "shell/InitSys.h"
#include "shell/RegionalSettings.h"
#include "shell/ShownMessages.h"

#include "TestFiles.h"
#include "platform/SqliteTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tv {
namespace {

namespace fs = std::filesystem;

// A program folder with an INI file; the boxes the sequence shows are kept.
class InitSysTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder);
        // Folder and name together point at trendview.INI, the file WriteIni writes.
        env.Startup.ProgramFolder = folder.string();
        env.Startup.ProgramName = "trendview";
    }

    void WriteIni(const std::string& text) {
        // Binary mode keeps the "\n" line ends exactly as written.
        std::ofstream(folder / "trendview.INI", std::ios::binary) << text;
    }

    // Declaration order matters: folder is built from temp, scoped can make env current only after
    // env exists, and, being later, scoped is destroyed before env.
    test::TempDir temp;
    fs::path folder = temp.Path() / "trendview";
    Environment env;
    ScopedEnvironment scoped{env};
    ShownMessages messages;
};

TEST_F(InitSysTest, MissingIniGivesEveryDefault) {
    VL_InitSys();
    const SystemConfig& config = env.Config;
    EXPECT_EQ(config.AppTitle, "trendview");
    // DbPath defaults to a DB_TREND folder beside the program folder, not inside it.
    EXPECT_EQ(config.DbPath, (folder.parent_path() / "DB_TREND").string());
    EXPECT_EQ(config.HistoryPath, config.DbPath);
    EXPECT_EQ(config.ProjectPath, (folder / "PROJECT").string());
    EXPECT_EQ(config.ServerDisk, "F:\\");
    EXPECT_EQ(config.NetworkAvailable, -1);
    ASSERT_EQ(env.TableList.size(), 1u);
    EXPECT_EQ(env.TableList[0].DbName, "VELA");
    EXPECT_EQ(env.TableList[0].TblName, "LOG_INFO");
    EXPECT_EQ(env.TableList[0].DbType, 0);
    EXPECT_EQ(env.TableList[0].Connect, "");
    EXPECT_TRUE(env.StartUp.ShowAll);
    EXPECT_EQ(env.StartUp.ProgramTitle1, "trendview");
    EXPECT_EQ(env.StartUp.ProgramVer, "Ver 1.0");
    EXPECT_EQ(env.Intl[1].AmText, "mat.");
    EXPECT_EQ(env.Intl[1].DecimalSep, ',');
    EXPECT_FALSE(config.MsgBoxMessage.empty());
}

TEST_F(InitSysTest, TableListDropsInvalidEntriesAndBuildsConnectStrings) {
    const std::string db = (folder / "db").string();
    // Entry 2 has no DBName and is dropped with a message; entry 3 has DBType 20 and gets an ODBC
    // connect string from DBName and UserID; entry 1 has no DBCreate, and its database file is
    // made under the global DBPath.
    WriteIni("[Global]\nTables=3\nDBPath=" + db +
             "\nMsgBoxMessage=no message\n"
             "DDEType=nothing\n[StartUp]\nShowAll=0\nProgramVer=Ver 2.5\n"
             "[Tables]\nDBName0=VELA\nTblName0=LOG_INFO\n"
             "DBName1=datalog\nTblName1=DOREVOZ\n"
             "TblName2=FASI\n"
             "DBType3=20\nDBCreate3=0\nDBName3=PLANT\nUserID3=viewer\nTblName3=TRENDH\n");
    VL_InitSys();
    ASSERT_EQ(env.TableList.size(), 3u);
    EXPECT_EQ(env.TableList[1].TblName, "DOREVOZ");
    EXPECT_EQ(env.TableList[2].TblName, "TRENDH");
    EXPECT_EQ(env.TableList[2].Connect, "ODBC;DSN=PLANT;UID=viewer;PWD=;LOGINTIMEOUT=60;");
    EXPECT_EQ(env.TableList[1].DbPath, db);
    EXPECT_TRUE(fs::exists(folder / "db" / "datalog.MDB"));
    EXPECT_EQ(env.Config.MsgBoxMessage, "");
    // An unrecognised DDEType leaves DdeRole at 0 and is reported, and "no message" clears
    // MsgBoxMessage.
    EXPECT_EQ(env.Config.DdeRole, 0);
    EXPECT_TRUE(messages.Contains("Impostazione di funzionalita' DDE (DDEType=nothing) "));
    EXPECT_TRUE(messages.Contains("Impossibile leggere il valore di <DBName2>"));
    EXPECT_FALSE(env.StartUp.ShowAll);
    EXPECT_EQ(env.StartUp.ProgramVer, "Ver 2.5");
}

TEST_F(InitSysTest, WrongTypesTakeDefaults) {
    // A non-numeric Tables leaves only the default entry, Developer=7 falls back to -1, and the
    // two DDEType words, in mixed case, together give 3.
    WriteIni("[Global]\nTables=abc\nDeveloper=7\nDDEType=client, Server\n");
    VL_InitSys();
    EXPECT_EQ(env.TableList.size(), 1u);
    EXPECT_EQ(env.Config.Developer, -1);
    EXPECT_EQ(env.Config.DdeRole, 3);
}

TEST_F(InitSysTest, LockedDatabaseKeepsItsTablesAndIsWaitedForOnce) {
    const fs::path db = folder / "db";
    fs::create_directories(db);
    test::RawConnection holder((db / "DATALOG.MDB").string());
    // Keeps an exclusive transaction open on the file for the whole test, so VL_InitSys meets a
    // locked database.
    holder.Run("CREATE TABLE DOREVOZ (LOG_REC INTEGER); BEGIN EXCLUSIVE; "
               "INSERT INTO DOREVOZ VALUES (1);");
    WriteIni("[Global]\nTables=3\nDBPath=" + db.string() +
             "\n[Tables]\n"
             "DBCreate0=0\nDBName1=DATALOG\nTblName1=DOREVOZ\n"
             "DBName2=DATALOG\nTblName2=TRENDH\nDBName3=DATALOG\nTblName3=FASI\n");
    VL_InitSys();
    // The lock drops no entries: entry 0 plus the three written give four.
    ASSERT_EQ(env.TableList.size(), 4u);
    EXPECT_EQ(env.TableList[3].TblName, "FASI");
    const std::string errors = test::ReadFileText(folder / "trendview.ERR");
    // find and rfind agree only when the text appears at most once; the next line makes sure it
    // appears at all.
    EXPECT_EQ(errors.find("REZOROZ2 - VL_InitSys()"), errors.rfind("REZOROZ2 - VL_InitSys()"));
    EXPECT_NE(errors.find("REZOROZ2 - VL_InitSys()"), std::string::npos);
}

// A "Tables" count far above the entries written: the first missing key of
// each kind is told as it is met, the rest in one message each.
TEST_F(InitSysTest, MissingKeysAreToldOncePerKind) {
    // Entries 0 and 1 are complete, entry 2 misses both keys and entry 3 misses its TblName. So
    // DBName2 and TblName2 are told as they are met, and the gaps from DBName4 and from TblName3
    // up to the count are folded into one message each.
    WriteIni("[Global]\nTables=32767\n[Tables]\nDBCreate0=0\nDBName1=PLANT\nDBCreate1=0\n"
             "TblName1=TRENDH\nDBName3=PLANT\n");
    VL_InitSys();
    ASSERT_EQ(env.TableList.size(), 2u);
    std::vector<std::string> texts;
    for (const auto& message : messages.shown)
        texts.push_back(message.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Impossibile leggere il valore di <DBName2>",
                                        "Impossibile leggere il valore di <TblName2>",
                                        "Impossibile leggere il valore di <DBName4..32767>",
                                        "Impossibile leggere il valore di <TblName3..32767>"}));
}

// A database file that is there but is no database is the acquisition's
// damaged data log, not a place to start a new one: it is left as it is,
// its tables are dropped and the user is told which file and why, once.
TEST_F(InitSysTest, AFileThatIsNoDatabaseIsToldAndNeverWritten) {
    const fs::path db = folder / "db";
    fs::create_directories(db);
    const std::string text = "LOG_START;I_COD;D01\n";
    test::WriteFile((db / "DATALOG.MDB").string(), text);
    WriteIni("[Global]\nTables=2\nDBPath=" + db.string() +
             "\n[Tables]\nDBCreate0=0\nDBName1=DATALOG\nTblName1=DOREVOZ\n"
             "DBName2=DATALOG\nTblName2=FASI\n");
    VL_InitSys();
    EXPECT_EQ(env.TableList.size(), 1u);
    // The file keeps its exact bytes, and both tables on it are gone, leaving only entry 0; the
    // one message carries the error number in angle brackets and the file path.
    EXPECT_EQ(test::FileBytes((db / "DATALOG.MDB").string()), text);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("<3343>"), std::string::npos) << messages.shown[0].text;
    EXPECT_NE(messages.shown[0].text.find((db / "DATALOG.MDB").string()), std::string::npos);
}

// An installation can be copied or moved whole: its relative folders are
// taken from the installation folder; absolute ones and drive letters stay.
TEST_F(InitSysTest, RelativeFoldersAreTakenFromTheInstallation) {
    // DirStorici uses backslashes and comes back joined with '/'. The drive path C:\Trend is kept
    // as written, DBPath3 "local" is joined to the program folder for both DbPath and ExpPath, and
    // entry 1, having no DBPath, takes the global one.
    WriteIni("[Global]\nTables=3\nDBPath=DB_TREND\nDirStorici=..\\Archivi\n"
             "ImagePath=/srv/images\nUsersFile=conf/USERS.INI\n"
             "[Tables]\nDBCreate0=0\nDBName1=A\nTblName1=TRENDH\nDBCreate1=0\n"
             "DBName2=B\nTblName2=FASI\nDBCreate2=0\nDBPath2=C:\\Trend\n"
             "DBName3=C\nTblName3=COLORI\nDBCreate3=0\nDBPath3=local\n");
    VL_InitSys();
    const std::string home = folder.string();
    EXPECT_EQ(env.Config.DbPath, home + "/DB_TREND");
    EXPECT_EQ(env.Config.HistoryPath, home + "/../Archivi");
    EXPECT_EQ(env.Config.ImagePath, "/srv/images");
    EXPECT_EQ(env.Config.UsersFile, home + "/conf/USERS.INI");
    ASSERT_EQ(env.TableList.size(), 4u);
    EXPECT_EQ(env.TableList[1].DbPath, home + "/DB_TREND");
    EXPECT_EQ(env.TableList[2].DbPath, "C:\\Trend");
    EXPECT_EQ(env.TableList[3].DbPath, home + "/local");
    EXPECT_EQ(env.TableList[3].ExpPath, home + "/local");
}

TEST(RegionalSettingsTest, CLocaleSaysNothing) {
    // The "C" locale supplies none of these values, so each one keeps its default.
    const IntlSettings intl = RegionalSettingsOfLocale("C");
    EXPECT_EQ(intl.DecimalSep, ',');
    EXPECT_EQ(intl.ThousandSep, '.');
    EXPECT_EQ(intl.ShortDate, "dd/mm/yy");
    EXPECT_EQ(intl.AmText, "am");
}

} // namespace
} // namespace tv
