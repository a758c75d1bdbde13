// Decoding straight to another size: area averages of the premultiplied pixels, exact to the
// rounding, for every colour type and for interlaced files, without a full-size buffer.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/png/png_decode.h"
#include "tests/png/allocation_probe.h"
#include "tests/png/pixel_check.h"
#include "tests/png/png_builder.h"

namespace png_test {
namespace {

Bytes rgba_file(int width, int height, const std::vector<Rgba>& pixels) {
    Bytes samples;
    for (const Rgba& p : pixels) {
        samples.insert(samples.end(), {p.r, p.g, p.b, p.a});
    }
    return encode_with_libpng(PNG_FORMAT_RGBA, width, height, samples);
}

// The length two intervals have in common.
std::int64_t overlap(std::int64_t begin_a, std::int64_t end_a, std::int64_t begin_b, std::int64_t end_b) {
    return std::max<std::int64_t>(0, std::min(end_a, end_b) - std::max(begin_a, begin_b));
}

// Brute force, every output pixel against every source pixel. Positions are measured in units
// that make both grids whole: along an axis from S to D pixels, source pixel k covers
// [k*D, (k+1)*D) and output pixel i covers [i*S, (i+1)*S).
std::vector<std::uint32_t> area_average(const std::vector<Rgba>& pixels, int width, int height, int to_width,
                                        int to_height) {
    std::vector<std::uint32_t> out;
    for (int j = 0; j < to_height; ++j) {
        for (int i = 0; i < to_width; ++i) {
            std::int64_t sums[4] = {0, 0, 0, 0};
            std::int64_t total = 0;
            for (int y = 0; y < height; ++y) {
                const std::int64_t down = overlap(std::int64_t{y} * to_height, std::int64_t{y + 1} * to_height,
                                                  std::int64_t{j} * height, std::int64_t{j + 1} * height);
                for (int x = 0; x < width && down > 0; ++x) {
                    const std::int64_t across = overlap(std::int64_t{x} * to_width, std::int64_t{x + 1} * to_width,
                                                        std::int64_t{i} * width, std::int64_t{i + 1} * width);
                    const std::uint32_t word = premultiplied(pixels[static_cast<std::size_t>(y * width + x)]);
                    for (int c = 0; c < 4; ++c) {
                        sums[c] += ((word >> (8 * c)) & 0xff) * down * across;
                    }
                    total += down * across;
                }
            }
            std::uint32_t word = 0;
            for (int c = 0; c < 4; ++c) {
                word |= static_cast<std::uint32_t>((2 * sums[c] + total) / (2 * total)) << (8 * c);
            }
            out.push_back(word);
        }
    }
    return out;
}

// Small enough to check by hand: four 2 x 2 blocks, each averaging to a round figure.
TEST(DecodeToSize, HalvesAFourByFourPictureIntoBlockAverages) {
    const Rgba red{255, 0, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    const Rgba white{255, 255, 255, 255};
    const Rgba clear{0, 0, 0, 0};
    const Rgba grey{100, 100, 100, 255};
    const Rgba half_green{0, 255, 0, 128};  // premultiplied: green 128
    const std::vector<Rgba> pixels = {
        red,  blue,  white,      clear,       //
        blue, red,   clear,      white,       //
        grey, grey,  half_green, half_green,  //
        grey, grey,  half_green, clear,
    };
    const Bytes file = rgba_file(4, 4, pixels);
    const std::optional<png::Image> image = png::decode_to_size(file.data(), file.size(), 2, 2);
    ASSERT_TRUE(image.has_value());
    // Alpha and every channel are averaged after premultiplying: the transparent pixels pull the
    // white block down to half alpha, and 3 x 128 / 4 = 96 for the green block's alpha.
    EXPECT_TRUE(has_pixels(*image, 2, 2, {0xff800080u, 0x80808080u, 0xff646464u, 0x60006000u}));
}

struct ScaleCase {
    const char* name;
    int width;
    int height;
    int to_width;
    int to_height;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

const ScaleCase kScaleCases[] = {
    {"SameSize", 9, 7, 9, 7},
    {"HalfBothWays", 8, 6, 4, 3},
    {"ThirdAcrossQuarterDown", 12, 8, 4, 2},
    {"ToOnePixel", 13, 11, 1, 1},
    {"NonIntegralDown", 23, 17, 7, 5},
    {"LikeAScreenshotToItsBox", 96, 54, 35, 21},
    {"WiderNarrower", 10, 3, 4, 9},
    {"Enlarged", 3, 2, 8, 5},
    {"OneColumn", 1, 9, 1, 4},
};

class DecodeToSizeScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(DecodeToSizeScale, MatchesABruteForceAreaAverage) {
    const ScaleCase& c = GetParam();
    const std::vector<Rgba> pixels = varied_pixels(c.width, c.height);
    const std::vector<std::uint32_t> expected = area_average(pixels, c.width, c.height, c.to_width, c.to_height);
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        const Bytes file = assemble_rgba(c.width, c.height, pixels, interlaced);
        const std::optional<png::Image> image = png::decode_to_size(file.data(), file.size(), c.to_width, c.to_height);
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(has_pixels(*image, c.to_width, c.to_height, expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecodeToSizeScale, testing::ValuesIn(kScaleCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

struct LayoutCase {
    const char* name;
    std::uint32_t format;
    int bytes_per_pixel;
    bool without_gamma = false;  // the writer's gAMA chunk taken out again
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// The row decoder sets up libpng's transformations itself; the whole-picture decoder leaves them
// to the simplified API. At the file's own size the two must agree pixel for pixel.
const LayoutCase kLayouts[] = {
    {"Rgba", PNG_FORMAT_RGBA, 4},
    {"Rgb", PNG_FORMAT_RGB, 3},
    {"Bgra", PNG_FORMAT_BGRA, 4},
    {"GrayAlpha", PNG_FORMAT_GA, 2},
    {"Gray", PNG_FORMAT_GRAY, 1},
    // Written as 16-bit samples with gAMA 1.0, which both decoders bring to 8-bit sRGB.
    {"LinearRgba16", PNG_FORMAT_LINEAR_RGB_ALPHA, 8},
    {"LinearGray16", PNG_FORMAT_LINEAR_Y, 2},
    // Without gAMA, 16-bit samples count as linear and 8-bit ones as sRGB already.
    {"Rgba16WithoutGamma", PNG_FORMAT_LINEAR_RGB_ALPHA, 8, true},
};

Bytes without_chunk(const Bytes& file, std::string_view type) {
    const ChunkPlace place = find_chunk(file, type);
    Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(place.start));
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(place.crc_start() + 4), file.end());
    return out;
}

class DecodeToSizeLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(DecodeToSizeLayout, AtTheFilesOwnSizeEqualsTheWholePictureDecoder) {
    const LayoutCase& c = GetParam();
    constexpr int kWidth = 11;
    constexpr int kHeight = 6;
    Bytes samples;
    for (int i = 0; i < kWidth * kHeight * c.bytes_per_pixel; ++i) {
        samples.push_back(static_cast<unsigned char>((i * 97 + i / 7 * 31) & 0xff));
    }
    const Bytes written = encode_with_libpng(c.format, kWidth, kHeight, samples);
    const Bytes file = c.without_gamma ? without_chunk(written, "gAMA") : written;
    const std::optional<png::Image> whole = png::decode(file.data(), file.size());
    ASSERT_TRUE(whole.has_value());
    const std::optional<png::Image> image = png::decode_to_size(file.data(), file.size(), kWidth, kHeight);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(has_pixels(*image, kWidth, kHeight, whole->pixels));
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, DecodeToSizeLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(DecodeToSize, ExpandsAPaletteWithTransparencyBeforeAveraging) {
    constexpr int kWidth = 10;
    constexpr int kHeight = 6;
    const auto [file, pixels] = palette_picture(kWidth, kHeight, 7);
    const std::optional<png::Image> image = png::decode_to_size(file.data(), file.size(), 4, 3);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(has_pixels(*image, 4, 3, area_average(pixels, kWidth, kHeight, 4, 3)));
}

TEST(DecodeToSize, NeverHoldsTheWholePictureAtItsOwnSize) {
    constexpr int kSide = 1024;
    const Bytes file = rgba_file(kSide, kSide, varied_pixels(kSide, kSide));
    constexpr std::size_t kWholePicture = std::size_t{kSide} * kSide * 4;
    LargestAllocationProbe probe;
    const std::optional<png::Image> image = png::decode_to_size(file.data(), file.size(), 64, 64);
    ASSERT_TRUE(image.has_value());
    // The probe must have seen the row buffer for its verdict below to mean anything.
    EXPECT_GE(probe.largest(), std::size_t{kSide} * 4);
    EXPECT_LT(probe.largest(), kWholePicture / 16);
}

struct TargetCase {
    const char* name;
    int to_width;
    int to_height;
    int max_dimension;
};

void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

// The source, 8 x 8, is within every cap below; only the requested size is wrong.
const TargetCase kBadTargets[] = {
    {"ZeroWidth", 0, 4, png::kMaxDimension},
    {"ZeroHeight", 4, 0, png::kMaxDimension},
    {"NegativeWidth", -4, 4, png::kMaxDimension},
    {"NegativeHeight", 4, -1, png::kMaxDimension},
    {"WidthPastCap", 17, 4, 16},
    {"HeightPastCap", 4, 17, 16},
    {"CapOfZero", 4, 4, 0},
};

class DecodeToSizeTarget : public testing::TestWithParam<TargetCase> {};

TEST_P(DecodeToSizeTarget, IsRefused) {
    const TargetCase& c = GetParam();
    const Bytes file = rgba_file(8, 8, varied_pixels(8, 8));
    ASSERT_TRUE(png::decode_to_size(file.data(), file.size(), 4, 4, 16).has_value()) << "the fixture must decode";
    EXPECT_FALSE(png::decode_to_size(file.data(), file.size(), c.to_width, c.to_height, c.max_dimension).has_value());
}

INSTANTIATE_TEST_SUITE_P(Sizes, DecodeToSizeTarget, testing::ValuesIn(kBadTargets),
                         [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace png_test
