#pragma once
// Work done on a thread made for it alone, which ends with the work.
//
// Qt keeps every font a thread has loaded (the face, its shaping tables, its glyph cache: about a
// megabyte for a CJK face) for as long as that thread lives. The kit draws its text once, when a
// window is first shown, so it does so on a passing thread: the font goes when the thread ends,
// and the window keeps only the pictures of its text.

#include <functional>

namespace kit {

// Runs `work` on a new thread and returns once it is done and the memory the thread freed is given
// back to the system; where no thread can be made (a process or address-space limit), runs it on
// the calling thread. An exception from `work` comes out here.
void run_on_passing_thread(const std::function<void()>& work);

}  // namespace kit
