#pragma once
// Giving back the memory of bytes that are only read once. Pictures built into the program sit
// in its read-only data, mapped from the executable file; once decoded, the pages that held them
// still count towards the process's resident memory although nothing reads them again.

#include <cstddef>

namespace pages {

// Drops the pages lying wholly inside [data, data + size) from the process, provided the range
// lies in one private, read-only mapping of a file: the kernel reads such pages back from the
// file if they are touched again, so the bytes stay readable and unchanged. Anything else (heap,
// stack, writable or anonymous memory), where dropping a page would lose its contents, is left
// alone. Returns whether pages were dropped.
bool release_read_only_file_pages(const unsigned char* data, std::size_t size);

}  // namespace pages
