/*
 * Runs the hidden start window, which reads the acquisition settings at Load and creates and loads
 * the trend frame on its first activation. When the frame unloads, this window unloads too and
 * emits unloaded, which frmVLStart connects to its own Unload.
 */
#include "shell/frmStart.h"

#include "display/frmTrends.h"
#include "shell/AcquisitionSettings.h"
#include "shell/Environment.h"
#include "shell/FormLinks.h"
#include "shell/MsgBox.h"
#include "shell/SystemKeys.h"
#include "shell/Translate.h"

#include <QLabel>

namespace tv {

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
    if (!ReadAcquisitionSettings()) {
        VL_FMsgBox(Translate("Impossibile accedere alla tabella dei dati acquisiti.") + " " +
                       Translate("Nessun dato verra' acquisito !"),
                   16, Translate("Gestione Acquisizione Dati"),
                   LogToErrors | ShowBox | LogErrorRecord, "", "frmStart - Form_Load()");
        // Activate sees this flag, records 2 in the form links and unloads instead of showing the
        // frame.
        StartFailed_ = true;
        return;
    }
    DatabaseOpen_ = 1;
    FitWindowToScreen(*this);
    Environment& env = Env();
    if (!env.Config.UsersFile.empty())
        ReadUsers(env.Users, env.Config.UsersFile);
}

void frmStart::Activate() {
    // A value of 2 in form link 0 asks this window to unload at once.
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
    // The flag is cleared first, so a later activation never creates a second frame.
    ShowFramePending_ = false;
    DisableSystemKeys();
    frame_ = new frmTrends;
    connect(frame_, &frmTrends::unloaded, this, &frmStart::Unload);
    frame_->Load();
}

void frmStart::Unload() {
    // The guard keeps a second call from restoring the system keys and emitting unloaded again.
    if (unloaded_)
        return;
    unloaded_ = true;
    RestoreSystemKeys();
    hide();
    emit unloaded();
}

} // namespace tv
