/*
 * Covers the event log behind VL_FMsgBox and the message box window. EventLogTest points the
 * program folder and table 0 at a temporary folder, so text records go to trendview.LOG or
 * trendview.ERR there and table records go to LOG_INFO in VELA.MDB. The tests check the record
 * text, the size limits past which a log is detached and flagged in env.LogDetached, the button
 * tables with their access keys, and the window's answers to letters, Escape and clicks.
 */
#include "platform/CreateTable.h"
#include "platform/Database.h"
#include "shell/Environment.h"
#include "shell/EventLog.h"
#include "shell/MessageBoxButtons.h"
#include "shell/MsgBox.h"
#include "shell/frmVLMsgBox.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tv {
namespace {

namespace fs = std::filesystem;

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.Startup.ProgramFolder = folder.string();
        env.Startup.ProgramName = "trendview";
        // TableList[0] is indexed without resizing, so a default Environment already holds one
        // entry.
        env.TableList[0].DbPath = folder.string();
        env.TableList[0].DbName = "VELA";
        env.TableList[0].TblName = "LOG_INFO";
    }
    test::TempDir temp;
    fs::path folder = temp.Path();
    Environment env;
    ScopedEnvironment scoped{env};
};

TEST_F(EventLogTest, RecordTextHasTheFixedShape) {
    EventRecord record;
    record.when = 46000.5; // 9 Dec 2025 12:00:00
    record.title = "T";
    record.logInfo = "frmStart - Form_load()";
    record.msg = "Inizio procedura";
    // Each line ends in CRLF and a blank line closes the record; with no user known, the user
    // field reads "Unknown".
    EXPECT_EQ(FormatTextLogRecord(record),
              " - Date : 09/12/2025 - Time : 12:00:00 - User : Unknown\r\n"
              "   Title : T\r\n"
              "   LogInfo : frmStart - Form_load()\r\n"
              "   Msg. : Inizio procedura\r\n"
              "\r\n");
}

TEST_F(EventLogTest, EmptyTitleAndInfoGiveThreeLines) {
    VL_FMsgBox("ciao", 0, "", LogToText);
    const std::string text = test::ReadFileText(folder / "trendview.LOG");
    // Header, Msg. line and closing blank line: an empty title and an empty info each leave out
    // their line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    EXPECT_NE(text.find("   Msg. : ciao\r\n\r\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "trendview.ERR"));
}

TEST_F(EventLogTest, AskingVariantLogsButtonsWithoutBox) {
    // No ShownMessages is installed here, so a shown box would block; the call returns 0 and the
    // errors file has no "Ask. Value" line.
    EXPECT_EQ(VL_FMsgBoxAsk("domanda", 53, "T", LogToErrors), 0);
    const std::string text = test::ReadFileText(folder / "trendview.ERR");
    EXPECT_EQ(text.find("Ask. Value"), std::string::npos);
}

TEST_F(EventLogTest, DetachesAboveFourMegabytes) {
    EventRecord record;
    record.when = 46000.5;
    record.msg = "x";
    const std::string one = FormatTextLogRecord(record);
    const fs::path log = folder / "trendview.LOG";
    {
        std::ofstream fill(log, std::ios::binary);
        // Fills the log so that one more record brings it to exactly MaxTextLogBytes.
        fill << std::string(MaxTextLogBytes - one.size(), 'a');
    }
    AppendTextLog(log.string(), record, TextLogDetached);
    // Reaching the limit exactly is allowed: the record is written and nothing is detached.
    EXPECT_EQ(fs::file_size(log), MaxTextLogBytes);
    EXPECT_FALSE(env.LogDetached & TextLogDetached);

    // The next record would pass the limit, so a "log detached" record is written in its place and
    // the flag is set.
    AppendTextLog(log.string(), record, TextLogDetached);
    EXPECT_TRUE(env.LogDetached & TextLogDetached);
    EXPECT_NE(test::ReadFileText(log).find("   Msg. :  File too long : log detached\r\n"),
              std::string::npos);

    const auto size = fs::file_size(log);
    // Once the log is detached, appends leave the file untouched.
    AppendTextLog(log.string(), record, TextLogDetached);
    EXPECT_EQ(fs::file_size(log), size);
}

TEST(MessageBoxButtonsTest, SetsValuesAndKeys) {
    const auto retryCancel = ButtonsFor(53);
    ASSERT_EQ(retryCancel.size(), 2u);
    EXPECT_EQ(retryCancel[0].caption, "&Riprova");
    // Access keys match in either case; 'O' matches no button of this pair and gives 0.
    EXPECT_EQ(ButtonForKey(retryCancel, 'r'), 4);
    EXPECT_EQ(ButtonForKey(retryCancel, 'A'), 2);
    EXPECT_EQ(ButtonForKey(retryCancel, 'O'), 0);
    EXPECT_EQ(IconFileFor(53), "EXCLAM.BMP");
    EXPECT_EQ(ButtonsFor(9).size(), 1u);
    EXPECT_EQ(ButtonForKey(ButtonsFor(2), 'I'), 5);
    EXPECT_EQ(ButtonForKey(ButtonsFor(3), 's'), 6);
    EXPECT_EQ(ButtonForKey(ButtonsFor(4), 'N'), 7);
}

