/*
 * Simulates a small batch plant one 10-second step at a time. Advance works out the ambient
 * temperature once, then steps each reactor, the utilities and the tanks in that order. The order
 * matters because the utilities read the steam and cooling valve values the reactors have just
 * written, and the tanks read each reactor's discharged volume. Each reactor's phase comes from
 * its BatchSchedule, and Drive turns it into targets that first-order lags approach. All
 * randomness is keyed by channel and second, and every signal's engineering value is kept in
 * values_ by signal index.
 */
#include "PlantSimulator.h"

#include "DemoTime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tv {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double ReactorVolume = 10.0; // m3 at 100 %
constexpr double TankVolume = 60.0;    // m3 at 100 %

// These are base noise channels. White adds the signal number to WhiteChannel, the reactor code
// adds the reactor number to FoamChannel, and the truck code adds the slot index to TruckChannel.
constexpr std::uint64_t WhiteChannel = 5000;
constexpr std::uint64_t WeatherChannel = 6000;
constexpr std::uint64_t TripChannel = 6100;
constexpr std::uint64_t AirEventChannel = 6200;
constexpr std::uint64_t TruckChannel = 6300;
constexpr std::uint64_t FoamChannel = 6400;

// First-order lag over one step towards target with time constant tc seconds.
double Lag(double x, double target, double tc) {
    // The factor 1 - exp(-step/tc) is the share of the gap a first-order system closes in one
    // step, so a positive tc never overshoots. With tc = 180 it closes about 5.4 % of the gap per
    // 10-second step.
    return x + (target - x) * (1.0 - std::exp(-PlantSimulator::StepSeconds / tc));
}

double Lerp(double a, double b, double f) {
    return a + (b - a) * f;
}

double HourOfDay(std::int64_t s) {
    // Seconds since DayStart(s) divided by Hour, so 13:30 gives 13.5.
    return static_cast<double>(s - DayStart(s)) / Hour;
}
// Day 0 (30 Dec 1899) was a Saturday: 0 Saturday, 1 Sunday, 2 Monday ... 6 Friday.
int WeekDay(std::int64_t s) {
    // The second modulo keeps the result in 0..6 for days before day 0, where % gives a negative
    // remainder.
    return static_cast<int>(((DayStart(s) / Day) % 7 + 7) % 7);
}
bool IsWeekDay(std::int64_t s) {
    // True for values 2 to 6, Monday to Friday.
    return WeekDay(s) >= 2;
}
bool IsSaturday(std::int64_t s) {
    return WeekDay(s) == 0;
}

// StepReactor uses these per-reactor pressure coefficients. The pressure rises by
// pressurePerDegree for each degree above pressureStart, and by pressurePerHeat for each unit of
// reaction heat.
struct ReactorTuning {
    double pressureStart; // temperature above which vapour raises the pressure
    double pressurePerDegree;
    double pressurePerHeat;
};
// Indexed by reactor number. Reactor 1 starts to build pressure at a lower temperature and
// responds more to heat.
constexpr ReactorTuning Tuning[ReactorCount] = {{45, 0.028, 0.16}, {40, 0.03, 0.22}};

// Truck bookings at the loading bay, seconds after midnight: the regular
// ones, and the extra ones the dispatch office books only when the storage
// tank S3 is filling up (above ExtraTruckLevel % when the slot comes).
struct TruckSlot {
    std::int64_t time;
    bool extra;
};
// StepTanks shifts each booked time by a per-day jitter before it matches it against the step's
// second.
constexpr TruckSlot WeekDayTrucks[] = {{6 * Hour + 40 * Minute, false},
                                       {8 * Hour + 30 * Minute, true},
                                       {10 * Hour + 20 * Minute, false},
                                       {14 * Hour, false},
                                       {16 * Hour, true},
                                       {17 * Hour + 40 * Minute, false}};
constexpr TruckSlot SaturdayTrucks[] = {{8 * Hour, false}, {11 * Hour, true}};
constexpr double ExtraTruckLevel = 60.0;
constexpr double TruckLoad = 18.0; // m3

} // namespace

// Both schedules draw on noise_. That member is declared before reactors_ and so is constructed
// first. Each schedule also gets its reactor index.
PlantSimulator::PlantSimulator(std::uint64_t seed, std::int64_t from, std::int64_t to)
    : noise_(seed), reactors_{Reactor{BatchSchedule(noise_, 0, from, to)},
                              Reactor{BatchSchedule(noise_, 1, from, to)}} {}

