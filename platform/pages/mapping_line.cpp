/*
 * Parses a mapping's header line with one sscanf whose four counted conversions are start, end,
 * perms and inode, so smaps counter lines fail and yield nothing.
 */
#include "platform/pages/mapping_line.h"

#include <cinttypes>
#include <cstdio>

namespace pages::detail {

std::optional<MappingLine> parse_mapping_line(const char* line) {
    MappingLine m;
    char perms[5] = {};
    std::uintmax_t inode = 0;
    int path_at = 0;
    if (std::sscanf(line, "%" SCNxMAX "-%" SCNxMAX " %4s %*x %*x:%*x %" SCNuMAX " %n", &m.from, &m.to, perms, &inode,
                    &path_at) != 4)
        return std::nullopt;
    // Perms of the form "r-?p" with a nonzero inode mean readable, not writable, private and
    // file-backed.
    m.private_read_only_file = perms[0] == 'r' && perms[1] == '-' && perms[3] == 'p' && inode != 0;
    m.path = std::string_view(line + path_at);
    while (!m.path.empty() && (m.path.back() == '\n' || m.path.back() == ' ')) m.path.remove_suffix(1);
    return m;
}

}  // namespace pages::detail
