#pragma once
// PNG files made on the spot for the tests, held as byte sets the way built-in pictures are.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/value.h"

namespace kit_test {

// A byte set in one block: dimension count, length, bytes.
class ByteSetBuffer {
public:
    ByteSetBuffer() = default;
    explicit ByteSetBuffer(const std::vector<unsigned char>& bytes);
    const rt::ByteSet* get() const { return block_.data(); }
    rt::Value value() const { return rt::Value::bytes(get()); }
    std::vector<unsigned char> bytes() const;

private:
    std::vector<unsigned char> block_;
};

// Colours are 0xAARRGGBB, not premultiplied.
using PixelSource = std::function<std::uint32_t(int x, int y)>;
std::vector<unsigned char> encode_png(int width, int height, const PixelSource& colour_at);
std::vector<unsigned char> solid_png(int width, int height, std::uint32_t colour);

// The contents of a byte set, or nothing for null.
std::vector<unsigned char> byte_set_contents(const rt::ByteSet* set);

}  // namespace kit_test
