/*
 * Builds PNG files in memory with libpng's simplified write API and moves bytes in and out of
 * runtime byte sets. encode_png asks a colour function for every pixel, packs the results into an
 * RGBA buffer, then encodes twice: first to learn the size, then into a buffer of that size.
 * solid_png gives every pixel one colour.
 */
#include "tests/kit/test_pictures.h"
#include "tests/byte_set_of.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace kit_test {

ByteSetBuffer::ByteSetBuffer(const std::vector<unsigned char>& bytes) : block_(test_support::byte_set_of(bytes)) {}

std::vector<unsigned char> ByteSetBuffer::bytes() const { return byte_set_contents(get()); }

std::vector<unsigned char> byte_set_contents(const rt::ByteSet* set) {
    // A null set gives an empty vector.
    if (!set) return {};
    const unsigned char* first = rt::byte_set_bytes(set);
    return std::vector<unsigned char>(first, first + rt::byte_set_length(set));
}

std::vector<unsigned char> encode_png(int width, int height, const PixelSource& colour_at) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour_at(x, y);
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                      static_cast<std::size_t>(x)) * 4];
            // 0xAARRGGBB is reordered to R, G, B, A bytes; 0xFF102030 gives 10 20 30 FF, with each
            // cast keeping the low eight bits.
            p[0] = static_cast<unsigned char>(c >> 16);
            p[1] = static_cast<unsigned char>(c >> 8);
            p[2] = static_cast<unsigned char>(c);
            p[3] = static_cast<unsigned char>(c >> 24);
        }
    }
    png_image image;
    // Zeroing clears the opaque pointer and other fields that libpng expects to start empty.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // A null buffer only asks how many bytes the file needs.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot size the test PNG");
    std::vector<unsigned char> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot encode the test PNG");
    encoded.resize(size);
    return encoded;
}

std::vector<unsigned char> solid_png(int width, int height, std::uint32_t colour) {
    return encode_png(width, height, [colour](int, int) { return colour; });
}

}  // namespace kit_test
