#include "platform/pages/font_file_pages.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/pages/mapping_line.h"

namespace pages {
namespace {

constexpr std::array<std::string_view, 6> kFontExtensions = {".ttf", ".ttc", ".otf", ".otc", ".pfb", ".pcf"};

bool is_font_file(std::string_view path) {
    for (std::string_view extension : kFontExtensions)
        if (path.size() > extension.size() && path.substr(path.size() - extension.size()) == extension) return true;
    return false;
}

struct Mapping {
    std::uintmax_t from = 0;
    std::uintmax_t to = 0;
    bool candidate = false;  // a private, read-only mapping of a font file
    bool copied = false;     // has pages of its own, not the file's
};

bool release(const Mapping& m) {
    return m.candidate && !m.copied && madvise(reinterpret_cast<void*>(m.from), m.to - m.from, MADV_DONTNEED) == 0;
}

}  // namespace

// /proc/self/smaps gives each mapping's line from maps followed by its counters; "Anonymous" is
// the count of pages the process has of its own in the mapping (copies made on writing). A
// mapping that is read-only now but was written before (relocated data is) has such pages, and
// dropping them would lose what was written, so only mappings with none are released.
int release_font_file_pages() {
    std::FILE* smaps = std::fopen("/proc/self/smaps", "re");
    if (!smaps) return 0;
    int released = 0;
    Mapping current;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (getline(&line, &capacity, smaps) > 0) {
        if (const std::optional<detail::MappingLine> m = detail::parse_mapping_line(line)) {
            released += release(current) ? 1 : 0;
            current = Mapping{m->from, m->to, m->private_read_only_file && is_font_file(m->path)};
            continue;
        }
        unsigned long long kb = 0;
        if (std::sscanf(line, "Anonymous: %llu kB", &kb) == 1 && kb != 0) current.copied = true;
    }
    released += release(current) ? 1 : 0;
    std::free(line);
    std::fclose(smaps);
    return released;
}

}  // namespace pages
