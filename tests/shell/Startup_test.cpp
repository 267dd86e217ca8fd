/*
 * Tests the program's start-up from an installation folder that each test writes: the splash form
 * loads the INI, opens its start window and main frame, and the frame's close ends the program
 * with log records. Each test gets a fresh temporary folder, an Environment made current through
 * ScopedEnvironment, and a ShownMessages collector for every message box. One test checks that a
 * missing data-log table ends the program, and one that a second instance stops at Load. The
 * form-link helpers are tested on their own, without the fixture.
 */
#include "display/frmTrends.h"
#include "shell/Environment.h"
#include "shell/FormLinks.h"
#include "shell/ShownMessages.h"
#include "shell/frmStart.h"
#include "shell/frmVLStart.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tv {
namespace {

namespace fs = std::filesystem;

// An installation folder with its INI file; the databases are created by the
// start-up itself, as the table list asks.
class StartupTest : public ::testing::Test {
protected:
    // Writes the INI in binary mode so its "\n" line ends stay as written; the caller's table
    // section goes between [Global] and [StartUp], and USERS.INI gets an empty [Users] section.
    void WriteIni(const std::string& tables) {
        std::ofstream(home / "trendview.INI", std::ios::binary)
            << "[Global]\nTitle=Prova\nDBPath=" << (home / "DB").string() << "\n"
            << tables << "[StartUp]\nProgramTitle1=Titolo uno\nProgramVer=Ver 9.9\n"
            << "[App]\nMinFreq=0\nRefresh=x\n";
        std::ofstream(home / "USERS.INI") << "[Users]\n";
    }

    StartOptions Options() const {
        StartOptions options;
        options.ProgramPath = (home / "trendview").string();
        // Without a pause, Activate runs the start-up at once instead of waiting on the splash.
        options.PauseMs = 0;
        // A trend code keeps the frame from opening the modal view chooser;
        // the fixture has no trend 1, so no window opens either.
        options.CommandLine = "1";
        return options;
    }

    test::TempDir temp;
    fs::path home = temp.Path();
    Environment env;
    ScopedEnvironment scoped{env};
    ShownMessages messages;
};

TEST_F(StartupTest, SplashThenFrameThenShutdownRecords) {
    WriteIni("Tables=2\n[Tables]\nDBName1=DATALOG\nTblName1=DOREVOZ\n"
             "DBName2=DATALOG\nTblName2=TRENDH\n");
    // Load reads the [StartUp] texts into the splash labels before anything is shown.
    frmVLStart splash(Options());
    ASSERT_TRUE(splash.Load());
    EXPECT_EQ(splash.lblProgramName(1)->text(), "Titolo uno");
    EXPECT_EQ(splash.lblProgramVer()->text(), "Ver 9.9");
    splash.show();
    splash.Activate();
    ASSERT_NE(splash.StartWindow(), nullptr);
    frmTrends* frame = splash.StartWindow()->Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // MinFreq=0 and Refresh=x in the INI are not kept as written: the test expects MinFreq 10 and
    // a refresh of 60 seconds as a fraction of a day, 60/86400 ≈ 0.000694.
    EXPECT_EQ(env.App.MinFreq, 10);
    EXPECT_FLOAT_EQ(env.App.MaxSamples, 13640.0f);
    EXPECT_FLOAT_EQ(env.App.RefreshInterval, 60.0f / 86400.0f);
    EXPECT_NE(test::ReadFileText(home / "trendview.LOG").find("   Msg. : Inizio procedura\r\n"),
              std::string::npos);

    // Closing the frame ends the whole program; the 50 ms wait lets the close events run before
    // the splash is asked whether it unloaded, and the log must show the unload record right
    // before the closing message.
    frame->close();
    QTest::qWait(50);
    EXPECT_TRUE(splash.Unloaded());
    const std::string log = test::ReadFileText(home / "trendview.LOG");
    EXPECT_NE(log.find("   LogInfo : frmStart - Form_QueryUnload()\r\n   Msg. : Fine procedura"),
              std::string::npos);
    // The fixture has no translation database: its texts are shown as
    // written, which the translation's own box says.
    for (const auto& shown : messages.shown)
        if (shown.title != "Multilanguage")
            ADD_FAILURE() << shown.title << ": " << shown.text;
}

TEST_F(StartupTest, WithoutTheDataLogTableTheProgramEnds) {
    // With no [Tables] section the start-up finds no data-log table, shows the message, opens no
    // frame and unloads, leaving 2 in form link 0 and a Form_Load record in the error file.
    WriteIni("");
    frmVLStart splash(Options());
    ASSERT_TRUE(splash.Load());
    splash.Activate();
    QTest::qWait(50);
    EXPECT_TRUE(messages.Contains("Impossibile accedere alla tabella dei dati acquisiti. "
                                  "Nessun dato verra' acquisito !"));
    EXPECT_EQ(splash.StartWindow()->Frame(), nullptr);
    EXPECT_TRUE(splash.Unloaded());
    EXPECT_EQ(VL_GetFormLink(0), Variant{std::int64_t{2}});
    EXPECT_NE(test::ReadFileText(home / "trendview.ERR").find("frmStart - Form_Load()"),
              std::string::npos);
}

// The first splash still holds the instance while the second one loads, so the second Load fails
// and renames its window.
TEST_F(StartupTest, SecondInstanceEndsAtOnce) {
    WriteIni("");
    frmVLStart first(Options());
    ASSERT_TRUE(first.Load());
    frmVLStart second(Options());
    EXPECT_FALSE(second.Load());
    EXPECT_EQ(second.windowTitle(), "... duplicate instance.");
}

TEST(FormLinksTest, GrowsOnSetAndReportsUnknownIndex) {
    Environment env;
    ScopedEnvironment scoped{env};
    ShownMessages messages;
    // Asking past the end of an empty list gives Null and shows a message; setting index 5 grows
    // the list to index + 1 = 6 entries.
    EXPECT_TRUE(IsNull(VL_GetFormLink(5)));
    EXPECT_TRUE(messages.Contains("Indice GetFormLinkInesistente"));
    VL_SetFormLink(std::string("C"), 5);
    EXPECT_EQ(env.Startup.FormLinks.size(), 6u);
    EXPECT_EQ(VL_GetFormLink(5), Variant{std::string("C")});
}

} // namespace
} // namespace tv
