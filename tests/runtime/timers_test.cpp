// The timer period rules and tick cadence.

#include <gtest/gtest.h>

#include "platform/runtime/timers.h"

namespace {

constexpr rt::WindowNumber kWindow = 1;
constexpr rt::ControlNumber kTimer = 2;

struct PeriodCase {
    const char* name;
    std::int32_t initial;         // written at time 0 (0: stays stopped)
    std::int32_t written;         // written at time 3000
    std::int32_t period_after;
    std::optional<platform::Millis> due_after;
};

class PeriodRules : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodRules, WriteAtThreeSeconds) {
    const PeriodCase& c = GetParam();
    rt::TimerSet timers;
    timers.add(kWindow, kTimer);
    timers.set_period(kWindow, kTimer, c.initial, 0);
    timers.set_period(kWindow, kTimer, c.written, 3000);
    EXPECT_EQ(timers.period(kWindow, kTimer), c.period_after);
    EXPECT_EQ(timers.next_due(), c.due_after);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, PeriodRules,
    ::testing::Values(PeriodCase{"StoppedStarts", 0, 4000, 4000, 7000},
                      PeriodCase{"SamePeriodKeepsTheRunningCount", 7000, 7000, 7000, 7000},
                      PeriodCase{"OtherPeriodRestartsFromTheWrite", 7000, 3000, 3000, 6000},
                      PeriodCase{"LongerPeriodRestartsToo", 3000, 8000, 8000, 11000},
                      PeriodCase{"ZeroStops", 3000, 0, 0, std::nullopt},
                      PeriodCase{"NegativeCountsAsZeroAndStops", 3000, -5, 0, std::nullopt},
                      PeriodCase{"NegativeOnAStoppedTimerChangesNothing", 0, -1, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timers, ARestartBetweenTwoWritesCountsFromTheLastOne) {
    // 6000 then 7000 in one go: the 6000 never runs out, and 7000 restarts even when it was in
    // force before the 6000.
    rt::TimerSet timers;
    timers.add(kWindow, kTimer);
    timers.set_period(kWindow, kTimer, 7000, 0);
    timers.set_period(kWindow, kTimer, 6000, 2500);
    timers.set_period(kWindow, kTimer, 7000, 2500);
    EXPECT_EQ(timers.next_due(), 9500);
}

TEST(Timers, TicksComeOncePerPeriodAndMissedPeriodsMerge) {
    rt::TimerSet timers;
    timers.add(kWindow, kTimer);
    timers.set_period(kWindow, kTimer, 3000, 0);
    EXPECT_FALSE(timers.take_due(2999));
    ASSERT_TRUE(timers.take_due(3000));
    EXPECT_FALSE(timers.take_due(3000));
    EXPECT_EQ(timers.next_due(), 6000);
    // Held up for more than two periods: one tick, and the next stays on the period's grid.
    ASSERT_TRUE(timers.take_due(10000));
    EXPECT_FALSE(timers.take_due(10000));
    EXPECT_EQ(timers.next_due(), 12000);
}

TEST(Timers, DroppedTicksAreLostNotDelayed) {
    rt::TimerSet timers;
    timers.add(kWindow, kTimer);
    timers.set_period(kWindow, kTimer, 4000, 0);
    timers.drop_due(5000);
    EXPECT_FALSE(timers.take_due(5000));
    EXPECT_EQ(timers.next_due(), 8000);
}

TEST(Timers, RemovingTheWindowRemovesItsTimers) {
    rt::TimerSet timers;
    timers.add(kWindow, kTimer);
    timers.set_period(kWindow, kTimer, 1000, 0);
    timers.remove_window(kWindow);
    EXPECT_EQ(timers.next_due(), std::nullopt);
    timers.set_period(kWindow, kTimer, 1000, 0);  // writes to a removed timer go nowhere
    EXPECT_EQ(timers.next_due(), std::nullopt);
}

}  // namespace
