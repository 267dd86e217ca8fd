#include "shell/frmStart.h"

#include "display/frmTrends.h"
#include "platform/Ini.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "shell/FormLinks.h"
#include "shell/InitSys.h"
#include "shell/MsgBox.h"
#include "shell/SystemKeys.h"
#include "shell/TableList.h"
#include "shell/Translate.h"

#include <QLabel>

#include <cstdlib>

namespace tv {

namespace {

constexpr std::int16_t DefaultMinFreq = 10;
constexpr double DefaultRefreshSeconds = 60;

} // namespace

frmStart::frmStart() {
    setObjectName("frmStart");
    setWindowTitle("User Always Loaded Form");
    lblTop_ = new QLabel(this);
    lblTop_->setObjectName("lblTop");
}

frmStart::~frmStart() {
    delete frame_;
}

void frmStart::Load() {
    setWindowTitle(QString::fromStdString(Translate("User Always Loaded Form")));
    StartFailed_ = false;
    ShowFramePending_ = true;
    Environment& env = Env();
    const std::int16_t index = FindTable("DOREVOZ");
    if (index < 0) {
        VL_FMsgBox(Translate("Impossibile accedere alla tabella dei dati acquisiti.") + " " +
                       Translate("Nessun dato verra' acquisito !"),
                   16, Translate("Gestione Acquisizione Dati"),
                   LogToErrors | ShowBox | LogErrorRecord, "", "frmStart - Form_Load()");
        StartFailed_ = true;
        return;
    }
    const TableEntry& entry = env.TableList[static_cast<size_t>(index)];
    env.App.RecordsetOptions = entry.DbType >= 20 ? 64 : 0;
    env.App.DataDbType = entry.DbType;
    DatabaseOpen_ = 1;
    ReadAcquisitionSettings();
    FitWindowToScreen(*this);
    if (!env.Config.UsersFile.empty())
        ReadUsers(env.Users, env.Config.UsersFile);
}

// A period of zero or less would make the buffers endless and the real-time
// timer spin, so such values fall back to the defaults.
void frmStart::ReadAcquisitionSettings() {
    const std::string file = ProgramIniFile();
    AcquisitionSettings& app = Env().App;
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

void frmStart::Activate() {
    if (VL_GetFormLink(0) == Variant{std::int64_t{2}}) {
        Unload();
        return;
    }
    if (StartFailed_) {
        StartFailed_ = false;
        VL_SetFormLink(std::int64_t{2}, 0);
        Unload();
        return;
    }
    if (!ShowFramePending_)
        return;
    ShowFramePending_ = false;
    DisableSystemKeys();
    frame_ = new frmTrends;
    connect(frame_, &frmTrends::unloaded, this, &frmStart::Unload);
    frame_->Load();
}

void frmStart::Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    RestoreSystemKeys();
    hide();
    emit unloaded();
}

} // namespace tv
