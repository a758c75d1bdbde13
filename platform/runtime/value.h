#pragma once
// Property values: a 32-bit integer or a byte set.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rt {

using WindowNumber = std::uint32_t;
using ControlNumber = std::uint32_t;

// A byte set is one block: a 32-bit dimension count (always 1), a 32-bit length, then the bytes.
// Pointers to byte sets point at the dimension count. Built-in pictures are stored in exactly
// this form, so a handler can write a built-in picture without copying it first.
using ByteSet = unsigned char;

inline constexpr std::size_t kByteSetHeaderSize = 8;

inline std::int32_t byte_set_length(const ByteSet* set) {
    std::int32_t length = 0;
    std::memcpy(&length, set + 4, sizeof length);
    return length;
}

inline const unsigned char* byte_set_bytes(const ByteSet* set) { return set + kByteSetHeaderSize; }

// Whether two byte sets hold the same bytes, wherever each is stored. Null holds nothing and
// equals only null. One address is one content: byte sets are never changed in place.
inline bool same_byte_sets(const ByteSet* a, const ByteSet* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    const std::int32_t length = byte_set_length(a);
    return length == byte_set_length(b) &&
           (length <= 0 || std::memcmp(byte_set_bytes(a), byte_set_bytes(b), static_cast<std::size_t>(length)) == 0);
}

class Value {
public:
    constexpr Value() = default;
    constexpr static Value number(std::int32_t n) { return Value(n, nullptr, false); }
    // `set` may be null: a byte-set property that holds nothing.
    constexpr static Value bytes(const ByteSet* set) { return Value(0, set, true); }

    constexpr bool is_bytes() const { return is_bytes_; }
    constexpr std::int32_t as_number() const { return number_; }
    constexpr const ByteSet* as_bytes() const { return bytes_; }

private:
    constexpr Value(std::int32_t n, const ByteSet* b, bool is_b) : number_(n), bytes_(b), is_bytes_(is_b) {}
    std::int32_t number_ = 0;
    const ByteSet* bytes_ = nullptr;
    bool is_bytes_ = false;
};

}  // namespace rt
