// The passing thread that the kit prepares its controls on: the work runs on a thread of its own
// that has ended when the call returns, its failure reaches the caller, and without a thread to be
// had the work still gets done.

#include "platform/kit/passing_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <thread>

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

// Under an address-space limit that leaves no room for a thread's stack the work must still be
// done, on the calling thread, without a throw or an abort. Tried in a child process, whose limit
// cannot hurt the other tests.
TEST(PassingThread, RunsOnTheCallingThreadWhenNoThreadCanBeMade) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own reservations make address-space limits meaningless";
#else
    pthread_attr_t defaults;
    std::size_t stack = 0;
    ASSERT_EQ(pthread_getattr_default_np(&defaults), 0);
    pthread_attr_getstacksize(&defaults, &stack);
    pthread_attr_destroy(&defaults);
    ASSERT_GE(stack, 1u << 20) << "a thread stack too small to be refused by this test";
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsigned long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1) _exit(3);
        std::fclose(statm);
        const rlim_t in_use = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit limit{in_use + stack / 2, in_use + stack / 2};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
        try {
            std::thread::id ran_on;
            run_on_passing_thread([&] { ran_on = std::this_thread::get_id(); });
            _exit(ran_on == std::this_thread::get_id() ? 0 : 5);
        } catch (...) {
            _exit(6);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "3, 4: the limit could not be set; 5: the work ran elsewhere or not at all; 6: the call threw";
#endif
}

}  // namespace
}  // namespace kit
