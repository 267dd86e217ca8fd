#pragma once

#include "BatchSchedule.h"
#include "DemoPlant.h"
#include "Noise.h"

#include <array>
#include <cstdint>

namespace tv {

struct PhaseDrive;

// Steps the demo plant in 10-second steps and gives the engineering value of
// every signal: reactors that follow their batch phases, utilities that
// answer their steam and cooling demand, tanks filled by the reactors and
// emptied by pumps and trucks. Deterministic: the same seed and times give
// the same values.
class PlantSimulator {
public:
    static constexpr int StepSeconds = 10;

    // Times are whole seconds since day 0; from is the first step, the
    // schedules reach past to.
    PlantSimulator(std::uint64_t seed, std::int64_t from, std::int64_t to);
    // The schedules keep a reference to the noise of their simulator.
    PlantSimulator(const PlantSimulator&) = delete;
    PlantSimulator& operator=(const PlantSimulator&) = delete;

    // Moves the plant to second s, which is a step after the last one.
    void Advance(std::int64_t s);
    double Value(int signal) const { return values_[signal]; }
    const BatchSchedule& Schedule(int reactor) const { return reactors_[reactor].schedule; }

private:
    struct Reactor {
        BatchSchedule schedule;
        int phase = -1;
        double levelAtPhaseStart = 0;
        double temperature = 20;
        double jacket = 20;
        double condenser = 20;
        double level = 1.5;
        double discharged = 0; // m3 sent to its tank in the last step
    };
    struct Tanks {
        std::array<double, 4> level{30, 40, 50, 45};
        std::array<double, 2> temperature{25, 25};
        bool transferRunning = false;
        int transferSource = 0;
        int transferSteps = 0;
        double transferFlow = 0;
        double diverter = 0;
        bool loadingRunning = false;
        int loadingSteps = 0;
        double truckLeft = 0; // m3 still to load on the truck at the bay
    };
    struct Utilities {
        double steamDemand = 0;
        double slowDemand = 0;
        double steamPressure = 10.5;
        double supply = 20;
        double ret = 22;
        bool fanOn = false;
        double air = 7.0;
        bool compressorLoaded = false;
    };

    void StepReactor(int r, std::int64_t s, double ambient);
    PhaseDrive Drive(int r, std::int64_t s, const PhaseInterval& interval, double heat,
                     double ambient) const;
    void StepUtilities(std::int64_t s, double ambient);
    void StepTanks(std::int64_t s, double ambient);
    double Ambient(std::int64_t s) const;
    double White(int signal, std::int64_t s, double amplitude) const;
    double& V(int signal) { return values_[signal]; }

    Noise noise_;
    std::array<Reactor, ReactorCount> reactors_;
    Tanks tanks_;
    Utilities utilities_;
    std::array<double, SignalCount> values_{};
};

} // namespace tv
