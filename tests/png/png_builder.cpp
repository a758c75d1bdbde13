/*
 * Builds PNG fixtures in two ways. One goes through libpng's simplified writer
 * (encode_with_libpng, palette_picture). The other assembles the file by hand (assemble_rgba,
 * header_declaring): each scanline is unfiltered and the whole stream is deflated with zlib. chunk
 * frames data with a big-endian length and a CRC-32 over type and data, and find_chunk walks those
 * frames from just after the signature. premultiplied and varied_pixels give the tests their
 * expected words and a fixed pixel pattern.
 */
#include "tests/png/png_builder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <array>

namespace png_test {
namespace {

// Writes the most significant byte first, as PNG stores integers.
void append_u32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

std::uint32_t read_u32(const Bytes& in, std::size_t at) {
    return (std::uint32_t{in[at]} << 24) | (std::uint32_t{in[at + 1]} << 16) |
           (std::uint32_t{in[at + 2]} << 8) | std::uint32_t{in[at + 3]};
}

Bytes ihdr_rgba8(std::uint32_t width, std::uint32_t height, bool interlaced) {
    Bytes data;
    append_u32(data, width);
    append_u32(data, height);
    data.push_back(8);  // bit depth
    data.push_back(6);  // colour type: RGBA
    data.push_back(0);  // compression
    data.push_back(0);  // filter method
    // Interlace method 1 is Adam7.
    data.push_back(interlaced ? 1 : 0);
    return chunk("IHDR", data);
}

// compressBound gives the largest possible output, and the buffer is then shrunk to what compress2
// wrote. A failure is recorded through EXPECT, but the bytes are still returned.
Bytes zlib_compress(const Bytes& raw) {
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(length);
    EXPECT_EQ(compress2(out.data(), &length, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    out.resize(length);
    return out;
}

// Each scanline of a (sub-)image starts with its filter byte; 0 means "stored as is".
void append_scanlines(Bytes& raw, const std::vector<Rgba>& pixels, int width, int x0, int y0, int dx, int dy,
                      int height) {
    // Rows are y0, y0 + dy and so on below height. A pass whose start column lies past the width
    // contributes no bytes, not even filter bytes.
    for (int y = y0; y < height; y += dy) {
        if (x0 >= width) {
            return;  // a pass with no columns has no scanlines at all
        }
        raw.push_back(0);
        for (int x = x0; x < width; x += dx) {
            const Rgba& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
}

}  // namespace

// (2ca + 255) / 510 rounds c times a over 255 to the nearest integer. For example, c = 1 and a =
// 128 give 511 / 510 = 1. A tie never occurs, because 2ca is even while 255 times an odd number is
// odd.
std::uint32_t premultiplied(Rgba p) {
    const auto scale = [&](std::uint32_t c) { return (2 * c * p.a + 255) / 510; };
    return (std::uint32_t{p.a} << 24) | (scale(p.r) << 16) | (scale(p.g) << 8) | scale(p.b);
}

// The casts wrap each channel modulo 256. For example, pixel (1, 0) is red 17, green 200, blue 34,
// alpha 38, and no pixel repeats its neighbour.
std::vector<Rgba> varied_pixels(int width, int height) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(Rgba{static_cast<std::uint8_t>(17 * x + 3 * y), static_cast<std::uint8_t>(200 - 11 * y),
                                  static_cast<std::uint8_t>(29 * (x ^ y) + 5), static_cast<std::uint8_t>(37 * x + 53 * y + 1)});
        }
    }
    return pixels;
}

// The first write call, given no buffer, only reports the size needed; the second fills a buffer
// of that size. A row stride of 0 lets libpng derive packed rows.
Bytes encode_with_libpng(std::uint32_t format, int width, int height, const Bytes& samples, const Bytes& colormap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    const png_uint_32 map_channels = PNG_IMAGE_SAMPLE_CHANNELS(format & ~PNG_FORMAT_FLAG_COLORMAP);
    // The colormap entry count is its bytes over the channels of the format without the colormap
    // flag; for example, 64 RGBA bytes make 16 entries.
    image.colormap_entries = (format & PNG_FORMAT_FLAG_COLORMAP) ? colormap.size() / map_channels : 0;
    EXPECT_EQ(samples.size(), PNG_IMAGE_SIZE(image)) << "samples do not match the format";

    png_alloc_size_t size = 0;
    const void* map = colormap.empty() ? nullptr : colormap.data();
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, samples.data(), 0, map), 0) << image.message;
    Bytes out(size);
    EXPECT_NE(png_image_write_to_memory(&image, out.data(), &size, 0, samples.data(), 0, map), 0) << image.message;
    out.resize(size);
    return out;
}

