#include "platform/qt/deadline_alarm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

#include <QSocketNotifier>

namespace qtb {

DeadlineAlarm::DeadlineAlarm() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    // The wake-up is the whole point; what woke it only has to be cleared, or the descriptor
    // would stay readable and the loop would never block again.
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
}

DeadlineAlarm::~DeadlineAlarm() {
    notifier_.reset();
    if (fd_ >= 0) close(fd_);
}

bool DeadlineAlarm::arm(std::chrono::steady_clock::time_point at) {
    if (fd_ < 0) return false;
    const auto since_boot = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    itimerspec when{};
    // Zero would disarm the timer; a moment that early has passed anyway.
    when.it_value.tv_sec = static_cast<time_t>(since_boot / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(since_boot % 1'000'000'000);
    if (when.it_value.tv_sec <= 0 && when.it_value.tv_nsec <= 0) when.it_value.tv_nsec = 1;
    return timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr) == 0;
}

void DeadlineAlarm::disarm() {
    if (fd_ < 0) return;
    // Setting the timer also clears an expiry not yet read.
    const itimerspec never{};
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &never, nullptr);
}

void DeadlineAlarm::drain() {
    std::uint64_t expirations = 0;
    while (read(fd_, &expirations, sizeof expirations) > 0) {
    }
}

}  // namespace qtb
