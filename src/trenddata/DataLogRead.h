#pragma once

#include "platform/Database.h"
#include "shell/SystemConfig.h"
#include "trenddata/DataLogUnpacker.h"
#include "trenddata/LoadTrendData.h"

#include <memory>
#include <vector>

namespace tv {

// The rows of one time window of the data log, opened for unpacking. On a
// database file the pens' items are split in two groups, each read by a
// statement on a connection of its own, and the two are stepped and unpacked
// at once on two threads: SQLite's work on a long window is what a first
// picture waits for, and a row only ever feeds the pen of its item, so the
// two never touch the same series. An ODBC source keeps one statement (a
// second login costs more than it saves), as does a trend of one item.
class DataLogRead {
public:
    // Opens the database and the statements on the calling thread; raises
    // DbError when either cannot be opened.
    DataLogRead(const TableEntry& entry, const TrendWindowState& state, std::int16_t station,
                std::int16_t dataDbType, int recordsetOptions);
    ~DataLogRead();

    // Whether no statement has a row.
    bool Empty() const;
    // Unpacks every row into the unpacker (Finish is left to the caller).
    // Rows without a readable date are left out and recorded once; a
    // failure on the way is recorded and keeps the rows read before it, and
    // the first such failure is returned (LoadResult::Read otherwise).
    LoadStatus Unpack(DataLogUnpacker& unpacker);

private:
    struct Part {
        std::unique_ptr<Database> db;
        std::unique_ptr<Recordset> rows;
    };
    std::vector<Part> parts_;
};

// Records a failed read of the data log in the event log and gives the
// status that tells it.
LoadStatus RecordReadFailure(int number, const std::string& description);

} // namespace tv
