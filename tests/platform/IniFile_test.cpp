/*
 * Tests the INI support at two levels: IniFile, which parses text held in memory, answers lookups
 * and edits that text in place, and file-level functions that open a path, find it whatever the
 * case of its name, and read or write one key. The parameterized tables fix the reading rules, the
 * 511-character value limit, the exact text after one SetValue, and the names and values SetValue
 * refuses with an IniError. The disk tests use a fresh temporary folder per test and check
 * byte-for-byte round trips, failure codes, file permissions, binary files, and how typed values
 * map to and from text.
 */
#include "platform/Ini.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace tv {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR bytes, so CRLF files compare exactly; a file that cannot be opened reads as
// an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The unnamed stream is flushed and closed at the end of this statement, so the bytes are on
    // disk before the next call opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// ---- Reading: one row per rule -------------------------------------------

struct ReadCase {
    const char* name;
    // The whole INI text, parsed as given; no file is involved.
    std::string text;
    const char* section;
    const char* key;
    // std::nullopt when the lookup must find no key at all, which differs from finding an empty
    // value.
    std::optional<std::string> expected;
};

void PrintTo(const ReadCase& value, std::ostream* out) {
    *out << value.name;
}

class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, FindsValue) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(IniFile(c.text).Value(c.section, c.key), c.expected);
}

