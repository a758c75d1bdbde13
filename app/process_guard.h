#pragma once
// What the whole process needs before anything else runs, and how it ends when something it
// cannot live without fails: one line on stderr and a non-zero code, never an abort.

namespace showcase {

// Keeps the address space the process reserves small, so that it starts under a tight
// `ulimit -v`: one malloc arena for the few threads instead of one (64 MB reserved) each, and
// small thread stacks instead of the 8 MB the stack limit gives every thread by default.
void keep_reservations_modest();

// Runs `body` and returns its result; a failure that escapes it (out of memory, a resource the
// system would not give) is said in one line on stderr and becomes exit code 1. A failure that
// escapes elsewhere (a thread, a Qt handler) ends the process the same way instead of aborting.
int run_guarded(int (*body)(int, char**), int argc, char** argv);

}  // namespace showcase
