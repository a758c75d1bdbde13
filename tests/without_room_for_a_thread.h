#pragma once
// Runs a piece of a test in a child process whose address-space limit leaves no room for another
// thread's stack, so that no thread can start there; the limit cannot hurt the other tests.

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace test_support {

// The codes the child ends with besides the body's own.
inline constexpr int kLimitNotSet = 3;  // the limit could not be worked out or set
inline constexpr int kBodyThrew = 6;

// What the child's end means, for a test's message.
struct ChildEnd {
    bool exited = false;
    int code = 0;  // the exit code, or the signal that ended the child
    std::string error;  // empty when the child could be made and waited for
};

// Runs `body` in the child, which exits with what it returns; a thrown exception ends it with
// kBodyThrew. The default thread stack must be large enough that half of it does not fit.
template <typename Body>
ChildEnd run_without_room_for_a_thread(Body body) {
    pthread_attr_t defaults;
    std::size_t stack = 0;
    if (pthread_getattr_default_np(&defaults) != 0) return {false, 0, "no default thread attributes"};
    pthread_attr_getstacksize(&defaults, &stack);
    pthread_attr_destroy(&defaults);
    if (stack < (1u << 20)) return {false, 0, "a thread stack too small to be refused"};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return {false, 0, "fork failed"};
    if (child == 0) {
        unsigned long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1) _exit(kLimitNotSet);
        std::fclose(statm);
        const rlim_t in_use = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit limit{in_use + stack / 2, in_use + stack / 2};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kLimitNotSet);
        try {
            _exit(body());
        } catch (...) {
            _exit(kBodyThrew);
        }
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return {false, 0, "waitpid failed"};
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status), ""};
    return {false, WTERMSIG(status), "the child was ended by a signal"};
}

}  // namespace test_support