double PlantSimulator::White(int signal, std::int64_t s, double amplitude) const {
    // Each signal has its own channel, and the noise is fixed for a given second, so the same step
    // always gets the same noise.
    return amplitude * noise_.Signed(WhiteChannel + static_cast<std::uint64_t>(signal), s);
}

double PlantSimulator::Ambient(std::int64_t s) const {
    // A daily sine of ±6 degrees about 14 that peaks at 15:00, when (hour - 9)/24 is a quarter
    // turn. On top of it sits a ±3 degree weather drift with knots two days apart.
    return 14.0 + 6.0 * std::sin(TwoPi * (HourOfDay(s) - 9.0) / 24.0) +
           3.0 * noise_.Smooth(WeatherChannel, s, 2 * Day);
}

void PlantSimulator::Advance(std::int64_t s) {
    const double ambient = Ambient(s);
    for (int r = 0; r < ReactorCount; ++r)
        StepReactor(r, s, ambient);
    StepUtilities(s, ambient);
    StepTanks(s, ambient);
}

// What the phase of a batch asks of one reactor in one step.
struct PhaseDrive {
    double level;        // the charge, cold, %
    double temperature;  // where the contents head, degrees C
    double timeConstant; // how fast they get there, seconds
    double jacket;       // where the jacket heads, degrees C
    // When this is false, the agitator current is published as 0.
    bool agitator;
    // Nonzero only during Charge and the first half of Wash.
    double feed = 0;    // m3/h
    double steam = 0;   // valve opening, %
    double cooling = 0; // valve opening, %
};

// Every phase starts from a default: the level holds, the contents drift slowly towards ambient
// (tc 6000 s), the jacket stays one degree above the contents, and the agitator runs above 15 %
// level. Each phase then overrides only what it drives.
PhaseDrive PlantSimulator::Drive(int r, std::int64_t s, const PhaseInterval& interval, double heat,
                                 double ambient) const {
    const Reactor& reactor = reactors_[r];
    const BatchRecipe recipe = reactor.schedule.Recipe(interval.batch);
    const double seconds = static_cast<double>(s - interval.start);
    const double length = static_cast<double>(interval.end - interval.start);
    // f is the elapsed fraction of the phase, clamped so that a step outside the interval gets the
    // phase's first or last value.
    const double f = std::clamp(seconds / length, 0.0, 1.0);
    const double start = reactor.levelAtPhaseStart;
    const double t = reactor.temperature;
    PhaseDrive drive{reactor.level, ambient, 6000, t + 1.0, reactor.level > 15};
    switch (interval.phase) {
    case Idle:
        drive.agitator = false;
        break;
    case Charge:
        drive.level = Lerp(start, recipe.fillLevel, f);
        // The feed is the volume still to add divided by the phase length in hours. Filling from
        // 1.5 % to 81.5 % over 2 hours gives 80 × 10 / 100 / 2 = 4 m3/h.
        drive.feed = (recipe.fillLevel - start) * ReactorVolume / 100.0 / (length / Hour);
        drive.temperature = 22.0 + 0.2 * ambient;
        drive.timeConstant = 1500;
        break;
    case HeatUp:
        // Steam is fully open for the first 70 % of the phase, then closes linearly to 35 %. At f
        // = 0.85 the valve is 100 - 0.5 × 65 = 67.5 %.
        drive.steam = f < 0.7 ? 100.0 : 100.0 - (f - 0.7) / 0.3 * 65.0;
        drive.temperature = recipe.reactionTemperature + 5.0;
        drive.timeConstant = 1800;
        // The jacket heads from the contents' temperature towards 140 degrees in proportion to the
        // steam opening.
        drive.jacket = t + (140.0 - t) * drive.steam / 100.0;
        break;
    case Reaction:
        // As the reaction heat grows, the steam trims back and the cooling opens. A 15-minute sine
        // rides on the steam and a slow wander on the cooling, and both stay within 0..100 %.
        drive.steam =
            std::clamp(14.0 - 3.0 * heat + 3.0 * std::sin(TwoPi * seconds / 900.0), 0.0, 100.0);
        drive.cooling = std::clamp(
            15.0 + 11.0 * heat + 4.0 * noise_.Smooth(FoamChannel + r, s, 300), 0.0, 100.0);
        drive.temperature =
            recipe.reactionTemperature + heat + 0.3 * std::sin(TwoPi * seconds / 420.0);
        drive.timeConstant = 360;
        // The jacket sits below the contents while cooling removes heat, and drops further at the
        // heat peak.
        drive.jacket = t - 6.0 - 2.5 * heat + 0.2 * drive.steam;
        break;
    case CoolDown:
        // Cooling holds at 85 % for the first 80 % of the phase, then closes to 35 % at the end.
        drive.cooling = f < 0.8 ? 85.0 : 85.0 - (f - 0.8) / 0.2 * 50.0;
        drive.temperature = 30;
        drive.timeConstant = 1320;
        // The jacket follows the cooling water supply that StepUtilities keeps, two degrees below
        // it.
        drive.jacket = utilities_.supply - 2.0;
        break;
    case Discharge:
        // The level drains linearly to a 1.5 % heel, and the agitator stops once the level reaches
        // 6 %.
        drive.level = Lerp(start, 1.5, f);
        drive.agitator = drive.level > 6;
        drive.temperature = 32;
        drive.timeConstant = 2400;
        break;
    case Wash:
        // Rinse water fills to 14 % in the first half and drains back to 1.5 % in the second. The
        // feed is shown at 8 m3/h only while filling.
        drive.level = f < 0.5 ? Lerp(start, 14, f / 0.5) : Lerp(14, 1.5, (f - 0.5) / 0.5);
        drive.feed = f < 0.5 ? 8.0 : 0.0;
        drive.agitator = true;
        drive.temperature = 50;
        drive.timeConstant = 480;
        break;
    }
    return drive;
}

