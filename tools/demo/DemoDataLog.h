#pragma once

#include "DemoPlant.h"
#include "PlantSimulator.h"
#include "platform/TableSchemas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tv {

// Times are whole seconds since day 0 (30 Dec 1899 00:00, local time).

// A station that logged nothing from `from` up to, not including, `to`.
struct StationOutage {
    int station;
    std::int64_t from;
    std::int64_t to;
};

// Samples of one item that the instrument could not deliver: logged as NULL.
struct SampleFault {
    int signal;
    std::int64_t from;
    int samples;
};

struct DataLogPlan {
    std::int64_t from;   // first logged sample
    std::int64_t to;     // last logged sample (inclusive)
    std::int64_t warmUp; // the plant runs from here on before logging starts
    std::vector<StationOutage> outages;
    std::vector<SampleFault> faults;
};

// One row of the data log: consecutive samples of one item.
struct DataLogRow {
    std::int64_t start = 0;
    std::int64_t end = 0; // time of its last sample
    int station = 0;
    int item = 0;
    int period = 0;
    int used = 0;
    std::array<std::optional<double>, SamplesPerRow> samples;
};

struct PhaseRow {
    int item;
    std::int64_t start;
    std::int64_t end;
    int phase;
};

// The data an acquisition would have logged for the demo plant over a plan:
// every logged item sampled at its period, twenty samples a row, a row
// closed early when its station stops logging and at the end of the plan.
class DemoDataLog {
public:
    static constexpr std::uint64_t Seed = 20240611;

    explicit DemoDataLog(DataLogPlan plan);

    // Runs the plant and hands every row to sink as the acquisition completes
    // it (so in the order of its record numbers).
    void Run(const std::function<void(const DataLogRow&)>& sink);

    // The phase intervals of the phase items that begin inside the plan, and
    // the one running at its start; the one still running at its end carries
    // its planned end.
    std::vector<PhaseRow> Phases() const;

private:
    bool StationDown(int station, std::int64_t s) const;
    bool Faulty(int signal, std::int64_t s) const;

    DataLogPlan plan_;
    PlantSimulator plant_;
};

} // namespace tv
