// The command-line verbs run as a user runs them: the trendview program on a
// small installation in a temporary folder, its output compared with what
// the data-log rows give when worked out here, in whole seconds.

#include "platform/CreateTable.h"
#include "platform/DayNumber.h"

#include "platform/SqliteTestFiles.h"

#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tv::test {
namespace {

// What one run of the program gave: its exit code, -1 until set, and the whole text of standard
// output and standard error.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads the file in binary mode, so CRLF line ends reach the caller unchanged.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits only at '\n', so a '\r' before it stays in the line; the CSV header check expects that
// '\r'. A final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Empty fields between two separators are kept, but a trailing separator adds no final empty
// field.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    return fields;
}

// The search starts again where the replacement was put, so `to` must not contain `from`, or the
// same text would be found again on each pass.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
}

// Seconds are counted from 10:00:00 on 14 March 2026, the window start.
const double Base = ToDayNumber(2026, 3, 14, 10, 0, 0);
// The period in seconds of the missing entries before a pen's first row, and of the whole run when
// a pen has no row in the window.
constexpr int MinFreq = 10;
// The value the export writes for an entry with no data; CsvValue turns it into "n/a".
constexpr double Missing = -9999;

// Base is a day number, so a second is 1/86400 of a day; Iso(600) gives 10:10:00 of the window
// day.
std::string Iso(int second) {
    return ToIsoDateTime(Base + second / 86400.0);
}

// "dd/mm/yyyy hh:nn:ss.000" of a second of that day.
std::string ExportTime(int second) {
    // For example, ExportTime(3725) has hour 10 + 1, minute 62 % 60 = 2 and second 5, giving
    // "14/03/2026 11:02:05.000".
    char text[32];
    std::snprintf(text, sizeof text, "14/03/2026 %02d:%02d:%02d.000", 10 + second / 3600,
                  second / 60 % 60, second % 60);
    return text;
}

// One data-log row as the tests insert it: item code, start second, period in seconds, one slot
// per sample and station. A nullopt sample is stored as NULL.
struct LogRow {
    int item;
    int start;
    int freq;
    std::vector<std::optional<double>> samples;
    int station = 1;
    // The second of the last sample: 20 samples every 5 s from 100 end at 100 + 19 * 5 = 195.
    int end() const { return start + (static_cast<int>(samples.size()) - 1) * freq; }
};

// One entry the export is expected to write: its second from Base and its value, Missing for a
// gap.
struct Entry {
    int second;
    double value;
};

// The entries of one pen for the window [from, to]: the rows of the station
// that lie inside it, in start order, missing entries every period from the
// window start up to each row, and after the last entry (its time repeated)
// while 61 seconds still fit before the window end.
std::vector<Entry> ExpectedEntries(const std::vector<LogRow>& rows, int item, int from, int to) {
    // A row counts only if it is from station 1 and lies wholly inside the window. A row that
    // starts before `from` or ends after `to` is dropped whole.
    std::vector<const LogRow*> mine;
    for (const LogRow& row : rows)
        if (row.item == item && row.station == 1 && row.start >= from && row.end() <= to)
            mine.push_back(&row);
    std::sort(mine.begin(), mine.end(),
              [](const LogRow* a, const LogRow* b) { return a->start < b->start; });
    std::vector<Entry> entries;
    // next is the second at which the following entry falls when nothing is logged. period carries
    // the last row's frequency into the gaps that follow.
    int next = from;
    int period = MinFreq;
    for (const LogRow* row : mine) {
        // Fills the gap before a row with Missing entries. For item 11 the first row kept starts
        // at 35, so the entries are 0, 10, 20 and 30, and next then stops at 40.
        for (; next < row->start; next += period)
            entries.push_back({next, Missing});
        period = row->freq;
        for (std::size_t k = 0; k < row->samples.size(); ++k)
            entries.push_back(
                {row->start + static_cast<int>(k) * period, row->samples[k].value_or(0.0)});
        // next moves one period past the last sample, so a row that starts right there adds no
        // gap. Item 12's first row (20 samples every 5 s from 0) sets next to 100, where its
        // second row starts.
        next = row->start + static_cast<int>(row->samples.size()) * period;
    }
    // The trailing run repeats the last entry's second and then steps by its period while t + 61
    // <= to. For item 12 the last row ends at 1795, so the run goes 1795, 1800, … up to 3535, the
    // last t with t + 61 <= 3600.
    for (int t = entries.empty() ? from : entries.back().second; t + 61 <= to; t += period)
        entries.push_back({t, Missing});
    return entries;
}

// count values from first, each step apart and rounded to two decimals; Ramp(1.2, 0.01, 3) gives
// 1.2, 1.21 and 1.22.
std::vector<std::optional<double>> Ramp(double first, double step, int count) {
    std::vector<std::optional<double>> values;
    for (int k = 0; k < count; ++k)
        values.push_back(std::round((first + k * step) * 100) / 100);
    return values;
}

