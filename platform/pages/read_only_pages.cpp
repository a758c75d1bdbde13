#include "platform/pages/read_only_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/pages/mapping_line.h"

namespace pages {
namespace {

// Reads /proc/self/maps: "start-end perms offset major:minor inode path", one mapping a line.
bool inside_read_only_file_mapping(std::uintptr_t begin, std::uintptr_t end) {
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps) return false;
    bool found = false;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (!found && getline(&line, &capacity, maps) > 0) {
        const std::optional<detail::MappingLine> m = detail::parse_mapping_line(line);
        if (m && m->from <= begin && end <= m->to) {
            found = m->private_read_only_file;
            break;
        }
    }
    std::free(line);
    std::fclose(maps);
    return found;
}

}  // namespace

// The kernel may drop such pages by itself whenever memory runs short, and reads them back when
// they are next touched; this only does it now, for pages known to be done with.
bool release_read_only_file_pages(const unsigned char* data, std::size_t size) {
    const long page_size = sysconf(_SC_PAGESIZE);
    if (!data || page_size <= 0) return false;
    const auto page = static_cast<std::uintptr_t>(page_size);
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    if (size > UINTPTR_MAX - begin) return false;
    const std::uintptr_t end = begin + size;
    // Only whole pages: the partial pages at either end may hold other data still in use.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = end / page * page;
    if (last <= first || !inside_read_only_file_mapping(begin, end)) return false;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0;
}

}  // namespace pages
