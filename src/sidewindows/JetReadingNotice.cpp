/*
 * Registers a callback with the Jet reading watch: once a read has lasted a second it opens a busy
 * dialog naming the file, and it destroys that dialog when the read is reported done.
 */
#include "sidewindows/JetReadingNotice.h"

#include "platform/jet/JetMirrorCache.h"
#include "shell/TranslateQt.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

#include <memory>

namespace tv {

namespace {

constexpr double NoticeAfterSeconds = 1.0;

void ShowReading(const std::string& jetPath, double seconds, bool done) {
    static std::unique_ptr<QProgressDialog> notice;
    if (done) {
        notice.reset();
        return;
    }
    if (seconds < NoticeAfterSeconds)
        return;
    if (!notice) {
        const QString name = QFileInfo(QString::fromStdString(jetPath)).fileName();
        notice = std::make_unique<QProgressDialog>(Tr("Lettura del database") + " " + name,
                                                   QString(), 0, 0);
        notice->setWindowTitle(QApplication::applicationName());
        notice->setMinimumDuration(0);
        notice->show();
    }
    // Each call repaints pending windows while mouse and key input stay queued, so the operator
    // cannot act mid-read.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

void InstallJetReadingNotice() {
    WatchJetReading(ShowReading);
}

} // namespace tv
