#pragma once

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace tv {

class PrevInstance;
class frmStart;

struct StartOptions {
    std::string ProgramPath;       // the running program's file
    std::string Home;              // installation folder; "" = the program's folder
    std::string CommandLine;       // the viewer's words after the options
    int PauseMs = 2000;            // how long the splash stays before the frame
};

// The splash window: its Load sets up the environment and its Unload, the
// last thing to run, takes it down.
class frmVLStart : public QWidget {
    Q_OBJECT

public:
    explicit frmVLStart(StartOptions options);
    ~frmVLStart() override;

    // False when another instance runs: this one must end at once.
    bool Load();
    void Activate();
    void Unload();
    bool Unloaded() const { return unloaded_; }

    frmStart* StartWindow() const { return start_.get(); }
    QLabel* lblProgramName(int index) const { return lblProgramName_[index]; }
    QLabel* lblProgramVer() const { return lblProgramVer_; }
    QLabel* imgLogo(int index) const { return imgLogo_[index]; }

private:
    void BuildControls();
    void ShowImages();

    StartOptions options_;
    QFrame* pnlBackground_ = nullptr;
    std::array<QLabel*, 2> imgLogo_{};
    QLabel* imgProgram_ = nullptr;
    std::array<QLabel*, 3> lblProgramName_{};
    QLabel* lblProgramVer_ = nullptr;
    QLabel* lblBy_ = nullptr;
    QPushButton* cmdMore_ = nullptr;
    QTimer* tmrDispatch_ = nullptr;
    PrevInstance* prevInstance_ = nullptr;
    std::unique_ptr<frmStart> start_;
    bool FirstActivation = false;
    int LogDepth = 0;
    bool unloaded_ = false;
};

} // namespace tv