// Trend 1 of the fixture plant: pen 1 is item 12 (every 5 s, floating,
// range 0..5), pen 2 item 11 (every 10 s, logged in tenths, range 0..150),
// and the phase item 10.
std::vector<LogRow> PlantRows() {
    std::vector<LogRow> rows;
    // Six rows of 20 samples every 5 s, back to back from 0 to 595, rising by 0.01 each sample.
    for (int r = 0; r < 6; ++r)
        rows.push_back({12, r * 100, 5, Ramp(1 + r * 0.2, 0.01, 20)});
    for (int r = 0; r < 6; ++r)
        rows.push_back({12, 1200 + r * 100, 5, Ramp(2 + r * 0.1, -0.01, 20)});
    // rows[8] is the third row of the second run and starts at 1400; its fifth sample, at 1420,
    // becomes NULL and is expected as 0.
    rows[8].samples[4] = std::nullopt;
    // Starts 60 s before the window, so ExpectedEntries leaves it out.
    rows.push_back({11, -60, 10, Ramp(500, 1, 20)});
    // Each of these rows covers 20 × 10 = 200 s, so 35, 235 and 435 follow on one another with no
    // gap.
    for (int r = 0; r < 3; ++r)
        rows.push_back({11, 35 + r * 200, 10, Ramp(500 + r * 20, 1, 20)});
    for (int r = 0; r < 3; ++r)
        rows.push_back({11, 635 + r * 200, 10, std::vector<std::optional<double>>(20, 600.0)});
    // Seven samples from 1800 to 1860. The gap from 1235 to 1795 becomes Missing entries every 10
    // s.
    rows.push_back({11, 1800, 10, Ramp(700, -2, 7)});
    // A station 2 row, which every expected list leaves out.
    rows.push_back({11, 300, 10, Ramp(1400, 1, 20), 2});
    // Ends at 3590 + 4 × 10 = 3630, past the window end of 3600, so it is left out too.
    rows.push_back({11, 3590, 10, Ramp(800, 1, 5)});
    return rows;
}

// Builds one INSERT for the data-log table, naming columns D01 onward for as many samples as the
// row has. I_USED is that count.
std::string InsertRow(const LogRow& row) {
    std::string columns;
    std::string values;
    for (std::size_t k = 0; k < row.samples.size(); ++k) {
        char name[8];
        // "%02zu" gives D01 to D20, and 8 bytes hold ", D20" with its terminator.
        std::snprintf(name, sizeof name, ", D%02zu", k + 1);
        columns += name;
        // std::to_string writes six decimals, for example 1.010000, and a nullopt sample is
        // written as NULL.
        values += ", " + (row.samples[k] ? std::to_string(*row.samples[k]) : "NULL");
    }
    return "INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED" + columns +
           ") VALUES ('" + Iso(row.start) + "', '" + Iso(row.end()) + "', " +
           std::to_string(row.station) + ", " + std::to_string(row.item) + ", " +
           std::to_string(row.freq) + ", " + std::to_string(row.samples.size()) + values + ");";
}

// Each test gets its own temporary installation, written in full by SetUp before the test starts
// the program on it.
class VerbsTest : public ::testing::Test {
protected:
    void SetUp() override { WriteInstallation("PLANT", "Dorevoz"); }

    // Fills the placeholders of the configuration template, then builds the databases again. A
    // test may call it a second time to rewrite the installation with another data-log name or
    // table.
    void WriteInstallation(const std::string& dataLog, const std::string& dataLogTable) {
        std::string ini = ReadText(std::string(TESTS_SOURCE_DIR) + "/app/fixtures/trendview.INI");
        Replace(ini, "@DBPATH@", dir_.Path().string());
        Replace(ini, "@DATALOG@", dataLog);
        Replace(ini, "@DATALOGTABLE@", dataLogTable);
        std::ofstream(dir_.File("trendview.INI"), std::ios::binary) << ini;
        // Removing the plant database and its SQLite side files lets a second call create the
        // tables afresh instead of finding them already there.
        for (const char* file : {"PLANT.MDB", "PLANT.MDB-wal", "PLANT.MDB-shm"})
            std::filesystem::remove(dir_.File(file));
        ASSERT_EQ(CreateTableInFile(dir_.File("VELA.MDB"), "LOG_INFO"), 0);
        for (const char* table : {"DOREVOZ", "TRENDH", "TRENDD", "ITEMS", "LOG_CFGD", "TBL_AREE",
                                  "TBL_TIPOVAL", "TBL_STAZIONI", "FASI", "COLORI"})
            ASSERT_EQ(CreateTableInFile(dir_.File("PLANT.MDB"), table), 0) << table;
        RawConnection plant(dir_.File("PLANT.MDB"));
        // The fixture SQL fills the other plant tables. The data-log rows and the phase record
        // follow in one transaction.
        plant.Run(ReadText(std::string(TESTS_SOURCE_DIR) + "/trenddata/fixtures/plant.sql"));
        std::string rows = "BEGIN;";
        for (const LogRow& row : PlantRows())
            rows += InsertRow(row);
        // One FASI record for item 10, phase 2, from 10:10 to 10:25. The render test expects it as
        // a green band.
        plant.Run(rows + "INSERT INTO FASI VALUES (10, '" + Iso(600) + "', '" + Iso(1500) +
                  "', 2); COMMIT;");
    }

