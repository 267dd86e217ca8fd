/*
 * Two bridges to the Qt application object, each checking first that one exists: one runs queued
 * non-input events, the other holds the wait cursor for a scope.
 */
#include "platform/PendingEvents.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace tv {

void ProcessPendingEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

HourglassPointer::HourglassPointer() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Remembered so the destructor pops only an override this object pushed.
    set_ = true;
}

HourglassPointer::~HourglassPointer() {
    if (set_)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tv