struct KeyCase {
    const char* name;
    int buttons;
    char key;
    int expected;
};

void PrintTo(const KeyCase& value, std::ostream* out) {
    *out << value.name;
}

class MsgBoxWindowTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MsgBoxWindowTest, LetterPressesButton) {
    frmVLMsgBox box("Messaggio\nsu due righe", GetParam().buttons, "Titolo");
    // Zero delay holds the key back until exec's loop is running.
    QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, GetParam().key); });
    box.exec();
    EXPECT_EQ(box.BoxResult(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, MsgBoxWindowTest,
                         ::testing::Values(KeyCase{"RetryOnR", 53, 'r', 4},
                                           KeyCase{"CancelOnA", 53, 'a', 2},
                                           KeyCase{"OkOnO", 48, 'o', 1},
                                           KeyCase{"YesOnS", 4, 's', 6},
                                           KeyCase{"AbortOnT", 2, 't', 3}),
                         [](const auto& info) { return info.param.name; });

TEST(MsgBoxWindow, ButtonsShownWithCaptionsAndEscapeAnswersLast) {
    frmVLMsgBox box("Testo", 3, "Titolo");
    ASSERT_EQ(box.cmdComando().size(), 3u);
    EXPECT_EQ(box.cmdComando()[1]->text(), "&No");
    QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
    box.exec();
    // Escape answers with the last button's value, 2 for this three-button code.
    EXPECT_EQ(box.BoxResult(), 2);
}

TEST(MsgBoxWindow, ClickReturnsButtonValue) {
    frmVLMsgBox box("Testo", 2, "Titolo");
    QTimer::singleShot(0, &box, [&box] { box.cmdComando()[1]->click(); });
    box.exec();
    EXPECT_EQ(box.BoxResult(), 4);
}

} // namespace
} // namespace tv

namespace tv {
namespace {

// Counts LOG_INFO rows through a separate connection, reading the aliased Num_Rec column.
long LogTableCount(const std::string& file) {
    auto db = OpenDatabase(file, false, true, "");
    auto rows =
        db->OpenRecordset("SELECT Count(*) AS Num_Rec FROM LOG_INFO", RecordsetType::ReadOnly);
    return static_cast<long>(ToNumber(rows->Value("Num_Rec")));
}

TEST_F(EventLogTest, LogTableTakesRecordsUntilTenThousand) {
    ASSERT_EQ(VL_CreateTable(0, folder.string(), "VELA", "LOG_INFO"), 0);
    const std::string file = (folder / "VELA.MDB").string();
    {
        auto db = OpenDatabase(file, false, false, "");
        // The recursive CTE counts 1 to 9998 and inserts one filler row for each, two short of ten
        // thousand.
        db->Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9998) "
            "INSERT INTO LOG_INFO (LOG_KIND, LOG_MSG) SELECT 'I', 'x' FROM n",
            dbSQLPassThrough);
    }
    const std::string longTitle(61, 'T');
    // Asking for both info and error records adds two rows, reaching 10000; the 61-character title
    // is stored cut to 60.
    VL_FMsgBox("uno", 0, longTitle, LogInfoRecord | LogErrorRecord);
    EXPECT_EQ(LogTableCount(file), 10000);
    {
        auto db = OpenDatabase(file, false, true, "");
        auto last = db->OpenRecordset("SELECT * FROM LOG_INFO WHERE LOG_MSG = 'uno'",
                                      RecordsetType::ReadOnly);
        EXPECT_EQ(ToText(last->Value(0)), "I");
        EXPECT_EQ(ToText(last->Value(3)), std::string(60, 'T'));
        EXPECT_EQ(ToText(last->Value(11)), "Unknown");
    }
    // The table is full, so in place of the record one "E" row is added, naming VL_FMsgBox, the
    // row count 10000 and the message with "table too big : log detached", and TableInfoDetached
    // is set.
    VL_FMsgBox("due", 0, "T", LogInfoRecord);
    EXPECT_EQ(LogTableCount(file), 10001);
    EXPECT_TRUE(env.LogDetached & TableInfoDetached);
    {
        auto db = OpenDatabase(file, false, true, "");
        auto last = db->OpenRecordset("SELECT * FROM LOG_INFO WHERE LOG_MSG LIKE 'due%'",
                                      RecordsetType::ReadOnly);
        EXPECT_EQ(ToText(last->Value(0)), "E");
        EXPECT_EQ(ToText(last->Value(3)), "REZOROZ2 - VL_FMsgBox");
        EXPECT_EQ(ToText(last->Value(4)), "10000");
        EXPECT_EQ(ToText(last->Value(5)), "due table too big : log detached");
    }
    // Once the table is detached, nothing more is written to it.
    VL_FMsgBox("tre", 0, "T", LogInfoRecord);
    EXPECT_EQ(LogTableCount(file), 10001);
}

} // namespace
} // namespace tv
