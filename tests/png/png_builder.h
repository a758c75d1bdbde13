#pragma once
// Makers of PNG files for the decoder's tests: valid pictures from libpng's own writer, and
// hand-assembled files for what that writer never produces (interlacing, forged headers).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace png_test {

using Bytes = std::vector<unsigned char>;

// One pixel as a PNG stores it: straight (not premultiplied) 8-bit channels.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

// The 0xAARRGGBB word the decoder should produce, rounded to nearest by a route of its own
// (twice the product plus 255, over 510) rather than the decoder's shift arithmetic.
std::uint32_t premultiplied(Rgba pixel);

// A picture in which neighbouring pixels differ in every channel, so that a swapped channel or
// a misplaced row shows up.
std::vector<Rgba> varied_pixels(int width, int height);

// Encodes samples in a libpng simplified-API format (PNG_FORMAT_*). For a colour-mapped format
// the samples are indexes into colormap, whose entries are in the format without the map flag.
Bytes encode_with_libpng(std::uint32_t format, int width, int height, const Bytes& samples,
                         const Bytes& colormap = {});

// A palette picture whose 16 entries carry transparency; pixel i uses entry (i * step) % 16.
struct PalettePicture {
    Bytes file;
    std::vector<Rgba> pixels;  // what each pixel should decode to, before premultiplying
};
PalettePicture palette_picture(int width, int height, int step);

// An 8-bit RGBA file assembled by hand with zlib, optionally Adam7-interlaced.
Bytes assemble_rgba(int width, int height, const std::vector<Rgba>& pixels, bool interlaced);

// Signature, an IHDR declaring the given size (8-bit RGBA, correct CRC), an IDAT holding a
// scrap of zlib data and IEND: a valid header in front of image data that does not match it.
Bytes header_declaring(std::uint32_t width, std::uint32_t height);

Bytes signature();
// Length, type, data and the CRC over type and data, as zlib's crc32 computes it.
Bytes chunk(std::string_view type, const Bytes& data);

// Where a chunk of the given type starts (its length field) and how long its data is.
struct ChunkPlace {
    std::size_t start = 0;
    std::size_t data_length = 0;
    std::size_t data_start() const { return start + 8; }
    std::size_t crc_start() const { return data_start() + data_length; }
};
// Finds the first chunk of that type; a test fixture that lacks it is a broken fixture, so
// this fails the running test instead of returning a sentinel.
ChunkPlace find_chunk(const Bytes& file, std::string_view type);

}  // namespace png_test
