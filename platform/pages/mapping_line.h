#pragma once
// One line of /proc/self/maps, or the header line of a mapping in /proc/self/smaps:
// "start-end perms offset major:minor inode path". Internal to this library.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pages::detail {

struct MappingLine {
    std::uintmax_t from = 0;
    std::uintmax_t to = 0;
    // Private, not writable now, and backed by a file: unless it was written before it was made
    // read-only, no page of it holds anything but the file's bytes.
    bool private_read_only_file = false;
    std::string_view path;  // into the parsed line; empty for anonymous memory
};

// Nothing for a line that is not a mapping's line (the counters of smaps).
std::optional<MappingLine> parse_mapping_line(const char* line);

}  // namespace pages::detail
