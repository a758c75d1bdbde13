#include "platform/runtime/memory.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/runtime/runtime.h"

namespace rt {

void* allocate_memory(std::size_t size) {
    if (Runtime* runtime = Runtime::current_or_null()) return runtime->allocate(size);
    // Without a run time (tools and unit tests of single parts) there is no error report to go to.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) std::abort();
    return block;
}

void free_memory(const void* block) {
    if (!block) return;
    if (Runtime* runtime = Runtime::current_or_null()) {
        runtime->release(block);
        return;
    }
    std::free(const_cast<void*>(block));
}

OwnedByteSet make_byte_set(const unsigned char* bytes, std::size_t length) {
    // A byte set's length is a 32-bit count; a longer block cannot be described, so asking for one
    // is treated like any other allocation the heap cannot give.
    const std::size_t total = length > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())
                                  ? std::numeric_limits<std::size_t>::max()
                                  : length + kByteSetHeaderSize;
    auto* set = static_cast<ByteSet*>(allocate_memory(total));
    const std::int32_t dimensions = 1;
    const auto length32 = static_cast<std::int32_t>(length);
    std::memcpy(set, &dimensions, 4);
    std::memcpy(set + 4, &length32, 4);
    if (length) std::memcpy(set + kByteSetHeaderSize, bytes, length);
    return OwnedByteSet(set);
}

KeptByteSet KeptByteSet::keep(const ByteSet* set) {
    KeptByteSet kept;
    Runtime* runtime = Runtime::current_or_null();
    if (set && runtime && runtime->is_builtin(set)) {
        kept.builtin_ = set;
    } else {
        kept.owned_ = copy_byte_set(set);
    }
    return kept;
}

}  // namespace rt
