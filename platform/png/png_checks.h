#pragma once
// Checks and pixel arithmetic shared by the whole-picture and the row-by-row decoders. Internal to
// platform/png.

#include <cstddef>
#include <cstdint>

namespace png::detail {

enum class Chunks { BeforeImageData, All };

// libpng reserves a chunk's whole declared length before reading its data, so a forged length
// of two gigabytes in a 60-byte file costs two gigabytes. A chunk held in memory cannot be
// longer than the bytes that follow it; refusing such lengths bounds every chunk buffer by the
// input's own size. A CRC cut short is left for libpng to judge.
bool chunk_lengths_fit(const unsigned char* data, std::size_t size, Chunks which);

inline bool fits(std::uint32_t dimension, int max_dimension) {
    return dimension != 0 && max_dimension > 0 && dimension <= static_cast<std::uint32_t>(max_dimension);
}

// Rounds c * a / 255 to the nearest integer for two 8-bit channels at once, one in each 16-bit
// half. Adding 0x80 and then the high byte is the exact form of the divide; the shorter
// "t + (t >> 8) + 0x80" is off by one for 24 of the 65536 (c, a) pairs.
inline std::uint32_t scale_channel_pair(std::uint32_t pair, std::uint32_t alpha) {
    const std::uint32_t t = pair * alpha + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Turns straight-alpha 0xAARRGGBB words into premultiplied ones in place. Branch-free so that
// pictures mixing opaque and translucent pixels cost the same as either, and so that the
// compiler is free to vectorise the loop.
inline void premultiply(std::uint32_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = pixels[i];
        const std::uint32_t alpha = pixel >> 24;
        const std::uint32_t red_blue = scale_channel_pair(pixel & 0x00ff00ffu, alpha);
        const std::uint32_t green = scale_channel_pair((pixel >> 8) & 0x000000ffu, alpha);
        pixels[i] = (alpha << 24) | red_blue | (green << 8);
    }
}

}  // namespace png::detail
