#pragma once
// A small PNG encoder that owns its zlib stream, so that a picture can be written to an exact
// number of bytes: the built-in banners are compared by their encoded bytes, and each of them
// (and each screenshot) has a fixed file length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace picture_tools {

enum class ColourType : std::uint8_t { rgb = 2, rgba = 6 };

// Pixels in rows of width * channels bytes, top row first, 8 bits per sample.
struct RawImage {
    int width = 0;
    int height = 0;
    ColourType colour = ColourType::rgb;
    std::vector<std::uint8_t> pixels;

    int channels() const { return colour == ColourType::rgba ? 4 : 3; }
    std::size_t stride() const { return static_cast<std::size_t>(width) * channels(); }
};

// How rows are filtered: one filter type for every row, or per row by the usual
// smallest-sum-of-absolute-differences rule. Pictures whose rows repeat (a left-to-right
// gradient) compress best unfiltered, since deflate then finds each row in the one above.
enum class FilterRule { none = 0, sub, up, average, paeth, adaptive };

// The scanlines with one filter byte each.
std::vector<std::uint8_t> filter_scanlines(const RawImage& image, FilterRule rule = FilterRule::adaptive);

// The zlib stream of `scanlines` compressed at the highest level, cut with a sync flush so that
// it ends byte-aligned and not yet final. This is the part of the file whose size the picture's
// content decides; `encode_png` adds the rest.
std::vector<std::uint8_t> compress_open_stream(const std::vector<std::uint8_t>& scanlines);

// Bytes in a file besides the open stream: signature, IHDR, IEND, the final empty stored block
// and the Adler-32 trailer, and one IDAT chunk's frame.
inline constexpr std::size_t kFixedOverhead = 8 + 25 + 12 + 5 + 4 + 12;
inline constexpr std::size_t kIdatFrame = 12;
inline constexpr std::size_t kEmptyStoredBlock = 5;

// Extra room an exact length needs beyond the open stream and kFixedOverhead. The padding is
// made of additional IDAT chunks (12 bytes each) and empty stored blocks (5 bytes each); every
// whole number from 44 up is a sum of twelves and fives, so 44 bytes of room always suffice.
inline constexpr std::size_t kPaddingReserve = 44;

// The whole file: signature, IHDR, the stream split over IDAT chunks, IEND. With
// `exact_length`, the stream is padded with empty stored blocks and split over extra IDAT
// chunks so that the file has exactly that many bytes; returns nothing when the open stream is
// too long for that. Without it, the file is as short as the stream allows.
std::optional<std::vector<std::uint8_t>> encode_png(const RawImage& image,
                                                    const std::vector<std::uint8_t>& scanlines,
                                                    const std::vector<std::uint8_t>& open_stream,
                                                    std::optional<std::size_t> exact_length);

}  // namespace picture_tools
