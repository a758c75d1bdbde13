#include "platform/png/png_decode.h"

#include <png.h>

#include <bit>
#include <climits>
#include <new>
#include <string_view>

namespace png {
namespace {

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "pixels are 32-bit words in native order; mixed-endian machines are not supported");

// libpng writes bytes in the named order; this is the order that reads back as 0xAARRGGBB words.
constexpr png_uint_32 kNativeArgbFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

std::uint32_t read_u32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

enum class Chunks { BeforeImageData, All };

// libpng reserves a chunk's whole declared length before reading its data, so a forged length
// of two gigabytes in a 60-byte file costs two gigabytes. A chunk held in memory cannot be
// longer than the bytes that follow it; refusing such lengths here bounds every chunk buffer by
// the input's own size. A CRC cut short is left for libpng to judge.
bool chunk_lengths_fit(const unsigned char* data, std::size_t size, Chunks which) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kLengthAndType = 8;
    constexpr std::size_t kCrcSize = 4;
    constexpr std::uint32_t kMaxChunkLength = 0x7fffffff;
    std::size_t at = kSignatureSize;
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

// The simplified API owns internal state from begin_read until finish_read succeeds or the image
// is freed; freeing twice is harmless, so every way out of a function frees it here.
class ImageReader {
public:
    ImageReader() {
        image_.version = PNG_IMAGE_VERSION;
    }
    ~ImageReader() {
        png_image_free(&image_);
    }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;

    // Reads the signature and every chunk up to the first IDAT.
    bool begin(const unsigned char* data, std::size_t size, Chunks checked) {
        if (data == nullptr || size == 0 || !chunk_lengths_fit(data, size, checked)) {
            return false;
        }
        return png_image_begin_read_from_memory(&image_, data, size) != 0;
    }

    png_image& image() {
        return image_;
    }

private:
    png_image image_{};
};

bool fits(png_uint_32 dimension, int max_dimension) {
    return dimension != 0 && max_dimension > 0 && dimension <= static_cast<png_uint_32>(max_dimension);
}

// Rounds c * a / 255 to the nearest integer for two 8-bit channels at once, one in each 16-bit
// half. Adding 0x80 and then the high byte is the exact form of the divide; the shorter
// "t + (t >> 8) + 0x80" is off by one for 24 of the 65536 (c, a) pairs.
inline std::uint32_t scale_channel_pair(std::uint32_t pair, std::uint32_t alpha) {
    std::uint32_t t = pair * alpha + 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Branch-free so that pictures mixing opaque and translucent pixels cost the same as either, and
// so that the compiler is free to vectorise the loop.
void premultiply(std::vector<std::uint32_t>& pixels) {
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        const std::uint32_t red_blue = scale_channel_pair(pixel & 0x00ff00ffu, alpha);
        const std::uint32_t green = scale_channel_pair((pixel >> 8) & 0x000000ffu, alpha);
        pixel = (alpha << 24) | red_blue | (green << 8);
    }
}

}  // namespace

std::optional<Image> decode(const unsigned char* data, std::size_t size, int max_dimension) {
    ImageReader reader;
    if (!reader.begin(data, size, Chunks::All)) {
        return std::nullopt;
    }
    png_image& image = reader.image();
    if (!fits(image.width, max_dimension) || !fits(image.height, max_dimension)) {
        return std::nullopt;
    }

    // Before the format is set, it describes the file: without an alpha channel or tRNS every
    // pixel comes out opaque and premultiplying would change nothing.
    const bool has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = kNativeArgbFormat;
    const std::size_t width = image.width;
    const std::size_t height = image.height;
    Image result;
    try {
        result.pixels.resize(width * height);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // Warnings (a bad CRC in an ancillary chunk, an unknown profile) leave a usable image;
    // only a zero return means the pixels are incomplete.
    if (png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    if (has_alpha) {
        premultiply(result.pixels);
    }
    result.width = static_cast<int>(width);
    result.height = static_cast<int>(height);
    return result;
}

std::optional<std::pair<int, int>> read_size(const unsigned char* data, std::size_t size) {
    ImageReader reader;
    if (!reader.begin(data, size, Chunks::BeforeImageData)) {
        return std::nullopt;
    }
    const png_image& image = reader.image();
    if (!fits(image.width, INT_MAX) || !fits(image.height, INT_MAX)) {
        return std::nullopt;
    }
    return std::pair<int, int>(static_cast<int>(image.width), static_cast<int>(image.height));
}

}  // namespace png
