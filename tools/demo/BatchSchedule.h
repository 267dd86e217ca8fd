#pragma once

#include "Noise.h"

#include <cstdint>
#include <vector>

namespace tv {

// Phase numbers of a batch (the codes of COLORI).
enum BatchPhase { Idle, Charge, HeatUp, Reaction, CoolDown, Discharge, Wash, BatchPhaseCount };

// Times are whole seconds since day 0 (30 Dec 1899 00:00, local time).
struct PhaseInterval {
    std::int64_t start;
    std::int64_t end;
    int phase;
    int batch; // counts the batches of the schedule from 0
};

// The recipe of one batch: it varies a little from batch to batch.
struct BatchRecipe {
    double reactionTemperature; // set point of the reaction, degrees C
    double exotherm;            // height of the reaction's heat peak, degrees C
    double fillLevel;           // level reached by the charge, %
};

// The succession of phases of one reactor from a start time on: batch after
// batch, each phase lasting a random time within its recipe's bounds,
// multiples of 10 s, with an occasional long stop between batches.
class BatchSchedule {
public:
    BatchSchedule(const Noise& noise, int reactor, std::int64_t from, std::int64_t to);

    const std::vector<PhaseInterval>& Intervals() const { return intervals_; }
    // The interval holding second s; s must not go back between calls.
    const PhaseInterval& At(std::int64_t s);
    BatchRecipe Recipe(int batch) const;

private:
    const Noise& noise_;
    int reactor_;
    std::vector<PhaseInterval> intervals_;
    std::size_t cursor_ = 0;
};

} // namespace tv
