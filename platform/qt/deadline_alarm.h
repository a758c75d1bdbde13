#pragma once
// Wakes the event loop at an exact moment of the steady clock. Qt's timers take whole
// milliseconds from the moment they are started, so a wait for a deadline on a millisecond clock
// ends up to a millisecond late each time, and a carousel of waits after waits drifts by that
// much a step. A timerfd armed for the absolute moment ends the wait within the kernel's timer
// slack (50 µs) of it, and it still blocks: nothing spins.

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace qtb {

class DeadlineAlarm {
public:
    // Throws StartFailure when the system gives no timerfd: without it no wait could end at its
    // deadline. Needs no Qt, so that this is found out before Qt is started.
    DeadlineAlarm();
    ~DeadlineAlarm();
    DeadlineAlarm(const DeadlineAlarm&) = delete;
    DeadlineAlarm& operator=(const DeadlineAlarm&) = delete;

    // Makes the event loop wake at `at` (std::chrono::steady_clock, which is CLOCK_MONOTONIC on
    // Linux). The first call needs the application's event dispatcher.
    void arm(std::chrono::steady_clock::time_point at);
    void disarm();

private:
    void drain();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace qtb
