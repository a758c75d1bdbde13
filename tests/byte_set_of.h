#pragma once
// A file's bytes as a byte set (dimension count 1, length, bytes): the form pictures come in.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/runtime/value.h"

namespace test_support {

inline std::vector<unsigned char> byte_set_of(std::span<const unsigned char> bytes) {
    std::vector<unsigned char> set(rt::kByteSetHeaderSize + bytes.size());
    const std::int32_t header[2] = {1, static_cast<std::int32_t>(bytes.size())};
    std::memcpy(set.data(), header, sizeof header);
    if (!bytes.empty()) std::memcpy(set.data() + rt::kByteSetHeaderSize, bytes.data(), bytes.size());
    return set;
}

}  // namespace test_support
