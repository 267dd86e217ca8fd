#pragma once

#include "TestFiles.h"
#include "shell/Environment.h"
#include "trenddata/ExportFixture.h"

#include <fstream>
#include <string>

namespace tv::test {

// An environment whose active window, slot 1, holds `window` and whose
// buffers hold its samples; the program lives in a temporary folder whose
// INI file names the export folder.
class ExportActiveTrend {
public:
    explicit ExportActiveTrend(const ExportWindow& window) : scope_(env_) {
        env_.Startup.ProgramFolder = dir.Path().string();
        env_.Startup.ProgramName = "trendview";
        env_.Config.AppTitle = "Impianto";
        env_.Config.DbPath = dir.File("data");
        env_.Trends.TrendWindows.resize(2);
        env_.Trends.TrendWindows[1] = window.state;
        env_.Trends.TrendWindows[1].InUse = true;
        env_.Trends.TrendForms.resize(2, nullptr);
        env_.Trends.ActiveWindow = 1;
        env_.Buffers = window.buffers;
        env_.Buffers.BufferWindow = 1;
    }

    void SetExportFolder(const std::string& folder) {
        std::ofstream(dir.File("trendview.INI")) << "[Global]\nExcelDir=" << folder << "\n";
    }

    TempDir dir;

private:
    Environment env_;
    ScopedEnvironment scope_;
};

} // namespace tv::test
