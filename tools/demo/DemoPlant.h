#pragma once

#include <string>
#include <vector>

namespace tv {

// The demo plant: two batch reactors, the utilities that serve them and the
// tank farm that receives their product. Each signal is one item of ITEMS;
// its item code is its index + 1.
enum ReactorChannel {
    Phase,
    Temperature,
    JacketTemperature,
    CondenserTemperature,
    Pressure,
    Level,
    FeedFlow,
    SteamValve,
    CoolingValve,
    AgitatorCurrent,
    ReactorChannelCount
};

enum Signal {
    SteamHeaderPressure = 2 * ReactorChannelCount,
    SteamFlow,
    CoolingSupplyTemperature,
    CoolingReturnTemperature,
    CoolingFlow,
    AirPressure,
    DrumLevel,
    FeedPumpCurrent,
    TowerFanCurrent,
    Tank1Level,
    Tank2Level,
    Tank3Level,
    Tank4Level,
    Tank1Temperature,
    Tank2Temperature,
    TransferFlow,
    TransferPumpCurrent,
    LoadingPumpCurrent,
    DiverterPosition,
    TransferLinePressure,
    SignalCount
};

constexpr int ReactorCount = 2;
constexpr int ReactorSignal(int reactor, ReactorChannel channel) {
    return reactor * ReactorChannelCount + channel;
}
constexpr int ItemCode(int signal) {
    return signal + 1;
}

// Colours as the databases hold them: red + 256 * green + 65536 * blue.
constexpr int Rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}

// PV_DATATYPE of an item: integer-coded values (the logged number is the
// value times 10^I_DEC) or floating values logged as they are.
constexpr int IntegerCoded = 2;
constexpr int SingleFloat = 4;
constexpr int DoubleFloat = 5;

struct DemoItem {
    int signal;
    std::string name;    // PV_NAME
    std::string address; // PV_IND_1; its order is the order of the pens of a trend
    int area;
    int valueType;
    int station;
    int decimals;
    double rangeMin;
    double rangeMax;
    double warnLow;
    double warnHigh;
    std::string format;
    int dataType;
    int period;   // ACQ_FREQ, seconds
    int elabType; // 1 logged curve, 2 phase item
};

struct DemoPen {
    int signal;
    int color;
    int width;
};

struct DemoTrend {
    int code;
    std::string name;
    std::string note;
    int backColor;
    int axisColor;
    int gridColor;
    int colorLow;
    int colorHigh;
    int phaseSignal; // -1: no phase item
    std::vector<DemoPen> pens;
    std::string phaseLabel; // put before the phase descriptions of this view
};

struct CodedText {
    int code;
    std::string text;
};

struct PhaseStyle {
    int code;
    int color;
    std::string description;
};

const std::vector<CodedText>& DemoAreas();
const std::vector<CodedText>& DemoValueTypes();
const std::vector<CodedText>& DemoStations();
const std::vector<DemoItem>& DemoItems(); // one per signal, in signal order
const std::vector<DemoTrend>& DemoTrends();
// The phases of a batch: 0 idle, then charge, heat-up, reaction, cool-down,
// discharge and wash.
const std::vector<PhaseStyle>& DemoPhases();

// The logged value of an engineering value: integer-coded items log the
// value times 10^I_DEC rounded to an integer, floating items a value rounded
// to the resolution of their instrument.
double LoggedValue(const DemoItem& item, double value);
// The engineering value of a logged value (the reverse of LoggedValue).
double EngineeringValue(const DemoItem& item, double logged);

} // namespace tv
