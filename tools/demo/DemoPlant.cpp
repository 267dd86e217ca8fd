/*
 * Defines the demo plant's fixed catalogue: the items of two reactors, the utilities and the tank
 * farm, the nine trends that plot them, the area, value-type, station and phase tables, and the
 * conversion between engineering and logged values. Each public accessor builds its vector once
 * into a function-local static and returns a reference to it. Items are appended reactor 0,
 * reactor 1, utilities, then tanks, each in enum order, so an item's index equals its signal (0 to
 * 39). Trends and pens refer to items only by signal. LoggedValue and EngineeringValue scale a
 * value by an item's dataType and decimals.
 */
#include "DemoPlant.h"

#include <cmath>

namespace tv {

namespace {

// These codes go into each item's area and valueType fields and are the codes of DemoAreas and
// DemoValueTypes, so the two must stay in step.
enum Area { Reactors = 1, Utilities = 2, TankFarm = 3 };
enum ValueType { Measurement = 1, ControlOutput = 2, MachineState = 3 };

// Packed with Rgb as the databases store colours; for example Orange is 255 + 160 * 256 = 41215.
constexpr int Yellow = Rgb(255, 255, 0);
constexpr int Cyan = Rgb(0, 255, 255);
constexpr int Lime = Rgb(0, 255, 0);
constexpr int Magenta = Rgb(255, 0, 255);
constexpr int Orange = Rgb(255, 160, 0);
constexpr int White = Rgb(255, 255, 255);
constexpr int LightBlue = Rgb(100, 160, 255);
constexpr int Pink = Rgb(255, 128, 192);
constexpr int Black = Rgb(0, 0, 0);
constexpr int DarkBlue = Rgb(0, 0, 160);
constexpr int DarkGreen = Rgb(0, 128, 0);
constexpr int Brown = Rgb(160, 80, 0);
constexpr int Purple = Rgb(128, 0, 128);
constexpr int Teal = Rgb(0, 128, 128);
constexpr int Red = Rgb(255, 0, 0);
// Dark-background trends and the light tank-farm trend each use their own low-alarm and grid
// shade.
constexpr int AlarmLowOnDark = Rgb(0, 128, 255);
constexpr int AlarmLowOnLight = Rgb(0, 96, 255);
constexpr int GridOnDark = Rgb(64, 64, 64);
constexpr int GridOnLight = Rgb(192, 192, 192);

// Pads the offset with zeros to three digits, so Address(102, 8) gives "DB102.008"; the largest
// offset used here is 40.
std::string Address(int block, int offset) {
    std::string text = std::to_string(offset);
    return "DB" + std::to_string(block) + "." + std::string(3 - text.size(), '0') + text;
}

// The ten items of one reactor. R1 runs a hotter recipe than R2, so its
// limits sit higher.
void AddReactor(std::vector<DemoItem>& items, int r) {
    // For R1, n is "1" and t is "10", so the tags read TT101, PT101 and FS100.
    const std::string n = std::to_string(r + 1);
    const std::string t = std::to_string(r + 1) + "0";
    // R1 uses block 101 and R2 uses block 102; the tank farm continues at 103.
    const int block = 101 + r;
    // Only the high warnings of temperature and pressure differ between the reactors; every other
    // limit is shared.
    const double tempHigh = r == 0 ? 90 : 74;
    const double pressureHigh = r == 0 ? 3.0 : 2.6;
    // Every reactor item is logged by station 1 every 10 s, at offset 4 * channel in its block.
    // elab defaults to 1 (logged curve); only the phase item passes 2.
    auto add = [&](ReactorChannel channel, const std::string& name, int type, int decimals,
                   double lo, double hi, double warnLo, double warnHi, const std::string& format,
                   int dataType, int elab = 1) {
        items.push_back({ReactorSignal(r, channel), name, Address(block, 4 * channel), Reactors,
                         type, 1, decimals, lo, hi, warnLo, warnHi, format, dataType, 10, elab});
    };
    // The phase item holds a phase code, so its range is 0..10 with no decimals; the codes of
    // DemoPhases are 0 to 6.
    add(Phase, "FS" + t + "0 Fase batch R" + n, MachineState, 0, 0, 10, 0, 10, "0", IntegerCoded,
        2);
    add(Temperature, "TT" + t + "1 Temperatura R" + n, Measurement, 1, 0, 150, 10, tempHigh,
        "##0.0", IntegerCoded);
    add(JacketTemperature, "TT" + t + "2 Temp. camicia R" + n, Measurement, 1, 0, 200, 5, 145,
        "##0.0", IntegerCoded);
    add(CondenserTemperature, "TT" + t + "3 Temp. condensatore R" + n, Measurement, 1, 0, 100, 5,
        55, "#0.0", SingleFloat);
    add(Pressure, "PT" + t + "1 Pressione R" + n, Measurement, 2, 0, 5, 0.5, pressureHigh, "0.00",
        IntegerCoded);
    add(Level, "LT" + t + "1 Livello R" + n, Measurement, 1, 0, 100, 0, 85, "##0.0", SingleFloat);
    add(FeedFlow, "FT" + t + "1 Portata carico R" + n, Measurement, 1, 0, 25, 0, 13.5, "#0.0",
        SingleFloat);
    add(SteamValve, "TV" + t + "1 Valvola vapore R" + n, ControlOutput, 1, 0, 100, 0, 100, "##0.0",
        IntegerCoded);
    add(CoolingValve, "TV" + t + "2 Valvola acqua R" + n, ControlOutput, 1, 0, 100, 0, 90, "##0.0",
        IntegerCoded);
    add(AgitatorCurrent, "MI" + t + "1 Corrente agitatore R" + n, MachineState, 1, 0, 60, 0, 42,
        "#0.0", DoubleFloat);
}

// The reactors come first so their signals 0 to 19 match ReactorSignal; the utility and tank rows
// must follow the Signal enum order to keep index equal to signal.
std::vector<DemoItem> BuildItems() {
    std::vector<DemoItem> items;
    for (int r = 0; r < ReactorCount; ++r)
        AddReactor(items, r);
    // Carries only what varies per row; area, station, address and elab are filled in by addRows.
    struct Row {
        int signal;
        const char* name;
        int type;
        int decimals;
        double lo, hi, warnLo, warnHi;
        const char* format;
        int dataType;
        int period;
    };
    // Utilities, logged by station 2.
    const Row utilities[] = {
        {SteamHeaderPressure, "PT301 Pressione vapore", Measurement, 2, 0, 16, 9, 12, "#0.00",
         IntegerCoded, 10},
        {SteamFlow, "FT301 Portata vapore", Measurement, 2, 0, 5, 0, 4.2, "0.00", SingleFloat, 10},
        {CoolingSupplyTemperature, "TT301 Temp. mandata torre", Measurement, 1, 0, 50, 5, 25,
         "#0.0", IntegerCoded, 10},
        {CoolingReturnTemperature, "TT302 Temp. ritorno torre", Measurement, 1, 0, 60, 5, 34,
         "#0.0", IntegerCoded, 10},
        {CoolingFlow, "FT302 Portata acqua torre", Measurement, 1, 0, 250, 110, 200, "##0.0",
         SingleFloat, 10},
        {AirPressure, "PT302 Pressione aria", Measurement, 2, 0, 10, 6.2, 7.5, "#0.00",
         IntegerCoded, 10},
        {DrumLevel, "LT301 Livello caldaia", Measurement, 1, 0, 100, 35, 65, "##0.0", SingleFloat,
         10},
        {FeedPumpCurrent, "MI301 Corrente pompa alimento", MachineState, 1, 0, 40, 0, 26, "#0.0",
         DoubleFloat, 10},
        {TowerFanCurrent, "MI302 Corrente ventil. torre", MachineState, 1, 0, 40, 0, 27, "#0.0",
         DoubleFloat, 10},
    };
    // Tank farm, logged by station 1; the slow levels and temperatures every 30 s.
    const Row tanks[] = {
        {Tank1Level, "LT401 Livello serbatoio S1", Measurement, 1, 0, 100, 10, 90, "##0.0",
         SingleFloat, 30},
        {Tank2Level, "LT402 Livello serbatoio S2", Measurement, 1, 0, 100, 10, 90, "##0.0",
         SingleFloat, 30},
        {Tank3Level, "LT403 Livello serbatoio S3", Measurement, 1, 0, 100, 10, 90, "##0.0",
         SingleFloat, 30},
        {Tank4Level, "LT404 Livello serbatoio S4", Measurement, 1, 0, 100, 10, 90, "##0.0",
         SingleFloat, 30},
        {Tank1Temperature, "TT401 Temp. serbatoio S1", Measurement, 1, 0, 80, 5, 28, "#0.0",
         IntegerCoded, 30},
        {Tank2Temperature, "TT402 Temp. serbatoio S2", Measurement, 1, 0, 80, 5, 28, "#0.0",
         IntegerCoded, 30},
        {TransferFlow, "FT401 Portata trasferimento", Measurement, 1, 0, 40, 0, 30, "#0.0",
         SingleFloat, 10},
        {TransferPumpCurrent, "MI401 Corrente pompa P401", MachineState, 1, 0, 50, 0, 36, "#0.0",
         DoubleFloat, 10},
        {LoadingPumpCurrent, "MI402 Corrente pompa P402", MachineState, 1, 0, 60, 0, 44, "#0.0",
         DoubleFloat, 10},
        {DiverterPosition, "ZV401 Deviatrice S1/S2", ControlOutput, 1, 0, 100, 0, 100, "##0.0",
         IntegerCoded, 10},
        {TransferLinePressure, "PT402 Pressione linea trasf.", Measurement, 2, 0, 8, 0, 4.5, "0.00",
         IntegerCoded, 10},
    };
    // Offsets run 0, 4, 8 within one block. The 11 tank rows end at DB103.040, and the 9 utility
    // rows at DB201.032. Every one of these items is a logged curve (elab 1).
    auto addRows = [&](const auto& rows, int area, int station, int block) {
        int offset = 0;
        for (const Row& row : rows) {
            items.push_back({row.signal, row.name, Address(block, offset), area, row.type, station,
                             row.decimals, row.lo, row.hi, row.warnLo, row.warnHi, row.format,
                             row.dataType, row.period, 1});
            offset += 4;
        }
    };
    // Utilities are logged by station 2, so the viewer shows them only when set to that station.
    addRows(utilities, Utilities, 2, 201);
    addRows(tanks, TankFarm, 1, 103);
    return items;
}

// Shared colour scheme for every trend except 6: black background, white axes, dark grid, blue low
// alarm, red high alarm.
DemoTrend DarkTrend(int code, std::string name, std::string note, int phase,
                    std::vector<DemoPen> pens, std::string phaseLabel = "") {
    return {code,  std::move(name), std::move(note),      Black,
            White, GridOnDark,      AlarmLowOnDark,       Red,
            phase, std::move(pens), std::move(phaseLabel)};
}

std::vector<DemoTrend> BuildTrends() {
    // Codes 1 and 3 give the temperature view of R1 and R2, and codes 2 and 4 the charge view;
    // each shows its reactor's phases.
    auto reactorTemperatures = [](int code, int r) {
        const std::string n = std::to_string(r + 1);
        return DarkTrend(code, "Reattore R" + n + " - Temperature",
                         "Temperatura interna, camicia e condensatore di R" + n +
                             " con le valvole di vapore e acqua; fasi del batch",
                         ReactorSignal(r, Phase),
                         {{ReactorSignal(r, Temperature), Yellow, 2},
                          {ReactorSignal(r, JacketTemperature), Orange, 1},
                          {ReactorSignal(r, CondenserTemperature), Cyan, 1},
                          {ReactorSignal(r, SteamValve), Magenta, 1},
                          {ReactorSignal(r, CoolingValve), Lime, 1}});
    };
    auto reactorCharge = [](int code, int r) {
        const std::string n = std::to_string(r + 1);
        return DarkTrend(code, "Reattore R" + n + " - Carico e agitazione",
                         "Pressione, livello, portata di carico e corrente dell'agitatore di R" + n,
                         ReactorSignal(r, Phase),
                         {{ReactorSignal(r, Pressure), Yellow, 2},
                          {ReactorSignal(r, Level), Cyan, 1},
                          {ReactorSignal(r, FeedFlow), Lime, 1},
                          {ReactorSignal(r, AgitatorCurrent), Magenta, 1}});
    };
    // Trend 5 mixes both reactors but shows only R1's phases, so its phaseLabel prefixes "R1 - "
    // to the phase texts. Trend 6 spells out a light scheme in full. Trends 6 to 9 pass -1 and
    // have no phase item.
    std::vector<DemoTrend> trends{
        reactorTemperatures(1, 0),
        reactorCharge(2, 0),
        reactorTemperatures(3, 1),
        reactorCharge(4, 1),
        DarkTrend(5, "Confronto reattori R1 / R2",
                  "Le grandezze principali dei due reattori; fasi di R1", ReactorSignal(0, Phase),
                  {{ReactorSignal(0, Temperature), Yellow, 2},
                   {ReactorSignal(0, Pressure), Orange, 1},
                   {ReactorSignal(0, Level), Cyan, 1},
                   {ReactorSignal(0, AgitatorCurrent), Magenta, 1},
                   {ReactorSignal(1, Temperature), Lime, 2},
                   {ReactorSignal(1, Pressure), White, 1},
                   {ReactorSignal(1, Level), LightBlue, 1},
                   {ReactorSignal(1, AgitatorCurrent), Pink, 1}},
                  "R1 - "),
        {6,
         "Parco serbatoi - Livelli",
         "Livelli e temperature dei serbatoi S1..S4",
         White,
         Black,
         GridOnLight,
         AlarmLowOnLight,
         Red,
         -1,
         {{Tank1Level, DarkBlue, 2},
          {Tank2Level, DarkGreen, 2},
          {Tank3Level, Brown, 2},
          {Tank4Level, Purple, 2},
          {Tank1Temperature, Teal, 1},
          {Tank2Temperature, Black, 1}},
         ""},
        DarkTrend(7, "Trasferimento prodotto",
                  "Pompe P401 (S1/S2 verso S3) e P402 (S3 verso S4), deviatrice e linea", -1,
                  {{TransferFlow, Yellow, 2},
                   {TransferPumpCurrent, Cyan, 1},
                   {LoadingPumpCurrent, Magenta, 1},
                   {DiverterPosition, Lime, 1},
                   {TransferLinePressure, Orange, 1}}),
        DarkTrend(8, "Servizi - Vapore e acqua di torre",
                  "Stazione 2: impostare Station=2 nella sezione [App] per vedere questi dati", -1,
                  {{SteamHeaderPressure, Yellow, 2},
                   {SteamFlow, Orange, 1},
                   {CoolingSupplyTemperature, Cyan, 1},
                   {CoolingReturnTemperature, LightBlue, 1},
                   {CoolingFlow, Lime, 1},
                   {DrumLevel, White, 1},
                   {FeedPumpCurrent, Magenta, 1}}),
        DarkTrend(9, "Servizi - Aria compressa e torre",
                  "Stazione 2: impostare Station=2 nella sezione [App] per vedere questi dati", -1,
                  {{AirPressure, Yellow, 2},
                   {CoolingReturnTemperature, Cyan, 1},
                   {TowerFanCurrent, Magenta, 1}}),
    };
    return trends;
}

} // namespace

// The codes match the Area enum used in the items' area field.
const std::vector<CodedText>& DemoAreas() {
    static const std::vector<CodedText> areas{{Reactors, "Reparto reattori"},
                                              {Utilities, "Servizi ausiliari"},
                                              {TankFarm, "Parco serbatoi"}};
    return areas;
}

const std::vector<CodedText>& DemoValueTypes() {
    static const std::vector<CodedText> types{{Measurement, "Misura di processo"},
                                              {ControlOutput, "Uscita di regolazione"},
                                              {MachineState, "Motori e stati macchina"}};
    return types;
}

const std::vector<CodedText>& DemoStations() {
    static const std::vector<CodedText> stations{{1, "Stazione 1 - Reparto produzione"},
                                                 {2, "Stazione 2 - Servizi ausiliari"}};
    return stations;
}

// Built on first call; C++ initialises a function-local static once even with concurrent callers.
const std::vector<DemoItem>& DemoItems() {
    static const std::vector<DemoItem> items = BuildItems();
    return items;
}

const std::vector<DemoTrend>& DemoTrends() {
    static const std::vector<DemoTrend> trends = BuildTrends();
    return trends;
}

// Code 0 is the idle state; codes 1 to 6 follow a batch in order.
const std::vector<PhaseStyle>& DemoPhases() {
    static const std::vector<PhaseStyle> phases{
        {0, Rgb(128, 128, 128), "Impianto fermo"}, {1, Rgb(0, 120, 255), "Carico materie prime"},
        {2, Rgb(255, 140, 0), "Riscaldamento"},    {3, Rgb(220, 0, 0), "Reazione"},
        {4, Rgb(0, 200, 255), "Raffreddamento"},   {5, Rgb(0, 170, 0), "Scarico prodotto"},
        {6, Rgb(160, 0, 200), "Lavaggio"}};
    return phases;
}

// IntegerCoded items store a scaled integer: with 1 decimal, 73.46 becomes round(734.6) = 735.
// Floating items keep one digit more than they display: with 2 decimals, 4.2137 becomes
// round(4213.7) / 1000 = 4.214.
double LoggedValue(const DemoItem& item, double value) {
    if (item.dataType == IntegerCoded)
        return std::round(value * std::pow(10.0, item.decimals));
    const double scale = std::pow(10.0, item.decimals + 1);
    return std::round(value * scale) / scale;
}

// Divides integer-coded values back: 735 with 1 decimal gives 73.5. Floating items are logged in
// engineering units and pass unchanged.
double EngineeringValue(const DemoItem& item, double logged) {
    return item.dataType == IntegerCoded ? logged / std::pow(10.0, item.decimals) : logged;
}

} // namespace tv
