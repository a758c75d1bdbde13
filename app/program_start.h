#pragma once

#include <cstdint>

namespace showcase {

// The program's start routine: brings the run time up, loads the main window and runs the
// message loop until the last window is gone. Always returns 0.
std::int32_t program_start();

void initialise_globals();
void release_globals_at_exit();
std::int32_t run_empty_initialiser();
void empty_initialiser();

}  // namespace showcase
