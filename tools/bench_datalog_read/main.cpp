// Measures how fast the engine reads the data log: a month of 8 pens sampled
// every 10 s (about 100k rows of 27 columns), queried with the data-log
// statement and every value of every row read by position.
//
//   bench_datalog_read [FOLDER]     (default: the system's temporary folder)

#include "platform/Database.h"
#include "platform/DayNumber.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int Pens = 8;
constexpr int Days = 30;
constexpr int Period = 10;        // seconds
// Twenty samples 10 s apart make each row cover 200 s.
constexpr int SamplesPerRow = 20; // D01..D20

// Returns the seconds elapsed on the steady clock since `since`.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// sqlite3_step reports success as SQLITE_DONE or SQLITE_ROW, so both count as success here. Any
// other code prints SQLite's message and ends the process.
void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Writes the whole data log inside one transaction, opened by BEGIN in the setup statement and
// closed by COMMIT after the last insert, so rows are not committed one by one.
void WriteDataLog(const std::string& file, double start) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(file.c_str(), &db), db);
    std::string columns;
    std::string marks;
    for (int k = 1; k <= SamplesPerRow; ++k) {
        // Builds ", D01 REAL" through ", D20 REAL"; the leading zero applies only for k below 10.
        columns += ", D" + std::string(k < 10 ? "0" : "") + std::to_string(k) + " REAL";
        marks += ", ?";
    }
    // The index on LOG_START serves the ORDER BY of the query that is timed later.
    Check(sqlite3_exec(db,
                       ("PRAGMA journal_mode = WAL; CREATE TABLE DOREVOZ (LOG_REC INTEGER PRIMARY "
                        "KEY, LOG_START DATETIME, LOG_END DATETIME, LOG_STAZ SMALLINT, I_COD "
                        "INTEGER, I_FREQ INTEGER, I_USED SMALLINT" +
                        columns + "); CREATE INDEX DOREVOZ_TIME ON DOREVOZ (LOG_START); BEGIN;")
                           .c_str(),
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    // A NULL LOG_REC lets SQLite number the integer primary key. Station 1, frequency 10 and 20
    // used samples are fixed. Parameters 1 to 3 are start, end and item, and parameters 4 to 23
    // are the samples.
    Check(sqlite3_prepare_v2(
              db, ("INSERT INTO DOREVOZ VALUES (NULL, ?, ?, 1, ?, 10, 20" + marks + ")").c_str(),
              -1, &insert, nullptr),
          db);
    const double rowSpan = SamplesPerRow * Period / 86400.0;
    // 30 * 86400 / 200 = 12960 rows per pen, and times 8 pens gives 103680 rows.
    const int rowsPerPen = Days * 86400 / (SamplesPerRow * Period);
    for (int row = 0; row < rowsPerPen; ++row) {
        double rowStart = start + row * rowSpan;
        std::string from = tv::ToIsoDateTime(rowStart);
        std::string to = tv::ToIsoDateTime(rowStart + rowSpan);
        for (int pen = 1; pen <= Pens; ++pen) {
            // SQLITE_TRANSIENT makes SQLite copy the text, since the bound strings are reused.
            sqlite3_bind_text(insert, 1, from.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, to.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, pen);
            for (int k = 0; k < SamplesPerRow; ++k)
                sqlite3_bind_double(insert, 4 + k, pen * 10.0 + (row + k) % 97);
            Check(sqlite3_step(insert), db);
            // The reset is needed before the statement can be bound and stepped again for the next
            // pen.
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// Formats a day number as a Jet date literal, month first and enclosed in #.
std::string JetDate(double day) {
    tv::DateParts d = tv::FromDayNumber(day);
    char text[32];
    std::snprintf(text, sizeof text, "#%02d/%02d/%04d %02d:%02d:%02d#", d.month, d.day, d.year,
                  d.hour, d.minute, d.second);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    std::string file = (folder / "bench_datalog.mdb").string();
    std::filesystem::remove(file);
    const double start = tv::ToDayNumber(2026, 11, 1);

    auto clock = std::chrono::steady_clock::now();
    WriteDataLog(file, start);
    std::printf("write data log     %8.3f s\n", Seconds(clock));

    // The loop opens a second group at pen 1, giving "(... LOG_STAZ = 1 ) AND (I_COD = 1 OR ...
    // I_COD = 8 )".
    std::string sql = "SELECT * FROM Dorevoz WHERE (LOG_START >= " + JetDate(start) +
                      " AND LOG_END <= " + JetDate(start + Days) + " AND LOG_STAZ = 1";
    for (int pen = 1; pen <= Pens; ++pen)
        sql += (pen == 1 ? " ) AND (" : " OR ") + std::string("I_COD = ") + std::to_string(pen);
    sql += " ) ORDER BY LOG_START";

    clock = std::chrono::steady_clock::now();
    // The first timing covers opening the file, preparing the query and reaching the first row.
    auto db = tv::OpenDatabase(file, false, true, "");
    auto rs = db->OpenRecordset(sql);
    std::printf("open, first row    %8.3f s\n", Seconds(clock));

    clock = std::chrono::steady_clock::now();
    long rows = 0;
    double sum = 0;
    for (; !rs->IsEOF(); rs->MoveNext(), ++rows) {
        // Column 1 is LOG_START, read as a date, and columns 7 to 26 are D01 to D20.
        sum += std::get<tv::DateValue>(rs->Value(1)).day;
        for (int column = 7; column < 27; ++column)
            sum += tv::ToNumber(rs->Value(column));
    }
    std::printf("read %6ld rows    %8.3f s\n", rows, Seconds(clock));

    clock = std::chrono::steady_clock::now();
    rs->MoveLast();
    // The count is read after MoveLast, timed together with the move.
    std::printf("MoveLast, count %ld %8.3f s\n", rs->RecordCount(), Seconds(clock));
    rs->Close();
    db->Close();
    std::filesystem::remove(file);
    // The exit status is 0 only when the sum is positive, which it always is for the values
    // written above.
    return sum > 0 ? 0 : 1;
}
