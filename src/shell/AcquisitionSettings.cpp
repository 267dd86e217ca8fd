#include "shell/AcquisitionSettings.h"

#include "platform/Ini.h"
#include "shell/Environment.h"
#include "shell/InitSys.h"
#include "shell/TableList.h"

#include <cstdlib>

namespace tv {

namespace {

constexpr std::int16_t DefaultMinFreq = 10;
constexpr double DefaultRefreshSeconds = 60;

// A period of zero or less would make the buffers endless and the real-time
// timer spin, so such values fall back to the defaults.
void ReadAppSection(AcquisitionSettings& app) {
    const std::string file = ProgramIniFile();
    app.CurrentStation = ReadIniInt("App", "Station", 1, file);
    app.CurAcq = ReadIniInt("App", "CurAcq", -1, file);
    app.TempDir = ReadIniText("App", "TempDir", "c:", file);
    const std::int16_t minFreq = ReadIniInt("App", "MinFreq", DefaultMinFreq, file);
    app.MinFreq = minFreq > 0 ? minFreq : DefaultMinFreq;
    app.MaxSamples = static_cast<float>(86400.0f / app.MinFreq) + 5000.0f;
    const double refresh = std::atof(ReadIniText("App", "Refresh", "60", file).c_str());
    app.RefreshInterval =
        static_cast<float>((refresh > 0 ? refresh : DefaultRefreshSeconds) / 86400.0);
}

} // namespace

bool ReadAcquisitionSettings() {
    Environment& env = Env();
    const std::int16_t index = FindTable("DOREVOZ");
    if (index < 0)
        return false;
    const TableEntry& entry = env.TableList[static_cast<size_t>(index)];
    // Only type 20 passes statements through unchanged: SqlLiteral writes its
    // dates quoted for that type alone, and the engine translates the #...#
    // dates of the other ODBC types for their driver.
    env.App.RecordsetOptions = entry.DbType == 20 ? 64 : 0;
    env.App.DataDbType = entry.DbType;
    ReadAppSection(env.App);
    env.Buffers = SampleBuffers(env.App.MinFreq);
    return true;
}

} // namespace tv
