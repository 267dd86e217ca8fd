/*
 * Checks CVE_Translate, which looks up texts in a MultiLanguage table that an INI file points at.
 * The fixture builds a temporary program folder with a Database subfolder. Start writes the INI,
 * sets the translator's paths, reads the database parameters, then reads all texts, so the table
 * must exist before Start is called. The tests cover case-blind lookups and marked missing
 * translations, adding unknown texts, and refused additions logged once. They also cover missing
 * or broken databases, and INI parsing on its own.
 */
#include "shell/CVE_Translate.h"

#include "TestFiles.h"
#include "platform/SqliteTestFiles.h"
#include "shell/Environment.h"
#include "shell/ShownMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace tv {
namespace {

// The Italiano column holds the source text and English the translation. There are seven rows: a
// case-only duplicate of "Apri", an empty translation, a NULL translation, a NULL source, an
// accented source, and a source with a doubled quote and a percent sign.
const char* const TableScript =
    "CREATE TABLE MultiLanguage (English TEXT, Italiano TEXT, Francaise TEXT, Deutsch TEXT,"
    " Espanol TEXT, Romana TEXT, OtherLanguage TEXT);"
    "INSERT INTO MultiLanguage (Italiano, English) VALUES ('Apri', 'Open');"
    "INSERT INTO MultiLanguage (Italiano, English) VALUES ('APRI', 'second');"
    "INSERT INTO MultiLanguage (Italiano, English) VALUES ('Vuoto', '');"
    "INSERT INTO MultiLanguage (Italiano, English) VALUES ('Chiudi', NULL);"
    "INSERT INTO MultiLanguage (Italiano, English) VALUES (NULL, 'orphan');"
    "INSERT INTO MultiLanguage (Italiano, English) VALUES ('Città', 'City');"
    "INSERT INTO MultiLanguage (Italiano, English) VALUES ('L''80% dei dati', '80% of the data');";

// A program folder with its INI file and, unless told otherwise, the
// translation database under Database/.
class TranslateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        env.Startup.ProgramName = "trendview";
        env.Startup.ProgramFolder = home.Path().string();
        std::filesystem::create_directories(home.File("Database"));
    }

    // Writes the INI with CRLF line ends and the chosen Language index, pointing DBPath and DBName
    // at Database/Multilanguage.mdb.
    void WriteIni(const std::string& language, const std::string& extra = "") {
        test::WriteFile(home.File("trendview.INI"), "[MultiLanguage]\r\nDefaultLanguage=1\r\n"
                                                    "Language=" +
                                                        language +
                                                        "\r\nDBProvider=JET\r\n"
                                                        "DBPath=Database\r\n"
                                                        "DBName=Multilanguage.mdb\r\n" +
                                                        extra);
    }

    // The translator as start-up makes it.
    CVE_Translate& Start(const std::string& language, bool addElement = true) {
        // ReadDBParams reads the INI, so the INI must exist first. pbAddElement is set before
        // ReadAllTexts, following the order start-up uses.
        WriteIni(language);
        translator.psIniFile = home.File("trendview.INI");
        translator.psProgramFolder = home.Path().string();
        translator.psErrorLogFile = home.File("Multilanguage.err");
        translator.ReadDBParams();
        translator.pbAddElement = addElement;
        translator.ReadAllTexts();
        return translator;
    }

    // Counts rows matching a raw SQL condition and returns the count as text.
    std::string Rows(const std::string& where) {
        return test::QueryText(database, "SELECT COUNT(*) FROM MultiLanguage WHERE " + where);
    }

    // Members are built in declaration order. scoped takes env, and database is built from home,
    // so those pairs must keep their order.
    Environment env;
    ScopedEnvironment scoped{env};
    test::TempDir home;
    std::string database = home.File("Database/Multilanguage.mdb");
    // Collects the messages the program would show, so tests can check that none or a given one
    // appeared.
    ShownMessages messages;
    CVE_Translate translator;
};

