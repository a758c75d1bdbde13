#include "platform/kit/passing_thread.h"

#include <malloc.h>

#include <exception>
#include <system_error>
#include <thread>

namespace kit {

void run_on_passing_thread(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::thread thread;
    try {
        thread = std::thread([&work, &failure] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        work();
        return;
    }
    thread.join();
    // What the thread freed on its way out, its font above all, lies between blocks still in use,
    // where free() leaves it with the process; given back, it is memory the system has again.
    malloc_trim(0);
    if (failure) std::rethrow_exception(failure);
}

}  // namespace kit
