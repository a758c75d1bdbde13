#include "tests/png/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_armed{false};
std::atomic<std::size_t> g_largest{0};

// The request is recorded before malloc is asked, so that a huge request which then fails
// (and is perhaps swallowed by the code under test) is still seen.
void* allocate(std::size_t size) {
    if (g_armed.load(std::memory_order_relaxed)) {
        std::size_t seen = g_largest.load(std::memory_order_relaxed);
        while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
        }
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

}  // namespace

namespace png_test {

LargestAllocationProbe::LargestAllocationProbe() {
    g_largest.store(0);
    g_armed.store(true);
}

LargestAllocationProbe::~LargestAllocationProbe() {
    g_armed.store(false);
}

std::size_t LargestAllocationProbe::largest() const {
    return g_largest.load();
}

}  // namespace png_test

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

// libpng allocates with malloc, out of sight of the probe above. In a sanitizer build, any single
// request past 256 MiB (four times the largest pixel buffer the default cap allows) aborts the
// test instead of quietly succeeding, so a forged length that makes libpng reserve gigabytes
// fails there. Other builds never call this hook.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=256:allocator_may_return_null=0";
}