class TranslateTable : public TranslateFixture {
protected:
    void SetUp() override {
        TranslateFixture::SetUp();
        test::RunSql(database, TableScript);
    }
};

struct LookupCase {
    const char* name;
    const char* language;
    const char* text;
    const char* shown;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslateLookup : public TranslateTable, public ::testing::WithParamInterface<LookupCase> {};

// The row count stays at 7, so a lookup of a known text writes nothing.
TEST_P(TranslateLookup, ShowsTheTextOfTheLanguage) {
    const LookupCase& c = GetParam();
    Start(c.language);
    EXPECT_EQ(translator.Translate(c.text), c.shown);
    EXPECT_EQ(Rows("1"), "7") << "a known text is never added";
}

// Language 0 shows the English column and language 1 the Italiano one. Lookups ignore surrounding
// spaces and case, accented letters included, and the first matching row wins. An empty or NULL
// translation is shown as "<<< text >>>".
INSTANTIATE_TEST_SUITE_P(
    Lookups, TranslateLookup,
    ::testing::Values(LookupCase{"Known", "0", "Apri", "Open"},
                      LookupCase{"TrimmedAndCaseBlind", "0", "  aPRi ", "Open"},
                      LookupCase{"FirstMatchWins", "0", "APRI", "Open"},
                      LookupCase{"AccentedCaseBlind", "0", "CITTÀ", "City"},
                      LookupCase{"EmptyTranslationMarked", "0", "Vuoto", "<<< Vuoto >>>"},
                      LookupCase{"NullTranslationMarked", "0", "Chiudi", "<<< Chiudi >>>"},
                      LookupCase{"QuotesAndPercent", "0", "L'80% dei dati", "80% of the data"},
                      LookupCase{"SameLanguageAsStored", "1", "apri", "Apri"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

TEST_F(TranslateTable, UnknownTextIsAddedOnceAndShownMarked) {
    Start("0");
    // The first unknown text is shown marked exactly as passed, spaces included, and added with
    // English NULL. A second lookup differing only in case finds the row just added and shows its
    // stored, trimmed text. The table ends with 8 rows.
    EXPECT_EQ(translator.Translate(" Nuovo 'testo' 5% "), "<<<  Nuovo 'testo' 5%  >>>");
    EXPECT_FALSE(translator.pbError());
    EXPECT_EQ(translator.Translate("nuovo 'TESTO' 5%"), "<<< Nuovo 'testo' 5% >>>");
    EXPECT_EQ(Rows("Italiano = 'Nuovo ''testo'' 5%' AND English IS NULL"), "1");
    EXPECT_EQ(Rows("1"), "8");
}

TEST_F(TranslateTable, UnknownTextIsShownAsWrittenWhenNotAdding) {
    Start("0", false);
    // With adding off, an unknown text is shown unmarked and nothing is written.
    EXPECT_EQ(translator.Translate("Nuovo"), "Nuovo");
    EXPECT_EQ(Rows("1"), "7");
}

TEST_F(TranslateTable, EmptyTextIsRefused) {
    Start("0");
    // Text that is blank after trimming gives an empty result and an error string, and nothing is
    // added.
    EXPECT_EQ(translator.Translate("   "), "");
    EXPECT_EQ(translator.psErrorString(), "Error in Translate: Null-string not accepted.");
    EXPECT_EQ(Rows("1"), "7");
}

TEST_F(TranslateTable, VeryLongTextIsAdded) {
    Start("0");
    const std::string text(100000, 'x');
    // A 100000-character text is marked and stored whole.
    EXPECT_EQ(translator.Translate(text), "<<< " + text + " >>>");
    EXPECT_EQ(Rows("length(Italiano) = 100000"), "1");
}

// A table that refuses new rows (a read-only medium, another program's
// lock): the text is still shown marked and the failure met once.
TEST_F(TranslateTable, RefusedAdditionIsRecordedOncePerText) {
    // The trigger aborts every insert, so adding a new text fails.
    test::RunSql(database, "CREATE TRIGGER refuse BEFORE INSERT ON MultiLanguage "
                           "BEGIN SELECT RAISE(ABORT, 'read-only medium'); END;");
    Start("0");
    EXPECT_EQ(translator.Translate("Nuovo"), "<<< Nuovo >>>");
    EXPECT_EQ(translator.psErrorString(), "Error in Translate: A new sentence not found, was not "
                                          "added in MultiLanguage database.");
    // The second lookup of the same text does not retry the addition or raise the error again. The
    // error log holds a single line, and no message is shown.
    EXPECT_EQ(translator.Translate("Nuovo"), "<<< Nuovo >>>");
    EXPECT_FALSE(translator.pbError());
    const std::string log = test::ReadFileText(home.File("Multilanguage.err"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_TRUE(messages.shown.empty());
}

// How to break the database, which language to ask for, and whether the translator should report
// it missing.
struct BrokenCase {
    const char* name;
    const char* script; // "" leaves no database; "garbage" writes a file that is none
    const char* language;
    bool missing;
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslateBroken : public TranslateFixture,
                        public ::testing::WithParamInterface<BrokenCase> {};

// Texts are shown as written and nothing is added to a table the program
// could not read.
TEST_P(TranslateBroken, ShowsTextsAsWritten) {
    const BrokenCase& c = GetParam();
    if (std::string(c.script) == "garbage")
        test::WriteFile(database, std::string(4096, 'g'));
    else if (*c.script)
        test::RunSql(database, c.script);
    Start(c.language);
    EXPECT_EQ(translator.pbMissDatabase(), c.missing);
    EXPECT_EQ(messages.Contains("Multilanguage access database not found!!!"), c.missing);
    EXPECT_EQ(translator.Translate("Apri"), "Apri");
    if (!c.missing)
        EXPECT_EQ(test::QueryText(database, "SELECT COUNT(*) FROM MultiLanguage"), "0");
}

// Languages 9 and −1 are outside the seven language columns of the full table.
INSTANTIATE_TEST_SUITE_P(
    Broken, TranslateBroken,
    ::testing::Values(
        BrokenCase{"MissingDatabase", "", "0", true},
        BrokenCase{"CorruptDatabase", "garbage", "0", true},
        BrokenCase{"NoColumnOfTheLanguage", "CREATE TABLE MultiLanguage (Italiano TEXT);", "0",
                   false},
        BrokenCase{"LanguageOutOfRange", "CREATE TABLE MultiLanguage (Italiano TEXT);", "9", false},
        BrokenCase{"NegativeLanguage", "CREATE TABLE MultiLanguage (Italiano TEXT);", "-1", false}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST_F(TranslateFixture, MissingIniFileIsAnError) {
    // An INI path that does not exist leaves ReadDBParams with the "Ini file not found" error.
    translator.psIniFile = home.File("none.INI");
    translator.ReadDBParams();
    EXPECT_EQ(translator.psErrorString(), "Error in ReadDBParams: Ini file not found.");
}

TEST_F(TranslateFixture, ServerSettingsNameServerAndDatabase) {
    // The provider value has spaces around it and is still recognised, as provider 2. For a server
    // provider, the database name joins the server and the database with " -> ". No database is
    // opened at this point, so the translator reports it missing.
    test::WriteFile(home.File("trendview.INI"),
                    "[MultiLanguage]\r\nDBProvider= sqlserver2000 \r\nServer=SRV01\r\n"
                    "DBName=PLANT\r\nUser=sa\r\n");
    translator.psIniFile = home.File("trendview.INI");
    translator.psProgramFolder = home.Path().string();
    translator.ReadDBParams();
    EXPECT_EQ(translator.peProvider, 2);
    EXPECT_EQ(translator.psDataBase, "SRV01 -> PLANT");
    EXPECT_EQ(translator.psUserID, "sa");
    EXPECT_TRUE(translator.pbMissDatabase());
}

} // namespace
} // namespace tv
