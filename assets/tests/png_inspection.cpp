#include "png_inspection.h"

#include <png.h>
#include <zlib.h>

#include <cstring>

namespace asset_checks {
namespace {

std::uint32_t big_endian_32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

std::vector<Chunk> read_chunks(std::span<const unsigned char> png) {
    std::vector<Chunk> chunks;
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return chunks;
    std::size_t at = 8;
    while (png.size() - at >= 12) {
        const std::size_t length = big_endian_32(png.data() + at);
        if (length > png.size() - at - 12) break;
        const unsigned char* type = png.data() + at + 4;
        const std::uint32_t stored_crc = big_endian_32(type + 4 + length);
        const uLong crc = crc32(0L, type, static_cast<uInt>(4 + length));
        chunks.push_back({std::string(reinterpret_cast<const char*>(type), 4), png.subspan(at + 8, length),
                          crc == stored_crc});
        at += 12 + length;
    }
    return chunks;
}

Header read_header(const std::vector<Chunk>& chunks) {
    if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().data.size() != 13) return {};
    const unsigned char* d = chunks.front().data.data();
    return {big_endian_32(d), big_endian_32(d + 4), d[8], d[9], d[12]};
}

InflateResult inflate_image_data(const std::vector<Chunk>& chunks) {
    std::vector<unsigned char> stream;
    for (const Chunk& c : chunks) {
        if (c.type == "IDAT") stream.insert(stream.end(), c.data.begin(), c.data.end());
    }
    InflateResult result;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return result;
    zs.next_in = stream.data();
    zs.avail_in = static_cast<uInt>(stream.size());
    std::vector<unsigned char> buffer(1 << 16);
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = buffer.data();
        zs.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&zs, Z_NO_FLUSH);
    }
    result.stream_complete = rc == Z_STREAM_END;
    result.trailing_bytes = zs.avail_in;
    result.output_size = zs.total_out;
    inflateEnd(&zs);
    return result;
}

Decoded decode_rgba(std::span<const unsigned char> png) {
    Decoded out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        out.message = image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(static_cast<std::size_t>(PNG_IMAGE_SIZE(image)));
    out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    out.warned = (image.warning_or_error & PNG_IMAGE_WARNING) != 0;
    out.message = image.message;
    png_image_free(&image);
    return out;
}

}  // namespace asset_checks
