// The backend's clock between its readings and the run time's milliseconds: a deadline stands
// for the exact moment the reading reaches it, and a reading keeps whatever it lies past a whole
// millisecond out of the count, before the start as well as after it.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/qt/backend_clock.h"

namespace qtb {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(BackendClock, AMomentCountsTheWholeMillisecondsBeforeIt) {
    // An odd start, so that nothing lines up by chance with the steady clock's own milliseconds.
    const BackendClock::Moment start{nanoseconds(5'000'123'457)};
    const BackendClock clock(start);
    struct Case {
        nanoseconds past_start;
        platform::Millis reading;
    };
    const Case cases[] = {
        {nanoseconds(0), 0},
        {nanoseconds(1), 0},
        {nanoseconds(999'999), 0},
        {nanoseconds(1'000'000), 1},
        {milliseconds(3'000) + nanoseconds(999'999), 3'000},
        {milliseconds(86'400'000) + nanoseconds(1), 86'400'000},
        {nanoseconds(-1), -1},
        {nanoseconds(-1'000'000), -1},
        {nanoseconds(-1'000'001), -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.past_start.count() << " ns past the start");
        EXPECT_EQ(clock.millis_at(start + c.past_start), c.reading);
    }
}

TEST(BackendClock, ADeadlineIsTheFirstMomentTheReadingReachesIt) {
    const BackendClock::Moment start{nanoseconds(7'654'321)};
    const BackendClock clock(start);
    for (const platform::Millis t : {platform::Millis{0}, platform::Millis{1}, platform::Millis{2'999},
                                     platform::Millis{3'000}, platform::Millis{604'800'000}}) {
        SCOPED_TRACE(t);
        const BackendClock::Moment at = clock.moment_of(t);
        // Exactly t milliseconds past the start, to the nanosecond: the start's own fraction of a
        // millisecond is kept, not rounded away.
        EXPECT_EQ(at - start, milliseconds(t));
        EXPECT_EQ(clock.millis_at(at), t);
        EXPECT_EQ(clock.millis_at(at - nanoseconds(1)), t - 1);
    }
}

}  // namespace
}  // namespace qtb
