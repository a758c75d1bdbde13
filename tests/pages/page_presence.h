#pragma once
// Whether the process has a page mapped in right now, for tests that give pages back.

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace pages::test_support {

inline std::uintptr_t page_size() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }

// From /proc/self/pagemap (bit 63 of the page's entry), which any process may read about itself.
inline bool page_present(const void* at) {
    std::FILE* pagemap = std::fopen("/proc/self/pagemap", "rb");
    if (!pagemap) return false;
    std::uint64_t entry = 0;
    const auto index = reinterpret_cast<std::uintptr_t>(at) / page_size();
    const bool read = std::fseek(pagemap, static_cast<long>(index * sizeof entry), SEEK_SET) == 0 &&
                      std::fread(&entry, sizeof entry, 1, pagemap) == 1;
    std::fclose(pagemap);
    return read && (entry >> 63) != 0;
}

}  // namespace pages::test_support
