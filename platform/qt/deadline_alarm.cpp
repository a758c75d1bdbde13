#include "platform/qt/deadline_alarm.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include <QSocketNotifier>

#include "platform/qt/start_failure.h"

namespace qtb {

DeadlineAlarm::DeadlineAlarm() : fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0)
        throw StartFailure(std::string("cannot make the timer that ends waits: ") + std::strerror(errno));
}

DeadlineAlarm::~DeadlineAlarm() {
    notifier_.reset();
    close(fd_);
}

void DeadlineAlarm::arm(std::chrono::steady_clock::time_point at) {
    if (!notifier_) {
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        // The wake-up is the whole point; what woke it only has to be cleared, or the descriptor
        // would stay readable and the loop would never block again.
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { drain(); });
    }
    const auto since_boot = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
    itimerspec when{};
    // Zero would disarm the timer; a moment that early has passed anyway.
    when.it_value.tv_sec = static_cast<time_t>(since_boot / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(since_boot % 1'000'000'000);
    if (when.it_value.tv_sec <= 0 && when.it_value.tv_nsec <= 0) when.it_value.tv_nsec = 1;
    if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot arm the timer that ends waits");
}

void DeadlineAlarm::disarm() {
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
