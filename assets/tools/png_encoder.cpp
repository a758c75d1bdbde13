/*
 * Builds a PNG in three steps that run in order. filter_scanlines prefixes each row with a filter
 * byte, compress_open_stream deflates those rows into a byte-aligned, unfinished zlib stream, and
 * encode_png finishes the stream and wraps it in chunks. Finishing with empty stored blocks and
 * spreading the stream over a chosen number of IDAT chunks lets the file reach a requested length
 * without touching the compressed pixels. The unnamed helpers compute filters and their cost,
 * write big-endian integers and frame chunks with a CRC.
 */
#include "png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace picture_tools {
namespace {

// Returns whichever of left, above and upper-left is closest to a + b - c, with ties going to a
// and then b. For example, a = 10, b = 20, c = 15 gives p = 15 and distances 5, 5, 0, so the
// result is c.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Writes filter `type` of `row` (previous row `above`, all zeros for the first) into `out`.
void apply_filter(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                  int bpp, std::uint8_t* out) {
    for (std::size_t i = 0; i < length; ++i) {
        const int x = row[i];
        // Bytes in the first pixel of a row have no left neighbour, so left and upper-left count
        // as 0.
        const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
        const int b = above[i];
        const int c = i >= static_cast<std::size_t>(bpp) ? above[i - bpp] : 0;
        int predicted = 0;
        switch (type) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = paeth(a, b, c); break;
            default: break;
        }
        // The cast wraps the difference modulo 256. For example, x = 3 with a prediction of 250
        // stores 9.
        out[i] = static_cast<std::uint8_t>(x - predicted);
    }
}

std::size_t filter_cost(const std::uint8_t* data, std::size_t length) {
    std::size_t sum = 0;
    // Each byte counts as a signed value, so 255 costs 1 and 128 costs 128. Small differences in
    // either direction therefore score low.
    for (std::size_t i = 0; i < length; ++i) sum += data[i] < 128 ? data[i] : 256 - data[i];
    return sum;
}

void append_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void append_chunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
                  std::size_t length) {
    append_u32(out, static_cast<std::uint32_t>(length));
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + length);
    // The CRC covers the type and the data but not the length, which is why it starts at type_at.
    const uLong crc = crc32(0L, out.data() + type_at, static_cast<uInt>(4 + length));
    append_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> filter_scanlines(const RawImage& image, FilterRule rule) {
    const std::size_t stride = image.stride();
    const int bpp = image.channels();
    std::vector<std::uint8_t> out((stride + 1) * image.height);
    std::vector<std::uint8_t> zeros(stride, 0);
    std::vector<std::uint8_t> trial(stride);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.pixels.data() + y * stride;
        const std::uint8_t* above = y > 0 ? row - stride : zeros.data();
        std::uint8_t* dest = out.data() + y * (stride + 1);
        if (rule != FilterRule::adaptive) {
            dest[0] = static_cast<std::uint8_t>(rule);
            apply_filter(static_cast<int>(rule), row, above, stride, bpp, dest + 1);
            continue;
        }
        std::size_t best_cost = SIZE_MAX;
        // The strict comparison keeps the lowest filter type on a tie, so type 0 wins whenever its
        // cost is equal to the others.
        for (int type = 0; type <= 4; ++type) {
            apply_filter(type, row, above, stride, bpp, trial.data());
            const std::size_t cost = filter_cost(trial.data(), stride);
            if (cost < best_cost) {
                best_cost = cost;
                dest[0] = static_cast<std::uint8_t>(type);
                std::copy(trial.begin(), trial.end(), dest + 1);
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> compress_open_stream(const std::vector<std::uint8_t>& scanlines) {
    z_stream zs{};
    // The settings are fixed: level 9, a 15-bit window and memLevel 9. Fixed settings let the same
    // zlib give the same bytes on every run.
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // A single deflate call must hold all the output, including the flush marker, so the buffer is
    // deflateBound plus some slack.
    std::vector<std::uint8_t> out(deflateBound(&zs, scanlines.size()) + 16);
    zs.next_in = const_cast<Bytef*>(scanlines.data());
    zs.avail_in = static_cast<uInt>(scanlines.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    // A sync flush ends the data on a byte boundary with a block that is not final, so more blocks
    // can be appended afterwards.
    const int rc = deflate(&zs, Z_SYNC_FLUSH);
    if (rc != Z_OK || zs.avail_in != 0) throw std::runtime_error("deflate did not take all input");
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::optional<std::vector<std::uint8_t>> encode_png(const RawImage& image,
                                                    const std::vector<std::uint8_t>& scanlines,
                                                    const std::vector<std::uint8_t>& open_stream,
                                                    std::optional<std::size_t> exact_length) {
    std::size_t extra_chunks = 0;
    std::size_t extra_blocks = 0;
    if (exact_length) {
        if (*exact_length < kFixedOverhead + open_stream.size() + kPaddingReserve) return std::nullopt;
        const std::size_t room = *exact_length - kFixedOverhead - open_stream.size();
        // 12 = 2 (mod 5), so the chunk count picks the remainder and the blocks fill the rest.
        while ((room - extra_chunks * kIdatFrame) % kEmptyStoredBlock != 0) ++extra_chunks;
        // For example, room 46 is 1 mod 5. Twelve times three is 36, which is also 1 mod 5, so
        // three extra IDAT chunks are used and the remaining 10 bytes become two empty blocks.
        extra_blocks = (room - extra_chunks * kIdatFrame) / kEmptyStoredBlock;
    }

    // Empty stored blocks: header bits then LEN 0 and NLEN 0xFFFF; the last one is final.
    std::vector<std::uint8_t> stream = open_stream;
    static constexpr std::array<std::uint8_t, 5> kEmpty{0x00, 0x00, 0x00, 0xFF, 0xFF};
    for (std::size_t i = 0; i < extra_blocks; ++i) stream.insert(stream.end(), kEmpty.begin(), kEmpty.end());
    // A first byte of 0x01 sets BFINAL with stored type, which closes the deflate stream.
    stream.insert(stream.end(), {0x01, 0x00, 0x00, 0xFF, 0xFF});
    // The Adler-32 covers the uncompressed scanlines and is written big-endian. The empty blocks
    // add no data, so padding does not change it.
    append_u32(stream, static_cast<std::uint32_t>(
                           adler32(1L, scanlines.data(), static_cast<uInt>(scanlines.size()))));

    std::vector<std::uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> ihdr;
    append_u32(ihdr, static_cast<std::uint32_t>(image.width));
    append_u32(ihdr, static_cast<std::uint32_t>(image.height));
    // The fields are bit depth 8, the colour type, then compression, filter method and interlace,
    // all 0.
    ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(image.colour), 0, 0, 0});
    append_chunk(file, "IHDR", ihdr.data(), ihdr.size());

    const std::size_t chunks = 1 + extra_chunks;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < chunks; ++i) {
        // The stream is split as evenly as possible, with the first size % chunks pieces one byte
        // longer; 10 bytes over 3 chunks become 4, 3 and 3. Every chunk adds a 12-byte frame
        // whatever its size.
        const std::size_t length = stream.size() / chunks + (i < stream.size() % chunks ? 1 : 0);
        append_chunk(file, "IDAT", stream.data() + offset, length);
        offset += length;
    }
    append_chunk(file, "IEND", nullptr, 0);
    if (exact_length && file.size() != *exact_length) throw std::logic_error("padding arithmetic is off");
    return file;
}

}  // namespace picture_tools
