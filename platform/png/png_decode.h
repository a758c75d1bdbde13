#pragma once
// Decoding of PNG files held in memory into 32-bit premultiplied pixels. The input is treated as
// untrusted: a file that is damaged, truncated or larger than the caller's cap yields no image
// instead of an exception, a crash or a huge allocation.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace png {

struct Image {
    int width = 0;
    int height = 0;
    // Premultiplied ARGB, 0xAARRGGBB in native byte order (the layout of
    // QImage::Format_ARGB32_Premultiplied), rows packed so that the stride equals the width.
    std::vector<std::uint32_t> pixels;
};

// Largest width or height decoded by default: 4096 x 4096 pixels are 64 MiB, far above any
// picture this program ships and low enough that a forged header cannot exhaust memory.
inline constexpr int kMaxDimension = 4096;

// Returns nullopt for anything that is not a decodable PNG whose width and height are both
// between 1 and max_dimension. Never throws, and checks the dimensions before allocating pixels.
std::optional<Image> decode(const unsigned char* data, std::size_t size, int max_dimension = kMaxDimension);

// Decodes the PNG and scales it to width x height (proportions not kept) by area averaging:
// each output pixel is the mean of the premultiplied source pixels it covers, partly covered
// ones weighted by the part covered. Rows are scaled as they are decoded, so memory use is the
// output plus a few source rows; an interlaced file, complete only at its last pass, is decoded
// whole first. Refuses the same files as decode, under the same cap, and also a width or height
// outside 1 to max_dimension. Never throws.
//
// Checksums::skip leaves the chunks' CRCs and the image data's Adler-32 unchecked, which saves a
// tenth of the decoding time. It is meant for bytes built into the program, which nothing can have
// damaged on the way; a damaged file is then still refused wherever its structure breaks, but a
// flipped bit inside the compressed pixels may show as a wrong pixel. Interlaced files are always
// checked.
enum class Checksums { verify, skip };
std::optional<Image> decode_to_size(const unsigned char* data, std::size_t size, int width, int height,
                                    int max_dimension = kMaxDimension, Checksums checksums = Checksums::verify);

// Reads the chunks before the image data and returns the width and height, or nullopt when
// they are not a valid PNG header. The image data is not decompressed.
std::optional<std::pair<int, int>> read_size(const unsigned char* data, std::size_t size);

}  // namespace png
