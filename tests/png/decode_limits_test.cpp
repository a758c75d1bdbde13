// The dimension cap: pictures within it decode, pictures past it are refused before any pixel
// memory is reserved, whatever the rest of the file holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <utility>

#include "platform/png/png_decode.h"
#include "tests/png/allocation_probe.h"
#include "tests/png/png_builder.h"

namespace png_test {
namespace {

struct CapCase {
    const char* name;
    int width;
    int height;
    int max_dimension;
    bool decodes;
};

void PrintTo(const CapCase& c, std::ostream* out) {
    *out << c.name;
}

const CapCase kCapCases[] = {
    {"WidthAtDefaultCap", png::kMaxDimension, 1, png::kMaxDimension, true},
    {"HeightAtDefaultCap", 1, png::kMaxDimension, png::kMaxDimension, true},
    {"WidthPastDefaultCap", png::kMaxDimension + 1, 1, png::kMaxDimension, false},
    {"HeightPastDefaultCap", 1, png::kMaxDimension + 1, png::kMaxDimension, false},
    {"SquareAtCallerCap", 8, 8, 8, true},
    {"WidthPastCallerCap", 9, 8, 8, false},
    {"HeightPastCallerCap", 8, 9, 8, false},
    {"CapOfZero", 1, 1, 0, false},
    {"NegativeCap", 1, 1, -1, false},
};

class DecodeCap : public testing::TestWithParam<CapCase> {};

// The files are complete and valid, so a refusal can only come from the cap.
TEST_P(DecodeCap, DecodesExactlyThePicturesWithinIt) {
    const CapCase& c = GetParam();
    const Bytes file = assemble_rgba(c.width, c.height, varied_pixels(c.width, c.height), false);
    ASSERT_EQ(png::read_size(file.data(), file.size()), std::make_pair(c.width, c.height));

    const std::optional<png::Image> image = png::decode(file.data(), file.size(), c.max_dimension);
    ASSERT_EQ(image.has_value(), c.decodes);
    if (image) {
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    }
    // The cap is on the file's size, not only on the size asked for.
    const std::optional<png::Image> small = png::decode_to_size(file.data(), file.size(), 1, 1, c.max_dimension);
    EXPECT_EQ(small.has_value(), c.decodes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecodeCap, testing::ValuesIn(kCapCases),
                         [](const testing::TestParamInfo<CapCase>& info) { return std::string(info.param.name); });

std::size_t pixel_bytes(std::uint64_t width, std::uint64_t height) {
    return static_cast<std::size_t>(width * height * 4);
}

TEST(DecodeAllocation, OversizedHeaderIsRefusedBeforeReservingPixels) {
    // The probe must see the decoder's pixel buffer, or its silence below would prove nothing.
    const Bytes small = assemble_rgba(32, 32, varied_pixels(32, 32), false);
    {
        LargestAllocationProbe probe;
        ASSERT_TRUE(png::decode(small.data(), small.size()).has_value());
        ASSERT_GE(probe.largest(), pixel_bytes(32, 32));
    }

    const std::pair<std::uint32_t, std::uint32_t> oversized[] = {
        {100000, 100000}, {png::kMaxDimension + 1, 1}, {1, png::kMaxDimension + 1}};
    for (const auto& [width, height] : oversized) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const Bytes file = header_declaring(width, height);
        LargestAllocationProbe probe;
        EXPECT_FALSE(png::decode(file.data(), file.size()).has_value());
        EXPECT_FALSE(png::decode_to_size(file.data(), file.size(), 16, 16).has_value());
        EXPECT_LT(probe.largest(), pixel_bytes(width, height));
    }
}

}  // namespace
}  // namespace png_test