Bytes assemble_rgba(int width, int height, const std::vector<Rgba>& pixels, bool interlaced) {
    Bytes raw;
    if (interlaced) {
        // Adam7: the start column and row, then the column and row steps, of each pass.
        constexpr std::array<std::array<int, 4>, 7> passes{{
            {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
        }};
        for (const auto& [x0, y0, dx, dy] : passes) {
            append_scanlines(raw, pixels, width, x0, y0, dx, dy, height);
        }
    } else {
        append_scanlines(raw, pixels, width, 0, 0, 1, 1, height);
    }
    Bytes file = signature();
    // The order is signature, IHDR, then a single IDAT holding the whole compressed stream, then
    // an empty IEND.
    for (const Bytes& part : {ihdr_rgba8(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), interlaced),
                              chunk("IDAT", zlib_compress(raw)), chunk("IEND", {})}) {
        file.insert(file.end(), part.begin(), part.end());
    }
    return file;
}

// The IDAT holds only 16 zero bytes of scanline data, so the file stays small whatever size its
// IHDR declares.
Bytes header_declaring(std::uint32_t width, std::uint32_t height) {
    Bytes file = signature();
    for (const Bytes& part : {ihdr_rgba8(width, height, false), chunk("IDAT", zlib_compress(Bytes(16, 0))),
                              chunk("IEND", {})}) {
        file.insert(file.end(), part.begin(), part.end());
    }
    return file;
}

Bytes signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}

// The length field counts only the data. The CRC starts after those 4 bytes, so it covers the type
// and the data.
Bytes chunk(std::string_view type, const Bytes& data) {
    Bytes out;
    append_u32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + 4, static_cast<uInt>(out.size() - 4));
    append_u32(out, static_cast<std::uint32_t>(crc));
    return out;
}

// Each chunk takes 12 bytes plus its data: length, type and CRC. The walk stops once fewer than 8
// bytes remain for a length and a type.
ChunkPlace find_chunk(const Bytes& file, std::string_view type) {
    std::size_t at = signature().size();
    while (at + 8 <= file.size()) {
        const std::size_t length = read_u32(file, at);
        if (std::string_view(reinterpret_cast<const char*>(file.data() + at + 4), 4) == type) {
            return ChunkPlace{at, length};
        }
        at += 12 + length;
    }
    // A missing chunk fails the calling test instead of throwing, and the caller then gets a
    // default ChunkPlace.
    ADD_FAILURE() << "fixture has no " << type << " chunk";
    return ChunkPlace{};
}

PalettePicture palette_picture(int width, int height, int step) {
    // The palette is the first 16 pixels of varied_pixels, so its alpha values vary.
    const std::vector<Rgba> palette = varied_pixels(16, 1);
    Bytes colormap;
    for (const Rgba& p : palette) colormap.insert(colormap.end(), {p.r, p.g, p.b, p.a});
    PalettePicture picture;
    Bytes indexes;
    for (int i = 0; i < width * height; ++i) {
        // For example, step 7 gives the indexes 0, 7, 14, 5, 12 and so on.
        const int entry = (i * step) % 16;
        indexes.push_back(static_cast<unsigned char>(entry));
        picture.pixels.push_back(palette[static_cast<std::size_t>(entry)]);
    }
    // For a colormap format, the samples are one index byte per pixel.
    picture.file = encode_with_libpng(PNG_FORMAT_RGBA_COLORMAP, width, height, indexes, colormap);
    return picture;
}

}  // namespace png_test
