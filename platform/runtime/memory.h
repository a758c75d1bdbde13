#pragma once
// The run time's heap: allocations that fail end in the error report, and freeing built-in data
// or nothing is harmless.

#include <cstddef>
#include <memory>

#include "platform/runtime/value.h"

namespace rt {

// Never returns null: a failed allocation ends the program through the error report.
void* allocate_memory(std::size_t size);
// Frees a block from allocate_memory; does nothing for null or an address inside built-in data.
void free_memory(const void* block);

struct FreeMemory {
    void operator()(const void* block) const { free_memory(block); }
};
using OwnedByteSet = std::unique_ptr<ByteSet, FreeMemory>;

// A fresh byte set holding `length` bytes copied from `bytes`.
OwnedByteSet make_byte_set(const unsigned char* bytes, std::size_t length);
inline OwnedByteSet copy_byte_set(const ByteSet* set) {
    return set ? make_byte_set(byte_set_bytes(set), static_cast<std::size_t>(byte_set_length(set))) : nullptr;
}

// A byte set a control keeps: a copy of its own, or, for built-in data, which never changes and is
// never freed, the built-in bytes themselves, so that start-up copies no pictures.
class KeptByteSet {
public:
    KeptByteSet() = default;
    static KeptByteSet keep(const ByteSet* set);
    const ByteSet* get() const { return owned_ ? owned_.get() : builtin_; }
    explicit operator bool() const { return get() != nullptr; }

private:
    OwnedByteSet owned_;
    const ByteSet* builtin_ = nullptr;
};

}  // namespace rt
