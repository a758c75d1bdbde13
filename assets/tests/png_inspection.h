#pragma once
// Reading a PNG file the way a careful decoder would, for checks on the built-in pictures:
// its chunk list (with CRCs checked), its header fields, its zlib stream, and its pixels as
// libpng decodes them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace asset_checks {

struct Chunk {
    std::string type;
    std::span<const unsigned char> data;
    bool crc_ok = false;
};

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    int interlace = 0;
};

// The chunks after the signature; empty when the signature is wrong. Stops at a chunk that
// runs past the end of the bytes, which then shows as a missing IEND.
std::vector<Chunk> read_chunks(std::span<const unsigned char> png);

// The IHDR fields; all zero when the first chunk is not a well-formed IHDR.
Header read_header(const std::vector<Chunk>& chunks);

struct InflateResult {
    bool stream_complete = false;  // the zlib stream ended, its checksum matched
    std::size_t trailing_bytes = 0;  // bytes after the stream's end
    std::size_t output_size = 0;
};

// Inflates the IDAT chunks' data taken together.
InflateResult inflate_image_data(const std::vector<Chunk>& chunks);

struct Decoded {
    bool ok = false;
    bool warned = false;
    std::string message;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<unsigned char> rgba;  // 4 bytes per pixel, straight alpha

    const unsigned char* pixel(std::uint32_t x, std::uint32_t y) const { return rgba.data() + (y * width + x) * 4; }
};

// Decodes with libpng's simplified API into 8-bit RGBA.
Decoded decode_rgba(std::span<const unsigned char> png);

}  // namespace asset_checks
