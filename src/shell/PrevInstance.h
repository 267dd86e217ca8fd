#pragma once

#include <QObject>

#include <memory>

class QLocalServer;
class QWidget;

namespace tv {

// One viewer per installation: the first instance listens on a local socket
// named after its folder; a second one asks it to come to the front and ends.
class PrevInstance : public QObject {
    Q_OBJECT

public:
    explicit PrevInstance(QObject* parent = nullptr);
    ~PrevInstance() override;

    // True when no other instance runs. Otherwise marks the window's caption,
    // asks the running instance to come forward and returns false.
    bool CheckPrevInstance(QWidget& window);

    static QString SocketName();

private:
    void BringToFront();

    QLocalServer* server_ = nullptr;
};

} // namespace tv
