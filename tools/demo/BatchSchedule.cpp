/*
 * Builds one reactor's whole phase timeline up front and answers lookups against it. The
 * constructor fills intervals_ batch by batch from Noise draws. At walks a forward-only cursor
 * over those intervals. Recipe draws a batch's set points on channels apart from the schedule's,
 * so any batch number can be asked for at any time.
 */
#include "BatchSchedule.h"

#include <cmath>

namespace tv {

namespace {

struct Bounds {
    double low; // minutes
    double high;
};

// Phase lengths of the two recipes, in minutes.
constexpr Bounds Lengths[2][BatchPhaseCount] = {
    {{10, 60}, {32, 45}, {50, 70}, {130, 170}, {45, 65}, {25, 35}, {15, 25}},
    {{15, 90}, {28, 40}, {35, 50}, {100, 140}, {35, 50}, {22, 32}, {15, 25}}};

// Noise channel bases. Each reactor takes a block of 16 channels above its base, so reactor 1's
// block starts at 1016 and never meets reactor 0's phase (base+p) or long-stop (base+8) channels.
constexpr std::uint64_t ScheduleChannel = 1000;
constexpr std::uint64_t RecipeChannel = 2000;

std::int64_t TenSeconds(double minutes) {
    // Rounds to whole tens of seconds. For example, 32.47 minutes gives 194.82, which rounds to
    // 195 and becomes 1950 s.
    return static_cast<std::int64_t>(std::llround(minutes * 6.0)) * 10;
}

} // namespace

BatchSchedule::BatchSchedule(const Noise& noise, int reactor, std::int64_t from, std::int64_t to)
    : noise_(noise), reactor_(reactor) {
    const std::uint64_t channel = ScheduleChannel + 16 * static_cast<std::uint64_t>(reactor);
    std::int64_t t = from;
    // A new batch starts only while its start time is not after to, so the last batch can run past
    // to.
    for (int batch = 0; t <= to; ++batch) {
        // Runs Charge through Wash, then BatchPhaseCount, which the modulo turns into Idle, so
        // each batch ends with its idle stop.
        for (int phase = Charge; phase <= BatchPhaseCount; ++phase) {
            const int p = phase % BatchPhaseCount; // the idle stop closes the batch
            // The reactor number selects the row of Lengths, so only reactors 0 and 1 have bounds.
            Bounds bounds = Lengths[reactor][p];
            if (p == Idle && noise.Uniform(channel + 8, batch) < 0.1)
                bounds = {180, 480}; // a long stop: maintenance, no orders
            const double minutes = noise.Between(channel + static_cast<std::uint64_t>(p), batch,
                                                 bounds.low, bounds.high);
            const std::int64_t length = TenSeconds(minutes);
            intervals_.push_back({t, t + length, p, batch});
            t += length;
        }
    }
}

const PhaseInterval& BatchSchedule::At(std::int64_t s) {
    // The cursor only moves forward. A time before the current interval still returns the current
    // interval, and a time after the last interval returns the last one.
    while (cursor_ + 1 < intervals_.size() && intervals_[cursor_].end <= s)
        ++cursor_;
    return intervals_[cursor_];
}

BatchRecipe BatchSchedule::Recipe(int batch) const {
    const std::uint64_t channel = RecipeChannel + 16 * static_cast<std::uint64_t>(reactor_);
    // Reactor 0 uses the first set of ranges and any other reactor uses the second. The three
    // fields use channel, channel+1 and channel+2, each indexed by batch.
    if (reactor_ == 0)
        return {noise_.Between(channel, batch, 83, 86),
                noise_.Between(channel + 1, batch, 0.5, 7.5),
                noise_.Between(channel + 2, batch, 68, 88)};
    return {noise_.Between(channel, batch, 68, 71), noise_.Between(channel + 1, batch, 0.5, 5),
            noise_.Between(channel + 2, batch, 65, 86)};
}

} // namespace tv
