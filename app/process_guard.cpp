#include "app/process_guard.h"

#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <system_error>

namespace showcase {

namespace {

// Enough for every thread the process starts (Qt's event reader and D-Bus threads, its pooled
// fills, the picture decodes, none of them recursing deeply); sanitizer builds want more.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kThreadStack = 4u << 20;
#else
constexpr std::size_t kThreadStack = 1u << 20;
#endif

std::string describe(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return "out of memory";
    } catch (const std::system_error& e) {
        return std::string("the system refused a resource it needs: ") + e.what();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown failure";
    }
}

// Written with write(2): the heap may be what ran out.
void say(const std::string& why) {
    const std::string line = "showcase-panel: " + why + "\n";
    const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

[[noreturn]] void end_on_escaped_failure() {
    const std::exception_ptr failure = std::current_exception();
    say(failure ? describe(failure) : "the program stopped itself");
    std::_Exit(1);
}

}  // namespace

void keep_reservations_modest() {
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    if (pthread_attr_setstacksize(&attributes, kThreadStack) == 0) pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}

int run_guarded(int (*body)(int, char**), int argc, char** argv) {
    std::set_terminate(end_on_escaped_failure);
    try {
        return body(argc, argv);
    } catch (...) {
        say(describe(std::current_exception()));
        return 1;
    }
}

}  // namespace showcase