    // Starts the built program with --home pointing at the installation and waits up to a minute.
    // A timeout fails the test, but whatever was collected is still returned.
    ProcessResult Run(const QStringList& arguments) {
        QProcess process;
        process.start(TRENDVIEW_EXE,
                      QStringList{"--home", QString::fromStdString(dir_.Path().string())} +
                          arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    // A span of 60 from 10:00 on the fixture day, the hour that ExpectedEntries models as seconds
    // 0 to 3600.
    static QStringList Window() { return {"--start", "14/03/2026 10:00", "--span", "60"}; }

    TempDir dir_;
};

TEST_F(VerbsTest, ExportWritesTheEntriesTheRowsGive) {
    const ProcessResult result =
        Run(QStringList{"export", "1"} + Window() + QStringList{"-o", "-", "--format", "samples"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // Pen 1 of trend 1 is item 12 and pen 2 is item 11.
    std::map<int, std::vector<Entry>> expected{{1, ExpectedEntries(PlantRows(), 12, 0, 3600)},
                                               {2, ExpectedEntries(PlantRows(), 11, 0, 3600)}};
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), expected[1].size() + expected[2].size());
    // index counts lines per pen, so each pen's lines must be numbered 1, 2, … in order, while
    // lines of the two pens may come in any mix.
    std::map<int, int> index;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = Split(line, ';');
        ASSERT_EQ(fields.size(), 4u) << line;
        const int pen = std::stoi(fields[0]);
        const int i = ++index[pen];
        ASSERT_EQ(std::stoi(fields[1]), i) << line;
        const Entry& entry = expected.at(pen).at(static_cast<std::size_t>(i - 1));
        EXPECT_EQ(fields[2], ExportTime(entry.second)) << line;
        EXPECT_DOUBLE_EQ(std::stod(fields[3]), entry.value) << line;
    }
    // Item 12's first sample is 1 at 10:00:00, written with no decimals.
    EXPECT_NE(result.out.find("1;1;14/03/2026 10:00:00.000;1\n"), std::string::npos);
    // At least one gap must be written as -9999.
    EXPECT_NE(result.out.find(";-9999\n"), std::string::npos);
}

TEST_F(VerbsTest, ExportWritesAFile) {
    const std::string file = dir_.File("samples.txt");
    const ProcessResult result =
        Run(QStringList{"export", "4"} + Window() +
            QStringList{"-o", QString::fromStdString(file), "--format", "samples"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The line count equals item 11's expected entries alone, so trend 4 is expected to export
    // that item's entries and nothing more.
    EXPECT_EQ(Lines(ReadText(file)).size(), ExpectedEntries(PlantRows(), 11, 0, 3600).size());
}

// The fields of a comma-separated line, quotes taken off.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one empty field, so a line without commas gives one field. Commas inside quotes
    // stay in the field, and quote marks and '\r' are dropped.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

// The text copy's field of a second: the first entry of that second in
// engineering units, "n/a" when there is none or it is missing.
std::string CsvValue(const std::vector<Entry>& entries, int second, double plcMax,
                     double rangeMax) {
    // Only the first entry at a second counts. Where the trailing Missing run repeats the last
    // sample's second, as at 1795 for item 12, the sample is read and not the gap after it.
    for (const Entry& entry : entries) {
        if (entry.second != second)
            continue;
        if (entry.value == Missing)
            return "n/a";
        char text[32];
        // Scales the logged value from 0..plcMax to 0..rangeMax. 600 tenths of pen 2 gives 600 /
        // 1500 × 150 = 60, written "60"; 1 for pen 1 gives 0.01, written "0,01".
        std::snprintf(text, sizeof text, "%.15g", entry.value / plcMax * rangeMax);
        std::string value = text;
        Replace(value, ".", ",");
        return value;
    }
    return "n/a";
}

TEST_F(VerbsTest, CsvWritesOneLinePerSecondInEngineeringUnits) {
    // The C locale leaves the regional settings at their defaults: decimal
    // comma, short date dd/mm/yy.
    const bool hadLocale = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray locale = qgetenv("LC_ALL");
    qputenv("LC_ALL", "C");
    const ProcessResult result =
        Run(QStringList{"export", "1"} + Window() + QStringList{"-o", "-", "--format", "csv"});
    if (hadLocale)
        qputenv("LC_ALL", locale);
    else
        qunsetenv("LC_ALL");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // A header, then one line for each second from 0 to 3600 inclusive: 1 + 3601 = 3602.
    ASSERT_EQ(lines.size(), 3602u);
    EXPECT_EQ(lines[0], "Data/Ora,PENNA 1,TT101 TEMPERATURA\r");
    const std::vector<Entry> pen1 = ExpectedEntries(PlantRows(), 12, 0, 3600);
    const std::vector<Entry> pen2 = ExpectedEntries(PlantRows(), 11, 0, 3600);
    for (int second = 0; second <= 3600; ++second) {
        const std::vector<std::string> fields = CsvFields(lines[static_cast<size_t>(second) + 1]);
        ASSERT_EQ(fields.size(), 3u) << lines[static_cast<size_t>(second) + 1];
        // The date is dd/mm/yy with a two-digit year, followed by a blank.
        EXPECT_EQ(fields[0].substr(0, 9), "14/03/26 ");
        // Pen 1 is scaled from 0..500 to 0..5 and pen 2 from 0..1500 to 0..150.
        EXPECT_EQ(fields[1], CsvValue(pen1, second, 500, 5)) << second;
        EXPECT_EQ(fields[2], CsvValue(pen2, second, 1500, 150)) << second;
    }
}

// Without --format the text copy is chosen from the .csv name. The file must pass 32000 bytes and
// hold all 3602 lines.
TEST_F(VerbsTest, CsvGoesToAFileWithoutTheClipboardCut) {
    const std::string file = dir_.File("copy.csv");
    const ProcessResult result = Run(QStringList{"export", "1"} + Window() +
                                     QStringList{"-o", QString::fromStdString(file)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_GT(ReadText(file).size(), 32000u);
    EXPECT_EQ(Lines(ReadText(file)).size(), 3602u);
}

TEST_F(VerbsTest, WorkbookIsWrittenWithItsSheetsAndRange) {
    const std::string file = dir_.File("book.xlsx");
    const ProcessResult result = Run(QStringList{"export", "1"} + Window() +
                                     QStringList{"-o", QString::fromStdString(file)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The .xlsx file is a zip archive; unzip -p prints its workbook part to standard output, so
    // the unzip program must be on the path.
    QProcess unzip;
    unzip.start("unzip", {"-p", QString::fromStdString(file), "xl/workbook.xml"});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const std::string workbook = unzip.readAllStandardOutput().toStdString();
    EXPECT_NE(workbook.find("<sheet name=\"Dati\""), std::string::npos) << workbook;
    EXPECT_NE(workbook.find("<sheet name=\"Grafico\""), std::string::npos) << workbook;
    // One row every 5 s, the shortest period of the pens, over the hour.
    EXPECT_NE(workbook.find("<definedName name=\"ChartDataRange\">Dati!$A$2:$C$723<"),
              std::string::npos)
        << workbook;
}

// The layout line: PlotLeft=.. PlotTop=.. PlotWidth=.. PlotHeight=.. XDivisions=..
std::map<std::string, int> Layout(const std::string& out) {
    // Splits each space-separated field of the first output line at its '=' into a name and a
    // whole number. at(0) throws if there is no output.
    std::map<std::string, int> values;
    for (const std::string& field : Split(Lines(out).at(0), ' ')) {
        const std::size_t equals = field.find('=');
        values[field.substr(0, equals)] = std::stoi(field.substr(equals + 1));
    }
    return values;
}

TEST_F(VerbsTest, RenderDrawsTheCurveWhereTheRowsPutIt) {
    const std::string file = dir_.File("trend.png");
    const ProcessResult result =
        Run(QStringList{"render", "1"} + Window() +
            QStringList{"--size", "800x600", "--layout", "-o", QString::fromStdString(file)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::map<std::string, int> layout = Layout(result.out);
    ASSERT_EQ(layout.size(), 5u) << result.out;
    // Twelve divisions over the hour, one every five minutes.
    EXPECT_EQ(layout.at("XDivisions"), 12);
    const QImage image(QString::fromStdString(file));
    ASSERT_EQ(image.size(), QSize(800, 600));
    // Item 11 logs tenths: 600 is 60.0 of 0..150, from 10:10:35 to 10:20:25.
    const int left = layout.at("PlotLeft");
    const int width = layout.at("PlotWidth");
    const int bottom = layout.at("PlotTop") + layout.at("PlotHeight");
    // The column of 10:15 is 900 of 3600 seconds, a quarter of the plot width, rounded to the
    // nearest pixel; a width of 700 gives left + 175.
    const int x = left + static_cast<int>(std::floor(900.0 / 3600 * width + 0.5));
    // 60 of 0..150 is 0.4 of the plot height, counted up from the bottom edge.
    const int y = bottom - static_cast<int>(std::floor(0.4 * layout.at("PlotHeight") + 0.5));
    // Pen 2's curve is expected in pure yellow at that pixel.
    EXPECT_EQ(image.pixelColor(x, y), QColor(255, 255, 0)) << x << "," << y;
    // The phase band of phase 2 (green) above the plot, from 10:10 to 10:25.
    const int phaseX = left + static_cast<int>(std::floor(1000.0 / 3600 * width + 0.5));
    EXPECT_EQ(image.pixelColor(phaseX, layout.at("PlotTop") - 28), QColor(0, 255, 0));
}

// The phase bands keep their colours; everything from the plot down is black
// on white.
TEST_F(VerbsTest, MonoRendersBlackOnWhite) {
    const std::string file = dir_.File("mono.png");
    const ProcessResult result =
        Run(QStringList{"render", "1"} + Window() +
            QStringList{"--mode", "mono", "--layout", "-o", QString::fromStdString(file)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image(QString::fromStdString(file));
    int black = 0;
    // Every pixel from 20 pixels above the plot top to the bottom must be pure black or pure
    // white. The alpha byte is masked off before the comparison.
    for (int y = Layout(result.out).at("PlotTop") - 20; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(pixel == 0 || pixel == 0xFFFFFF) << x << "," << y;
            black += pixel == 0;
        }
    // More than 1000 black pixels shows that something was drawn, not just a blank picture.
    EXPECT_GT(black, 1000);
}

// The ruler at 10:15 as a click there: item 11 (pen 2) logs 600 tenths from
// 10:10:35 to 10:20:25.
TEST_F(VerbsTest, RenderPutsTheRulerAndPrintsTheReadout) {
    const std::string file = dir_.File("ruler.png");
    const ProcessResult result =
        Run(QStringList{"render", "1"} + Window() +
            QStringList{"--ruler", "14/03/2026 10:15", "-o", QString::fromStdString(file)});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // Three lines: the ruler's time, a line not checked here, and the pen's readout.
    ASSERT_EQ(lines.size(), 3u) << result.out;
    EXPECT_EQ(lines[0], "ruler;14/03  10:15");
    // The readout uses a decimal comma: item 11 holds 600 tenths at 10:15, shown as 60,0.
    EXPECT_EQ(lines[2], "pen;60,0");
    const QImage image(QString::fromStdString(file));
    ASSERT_FALSE(image.isNull());
}

// The values table of the window: a row every ten seconds, each cell the
// first sample at or after the row's time.
TEST_F(VerbsTest, ExportWritesTheValuesTable) {
    const ProcessResult result =
        Run(QStringList{"export", "1"} + Window() + QStringList{"-o", "-", "--format", "values"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    // A header and a row every 10 s from 10:00 to 11:00 inclusive: 3600 / 10 + 1 = 361.
    ASSERT_EQ(lines.size(), 1u + 361u);
    EXPECT_EQ(lines[0], "Data / Ora;;TT101 TEMPERATURA");
    EXPECT_EQ(lines[1].rfind("14/03/26 10:00:00;", 0), 0u) << lines[1];
    // Row 90 is 900 s, 10:15. Pen 1's cell is copied from the line itself, so only the time and
    // pen 2's 60,0 are checked.
    EXPECT_EQ(lines[1 + 90], "14/03/26 10:15:00;" + Split(lines[1 + 90], ';')[1] + ";60,0");
}

TEST_F(VerbsTest, RenderWritesPdfAndSvg) {
    // Each file is recognised by how it starts: a PDF with "%PDF" and an SVG with an XML
    // declaration.
    for (const char* name : {"trend.pdf", "trend.svg"}) {
        const std::string file = dir_.File(name);
        const ProcessResult result = Run(QStringList{"render", "1"} + Window() +
                                         QStringList{"-o", QString::fromStdString(file)});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::string text = ReadText(file);
        EXPECT_EQ(text.rfind(name == std::string("trend.pdf") ? "%PDF" : "<?xml", 0), 0u) << name;
    }
}

TEST_F(VerbsTest, ListGivesEveryTrend) {
    const ProcessResult result = Run({"list"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The blanks around trend 1's name are expected as stored; trends 2 to 4 have an empty note.
    EXPECT_EQ(Lines(result.out),
              (std::vector<std::string>{"1;  Reattore prova  ;Nota del trend", "2;Vuoto;",
                                        "3;Troppe penne;", "4;Senza fasi;"}));
}

// An argument list, the exit status expected, and text the single error line must contain. In
// these cases the status is 1 when the trend itself cannot be used and 2 when the arguments are
// wrong.
struct FailureCase {
    const char* name;
    std::vector<const char*> arguments;
    int exitCode;
    const char* reason;
};

void PrintTo(const FailureCase& value, std::ostream* out) {
    *out << value.name;
}

// Joins the full installation fixture with the parameters, so every failure runs against the same
// plant data.
class VerbFailureTest : public VerbsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VerbFailureTest, EndsWithOneLine) {
    QStringList arguments;
    for (const char* argument : GetParam().arguments)
        arguments << argument;
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    // Every failure ends with exactly one line on standard error.
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
}

// "-5" is read as a trend code while "--span" after --start is not taken as its value. Since
// DefaultSpanPastYear9999 must fail from 23:00, the default span is longer than 59:59.
INSTANTIATE_TEST_SUITE_P(
    Failures, VerbFailureTest,
    ::testing::Values(
        FailureCase{"UnknownTrend", {"render", "99", "-o", "x.png"}, 1, "trend 99 does not exist"},
        FailureCase{"TooManyPens", {"render", "3", "-o", "x.png"}, 1, "trend 3 cannot be opened"},
        FailureCase{"BadDate",
                    {"render", "1", "--start", "31/02/2026 10:00", "-o", "x.png"},
                    2,
                    "is no date"},
        FailureCase{"CodeNotANumber", {"render", "uno", "-o", "x.png"}, 2, "whole number"},
        FailureCase{"NoOutput", {"render", "1"}, 2, "-o FILE"},
        FailureCase{"UnknownPictureType", {"render", "1", "-o", "x.bmp"}, 2, ".png, .pdf or .svg"},
        FailureCase{"BadSize", {"render", "1", "--size", "0x10", "-o", "x.png"}, 2, "--size"},
        FailureCase{"BadSpan", {"export", "1", "--span", "-5", "-o", "-"}, 2, "--span"},
        FailureCase{"BadMode", {"render", "1", "--mode", "grey", "-o", "x.png"}, 2, "--mode"},
        FailureCase{
            "RulerNoDate", {"render", "1", "--ruler", "25:00", "-o", "x.png"}, 2, "--ruler"},
        FailureCase{"RulerOutsideTheWindow",
                    {"render", "1", "--start", "14/03/2026 10:00", "--span", "60", "--ruler",
                     "14/03/2026 11:01", "-o", "x.png"},
                    2,
                    "--ruler lies outside the time window"},
        FailureCase{
            "RulerOnlyForPictures",
            {"export", "1", "--ruler", "14/03/2026 10:15", "-o", "-", "--format", "samples"},
            2,
            "--ruler"},
        FailureCase{"UnknownOption", {"render", "1", "--colour", "-o", "x.png"}, 2, "--colour"},
        FailureCase{"WorkbookToStandardOutput",
                    {"export", "1", "-o", "-", "--format", "xlsx"},
                    2,
                    "-o FILE.xlsx"},
        FailureCase{"UnknownFormat",
                    {"export", "1", "-o", "-", "--format", "ods"},
                    2,
                    "xlsx, csv, values or samples"},
        FailureCase{"NoFormat", {"export", "1", "-o", "-"}, 2, "name the format"},
        FailureCase{"ListTakesNoArguments", {"list", "1"}, 2, "no arguments"},
        FailureCase{"UnknownGlobalOption", {"--bogus"}, 2, "--bogus"},
        FailureCase{"StartLacksItsValue",
                    {"render", "1", "--start", "--span", "60", "-o", "x.png"},
                    2,
                    "--start needs a value"},
        FailureCase{"ModeLacksItsValue",
                    {"render", "1", "--mode", "-o", "x.png"},
                    2,
                    "--mode needs a value"},
        FailureCase{"OutputLacksItsValue",
                    {"export", "1", "-o", "--format", "samples"},
                    2,
                    "-o needs a value"},
        FailureCase{"LastOptionLacksItsValue",
                    {"render", "1", "-o", "x.png", "--span"},
                    2,
                    "--span needs a value"},
        FailureCase{"HomeLacksItsValue", {"--home", "--version"}, 2, "--home needs a folder"},
        FailureCase{"CodeWithAFraction", {"render", "1.0", "-o", "x.png"}, 2, "whole number"},
        FailureCase{
            "NegativeCodeIsACode", {"render", "-5", "-o", "x.png"}, 1, "trend -5 does not exist"},
        FailureCase{"WindowPastYear9999",
                    {"render", "1", "--start", "31/12/9999 20:00", "--span", "480", "-o", "x.png"},
                    2,
                    "ends after 31/12/9999 23:59:59"},
        FailureCase{
            "DefaultSpanPastYear9999",
            {"export", "1", "--start", "31/12/9999 23:00", "-o", "-", "--format", "samples"},
            2,
            "ends after 31/12/9999 23:59:59"},
        FailureCase{"SpanPastYear9999",
                    {"export", "1", "--span", "1e15", "-o", "-", "--format", "samples"},
                    2,
                    "ends after 31/12/9999 23:59:59"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

struct AcceptedCase {
    const char* name;
    std::vector<const char*> arguments;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

class VerbArgumentsTest : public VerbsTest, public ::testing::WithParamInterface<AcceptedCase> {};

// Every accepted case is an export of samples to standard output, which must end with status 0 and
// nothing on standard error.
TEST_P(VerbArgumentsTest, AreAccepted) {
    QStringList arguments{"export"};
    for (const char* argument : GetParam().arguments)
        arguments << argument;
    const ProcessResult result = Run(arguments + QStringList{"-o", "-", "--format", "samples"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// Blanks around the code and a leading plus are accepted. A span of 480 from 15:59:59 ends exactly
// at 23:59:59 on 31/12/9999, the latest end allowed, while the same span from 20:00 is refused.
INSTANTIATE_TEST_SUITE_P(
    Accepted, VerbArgumentsTest,
    ::testing::Values(AcceptedCase{"CodeWithALeadingBlank", {" 1", "--span", "60"}},
                      AcceptedCase{"CodeWithATrailingBlank", {"1 ", "--span", "60"}},
                      AcceptedCase{"CodeWithAPlus", {"+1", "--span", "60"}},
                      AcceptedCase{"WindowEndingOnTheLastSecond",
                                   {"1", "--start", "31/12/9999 15:59:59", "--span", "480"}}),
    [](const ::testing::TestParamInfo<AcceptedCase>& info) { return info.param.name; });

// Shares the plant fixture; each test breaks the installation before it runs a verb.
class BrokenInstallationTest : public VerbsTest {};

TEST_F(BrokenInstallationTest, NoDataLogTableEndsTheVerb) {
    // Writes the installation again with NODATALOG as the data-log table name.
    WriteInstallation("PLANT", "NODATALOG");
    const ProcessResult result = Run(QStringList{"export", "1", "-o", "-", "--format", "samples"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no data-log table"), std::string::npos) << result.err;
}

TEST_F(BrokenInstallationTest, AnUnreadableDatabaseEndsWithItsError) {
    // Truncating replaces the plant database with plain text, so opening it fails and the error
    // line must name the file.
    std::ofstream(dir_.File("PLANT.MDB"), std::ios::binary | std::ios::trunc) << "not a database";
    const ProcessResult result = Run(QStringList{"render", "1", "-o", "x.png"});
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("PLANT.MDB"), std::string::npos) << result.err;
}

// Every file and folder of the installation with the size and a hash of what
// it holds.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // Folders get a trailing slash and an empty value, and files get their size and std::hash.
    // Comparing two snapshots shows any file added, removed or changed, short of a hash collision.
    std::map<std::string, std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(item.path(), folder).string();
        if (!item.is_regular_file()) {
            files[name + "/"] = "";
            continue;
        }
        const std::string bytes = ReadText(item.path().string());
        files[name] = std::to_string(bytes.size()) + " bytes, hash " +
                      std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// The data log in a file of its own, DATALOG.MDB, with the start-up table
// creation asked for as the default configuration asks for it.
class ReadOnlyVerbsTest : public VerbsTest {
protected:
    // Replaces the base SetUp, so the installation is written once with DATALOG as the data-log
    // database. The DBCreate1=0 line is matched together with its newline, so it is removed whole.
    void SetUp() override {
        WriteInstallation("DATALOG", "Dorevoz");
        std::string ini = ReadText(dir_.File("trendview.INI"));
        Replace(ini, "DBCreate1=0\n", "");
        std::ofstream(dir_.File("trendview.INI"), std::ios::binary | std::ios::trunc) << ini;
    }

    std::string DataLog() const { return dir_.File("DATALOG.MDB"); }

    // Creates the data-log table in DATALOG.MDB and fills it with the same rows as the plant
    // database. The corrupt and truncated cases call it before they damage the file.
    void WriteDataLog() {
        ASSERT_EQ(CreateTableInFile(DataLog(), "DOREVOZ"), 0);
        std::string rows = "BEGIN;";
        for (const LogRow& row : PlantRows())
            rows += InsertRow(row);
        RawConnection(DataLog()).Run(rows + "COMMIT;");
    }

    // Runs a verb, its output outside the installation, and checks that it
    // left every file of the installation as it was.
    ProcessResult RunReadOnly(const QStringList& arguments) {
        const auto before = Snapshot(dir_.Path());
        const ProcessResult result = Run(arguments);
        // A failure names the arguments of the run that changed the installation.
        EXPECT_EQ(Snapshot(dir_.Path()), before) << arguments.join(' ').toStdString();
        return result;
    }

    // Output files go to a second temporary folder, so they never appear in the installation's
    // snapshot.
    QString Output(const char* name) const { return QString::fromStdString(out_.File(name)); }

    TempDir out_;
};

TEST_F(ReadOnlyVerbsTest, LeaveTheInstallationAsTheyFoundIt) {
    WriteDataLog();
    // With VELA.MDB gone, each verb must still succeed, and the snapshot shows the file is not
    // created again.
    std::filesystem::remove(dir_.File("VELA.MDB"));
    EXPECT_EQ(RunReadOnly({"list"}).exitCode, 0);
    EXPECT_EQ(
        RunReadOnly(QStringList{"render", "1"} + Window() + QStringList{"-o", Output("trend.png")})
            .exitCode,
        0);
    EXPECT_EQ(RunReadOnly(QStringList{"export", "1"} + Window() +
                          QStringList{"-o", "-", "--format", "samples"})
                  .exitCode,
              0);
    // A failing verb must leave the installation untouched as well.
    EXPECT_EQ(RunReadOnly(QStringList{"render", "99", "-o", Output("none.png")}).exitCode, 1);
}

// An output named after a database of the installation, however it is
// spelt, is refused before anything is written there.
TEST_F(ReadOnlyVerbsTest, NeverWriteOverADatabaseOfTheInstallation) {
    WriteDataLog();
    const QString dir = QString::fromStdString(dir_.Path().string());
    for (const char* format : {"samples", "csv", "values", "xlsx"}) {
        // "/./" still names the plant database, so the refusal cannot rest on the path text alone.
        for (const QString& output : {dir + "/DATALOG.MDB", dir + "/./PLANT.MDB"}) {
            const ProcessResult result = RunReadOnly(QStringList{"export", "1"} + Window() +
                                                     QStringList{"-o", output, "--format", format});
            // Status 2 for every format, and RunReadOnly checks that nothing in the installation
            // was written.
            EXPECT_EQ(result.exitCode, 2) << format << " " << output.toStdString();
            EXPECT_NE(result.err.find("is a database of the installation"), std::string::npos)
                << result.err;
        }
    }
}

TEST_F(ReadOnlyVerbsTest, ARowWithoutAReadableDateIsLeftOutAndTold) {
    WriteDataLog();
    // Minute 61 cannot be read as a time, so this row is expected to be skipped and counted on
    // standard error.
    RawConnection(DataLog()).Run(
        "INSERT INTO DOREVOZ (LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED, D01) "
        "VALUES ('2026-03-14 10:61:00', '2026-03-14 10:62:00', 1, 12, 5, 1, 9);");
    const ProcessResult result = RunReadOnly(QStringList{"export", "1"} + Window() +
                                             QStringList{"-o", "-", "--format", "samples"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("1 data-log row(s) left out"), std::string::npos) << result.err;
    const std::size_t pen1 = ExpectedEntries(PlantRows(), 12, 0, 3600).size();
    const std::size_t pen2 = ExpectedEntries(PlantRows(), 11, 0, 3600).size();
    // The extra row changes nothing in the output: the line count is still the two pens' expected
    // entries.
    EXPECT_EQ(Lines(result.out).size(), pen1 + pen2);
}

// The ways DATALOG.MDB is made unusable; MakeBadDataLog builds each of them.
enum class BadFile { Missing, Empty, Text, Jet, Folder, Truncated, Corrupt };

struct BadDataLogCase {
    const char* name;
    BadFile file;
    const char* reason; // a part of the one line the verb prints
};

void PrintTo(const BadDataLogCase& value, std::ostream* out) {
    *out << value.name;
}

class BadDataLogTest : public ReadOnlyVerbsTest,
                       public ::testing::WithParamInterface<BadDataLogCase> {
protected:
    void MakeBadDataLog(BadFile kind) {
        switch (kind) {
        case BadFile::Missing:
            // Nothing is written, so the data-log file does not exist.
            return;
        case BadFile::Empty:
            return WriteFile(DataLog(), "");
        case BadFile::Text:
            return WriteFile(DataLog(), "LOG_START;I_COD;D01\n");
        case BadFile::Jet:
            // The length 24 is passed so the embedded zero bytes stay in the string; built from
            // the literal alone it would stop at the first zero.
            return WriteFile(DataLog(), std::string("\0\1\0\0Standard Jet DB\0\0\0\0\0", 24));
        case BadFile::Folder:
            // A folder takes the data-log file's place.
            std::filesystem::create_directory(DataLog());
            return;
        case BadFile::Truncated:
            WriteDataLog();
            // Keeps the first 4096 bytes of a valid data log and drops the rest.
            std::filesystem::resize_file(DataLog(), 4096);
            return;
        case BadFile::Corrupt: {
            WriteDataLog();
            std::string bytes = ReadText(DataLog());
            // Every byte after the first 4096 is overwritten with 0x55, keeping the start of the
            // file as it was.
            std::fill(bytes.begin() + 4096, bytes.end(), '\x55');
            return WriteFile(DataLog(), bytes);
        }
        }
    }
};

TEST_P(BadDataLogTest, IsNamedWithItsCauseAndLeftAlone) {
    MakeBadDataLog(GetParam().file);
    // Render must end with status 1 whatever the file's state, and RunReadOnly checks that the bad
    // file was not touched.
    const ProcessResult result = RunReadOnly(QStringList{"render", "1", "-o", Output("x.png")});
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(Lines(result.err).size(), 1u) << result.err;
    EXPECT_NE(result.err.find("DATALOG.MDB"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadDataLogTest,
    ::testing::Values(BadDataLogCase{"Missing", BadFile::Missing, "error 3024"},
                      BadDataLogCase{"Empty", BadFile::Empty, "empty"},
                      BadDataLogCase{"Text", BadFile::Text, "not a database"},
                      BadDataLogCase{"Jet", BadFile::Jet, "Jet file"},
                      BadDataLogCase{"Folder", BadFile::Folder, "folder"},
                      BadDataLogCase{"Truncated", BadFile::Truncated, "malformed"},
                      BadDataLogCase{"Corrupt", BadFile::Corrupt, "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder given relative to the working folder is that folder, whatever the
// configuration's own relative folders.
TEST_F(VerbsTest, RelativeHomeIsReadFromTheWorkingFolder) {
    QProcess process;
    // The working folder is the installation's parent and --home gives only the folder's name, so
    // the program has to resolve it against the working folder.
    process.setWorkingDirectory(QString::fromStdString(dir_.Path().parent_path().string()));
    process.start(TRENDVIEW_EXE,
                  {"--home", QString::fromStdString(dir_.Path().filename().string()), "list"});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Some output shows the trends were read from the folder that was meant.
    EXPECT_FALSE(process.readAllStandardOutput().isEmpty());
}

// ---- query ------------------------------------------------------------------------

class QueryVerbTest : public VerbsTest {
protected:
    void SetUp() override {
        VerbsTest::SetUp();
        // XDG_CACHE_HOME points into the installation for the program that Run starts, and the two
        // Jet sample databases are copied in for the query tests.
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(dir_.File("cache")));
        for (const char* name : {"nwind.mdb", "DateTestDatabase.mdb"})
            std::filesystem::copy_file(
                std::string(TESTS_SOURCE_DIR) + "/platform/fixtures/jet/" + name, dir_.File(name));
    }
    // The first argument is a table name of the installation or the path of a database file; the
    // second is the SQL statement.
    ProcessResult Query(const std::string& database, const std::string& sql) {
        return Run({"query", QString::fromStdString(database), QString::fromStdString(sql)});
    }
};

TEST_F(QueryVerbTest, TableOfTheTableListQueriesItsDatabase) {
    const ProcessResult result = Query("DOREVOZ", "SELECT count(*) AS N FROM DOREVOZ");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // CRLF line ends. count(*) includes every row PlantRows inserts, including the station 2 and
    // out-of-window rows: 22 in all.
    EXPECT_EQ(result.out, "N\r\n" + std::to_string(PlantRows().size()) + "\r\n");
}

// Dates in the storage form, NULL as nothing, numbers as short as they read
// back, texts quoted when they hold a separator, a quote or a line end.
TEST_F(QueryVerbTest, JetFileRowsComeAsCsv) {
    // The file's bytes are kept, to show afterwards that the query left the Jet file unchanged.
    const std::string before = FileBytes(dir_.File("nwind.mdb"));
    ProcessResult result = Query(dir_.File("nwind.mdb"),
                                 "SELECT OrderID, OrderDate, ShipRegion, Freight, ShipName FROM "
                                 "Orders WHERE OrderID = 10331");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A NULL ShipRegion gives an empty field, and the apostrophe in the name needs no quotes.
    EXPECT_EQ(result.out, "OrderID,OrderDate,ShipRegion,Freight,ShipName\r\n"
                          "10331,1994-11-16 00:00:00,,10.19,Bon app'\r\n");
    result = Query(dir_.File("DateTestDatabase.mdb"),
                   "SELECT IDCol, LongTextCol FROM DateTest WHERE IDCol >= 5 ORDER BY IDCol");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // A literal backslash-r-backslash-n stays unquoted, while a real CRLF inside a value puts the
    // field in double quotes.
    EXPECT_EQ(result.out, "IDCol,LongTextCol\r\n5,Escaped new line \\r\\n in field\r\n"
                          "6,\"New line\r\nin field\"\r\n");
    EXPECT_TRUE(FileBytes(dir_.File("nwind.mdb")) == before);
}

struct QueryFailureCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* reason;
};

void PrintTo(const QueryFailureCase& value, std::ostream* out) {
    *out << value.name;
}

class QueryFailureTest : public QueryVerbTest,
                         public ::testing::WithParamInterface<QueryFailureCase> {};

TEST_P(QueryFailureTest, EndsWithItsStatusAndReason) {
    QStringList arguments{"query"};
    for (const std::string& arg : GetParam().args)
        arguments << QString::fromStdString(arg);
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exitCode, GetParam().status);
    // A refused query writes nothing to standard output.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
}

// Status 2 for arguments that name no database or statement, and 1 for errors the database engine
// reports, such as the refused DELETE.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryFailureTest,
    ::testing::Values(
        QueryFailureCase{"NoStatement", {"DOREVOZ"}, 2, "name a database and a statement"},
        QueryFailureCase{"UnknownTable", {"NOSUCH", "SELECT 1"}, 2, "neither a database file"},
        QueryFailureCase{"EngineError", {"DOREVOZ", "SELECT * FROM Missing"}, 1, "error 3078"},
        QueryFailureCase{"WriteRefused", {"DOREVOZ", "DELETE * FROM DOREVOZ"}, 1, "error 3027"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BrokenInstallationTest, NoConfigurationEndsTheVerb) {
    std::filesystem::remove(dir_.File("trendview.INI"));
    // Without trendview.INI even list ends with status 1.
    const ProcessResult result = Run({"list"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no configuration file"), std::string::npos) << result.err;
}

} // namespace
} // namespace tv::test
