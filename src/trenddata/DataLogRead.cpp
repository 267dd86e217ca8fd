#include "trenddata/DataLogRead.h"

#include "platform/DbErrorNumbers.h"
#include "shell/MsgBox.h"
#include "shell/TableDatabase.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <thread>

namespace tv {

namespace {

// Rows left out of a read because their dates cannot be read: recorded once
// per read, naming the first of them (that of the first statement with one).
class UndatedRows {
public:
    void Add(const Recordset& rows) {
        if (count_++ == 0)
            first_ = "LOG_START '" + ToText(rows.Value(1)) + "', LOG_END '" +
                     ToText(rows.Value(2)) + "', I_COD " + ToText(rows.Value(4));
    }

    void Join(const UndatedRows& other) {
        if (count_ == 0)
            first_ = other.first_;
        count_ += other.count_;
    }

    void Record() const {
        if (count_ == 0)
            return;
        RecordError(dberr::TypeMismatch,
                    std::to_string(count_) +
                        " data-log row(s) left out: no readable date (first: " + first_ + ")",
                    "Gestione Visualizzazione Trend", "GestMenu", "LoadTrendData");
    }

private:
    long count_ = 0;
    std::string first_;
};

// What stepping one statement came to.
struct PartOutcome {
    UndatedRows undated;
    std::optional<DbError> failure;
    std::exception_ptr fault; // anything else, thrown again on the calling thread
};

void UnpackRows(Recordset& rows, DataLogUnpacker& unpacker, PartOutcome& outcome) {
    try {
        DataLogRow row;
        for (; !rows.IsEOF(); rows.MoveNext()) {
            if (ReadDataLogRow(rows, row))
                unpacker.AddRow(row);
            else
                outcome.undated.Add(rows);
        }
    } catch (const DbError& error) {
        outcome.failure = error;
    } catch (...) {
        outcome.fault = std::current_exception();
    }
}

// The distinct items of the pens, dealt alternately into two groups; one
// group when there are fewer than two.
std::vector<std::vector<std::int16_t>> ItemGroups(const std::vector<std::int16_t>& items) {
    std::vector<std::int16_t> distinct;
    for (std::int16_t item : items) {
        if (std::find(distinct.begin(), distinct.end(), item) == distinct.end())
            distinct.push_back(item);
    }
    if (distinct.size() < 2)
        return {items};
    std::vector<std::vector<std::int16_t>> groups(2);
    for (std::size_t i = 0; i < distinct.size(); ++i)
        groups[i % 2].push_back(distinct[i]);
    return groups;
}

} // namespace

LoadStatus RecordReadFailure(int number, const std::string& description) {
    RecordError(number, description, "Gestione Visualizzazione Trend", "GestMenu", "LoadTrendData");
    return {LoadResult::ReadFailed, number, description};
}

DataLogRead::DataLogRead(const TableEntry& entry, const TrendWindowState& state,
                         std::int16_t station, std::int16_t dataDbType, int recordsetOptions) {
    const std::vector<std::int16_t> items = DataLogItems(state.Layout, state.Sources);
    const auto groups =
        entry.DbType == 0 ? ItemGroups(items) : std::vector<std::vector<std::int16_t>>{items};
    for (const auto& group : groups) {
        Part part;
        part.db = OpenTableDatabase(entry, true);
        part.rows = part.db->OpenRecordset(DataLogQuery(state.Layout, group, station, dataDbType),
                                           RecordsetType::Dynaset, recordsetOptions);
        parts_.push_back(std::move(part));
    }
}

// Each statement goes before its connection, and the connection opened last
// closes first: a read-only connection removes an empty WAL only when it
// brought it into being (the first one did) and no other is left open.
DataLogRead::~DataLogRead() {
    while (!parts_.empty())
        parts_.pop_back();
}

bool DataLogRead::Empty() const {
    return std::all_of(parts_.begin(), parts_.end(),
                       [](const Part& part) { return part.rows->IsBOF() && part.rows->IsEOF(); });
}

LoadStatus DataLogRead::Unpack(DataLogUnpacker& unpacker) {
    std::vector<PartOutcome> outcomes(parts_.size());
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < parts_.size(); ++i)
        helpers.emplace_back(UnpackRows, std::ref(*parts_[i].rows), std::ref(unpacker),
                             std::ref(outcomes[i]));
    UnpackRows(*parts_[0].rows, unpacker, outcomes[0]);
    for (std::thread& helper : helpers)
        helper.join();
    UndatedRows undated;
    LoadStatus status{LoadResult::Read};
    for (const PartOutcome& outcome : outcomes) {
        undated.Join(outcome.undated);
        if (!outcome.failure)
            continue;
        const LoadStatus failed =
            RecordReadFailure(outcome.failure->number(), outcome.failure->what());
        if (status.result == LoadResult::Read)
            status = failed;
    }
    undated.Record();
    for (const PartOutcome& outcome : outcomes) {
        if (outcome.fault)
            std::rethrow_exception(outcome.fault);
    }
    return status;
}

} // namespace tv