void PlantSimulator::StepReactor(int r, std::int64_t s, double ambient) {
    Reactor& reactor = reactors_[r];
    const PhaseInterval& interval = reactor.schedule.At(s);
    // The level is recorded when the phase changes, so Drive interpolates from wherever the
    // previous phase left the reactor.
    if (interval.phase != reactor.phase) {
        reactor.phase = interval.phase;
        reactor.levelAtPhaseStart = reactor.level;
    }
    // The heat peak of the reaction, 35 minutes after it starts.
    const double minutes = static_cast<double>(s - interval.start) / Minute;
    // A Gaussian bump in minutes. At 35 minutes it equals the recipe's exotherm, and at 15 or 55
    // minutes it is exotherm × e^-1, about 37 % of that. Outside Reaction it is 0.
    const double heat = interval.phase == Reaction
                            ? reactor.schedule.Recipe(interval.batch).exotherm *
                                  std::exp(-std::pow((minutes - 35.0) / 20.0, 2))
                            : 0.0;
    const PhaseDrive drive = Drive(r, s, interval, heat, ambient);
    // Only a drop in level during Discharge counts as volume sent to the tank. A drop from 80 % to
    // 79 % sends 0.1 m3.
    reactor.discharged = interval.phase == Discharge
                             ? std::max(0.0, reactor.level - drive.level) * ReactorVolume / 100.0
                             : 0.0;
    reactor.level = drive.level;
    reactor.temperature = Lag(reactor.temperature, drive.temperature, drive.timeConstant);
    reactor.jacket = Lag(reactor.jacket, drive.jacket, 180);
    // The condenser runs warmer than the cooling supply as the reaction heat grows. With heat 7 it
    // heads for supply + 34 degrees.
    reactor.condenser =
        Lag(reactor.condenser, utilities_.supply + 2.0 + (heat > 0 ? 2.0 + 30.0 * heat / 7.0 : 0.0),
            180);

    // The level shows the thermal expansion of the charge and, during the
    // reaction, some foam.
    const double level = reactor.level * (1.0 + 0.0006 * (reactor.temperature - 25.0)) +
                         0.6 * heat / 7.0 * noise_.Signed(FoamChannel + 8 + r, s);
    // This is 0 outside Reaction and rises towards 1 across it, adding up to 7 to the agitator
    // current.
    const double progress = interval.phase == Reaction
                                ? static_cast<double>(s - interval.start) /
                                      static_cast<double>(interval.end - interval.start)
                                : 0.0;
    const ReactorTuning& tuning = Tuning[r];
    // ReactorSignal turns a reactor and one of its channels into the signal index that V uses.
    auto channel = [&](ReactorChannel c) { return ReactorSignal(r, c); };
    // The phase number is published as a signal value like any other.
    V(channel(Phase)) = interval.phase;
    V(channel(Temperature)) = reactor.temperature + White(channel(Temperature), s, 0.15);
    V(channel(JacketTemperature)) = reactor.jacket + White(channel(JacketTemperature), s, 0.3);
    V(channel(CondenserTemperature)) =
        reactor.condenser + White(channel(CondenserTemperature), s, 0.1);
    // Pressure rises only above the tuning's start temperature. Reactor 0 at 55 degrees with no
    // heat gives 1.01 + 0.028 × 10 = 1.29 before noise.
    V(channel(Pressure)) =
        1.01 +
        tuning.pressurePerDegree * std::max(0.0, reactor.temperature - tuning.pressureStart) +
        tuning.pressurePerHeat * heat + White(channel(Pressure), s, 0.01);
    // Clamped at zero so that noise never shows a negative level.
    V(channel(Level)) = std::max(0.0, level + White(channel(Level), s, 0.2));
    // The feed noise is relative, ±3 % of the flow, and the flow reads exactly 0 when there is no
    // feed.
    V(channel(FeedFlow)) =
        drive.feed > 0 ? drive.feed * (1.0 + White(channel(FeedFlow), s, 0.03)) : 0.0;
    V(channel(SteamValve)) = drive.steam;
    V(channel(CoolingValve)) = drive.cooling;
    // The agitator draws more as the batch thickens during the reaction.
    V(channel(AgitatorCurrent)) = drive.agitator ? 9.0 + 0.33 * level + 7.0 * progress +
                                                       White(channel(AgitatorCurrent), s, 0.4)
                                                 : 0.0;
}

