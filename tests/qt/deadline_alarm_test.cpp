// The alarm that ends waits: it wakes a blocked event loop at its moment, never before, also
// for a moment already gone; once disarmed, or once it has rung, it wakes nothing; and where the
// system gives no timerfd, making it fails with the reason instead of leaving waits unended.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <exception>
#include <string>

#include "platform/qt/deadline_alarm.h"
#include "platform/qt/start_failure.h"
#include "tests/qt/backend_fixture.h"

namespace qtb {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Blocks until the event loop has been woken by something, as the backend's wait does.
void wait_for_a_wake_up() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

// The alarm needs the application's event loop, which the backend makes on first need.
class DeadlineAlarmTest : public testing::BackendTest {
protected:
    void SetUp() override { drain(); }
};

TEST_F(DeadlineAlarmTest, WakesABlockedLoopAtItsMomentAndNotBefore) {
    DeadlineAlarm alarm;
    // Would the alarm not ring, the guard would end the wait, a minute away.
    QTimer guard;
    guard.start(60'000);
    const Clock::time_point at = Clock::now() + milliseconds(15);
    alarm.arm(at);
    wait_for_a_wake_up();
    EXPECT_GE(Clock::now(), at);
    EXPECT_GT(guard.remainingTime(), 50'000);
    alarm.disarm();
}

TEST_F(DeadlineAlarmTest, AMomentAlreadyGoneWakesTheLoopAtOnce) {
    DeadlineAlarm alarm;
    // Would the alarm not ring, the loop would sleep until the guard, a minute away.
    QTimer guard;
    guard.start(60'000);
    alarm.arm(Clock::now() - milliseconds(5));
    wait_for_a_wake_up();
    EXPECT_TRUE(guard.isActive());
    EXPECT_GT(guard.remainingTime(), 50'000);
    alarm.disarm();
}

// After the alarm is disarmed or has rung, the next wait must block until its own event: a
// timer 40 ms on. An alarm still armed for 10 ms, or still readable from having rung, would end
// that wait early.
TEST_F(DeadlineAlarmTest, NeitherADisarmedNorARungAlarmWakesTheLoopAgain) {
    for (const bool let_it_ring : {false, true}) {
        SCOPED_TRACE(let_it_ring ? "rung" : "disarmed");
        DeadlineAlarm alarm;
        alarm.arm(Clock::now() + milliseconds(let_it_ring ? 1 : 10));
        if (let_it_ring) wait_for_a_wake_up();
        alarm.disarm();
        bool fired = false;
        const Clock::time_point next = Clock::now() + milliseconds(40);
        QTimer::singleShot(40, [&fired] { fired = true; });
        while (!fired) {
            wait_for_a_wake_up();
            if (!fired) {
                ADD_FAILURE() << "woken before the timer";
                break;
            }
        }
        EXPECT_GE(Clock::now(), next);
    }
}

// With the descriptor limit at the descriptors already open, no timerfd can be had.
TEST_F(DeadlineAlarmTest, WithoutADescriptorToSpareMakingTheAlarmFailsAndSaysWhy) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    const int lowest_free = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lowest_free, 0);
    close(lowest_free);
    rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(lowest_free);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::exception_ptr failure;
    try {
        DeadlineAlarm alarm;
    } catch (...) {
        failure = std::current_exception();
    }
    // Back first: the sanitizers' checks of the exception want descriptors of their own.
    setrlimit(RLIMIT_NOFILE, &before);
    ASSERT_TRUE(failure) << "made without a descriptor";
    try {
        std::rethrow_exception(failure);
    } catch (const StartFailure& said) {
        EXPECT_EQ(std::string(said.what()), "cannot make the timer that ends waits: Too many open files");
    } catch (...) {
        ADD_FAILURE() << "failed with something other than a start failure";
    }
}

}  // namespace
}  // namespace qtb
