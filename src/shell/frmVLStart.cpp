/*
 * Runs the splash window from the start of the program to its end. Load fills the environment's
 * startup data, starts translation, stops when a previous instance runs, parses the command line,
 * calls VL_InitSys and fills the splash from the startup settings. The first Activate after Load
 * shows the splash for PauseMs, then creates and starts frmStart; when that window emits unloaded,
 * Unload takes the environment down and quits the application. LogDepth pairs the start message
 * written by Load with the end message written by Unload.
 */
#include "shell/frmVLStart.h"

#include "platform/Paths.h"
#include "shell/DdeLink.h"
#include "shell/Environment.h"
#include "shell/FormLinks.h"
#include "shell/InitSys.h"
#include "shell/MsgBox.h"
#include "shell/ParseCommandLine.h"
#include "shell/PrevInstance.h"
#include "shell/ProcessTranslator.h"
#include "shell/SystemKeys.h"
#include "shell/Translate.h"
#include "shell/frmStart.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace tv {

namespace {

// Every label made here is centred and uses Arial at the given point size.
QLabel* MakeLabel(QWidget* parent, const char* name, int pointSize, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font("Arial", pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Loads an image named by the configuration into the label and shows it.
void ShowImage(QLabel* image, const std::string& name) {
    if (name.empty())
        return;
    const QString path =
        QString::fromStdString(ResolvePath(JoinPath(Env().Config.ImagePath, name)));
    // A missing file or an unreadable picture leaves the label hidden, as the constructor made it.
    if (!QFileInfo(path).isFile())
        return;
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    // boundedTo only shrinks: a 480x200 picture gets the bound 240x160 and, keeping its aspect
    // ratio, is drawn at 240x100, while a 100x50 picture stays 100x50.
    image->setPixmap(picture.scaled(picture.size().boundedTo(QSize(240, 160)), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation));
    image->setVisible(true);
}

} // namespace

frmVLStart::frmVLStart(StartOptions options) : options_(std::move(options)) {
    setObjectName("frmVLStart");
    // A frameless splash window without a title bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    BuildControls();
}

frmVLStart::~frmVLStart() = default;

void frmVLStart::BuildControls() {
    pnlBackground_ = new QFrame(this);
    pnlBackground_->setObjectName("pnlBackground");
    pnlBackground_->setFrameShape(QFrame::Panel);
    pnlBackground_->setFrameShadow(QFrame::Raised);
    pnlBackground_->setLineWidth(3);
    // The panel has a fixed 600x360 size, and Load resizes the window to it.
    pnlBackground_->setFixedSize(600, 360);

    for (int i = 0; i < 2; ++i) {
        imgLogo_[i] = new QLabel(pnlBackground_);
        imgLogo_[i]->setObjectName(QString("imgLogo%1").arg(i));
        imgLogo_[i]->setVisible(false);
    }
    imgProgram_ = new QLabel(pnlBackground_);
    imgProgram_->setObjectName("imgProgram");
    imgProgram_->setVisible(false);
    lblProgramName_[1] = MakeLabel(pnlBackground_, "lblProgramName1", 22, true);
    lblProgramName_[2] = MakeLabel(pnlBackground_, "lblProgramName2", 13, false);
    lblProgramVer_ = MakeLabel(pnlBackground_, "lblProgramVer", 10, false);
    lblBy_ = MakeLabel(pnlBackground_, "lblBy", 9, false);
    cmdMore_ = new QPushButton("...", pnlBackground_);
    cmdMore_->setObjectName("cmdMore");

    auto* logos = new QHBoxLayout;
    logos->addWidget(imgLogo_[0]);
    logos->addStretch(1);
    logos->addWidget(imgProgram_);
    logos->addStretch(1);
    logos->addWidget(imgLogo_[1]);

    auto* layout = new QVBoxLayout(pnlBackground_);
    layout->addLayout(logos);
    layout->addStretch(1);
    layout->addWidget(lblProgramName_[1]);
    layout->addWidget(lblProgramName_[2]);
    layout->addWidget(lblProgramVer_);
    layout->addStretch(1);
    layout->addWidget(lblBy_);
    layout->addWidget(cmdMore_, 0, Qt::AlignRight);

    tmrDispatch_ = new QTimer(this);
    tmrDispatch_->setInterval(50);
}

bool frmVLStart::Load() {
    pnlBackground_->move(0, 0);
    resize(pnlBackground_->size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    StartupState& startup = Env().Startup;
    const std::filesystem::path program(options_.ProgramPath);
    startup.ProgramName = program.stem().string();
    // Home, when given, replaces the program's folder.
    startup.ProgramFolder = options_.Home.empty() ? program.parent_path().string() : options_.Home;
    // Trailing slashes are dropped but a lone "/" is kept: "/opt/tv//" becomes "/opt/tv".
    while (startup.ProgramFolder.size() > 1 && startup.ProgramFolder.back() == '/')
        startup.ProgramFolder.pop_back();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    StartTranslation(true);

    prevInstance_ = new PrevInstance(this);
    // The previous-instance check runs before the command line is parsed and VL_InitSys runs, so a
    // second instance returns false with the environment not initialised.
    if (!prevInstance_->CheckPrevInstance(*this))
        return false;
    startup.CommandLine = options_.CommandLine;
    startup.ConfigSource = ParseCommandLine(options_.CommandLine);
    VL_InitSys();

    const SystemConfig& config = Env().Config;
    if (!config.Debug && !config.Developer)
        VL_FMsgBox(Translate("Inizio procedura"), 48, Translate("Inizializzazione Ambiente"),
                   LogToText, "", "frmStart - Form_load()");
    // Depth 1 marks the start message as written; Unload writes the matching end message when it
    // counts this level down.
    LogDepth = 1;
    const StartUpSettings& settings = Env().StartUp;
    // With ShowAll unset the splash is fitted to the screen.
    if (!settings.ShowAll)
        FitWindowToScreen(*this);
    cmdMore_->setVisible(settings.ShowButtonMore);
    ShowImages();
    lblProgramName_[1]->setText(QString::fromStdString(settings.ProgramTitle1));
    lblProgramName_[2]->setText(QString::fromStdString(settings.ProgramTitle2));
    lblProgramVer_->setText(QString::fromStdString(settings.ProgramVer));
    FirstActivation = true;
    return true;
}

void frmVLStart::ShowImages() {
    const StartUpSettings& settings = Env().StartUp;
    // Logo is read at indexes 1 and 2 and shown in imgLogo_ 0 and 1.
    for (int i = 1; i <= 2; ++i)
        ShowImage(imgLogo_[i - 1], settings.Logo[i]);
    ShowImage(imgProgram_, settings.ProgramImage);
}

void frmVLStart::Activate() {
    if (FirstActivation) {
        FirstActivation = false;
        // The splash is painted and pending events run before the pause, so it is visible while
        // the thread sleeps.
        repaint();
        QCoreApplication::processEvents();
        SleepMs(options_.PauseMs);
        FitWindowToScreen(*this);
        start_ = std::make_unique<frmStart>();
        // The queued connection runs Unload from the event loop after frmStart::Unload has
        // returned, not inside it.
        connect(start_.get(), &frmStart::unloaded, this, &frmVLStart::Unload, Qt::QueuedConnection);
        // StartUpMode 0 hides the splash before the frame loads; any other mode leaves it shown.
        if (Env().StartUp.StartUpMode == 0)
            hide();
        start_->Load();
        start_->Activate();
        return;
    }
    // Later activations only check form link 0, where 2 asks for unload.
    if (VL_GetFormLink(0) == Variant{std::int64_t{2}})
        Unload();
}

void frmVLStart::Unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    tmrDispatch_->stop();
    RestoreSystemKeys();
    VL_DDEUnInit();
    // The loop counts LogDepth down to 0 and shows the end message only at level 1 and only
    // outside debug mode.
    while (LogDepth >= 1) {
        if (LogDepth == 1 && !Env().Config.Debug)
            VL_FMsgBox(Translate("Fine procedura"), 48, Translate("Chiusura ambiente"), LogToText,
                       "", "frmStart - Form_QueryUnload()");
        --LogDepth;
    }
    QGuiApplication::restoreOverrideCursor();
    // Three rounds of pending events run before translation ends and the application quits.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EndTranslation();
    hide();
    QCoreApplication::quit();
}

} // namespace tv
