#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tv {

class frmTrends;

// The hidden start window: reads the acquisition settings, finds the data
// log, allocates the sample buffers and shows the frame.
class frmStart : public QWidget {
    Q_OBJECT

public:
    frmStart();
    ~frmStart() override;

    void Load();
    void Activate();
    void Unload();

    bool StartFailed() const { return StartFailed_; }
    frmTrends* Frame() const { return frame_; }

signals:
    void unloaded();

private:
    QLabel* lblTop_ = nullptr;
    frmTrends* frame_ = nullptr;
    bool StartFailed_ = false;
    bool ShowFramePending_ = false;
    int DatabaseOpen_ = 0;
    bool unloaded_ = false;
};

} // namespace tv
