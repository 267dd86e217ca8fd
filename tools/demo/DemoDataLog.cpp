/*
 * Steps the plant simulator from the warm-up time to the end of the plan and turns the samples of
 * logged items into data log rows. Run advances the plant at every step and ignores the samples
 * before plan.from. For each item with elabType 1 that is due at that second, it asks StationDown
 * and Faulty whether to end the row or log a NULL. RowAssembler keeps one open row per signal and
 * hands each finished row to the sink. Phases reads the schedules of that same plant.
 */
#include "DemoDataLog.h"

#include "DemoTime.h"

namespace tv {

namespace {

// Collects the samples of each item into rows.
class RowAssembler {
public:
    explicit RowAssembler(const std::function<void(const DataLogRow&)>& sink)
        : sink_(sink), open_(SignalCount) {}

    void Add(const DemoItem& item, std::int64_t s, std::optional<double> value) {
        DataLogRow& row = open_[item.signal];
        // A row closes when it is full, or when the new sample does not follow the last one at
        // exactly the item's period, for example after a gap.
        if (row.used > 0 && (row.used == SamplesPerRow || s != row.end + item.period))
            Close(item.signal);
        if (row.used == 0)
            row = {s, s, item.station, ItemCode(item.signal), item.period, 0, {}};
        row.samples[row.used++] = value;
        row.end = s;
    }

    void Close(int signal) {
        DataLogRow& row = open_[signal];
        // A row with no samples is never passed to the sink.
        if (row.used > 0)
            sink_(row);
        row.used = 0;
    }

    void CloseAll() {
        for (int signal = 0; signal < SignalCount; ++signal)
            Close(signal);
    }

private:
    // Holds only a reference, so the sink must outlive the assembler; Run keeps both inside one
    // call.
    const std::function<void(const DataLogRow&)>& sink_;
    std::vector<DataLogRow> open_;
};

} // namespace

DemoDataLog::DemoDataLog(DataLogPlan plan)
    : plan_(std::move(plan)), plant_(Seed, plan_.warmUp, plan_.to + Day) {}

bool DemoDataLog::StationDown(int station, std::int64_t s) const {
    for (const StationOutage& outage : plan_.outages)
        if (outage.station == station && s >= outage.from && s < outage.to)
            return true;
    return false;
}

bool DemoDataLog::Faulty(int signal, std::int64_t s) const {
    for (const SampleFault& fault : plan_.faults)
        if (fault.signal == signal && s >= fault.from &&
            s < fault.from + fault.samples * DemoItems()[signal].period)
            return true;
    return false;
}

void DemoDataLog::Run(const std::function<void(const DataLogRow&)>& sink) {
    RowAssembler rows(sink);
    for (std::int64_t s = plan_.warmUp; s <= plan_.to; s += PlantSimulator::StepSeconds) {
        plant_.Advance(s);
        if (s < plan_.from)
            continue;
        for (const DemoItem& item : DemoItems()) {
            // Only items with elabType 1 are logged, and only on whole multiples of their period
            // counted from plan.from.
            if (item.elabType != 1 || (s - plan_.from) % item.period != 0)
                continue;
            if (StationDown(item.station, s)) {
                // An outage closes the open row, so the first sample after the outage starts a new
                // one.
                rows.Close(item.signal);
                continue;
            }
            std::optional<double> value;
            if (!Faulty(item.signal, s))
                value = LoggedValue(item, plant_.Value(item.signal));
            rows.Add(item, s, value);
        }
    }
    rows.CloseAll();
}

std::vector<PhaseRow> DemoDataLog::Phases() const {
    std::vector<PhaseRow> phases;
    for (int r = 0; r < ReactorCount; ++r)
        for (const PhaseInterval& interval : plant_.Schedule(r).Intervals())
            if (interval.end > plan_.from && interval.start <= plan_.to)
                phases.push_back({ItemCode(ReactorSignal(r, Phase)), interval.start, interval.end,
                                  interval.phase});
    return phases;
}

} // namespace tv
