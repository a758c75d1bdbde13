// The timer that ends a wait for a deadline, against a model of Linux's late wake-ups: each pass
// may end late by a share of its own length. The wait must end at its deadline, not a share of
// the whole wait after it, in a few passes, each of them blocking.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/qt/wake_up_interval.h"

namespace qtb {
namespace {

struct Waited {
    double overshoot_ms = 0;  // how long after the deadline the last pass ended
    int passes = 0;
};

// Arms the timer as the backend does until the deadline has passed; every pass ends `lateness`
// of its length late (the worst the kernel allows), plus the 50 µs it adds to any timeout.
Waited wait_for(platform::Millis wait, double lateness) {
    Waited waited;
    double now = 0;
    while (now < static_cast<double>(wait) && waited.passes < 100) {
        // The backend sees whole milliseconds, rounded down.
        const platform::Millis left = wait - static_cast<platform::Millis>(std::floor(now));
        const platform::Millis armed = wake_up_interval(left);
        EXPECT_GE(armed, 1) << "a pass with " << left << " ms left would not block";
        if (armed < 1) break;
        now += static_cast<double>(armed) * (1 + lateness) + 0.05;
        ++waited.passes;
    }
    waited.overshoot_ms = now - static_cast<double>(wait);
    return waited;
}

TEST(WakeUpInterval, EndsAWaitAtItsDeadlineWhateverItsLength) {
    const platform::Millis waits[] = {1, 2, 19, 20, 21, 40, 100, 1'000, 3'000, 12'000, 3'600'000};
    for (const double lateness : {0.0, 0.001, 0.005}) {
        for (const platform::Millis wait : waits) {
            SCOPED_TRACE(::testing::Message() << wait << " ms, " << lateness * 100 << "% late");
            const Waited waited = wait_for(wait, lateness);
            // The last pass is at most a short wait, so at most its own share of 20 ms late,
            // plus the millisecond lost to rounding.
            EXPECT_LE(waited.overshoot_ms, 1.0 + 20 * lateness + 0.05);
            EXPECT_LE(waited.passes, 4);
        }
    }
}

}  // namespace
}  // namespace qtb
