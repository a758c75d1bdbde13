#pragma once
// The backend's one clock: the steady clock, counted from the moment the backend was made, and
// kept at the steady clock's own resolution. The run time sees whole milliseconds, rounded down,
// so that a deadline of t stands for the exact moment the count reaches t: a wait for it ends
// then, not at the millisecond a reading happened to fall in, and a reading taken on waking
// says t, not t + 1, so that waits after waits do not drift.

#include <chrono>

#include "platform/backend.h"

namespace qtb {

class BackendClock {
public:
    using Moment = std::chrono::steady_clock::time_point;

    explicit BackendClock(Moment start = std::chrono::steady_clock::now()) : start_(start) {}

    static Moment read() { return std::chrono::steady_clock::now(); }
    platform::Millis now() const { return millis_at(read()); }

    // The reading at `moment`: the milliseconds it lies past the start, rounded down (also before
    // the start, where a plain cast would round towards it).
    platform::Millis millis_at(Moment moment) const {
        return std::chrono::floor<std::chrono::milliseconds>(moment - start_).count();
    }
    // The first moment at which the reading is `t`.
    Moment moment_of(platform::Millis t) const { return start_ + std::chrono::milliseconds(t); }

private:
    Moment start_;
};

}  // namespace qtb
