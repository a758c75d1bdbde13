/*
 * Walks a PNG's chunks from just past the signature, reading each length and type in turn, and
 * refuses the input once a declared length runs past the bytes that follow it.
 */
#include "platform/png/png_checks.h"

#include <string_view>

namespace png::detail {
namespace {

// PNG stores lengths big-endian, so the bytes 00 00 01 00 read as 256.
std::uint32_t read_u32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool chunk_lengths_fit(const unsigned char* data, std::size_t size, Chunks which) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kLengthAndType = 8;
    constexpr std::size_t kCrcSize = 4;
    constexpr std::uint32_t kMaxChunkLength = 0x7fffffff;
    std::size_t at = kSignatureSize;
    // The first test is needed because a chunk whose CRC is cut short moves at past size, and size
    // - at would then wrap around.
    while (at <= size && size - at >= kLengthAndType) {
        const std::uint32_t length = read_u32(data + at);
        const std::string_view type(reinterpret_cast<const char*>(data + at + 4), 4);
        if (which == Chunks::BeforeImageData && type == "IDAT") {
            return true;  // image data is read in small pieces, never reserved whole
        }
        if (length > kMaxChunkLength || length > size - at - kLengthAndType) {
            return false;
        }
        if (type == "IEND") {
            return true;
        }
        at += kLengthAndType + length + kCrcSize;
    }
    return true;
}

}  // namespace png::detail
