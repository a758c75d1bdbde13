/*
 * Compares a decoded image with expected premultiplied words: first the size, then the pixel
 * count, then each pixel in row-major order. It returns a gtest AssertionResult, so EXPECT_TRUE
 * prints the reason for a failure. The first wrong pixel is reported by its column and row, with
 * both values in hex.
 */
#pragma once
// Whole-picture comparison that names the first wrong pixel instead of dumping two vectors.

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <vector>

#include "platform/png/png_decode.h"

namespace png_test {

inline testing::AssertionResult has_pixels(const png::Image& image, int width, int height,
                                           const std::vector<std::uint32_t>& expected) {
    if (image.width != width || image.height != height) {
        return testing::AssertionFailure() << "size " << image.width << " x " << image.height << ", expected "
                                           << width << " x " << height;
    }
    // Checking the count before the loop keeps image.pixels[i] within its vector.
    if (image.pixels.size() != expected.size()) {
        return testing::AssertionFailure() << image.pixels.size() << " pixels, expected " << expected.size();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (image.pixels[i] != expected[i]) {
            // The index is split into column i % width and row i / width; for example, index 13 at
            // width 4 is pixel (1, 3).
            return testing::AssertionFailure()
                   << "pixel (" << i % static_cast<std::size_t>(width) << ", " << i / static_cast<std::size_t>(width)
                   << ") is 0x" << std::hex << image.pixels[i] << ", expected 0x" << expected[i];
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace png_test
