#pragma once

class QWidget;

namespace tv {

// The window system here has no call that blocks the task-switch and log-off
// key combinations, so these only keep the flag the shutdown reads.
void DisableSystemKeys();
void RestoreSystemKeys();

// Remembers the window's design size, then stretches it to the screen.
void FitWindowToScreen(QWidget& window);

void SleepMs(int milliseconds);

} // namespace tv
