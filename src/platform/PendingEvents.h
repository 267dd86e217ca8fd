#pragma once

namespace tv {

// Lets the window system run the events waiting for this thread: paints,
// timers, deferred calls. Input from the user waits until the caller's work
// is done, so a click cannot start a second load in the middle of the first.
// Does nothing without an application object.
void ProcessPendingEvents();

// The screen's mouse pointer shows the hourglass for the lifetime of this
// object. Does nothing without a graphical application object.
class HourglassPointer {
public:
    HourglassPointer();
    ~HourglassPointer();
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;

private:
    bool set_ = false;
};

} // namespace tv
