/*
 * Screen and key helpers. The key blocking only records a flag in Env().Startup. FitWindowToScreen
 * records a window's design size in twips and then sizes it to its screen. SleepMs blocks the
 * calling thread.
 */
#include "shell/SystemKeys.h"

#include "shell/Environment.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace tv {

namespace {

constexpr int TwipsPerPixel = 15;

} // namespace

void DisableSystemKeys() {
    Env().Startup.SystemKeysDisabled = true;
}

// There is nothing to restore, since DisableSystemKeys changes no system state.
void RestoreSystemKeys() {}

void FitWindowToScreen(QWidget& window) {
    StartupState& startup = Env().Startup;
    // The size is recorded before setGeometry changes it. At 15 twips a pixel, an 800x600 window
    // is recorded as 12000x9000.
    startup.DesignWidth = window.width() * TwipsPerPixel;
    startup.DesignHeight = window.height() * TwipsPerPixel;
    // A window not yet on a screen uses the primary one; with no screen at all, the geometry is
    // left alone.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen)
        window.setGeometry(screen->geometry());
}

void SleepMs(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

} // namespace tv
