#include "platform/pages/font_file_pages.h"

#include <sys/mman.h>

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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
    bool candidate = false;  // private, never writable, and of a font file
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
        Mapping next;
        char perms[5] = {};
        std::uintmax_t inode = 0;
        int path_at = 0;
        if (std::sscanf(line, "%" SCNxMAX "-%" SCNxMAX " %4s %*x %*x:%*x %" SCNuMAX " %n", &next.from, &next.to, perms,
                        &inode, &path_at) == 4) {
            released += release(current) ? 1 : 0;
            std::string_view path(line + path_at);
            while (!path.empty() && (path.back() == '\n' || path.back() == ' ')) path.remove_suffix(1);
            next.candidate = perms[0] == 'r' && perms[1] == '-' && perms[2] == '-' && perms[3] == 'p' && inode != 0 &&
                             is_font_file(path);
            current = next;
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
