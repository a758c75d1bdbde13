#include "platform/png/png_decode.h"

#include <png.h>

#include <bit>
#include <climits>
#include <new>

#include "platform/png/png_checks.h"

namespace png {
namespace {

using detail::Chunks;
using detail::fits;

static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "pixels are 32-bit words in native order; mixed-endian machines are not supported");

// libpng writes bytes in the named order; this is the order that reads back as 0xAARRGGBB words.
constexpr png_uint_32 kNativeArgbFormat =
    std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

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
        if (data == nullptr || size == 0 || !detail::chunk_lengths_fit(data, size, checked)) {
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
        detail::premultiply(result.pixels.data(), result.pixels.size());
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
