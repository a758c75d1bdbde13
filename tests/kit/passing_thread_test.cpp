// The passing thread that the kit prepares its controls on: the work runs on a thread of its own
// that has ended when the call returns, its failure reaches the caller, and without a thread to be
// had the work still gets done.

#include "platform/kit/passing_thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "tests/without_room_for_a_thread.h"

namespace kit {
namespace {

TEST(PassingThread, RunsTheWorkOnAThreadOfItsOwnAndReturnsOnceItIsDone) {
    std::thread::id ran_on;
    bool done = false;
    run_on_passing_thread([&] {
        ran_on = std::this_thread::get_id();
        done = true;
    });
    EXPECT_TRUE(done);
    EXPECT_NE(ran_on, std::thread::id());
    EXPECT_NE(ran_on, std::this_thread::get_id());
}

TEST(PassingThread, AFailureOfTheWorkComesOutOfTheCall) {
    EXPECT_THROW(run_on_passing_thread([] { throw std::runtime_error("out of memory"); }), std::runtime_error);
}

// Without room for a thread's stack the work must still be done, on the calling thread, without a
// throw or an abort.
TEST(PassingThread, RunsOnTheCallingThreadWhenNoThreadCanBeMade) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own reservations make address-space limits meaningless";
#else
    const test_support::ChildEnd end = test_support::run_without_room_for_a_thread([] {
        std::thread::id ran_on;
        run_on_passing_thread([&] { ran_on = std::this_thread::get_id(); });
        return ran_on == std::this_thread::get_id() ? 0 : 5;
    });
    ASSERT_TRUE(end.exited) << end.error << " (" << end.code << ")";
    EXPECT_EQ(end.code, 0) << "3: the limit could not be set; 5: the work ran elsewhere or not at all; 6: the call threw";
#endif
}

}  // namespace
}  // namespace kit