// Section and key names match without regard to case, non-ASCII letters included, and are trimmed
// on both sides, as are values. One matching pair of quotes, single or double, is stripped after
// trimming, so blanks inside it survive. A ';' starts a comment only at the line's first non-blank
// character. The first of duplicate keys or sections wins, and a later section with the same name
// is not searched. A leading byte-order mark, CR before LF, a missing final line break and a NUL
// inside another line do not stop a lookup.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[Global]\nTitle=Impianto\n", "Global", "Title", "Impianto"},
        ReadCase{"SectionCase", "[GLOBAL]\nTitle=x\n", "global", "Title", "x"},
        ReadCase{"KeyCase", "[Global]\nDBPATH=x\n", "Global", "DBPath", "x"},
        ReadCase{"KeyAskedWithTrailingBlank", "[StartUp]\nShowAll=0\n", "StartUp", "ShowAll ", "0"},
        ReadCase{"KeyWrittenWithBlanks", "[StartUp]\n  ShowAll   =0\n", "StartUp", "ShowAll", "0"},
        ReadCase{"SectionWithBlanks", "  [ Global ]  \nTitle=x\n", "Global", "Title", "x"},
        ReadCase{"ValueTrimmed", "[G]\nk =   a b  \t\n", "G", "k", "a b"},
        ReadCase{"DoubleQuotesStripped", "[G]\nk=\"  a b \"\n", "G", "k", "  a b "},
        ReadCase{"SingleQuotesStripped", "[G]\nk='a'\n", "G", "k", "a"},
        ReadCase{"OnlyOnePairStripped", "[G]\nk=\"\"a\"\"\n", "G", "k", "\"a\""},
        ReadCase{"MixedQuotesKept", "[G]\nk=\"a'\n", "G", "k", "\"a'"},
        ReadCase{"UnclosedQuoteKept", "[G]\nk=\"a\n", "G", "k", "\"a"},
        ReadCase{"LoneQuoteKept", "[G]\nk=\"\n", "G", "k", "\""},
        ReadCase{"EmptyQuotes", "[G]\nk=\"\"\n", "G", "k", ""},
        ReadCase{"EmptyValue", "[G]\nk=\n", "G", "k", ""},
        ReadCase{"EqualsInValue", "[G]\nk=a=b\n", "G", "k", "a=b"},
        ReadCase{"SemicolonInValueKept", "[G]\nk=a ; b\n", "G", "k", "a ; b"},
        ReadCase{"FirstDuplicateKeyWins", "[G]\nk=1\nK=2\n", "G", "k", "1"},
        ReadCase{"FirstDuplicateSectionWins", "[G]\nk=1\n[g]\nk=2\n", "G", "k", "1"},
        ReadCase{"KeyOnlyInLaterDuplicateSection", "[G]\na=1\n[G]\nk=2\n", "G", "k", std::nullopt},
        ReadCase{"CommentLineIsNoKey", "[G]\n;k=1\n  ; k=2\n", "G", "k", std::nullopt},
        ReadCase{"CommentBeforeKey", "[G]\n;k=1\nk=2\n", "G", "k", "2"},
        ReadCase{"KeyOfOtherSection", "[A]\nk=1\n[B]\nj=2\n", "B", "k", std::nullopt},
        ReadCase{"KeyBeforeAnySection", "k=1\n[G]\n", "G", "k", std::nullopt},
        ReadCase{"MissingSection", "[A]\nk=1\n", "B", "k", std::nullopt},
        ReadCase{"MissingKey", "[A]\nk=1\n", "A", "j", std::nullopt},
        ReadCase{"EmptyText", "", "A", "k", std::nullopt},
        ReadCase{"LineWithoutEqualsSkipped", "[G]\ngarbage line\nk=1\n", "G", "k", "1"},
        ReadCase{"UnclosedSectionSkipped", "[G]\n[Broken\nk=1\n", "G", "k", "1"},
        ReadCase{"NamelessKeySkipped", "[G]\n=1\nk=2\n", "G", "k", "2"},
        ReadCase{"Crlf", "[G]\r\nk= a \r\nj=2\r\n", "G", "k", "a"},
        ReadCase{"CrlfLastKey", "[G]\r\nk=1\r\nj=2\r\n", "G", "j", "2"},
        ReadCase{"NoFinalLineBreak", "[G]\nk=1", "G", "k", "1"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[G]\nk=1\n", "G", "k", "1"},
        ReadCase{"NulInsideOtherLine", std::string("[G]\nx\0y\nk=1\n", 13), "G", "k", "1"},
        ReadCase{"Utf8NamesWithoutCase", "[Società]\nCittà=Milano\n", "SOCIETÀ", "città",
                 "Milano"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// ---- Values longer than the reader's buffer ------------------------------

struct LengthCase {
    const char* name;
    // Written raw after "k=", so quotes placed in it are parsed like any other value.
    std::string value;
    std::string expected;
};

void PrintTo(const LengthCase& value, std::ostream* out) {
    *out << value.name;
}

class IniLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(IniLengthTest, CutsToBuffer) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(IniFile("[G]\nk=" + c.value + "\n").Value("G", "k"), c.expected);
}

// Values are cut to 511 characters. A quoted 600-letter value still yields 511 letters and no
// quote, and for multibyte text the limit counts characters, not bytes, so no character is ever
// split.
INSTANTIATE_TEST_SUITE_P(
    Buffer, IniLengthTest,
    ::testing::Values(LengthCase{"Exactly511", std::string(511, 'a'), std::string(511, 'a')},
                      LengthCase{"Over511", std::string(600, 'b'), std::string(511, 'b')},
                      LengthCase{"QuotedOver511", "\"" + std::string(600, 'c') + "\"",
                                 std::string(511, 'c')},
                      LengthCase{"MultibyteCharactersCounted",
                                 [] {
                                     // 520 two-byte sequences, 1040 bytes in all, which is more
                                     // than the limit in characters and bytes alike.
                                     std::string text;
                                     for (int i = 0; i < 520; ++i)
                                         text += "\xC3\xA0";
                                     return text;
                                 }(),
                                 [] {
                                     // 511 whole sequences, 1022 bytes: a cut counted in bytes
                                     // would instead keep only 255 and a half.
                                     std::string text;
                                     for (int i = 0; i < 511; ++i)
                                         text += "\xC3\xA0";
                                     return text;
                                 }()}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

// ---- Writing: the whole text after one SetValue --------------------------

struct WriteCase {
    const char* name;
    // Text before the edit; after is the exact text expected, compared byte for byte.
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

void PrintTo(const WriteCase& value, std::ostream* out) {
    *out << value.name;
}

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, EditsOnlyTheKey) {
    const WriteCase& c = GetParam();
    IniFile ini(c.before);
    // SetValue reports success by returning no error.
    EXPECT_EQ(ini.SetValue(c.section, c.key, c.value), std::nullopt);
    EXPECT_EQ(ini.Text(), c.after);
    // Parsing the edited text again must give back the value written, so quoting and spacing
    // choices never change what a later read sees.
    EXPECT_EQ(IniFile(ini.Text()).Value(c.section, c.key), c.value);
}

// A replacement touches only the old value's characters, keeping key case, spacing, surrounding
// quotes and line ending, and only the first duplicate key changes. A new key goes right after the
// section's last key line, ahead of blank lines and comments that lead into the next section. A
// new section is added after one blank line, using the text's own line ending and keeping a
// missing final line break missing. A value with outer blanks or outer quotes is written inside
// double quotes, so a later read strips only the added pair.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniWriteTest,
    ::testing::Values(
        WriteCase{"ReplaceValue", "[G]\nk=1\nj=2\n", "G", "k", "9", "[G]\nk=9\nj=2\n"},
        WriteCase{"ReplaceKeepsSpacingAndKeyCase", "[G]\n  KEY =  old  \n", "g", "key", "new",
                  "[G]\n  KEY =  new  \n"},
        WriteCase{"ReplaceKeepsQuotes", "[G]\nk = 'old' \n", "G", "k", "a'b", "[G]\nk = 'a'b' \n"},
        WriteCase{"ReplaceQuotedWithBlanks", "[G]\nk=\"old\"\n", "G", "k", " x ",
                  "[G]\nk=\" x \"\n"},
        WriteCase{"ReplaceCrlf", "[G]\r\nk=1\r\nj=2\r\n", "G", "k", "9", "[G]\r\nk=9\r\nj=2\r\n"},
        WriteCase{"ReplaceEmptyValue", "[G]\nk=\n", "G", "k", "1", "[G]\nk=1\n"},
        WriteCase{"ReplaceOnlyFirstDuplicate", "[G]\nk=1\nk=2\n", "G", "k", "9", "[G]\nk=9\nk=2\n"},
        WriteCase{"ReplaceInFirstDuplicateSection", "[G]\nk=1\n[G]\nk=2\n", "G", "k", "9",
                  "[G]\nk=9\n[G]\nk=2\n"},
        WriteCase{"ReplaceKeyAskedWithTrailingBlank", "[S]\nShowAll=0\n", "S", "ShowAll ", "1",
                  "[S]\nShowAll=1\n"},
        WriteCase{"AddAfterLastKeyOfSection", "[A]\nk=1\n\n; about B\n[B]\nj=2\n", "A", "n", "5",
                  "[A]\nk=1\nn=5\n\n; about B\n[B]\nj=2\n"},
        WriteCase{"AddToSectionWithoutKeys", "[A]\n\n[B]\n", "A", "n", "5", "[A]\nn=5\n\n[B]\n"},
        WriteCase{"AddCrlf", "[A]\r\nk=1\r\n", "A", "n", "5", "[A]\r\nk=1\r\nn=5\r\n"},
        WriteCase{"AddAtEndWithoutFinalLineBreak", "[A]\nk=1", "A", "n", "5", "[A]\nk=1\nn=5"},
        WriteCase{"AddSection", "[A]\nk=1\n", "B", "n", "5", "[A]\nk=1\n\n[B]\nn=5\n"},
        WriteCase{"AddSectionCrlf", "[A]\r\nk=1\r\n", "B", "n", "5",
                  "[A]\r\nk=1\r\n\r\n[B]\r\nn=5\r\n"},
        WriteCase{"AddSectionAfterBlankLine", "[A]\nk=1\n\n", "B", "n", "5",
                  "[A]\nk=1\n\n[B]\nn=5\n"},
        WriteCase{"AddSectionWithoutFinalLineBreak", "[A]\nk=1", "B", "n", "5",
                  "[A]\nk=1\n\n[B]\nn=5"},
        WriteCase{"AddSectionToEmptyText", "", "B", "n", "5", "[B]\nn=5\n"},
        WriteCase{"KeepByteOrderMark", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "2",
                  "\xEF\xBB\xBF[A]\nk=2\n"},
        WriteCase{"QuoteValueWithBlanks", "[A]\n", "A", "k", " a ", "[A]\nk=\" a \"\n"},
        WriteCase{"QuoteQuotedValue", "[A]\n", "A", "k", "'a'", "[A]\nk=\"'a'\"\n"},
        WriteCase{"InnerQuotesKept", "[A]\n", "A", "k", "a \"b\"", "[A]\nk=a \"b\"\n"},
        WriteCase{"EmptyValue", "[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

struct RefusedCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    // The IniError number SetValue must give for this name or value.
    int number;
};

void PrintTo(const RefusedCase& value, std::ostream* out) {
    *out << value.name;
}

class IniRefusedWriteTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(IniRefusedWriteTest, LeavesTextAlone) {
    const RefusedCase& c = GetParam();
    // Fixed starting text, so any change made by a refused write would show in the last check.
    const std::string before = "[A]\nk=1\n";
    IniFile ini(before);
    std::optional<IniError> error = ini.SetValue(c.section, c.key, c.value);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, c.number);
    // Every refusal carries some message, not just a number.
    EXPECT_FALSE(error->description.empty());
    EXPECT_EQ(ini.Text(), before);
}

// Names that are empty after trimming, or that hold a ']', a line break, an '=', or start like a
// comment or section line, are IniInvalidName. A value holding CR or LF is IniInvalidValue,
// because written out it would start new lines, such as the "[B]" section header in one case.
INSTANTIATE_TEST_SUITE_P(
    BadNames, IniRefusedWriteTest,
    ::testing::Values(RefusedCase{"EmptySection", " ", "k", "1", IniInvalidName},
                      RefusedCase{"SectionWithBracket", "A]x", "k", "1", IniInvalidName},
                      RefusedCase{"SectionWithLineBreak", "A\nB", "k", "1", IniInvalidName},
                      RefusedCase{"EmptyKey", "A", "", "1", IniInvalidName},
                      RefusedCase{"KeyWithEquals", "A", "k=j", "1", IniInvalidName},
                      RefusedCase{"KeyLikeComment", "A", ";k", "1", IniInvalidName},
                      RefusedCase{"KeyLikeSection", "A", "[k]", "1", IniInvalidName},
                      RefusedCase{"ValueWithLineBreak", "A", "k", "1\n[B]\nj=2", IniInvalidValue},
                      RefusedCase{"ValueWithCarriageReturn", "A", "k", "1\r", IniInvalidValue}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// ---- Files ---------------------------------------------------------------

class IniFileOnDiskTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const {
        // Every path lies inside this test's own temporary folder, so tests never share or leave
        // files.
        return (fs::path(folder_.path().toStdString()) / name).string();
    }
    static std::string Fixture(const std::string& name) {
        // TESTS_SOURCE_DIR must be defined by the build as the tests' source folder; the files
        // come from its platform/fixtures folder.
        return ReadBytes(std::string(TESTS_SOURCE_DIR) + "/platform/fixtures/" + name);
    }

    // Created when the fixture is built and removed together with its contents when the fixture is
    // destroyed.
    QTemporaryDir folder_;
};

// Comments, odd spacing, blank lines, other sections and CRLF line endings
// all survive writes byte for byte.
TEST_F(IniFileOnDiskTest, RoundTripKeepsUnrelatedBytes) {
    const std::string file = PathOf("trendview.INI");
    WriteBytes(file, Fixture("roundtrip.ini"));

    // VL_WriteIni returns nonzero on success. These writes cover a section named in other case, an
    // integer value and a section that does not exist yet, all against one file.
    EXPECT_NE(VL_WriteIni("Multilanguage", "Language", "0", file), 0);
    EXPECT_NE(VL_WriteIni("global", "EXCELDIR", "/data/excel", file), 0);
    EXPECT_NE(VL_WriteIni("App", "Refresh", std::int64_t{30}, file), 0);
    EXPECT_NE(VL_WriteIni("New Section", "Key", "v", file), 0);

    EXPECT_EQ(ReadBytes(file), Fixture("roundtrip_expected.ini"));
}

TEST_F(IniFileOnDiskTest, RewritingTheSameValueChangesNothing) {
    const std::string file = PathOf("trendview.INI");
    const std::string original = Fixture("roundtrip.ini");
    WriteBytes(file, original);
    bool found = false;
    // An empty default; found is set by the call.
    Variant title = VL_ReadIni("Global", "Title", {}, found, file);
    ASSERT_TRUE(found);
    EXPECT_NE(VL_WriteIni("Global", "Title", title, file), 0);
    // Writing back the value just read must leave every byte alone, so no reformatting or
    // re-quoting happens when nothing changes.
    EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(IniFileOnDiskTest, FileNameFoundWhateverItsCase) {
    WriteBytes(PathOf("trendview.INI"), "[Multilanguage]\r\nLanguage=1\r\n");

    // The path asks for the name in other case; the write must go into the existing file.
    EXPECT_NE(VL_WriteIni("Multilanguage", "Language", "0", PathOf("TRENDVIEW.ini")), 0);

    // No second file may appear under the asked name.
    EXPECT_FALSE(fs::exists(PathOf("TRENDVIEW.ini")));
    EXPECT_EQ(ReadBytes(PathOf("trendview.INI")), "[Multilanguage]\r\nLanguage=0\r\n");
    // Reading with yet another spelling of the name finds the same file.
    EXPECT_EQ(ReadIniText("Multilanguage", "Language", "", PathOf("trendview.ini")), "0");
}

TEST_F(IniFileOnDiskTest, BackslashesInFileName) {
    WriteBytes(PathOf("USERS.INI"), "[Users]\nCount=2\n");
    // The configured path joins the folder with a backslash and names the file in lower case,
    // while the file on disk is upper case; both are resolved.
    std::string configured = folder_.path().toStdString() + "\\users.ini";
    EXPECT_EQ(ReadIniInt("Users", "Count", 0, configured), 2);
}

TEST_F(IniFileOnDiskTest, WriteCreatesMissingFile) {
    const std::string file = PathOf("new.ini");
    EXPECT_NE(VL_WriteIni("Global", "Title", "Linea 1", file), 0);
    // A new file holds just the section line and the key, with LF line endings.
    EXPECT_EQ(ReadBytes(file), "[Global]\nTitle=Linea 1\n");
}

TEST_F(IniFileOnDiskTest, WriteIntoMissingFolderFails) {
    const std::string file = PathOf("missing/new.ini");
    // VL_WriteIni signals failure with zero only; WriteIniValue gives the reason.
    EXPECT_EQ(VL_WriteIni("Global", "Title", "x", file), 0);
    std::optional<IniError> error = WriteIniValue("Global", "Title", "x", file);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, IniWriteFailed);
    // The message names the file, so the error can be traced to the path that failed.
    EXPECT_NE(error->description.find("new.ini"), std::string::npos);
}

TEST_F(IniFileOnDiskTest, FolderInPlaceOfFileIsNotOverwritten) {
    fs::create_directory(PathOf("trendview.ini"));
    // A folder with the file's name must give a read error before any attempt to write.
    std::optional<IniError> error = WriteIniValue("Global", "Title", "x", PathOf("trendview.ini"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, IniReadFailed);
    EXPECT_TRUE(fs::is_directory(PathOf("trendview.ini")));
    // found starts true so the check proves the call clears it.
    bool found = true;
    EXPECT_EQ(VL_ReadIni("Global", "Title", "d", found, PathOf("trendview.ini")), Variant("d"));
    EXPECT_FALSE(found);
}

TEST_F(IniFileOnDiskTest, WriteKeepsPermissions) {
    const std::string file = PathOf("trendview.ini");
    WriteBytes(file, "[G]\nk=1\n");
    // Permissions unlike the usual defaults, so a write that recreated the file with default
    // permissions would fail the check below.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_NE(VL_WriteIni("G", "k", "2", file), 0);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A file that is not text at all reads as defaults, and a write keeps its
// bytes and appends the section after them.
TEST_F(IniFileOnDiskTest, BinaryFile) {
    // 4096 bytes from a fixed formula, the same on every run, which do not form INI lines.
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        binary += static_cast<char>((i * 7919 + 13) % 256);
    }
    const std::string file = PathOf("binary.ini");
    WriteBytes(file, binary);

    bool found = true;
    // The default comes back unchanged, still an integer, and found is cleared.
    EXPECT_EQ(VL_ReadIni("Global", "Title", std::int64_t{7}, found, file),
              Variant(std::int64_t{7}));
    EXPECT_FALSE(found);
    EXPECT_EQ(ReadIniInt("Global", "Tables", 3, file), 3);

    ASSERT_NE(VL_WriteIni("Global", "Title", "x", file), 0);
    std::string after = ReadBytes(file);
    // The original bytes stay untouched as a prefix; the new section follows them.
    EXPECT_EQ(after.substr(0, binary.size()), binary);
    // The appended section is found again despite the bytes before it.
    EXPECT_EQ(ReadIniText("Global", "Title", "", file), "x");
}

// ---- The typed wrappers ----------------------------------------------------

TEST_F(IniFileOnDiskTest, ReadIniGivesDefaultUnchangedOrText) {
    const std::string file = PathOf("t.ini");
    // The file holds a text value, an empty value and a number, plus keys that are absent.
    WriteBytes(file, "[G]\nText=abc\nEmpty=\nNumber=12\n");
    struct Row {
        const char* key;
        Variant def;
        Variant expected;
        bool found;
    };
    // Each row: the key asked, the default passed, the Variant expected and whether the key counts
    // as found.
    const Row rows[] = {
        {"Text", std::int64_t{5}, std::string("abc"), true},
        {"Number", 3.5, std::string("12"), true},
        {"Empty", std::int64_t{5}, std::int64_t{5}, false},
        {"Missing", 2.5, 2.5, false},
        {"Missing", DateValue{45000.5}, DateValue{45000.5}, false},
        {"Missing", Variant{}, Variant{}, false},
    };
    for (const Row& row : rows) {
        // found starts opposite to the expected result, so every row proves the call sets it.
        bool found = !row.found;
        EXPECT_EQ(VL_ReadIni("G", row.key, row.def, found, file), row.expected) << row.key;
        EXPECT_EQ(found, row.found) << row.key;
    }
    bool found = true;
    // A missing file gives the default and found false, like a missing key.
    EXPECT_EQ(VL_ReadIni("G", "Text", "d", found, PathOf("absent.ini")), Variant("d"));
    EXPECT_FALSE(found);
}

TEST_F(IniFileOnDiskTest, WriteIniTakesAnyValueAsText) {
    const std::string file = PathOf("t.ini");
    struct Row {
        const char* key;
        Variant value;
        const char* text;
    };
    // Each write goes into the same file, which the first write creates. Integers and fractions
    // become their plain text with "." as decimal mark, a null Variant an empty value, and true
    // becomes "-1".
    const Row rows[] = {
        {"Text", std::string("abc"), "abc"},
        {"Whole", std::int64_t{-42}, "-42"},
        {"Fraction", 2.5, "2.5"},
        {"Null", Variant{}, ""},
        {"Switch", true, "-1"},
    };
    for (const Row& row : rows) {
        EXPECT_NE(VL_WriteIni("G", row.key, row.value, file), 0) << row.key;
        EXPECT_EQ(ReadIniValue("G", row.key, file), row.text) << row.key;
    }
}

struct IntCase {
    const char* name;
    // With nullptr the section holds only an empty line, so the key is absent.
    const char* line; // nullptr: no key at all
    std::int16_t expected;
};

void PrintTo(const IntCase& value, std::ostream* out) {
    *out << value.name;
}

class IniIntTest : public IniFileOnDiskTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(IniIntTest, ReadsLeadingNumber) {
    const IntCase& c = GetParam();
    const std::string file = PathOf("n.ini");
    WriteBytes(file, std::string("[G]\n") + (c.line ? c.line : "") + "\n");
    // The default -7 differs from every parsed result, so a fallback to the default can be told
    // apart from a parsed 0.
    EXPECT_EQ(ReadIniInt("G", "n", -7, file), c.expected);
}

// ReadIniInt reads a leading sign and digits after trimming and unquoting and ignores the rest, so
// "30sec" is 30, "2.9" is 2 and "0x10" is 0. Text without digits gives 0, not the default, while
// an empty value gives the default as a missing key does. Results clamp to the 16-bit range, 32767
// and -32768.
INSTANTIATE_TEST_SUITE_P(
    Platform, IniIntTest,
    ::testing::Values(IntCase{"Plain", "n=12", 12}, IntCase{"Blanks", "n =  12  ", 12},
                      IntCase{"Negative", "n=-5", -5}, IntCase{"Plus", "n=+7", 7},
                      IntCase{"TrailingText", "n=30sec", 30}, IntCase{"NoDigits", "n=abc", 0},
                      IntCase{"OnlySign", "n=-", 0}, IntCase{"Quoted", "n=\"8\"", 8},
                      IntCase{"Fraction", "n=2.9", 2}, IntCase{"Hexadecimal", "n=0x10", 0},
                      IntCase{"TooLarge", "n=99999999999", 32767},
                      IntCase{"TooSmall", "n=-99999999999", -32768},
                      IntCase{"Smallest", "n=-32768", -32768}, IntCase{"Empty", "n=", -7},
                      IntCase{"Missing", nullptr, -7}),
    [](const ::testing::TestParamInfo<IntCase>& info) { return info.param.name; });

} // namespace
} // namespace tv