void PlantSimulator::StepUtilities(std::int64_t s, double ambient) {
    Utilities& u = utilities_;
    // The whole day number picks which days have events and keys their per-day random times.
    const std::int64_t day = DayStart(s) / Day;
    // A boiler trip every sixth day: the header pressure sags for 25 minutes.
    double trip = 0;
    // Days 3, 9, 15 and so on trip. The trip starts on a whole hour from 2:00 to 19:00, chosen per
    // day, and rises from 0 to 1 and back as a half sine over 1500 s.
    if (day % 6 == 3) {
        const std::int64_t tripStart =
            DayStart(s) +
            Hour * (2 + static_cast<std::int64_t>(18 * noise_.Uniform(TripChannel, day)));
        if (s >= tripStart && s < tripStart + 1500)
            trip = std::sin(std::numbers::pi * static_cast<double>(s - tripStart) / 1500.0);
    }
    // The sum of both steam valve openings as a fraction, from 0 to 2.
    const double demand =
        (V(ReactorSignal(0, SteamValve)) + V(ReactorSignal(1, SteamValve))) / 100.0;
    u.steamDemand = Lag(u.steamDemand, demand, 60);
    // slowDemand trails steamDemand, so their difference is positive while demand rises, and that
    // makes the drum level swell.
    u.slowDemand = Lag(u.slowDemand, u.steamDemand, 600);
    u.steamPressure = Lag(u.steamPressure,
                          10.6 - 1.0 * u.steamDemand - 2.8 * trip +
                              0.12 * std::sin(TwoPi * static_cast<double>(s) / 420.0),
                          90);
    V(SteamHeaderPressure) = u.steamPressure + White(SteamHeaderPressure, s, 0.02);
    // The steam flow halves at the bottom of a trip and never shows below zero.
    V(SteamFlow) = std::max(0.0, (0.35 + 2.0 * u.steamDemand) * (1.0 - 0.5 * trip) +
                                     White(SteamFlow, s, 0.03));
    V(DrumLevel) = 50.0 + 4.0 * std::sin(TwoPi * static_cast<double>(s) / 660.0) +
                   14.0 * (u.steamDemand - u.slowDemand) - 6.0 * trip + White(DrumLevel, s, 0.3);
    V(FeedPumpCurrent) = 16.0 + 5.5 * u.steamDemand + White(FeedPumpCurrent, s, 0.3);

    const double cooling =
        (V(ReactorSignal(0, CoolingValve)) + V(ReactorSignal(1, CoolingValve))) / 200.0;
    // At 20 degrees ambient with no cooling, the supply heads for 0.55 × 20 + 13 = 24 degrees.
    u.supply = Lag(u.supply, 0.55 * ambient + 13.0 + 1.5 * cooling, 1200);
    u.ret = Lag(u.ret, u.supply + 1.2 + 7.5 * cooling, 300);
    // Hysteresis between 25.5 and 28 degrees stops the fan switching at every step. Between the
    // two thresholds it keeps its last state.
    if (u.ret > 28.0)
        u.fanOn = true;
    else if (u.ret < 25.5)
        u.fanOn = false;
    V(CoolingSupplyTemperature) = u.supply + White(CoolingSupplyTemperature, s, 0.1);
    V(CoolingReturnTemperature) = u.ret + White(CoolingReturnTemperature, s, 0.1);
    V(CoolingFlow) = 126.0 + 50.0 * cooling + White(CoolingFlow, s, 1.5);
    V(TowerFanCurrent) =
        u.fanOn ? 24.5 + 0.35 * (ambient - 15.0) + White(TowerFanCurrent, s, 0.4) : 0.0;

    // Compressed air: the compressor loads below 6.5 bar and unloads above
    // 7.25; a large user draws more than it gives for ten minutes a day.
    const double hour = HourOfDay(s);
    // The shift runs from 6:00 to 22:00 every day except Sunday, which is week day 1.
    const bool shift = hour >= 6 && hour < 22 && WeekDay(s) != 1;
    // The large user starts on a whole hour from 8:00 to 15:00, chosen per day.
    const std::int64_t eventStart =
        DayStart(s) +
        Hour * (8 + static_cast<std::int64_t>(8 * noise_.Uniform(AirEventChannel, day)));
    const bool bigUser = s >= eventStart && s < eventStart + 600;
    const double use = 0.18 + (shift ? 0.06 : 0.0) + (bigUser ? 0.65 : 0.0);
    // Between 6.5 and 7.25 the compressor keeps its last state.
    if (u.air < 6.5)
        u.compressorLoaded = true;
    else if (u.air > 7.25)
        u.compressorLoaded = false;
    // The net rate per minute is scaled to one 10-second step. Loaded during the shift, that is
    // (0.75 - 0.24) / 6 = 0.085 per step, and the result is held within 4.5..8.
    u.air = std::clamp(u.air + ((u.compressorLoaded ? 0.75 : 0.0) - use) * StepSeconds / 60.0, 4.5,
                       8.0);
    V(AirPressure) = u.air + White(AirPressure, s, 0.01);
}

