#pragma once
// Watches the sizes requested from operator new, so that a test can tell whether the decoder
// reserved memory for a picture it then rejected. Linking allocation_probe.cpp replaces the
// global operator new and delete of the whole test program, and in a sanitizer build caps every
// single malloc, which is how allocations inside libpng are watched.

#include <cstddef>

namespace png_test {

// Records the largest single request made while an instance is alive. Not thread-safe in the
// sense of attributing requests: any thread's allocations count while a probe is armed.
class LargestAllocationProbe {
public:
    LargestAllocationProbe();
    ~LargestAllocationProbe();
    LargestAllocationProbe(const LargestAllocationProbe&) = delete;
    LargestAllocationProbe& operator=(const LargestAllocationProbe&) = delete;

    std::size_t largest() const;
};

}  // namespace png_test
