#pragma once

#include "library/Users.h"
#include "platform/Database.h"
#include "platform/Variant.h"
#include "shell/SystemConfig.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// Start-up state of the process: who we are, where we run from, and the
// mailbox between the start-up windows.
struct StartupState {
    std::string ProgramName;
    std::string ProgramFolder;
    std::string CommandLine; // the viewer's words: configuration source, trend code
    std::int16_t ConfigSource = 0;
    std::vector<Variant> FormLinks{Variant{}};
    bool SystemKeysDisabled = false;
    std::int32_t DesignWidth = 0;
    std::int32_t DesignHeight = 0;
    // The installation is only read (the command-line verbs): no table is
    // created at start-up and no file of the installation is written.
    bool ReadOnly = false;
};

// Acquisition settings of section "App" and how the data log is opened.
struct AcquisitionSettings {
    std::int16_t CurrentStation = 1;
    std::int16_t CurAcq = -1;
    std::string TempDir = "c:";
    std::int16_t MinFreq = 10;
    float RefreshInterval = 60.0f / 86400.0f;
    float MaxSamples = 13640;
    std::int16_t RecordsetOptions = 0;
    std::int16_t DataDbType = 0;
};

// Channels of the event log that were detached because they grew too large.
enum LogDetachBits : std::int16_t {
    TextLogDetached = 1,
    ErrorLogDetached = 2,
    TableInfoDetached = 8,
    TableErrorDetached = 16,
};

// Everything the shell reads once at start-up and the rest of the program
// only reads afterwards, and the process-wide state of the open trends: the
// window table, the shared sample buffers and the trend database. A test
// builds its own and installs it with ScopedEnvironment.
struct Environment {
    StartupState Startup;
    SystemConfig Config;
    std::array<IntlSettings, 2> Intl;
    StartUpSettings StartUp;
    std::vector<TableEntry> TableList{TableEntry{}};
    DdeSettings Dde;
    AcquisitionSettings App;
    std::string FormSet; // the form-set file chosen for the screen height
    std::int16_t LogDetached = 0;
    UserDirectory Users;
    // The samples of the trend window drawn last; sized for App.MinFreq at
    // start-up.
    SampleBuffers Buffers;
    // The window table: one slot per open trend window.
    TrendWindowTable Trends;
    // The trend configuration database (TrendDb): opened by the frame,
    // closed when it unloads; the phase tables are read through it.
    std::shared_ptr<Database> TrendDb;
    // The phase item of the trend drawn last has colour rows in COLORI.
    bool PhaseColoursLoaded = false;
};

// The environment of the running program.
Environment& Env();

// Installs another environment for the lifetime of this object.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(Environment& replacement);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    Environment* previous_;
};

} // namespace tv
