/*
 * Keeps one viewer per user and program folder. CheckPrevInstance tries to connect to the local
 * socket named by SocketName. If that works, another instance is running and is sent a line;
 * otherwise this instance starts listening on that name. Each later connection to the server runs
 * BringToFront, which raises a visible top-level window.
 */
#include "shell/PrevInstance.h"

#include "shell/Environment.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace tv {

namespace {

constexpr int ConnectTimeoutMs = 1000;

} // namespace

PrevInstance::PrevInstance(QObject* parent) : QObject(parent) {}

PrevInstance::~PrevInstance() = default;

QString PrevInstance::SocketName() {
    const QByteArray folder = QByteArray::fromStdString(Env().Startup.ProgramFolder);
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex();
    // The name joins the user id with the first 16 hex digits of the folder's SHA-1, so another
    // user or another installation folder gives another name.
    return QString("trendview-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.left(16)));
}

bool PrevInstance::CheckPrevInstance(QWidget& window) {
    QLocalSocket other;
    other.connectToServer(SocketName());
    if (other.waitForConnected(ConnectTimeoutMs)) {
        window.setWindowTitle("... duplicate instance.");
        QApplication::setApplicationName("... duplicate instance.");
        other.write("activate\n");
        other.waitForBytesWritten(ConnectTimeoutMs);
        other.disconnectFromServer();
        return false;
    }
    // A socket file left behind by an instance that ended without closing would make listen fail;
    // removing it first lets this instance take the name.
    QLocalServer::removeServer(SocketName());
    server_ = new QLocalServer(this);
    // UserAccessOption limits access to the socket to the same user.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &PrevInstance::BringToFront);
    server_->listen(SocketName());
    return true;
}

// The frame when it is shown, otherwise the splash.
void PrevInstance::BringToFront() {
    // Every pending connection is taken. Its contents are never read: any connection at all means
    // "come forward".
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        QWidget* front = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The first visible window is taken unless a visible "frmTrends" window turns up, so
            // the frame wins over the splash whatever their order.
            if (window->isVisible() && (!front || window->objectName() == "frmTrends"))
                front = window;
        }
        if (!front)
            continue;
        // Only the minimized bit is cleared, so a maximized window stays maximized.
        front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
        front->raise();
        front->activateWindow();
    }
}

} // namespace tv
