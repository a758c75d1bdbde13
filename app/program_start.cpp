#include "app/program_start.h"

#include "platform/runtime/operations.h"
#include "windows/numbers.h"

namespace showcase {

// The program keeps no globals of its own: these hooks exist so that start-up and exit keep the
// same shape as every program on this run time, and they do nothing.
void initialise_globals() {}
void release_globals_at_exit() {}
void empty_initialiser() {}

std::int32_t run_empty_initialiser() {
    empty_initialiser();
    return 0;
}

std::int32_t program_start() {
    rt::runtime_startup();
    initialise_globals();
    rt::register_exit_routine(release_globals_at_exit);
    run_empty_initialiser();
    rt::load_start_window(kMainWindow);
    rt::run_message_loop();
    return 0;
}

}  // namespace showcase