void PlantSimulator::StepTanks(std::int64_t s, double ambient) {
    Tanks& t = tanks_;
    auto percent = [](double m3) { return m3 / TankVolume * 100.0; };
    // Each reactor discharges into its own tank, S1 and S2.
    for (int k = 0; k < ReactorCount; ++k) {
        const double in = reactors_[k].discharged;
        // The 0.3 m3 floor keeps the mixing weight positive when a tank is empty, so the division
        // below never divides by zero.
        const double volume = std::max(0.3, t.level[k] / 100.0 * TankVolume);
        // Incoming product at 34 degrees is mixed in by volume. 6 m3 at 25 degrees plus 0.1 m3
        // gives (150 + 3.4) / 6.1 ≈ 25.15 degrees.
        t.temperature[k] = (t.temperature[k] * volume + 34.0 * in) / (volume + in);
        t.temperature[k] = Lag(t.temperature[k], ambient, 10 * Hour);
        t.level[k] += percent(in);
    }

    // P401 empties the fuller of S1 and S2 into S3.
    if (!t.transferRunning && std::max(t.level[0], t.level[1]) > 60 && t.level[2] < 85) {
        t.transferRunning = true;
        // The fuller tank is picked, and a tie goes to S1.
        t.transferSource = t.level[0] >= t.level[1] ? 0 : 1;
        t.transferSteps = 0;
    } else if (t.transferRunning && (t.level[t.transferSource] < 11 || t.level[2] > 93)) {
        t.transferRunning = false;
    }
    // The diverter moves at most 20 % per step, so a change of source takes five steps. It keeps
    // pointing at the last source while the pump is stopped.
    const double diverterTarget = t.transferSource == 0 ? 0.0 : 100.0;
    t.diverter += std::clamp(diverterTarget - t.diverter, -20.0, 20.0);
    // The flow ramps towards 24 m3/h with a 20 s lag and drops to zero at once when the pump
    // stops.
    t.transferFlow = t.transferRunning ? Lag(t.transferFlow, 24.0, 20) : 0.0;
    // At 24 m3/h, one step moves 24 × 10 / 3600 ≈ 0.067 m3, about 0.11 % of a tank. It moves
    // nothing while the pump is stopped.
    const double moved = t.transferFlow * StepSeconds / Hour;
    t.level[t.transferSource] -= percent(moved);
    t.level[2] += percent(moved);

    // P402 fills the loading tank S4 from S3.
    if (!t.loadingRunning && t.level[3] < 45 && t.level[2] > 30) {
        t.loadingRunning = true;
        t.loadingSteps = 0;
    } else if (t.loadingRunning && (t.level[3] > 85 || t.level[2] < 12)) {
        t.loadingRunning = false;
    }
    if (t.loadingRunning) {
        // 32 m3/h moves about 0.089 m3 per step.
        const double loaded = 32.0 * StepSeconds / Hour;
        t.level[2] -= percent(loaded);
        t.level[3] += percent(loaded);
    }

    // Trucks load from S4 at 45 m3/h; a truck still at the bay when the next
    // one comes leaves as it is.
    const std::int64_t day = DayStart(s) / Day;
    // Each slot gets its own per-day jitter of 0 to 1790 s in 10 s steps, and the booked second
    // must equal the step's second exactly. A match sets a full load and replaces any load still
    // at the bay.
    auto book = [&](const auto& slots) {
        int k = 0;
        for (const TruckSlot& slot : slots) {
            const std::int64_t jitter =
                10 * static_cast<std::int64_t>(180 * noise_.Uniform(TruckChannel + k++, day));
            if (s == DayStart(s) + slot.time + jitter &&
                (!slot.extra || t.level[2] > ExtraTruckLevel))
                t.truckLeft = TruckLoad;
        }
    };
    // No trucks are booked on Sundays.
    if (IsWeekDay(s))
        book(WeekDayTrucks);
    else if (IsSaturday(s))
        book(SaturdayTrucks);
    // A truck loads only while S4 holds more than 3 %. At 45 m3/h, an 18 m3 load takes 144 steps,
    // which is 24 minutes.
    if (t.truckLeft > 0 && t.level[3] > 3) {
        const double loaded = std::min(t.truckLeft, 45.0 * StepSeconds / Hour);
        t.level[3] -= percent(loaded);
        t.truckLeft -= loaded;
    }
    // The clamp keeps every tank within 0..100 % after the inflows and outflows of this step.
    for (double& level : t.level)
        level = std::clamp(level, 0.0, 100.0);

    const int levels[] = {Tank1Level, Tank2Level, Tank3Level, Tank4Level};
    for (int k = 0; k < 4; ++k)
        V(levels[k]) = std::max(0.0, t.level[k] + White(levels[k], s, 0.15));
    V(Tank1Temperature) = t.temperature[0] + White(Tank1Temperature, s, 0.1);
    V(Tank2Temperature) = t.temperature[1] + White(Tank2Temperature, s, 0.1);
    // Flows at or below 0.05 show as exactly zero rather than as noise.
    V(TransferFlow) =
        t.transferFlow > 0.05 ? std::max(0.0, t.transferFlow + White(TransferFlow, s, 0.3)) : 0.0;
    // A motor draws its starting current in the first sample after it starts.
    V(TransferPumpCurrent) = !t.transferRunning       ? 0.0
                             : t.transferSteps++ == 0 ? 41.0
                                                      : 31.5 + 1.5 * (t.transferFlow / 24.0 - 1.0) +
                                                            White(TransferPumpCurrent, s, 0.5);
    // The step counters are reset whenever a pump starts, so the post-increment yields the
    // starting current exactly once per start.
    V(LoadingPumpCurrent) = !t.loadingRunning       ? 0.0
                            : t.loadingSteps++ == 0 ? 48.0
                                                    : 38.5 + White(LoadingPumpCurrent, s, 0.6);
    // Published without noise, so it reads 0 or 100 at rest and steps by 20 between them.
    V(DiverterPosition) = t.diverter;
    // The line pressure grows with the transfer flow and gains 1.4 while the loading pump also
    // runs.
    V(TransferLinePressure) = 0.25 + 3.1 * t.transferFlow / 24.0 + (t.loadingRunning ? 1.4 : 0.0) +
                              White(TransferLinePressure, s, 0.03);
}

} // namespace tv
