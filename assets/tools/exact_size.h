#pragma once
// Fits a drawn picture to a fixed file length. The drawing alone compresses to less than the
// length; a fine grain, laid on a growing share of the pixels, brings the compressed size up to
// just below it, and the encoder's padding makes up the last few bytes.

#include <cstdint>
#include <vector>

#include "png_encoder.h"

namespace picture_tools {

struct GrainSettings {
    std::uint64_t seed = 1;
    // Largest change of a pixel's brightness, in levels; raised by the search if even full grain
    // is not enough to reach the length.
    int amplitude = 2;
};

// `image` with grain on every pixel whose hash falls below `threshold` (out of 2^32). The same
// brightness change goes to all three colour channels, so the grain reads as luminance noise
// rather than coloured speckles; pixels that are not fully opaque are left alone so that
// transparent corners and their anti-aliased edges stay exact.
RawImage with_grain(const RawImage& image, const GrainSettings& grain, std::uint64_t threshold);

// The PNG file of `image` plus grain, exactly `length` bytes long. Throws when the drawing
// alone is already too large.
std::vector<std::uint8_t> encode_with_exact_length(const RawImage& image, std::size_t length,
                                                   GrainSettings grain);

}  // namespace picture_tools
