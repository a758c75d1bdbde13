// libFuzzer entry point for the PNG decoder. Besides "no crash, no leak, no undefined
// behaviour", it checks the promises callers build on: a decoded picture is whole, within the
// cap, premultiplied, and the same size that read_size reports; and the row-by-row decoder that
// scales as it reads succeeds exactly when the whole-picture decoder does.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/png/png_decode.h"

namespace {

void require(bool promise_kept) {
    if (!promise_kept) {
        __builtin_trap();
    }
}

void require_premultiplied(const std::vector<std::uint32_t>& pixels) {
    for (const std::uint32_t pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        require(((pixel >> 16) & 0xff) <= alpha && ((pixel >> 8) & 0xff) <= alpha && (pixel & 0xff) <= alpha);
    }
}

void check(const unsigned char* data, std::size_t size) {
    const auto image = png::decode(data, size);
    const auto declared = png::read_size(data, size);
    const auto scaled = png::decode_to_size(data, size, 5, 3);
    require(scaled.has_value() == image.has_value());
    if (!image) {
        return;
    }
    require(scaled->width == 5 && scaled->height == 3 && scaled->pixels.size() == 15);
    require_premultiplied(scaled->pixels);
    require(image->width >= 1 && image->width <= png::kMaxDimension);
    require(image->height >= 1 && image->height <= png::kMaxDimension);
    require(image->pixels.size() == static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
    require(declared && declared->first == image->width && declared->second == image->height);
    require_premultiplied(image->pixels);
}

std::uint32_t read_u32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Nearly every mutation breaks a chunk CRC, and libpng stops at the first bad CRC of a critical
// chunk. Rewriting the CRCs lets the same mutation reach the code behind the check: IHDR
// validation, inflating, unfiltering, the colour chunks.
std::vector<std::uint8_t> with_crcs_repaired(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> copy(data, data + size);
    std::size_t at = 8;
    while (at + 12 <= copy.size()) {
        const std::size_t length = read_u32(&copy[at]);
        if (length > copy.size() - at - 12) {
            break;
        }
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), &copy[at + 4], static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i) {
            copy[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        }
        at += 12 + length;
    }
    return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(data, size);
    const std::vector<std::uint8_t> repaired = with_crcs_repaired(data, size);
    check(repaired.data(), repaired.size());
    return 0;
}
