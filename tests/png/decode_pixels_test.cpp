// What a valid file decodes to: every colour type ends up as premultiplied 0xAARRGGBB words,
// rounded exactly, whatever the file's layout (interlaced or not).

#include <gtest/gtest.h>
#include <png.h>

#include <optional>
#include <utility>

#include "platform/png/png_decode.h"
#include "tests/png/pixel_check.h"
#include "tests/png/png_builder.h"

namespace png_test {
namespace {

// Gives the expected words in the same row-major order as the pixels, so has_pixels can match them
// index for index against the decoder's output.
std::vector<std::uint32_t> premultiplied_all(const std::vector<Rgba>& pixels) {
    std::vector<std::uint32_t> words;
    for (const Rgba& p : pixels) {
        words.push_back(premultiplied(p));
    }
    return words;
}

// Each case writes the same varied pixels through libpng's simplified writer in one layout; stored
// says what the file keeps of a pixel, so that it, premultiplied, becomes the expected word.
struct FormatCase {
    const char* name;
    std::uint32_t format;      // the layout handed to libpng's writer
    int colour_type;           // what the writer must have put in IHDR, to prove the fixture
    Bytes (*samples)(Rgba);    // one pixel in that layout
    Rgba (*stored)(Rgba);      // what of the pixel the file can hold
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

// The grey layouts keep only the green sample, and stored repeats it across all three channels;
// the formats without alpha get an alpha of 255. Colour types 6, 2, 4 and 0 are the PNG IHDR codes
// for RGBA, RGB, grey with alpha, and grey.
const FormatCase kFormats[] = {
    {"Rgba", PNG_FORMAT_RGBA, 6, [](Rgba p) { return Bytes{p.r, p.g, p.b, p.a}; }, [](Rgba p) { return p; }},
    {"Rgb", PNG_FORMAT_RGB, 2, [](Rgba p) { return Bytes{p.r, p.g, p.b}; },
     [](Rgba p) { return Rgba{p.r, p.g, p.b, 255}; }},
    {"GrayAlpha", PNG_FORMAT_GA, 4, [](Rgba p) { return Bytes{p.g, p.a}; },
     [](Rgba p) { return Rgba{p.g, p.g, p.g, p.a}; }},
    {"Gray", PNG_FORMAT_GRAY, 0, [](Rgba p) { return Bytes{p.g}; }, [](Rgba p) { return Rgba{p.g, p.g, p.g, 255}; }},
};

class DecodeFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(DecodeFormat, YieldsPremultipliedArgbOfTheStoredPixels) {
    const FormatCase& c = GetParam();
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    Bytes samples;
    std::vector<Rgba> stored;
    for (const Rgba& p : varied_pixels(kWidth, kHeight)) {
        const Bytes one = c.samples(p);
        samples.insert(samples.end(), one.begin(), one.end());
        stored.push_back(c.stored(p));
    }
    const Bytes file = encode_with_libpng(c.format, kWidth, kHeight, samples);
    // IHDR data holds width (bytes 0 to 3), height (4 to 7) and bit depth (8), so byte 9 is the
    // colour type; a mismatch means the fixture does not exercise the layout the case is named
    // for.
    ASSERT_EQ(file[find_chunk(file, "IHDR").data_start() + 9], c.colour_type);

    const std::optional<png::Image> image = png::decode(file.data(), file.size());
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(has_pixels(*image, kWidth, kHeight, premultiplied_all(stored)));
    // read_size must report the same size that decode does.
    EXPECT_EQ(png::read_size(file.data(), file.size()), std::make_pair(kWidth, kHeight));
}

INSTANTIATE_TEST_SUITE_P(ColourTypes, DecodeFormat, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(DecodePalette, ExpandsEntriesWithTheirTransparency) {
    constexpr int kWidth = 6;
    constexpr int kHeight = 4;
    // With 16 palette entries and a step of 5, the indexes run 0, 5, 10, 15, 4, 9 and so on;
    // because 5 and 16 share no factor, the first 16 pixels already use every entry.
    const auto [file, expected] = palette_picture(kWidth, kHeight, 5);
    // Colour type 3 is the indexed-colour code.
    ASSERT_EQ(file[find_chunk(file, "IHDR").data_start() + 9], 3);
    // The palette's alpha must reach the file as a tRNS chunk; otherwise only opaque entries would
    // be checked.
    EXPECT_GT(find_chunk(file, "tRNS").data_length, 0u) << "the palette should carry alpha";

    const std::optional<png::Image> image = png::decode(file.data(), file.size());
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(has_pixels(*image, kWidth, kHeight, premultiplied_all(expected)));
}

// Every colour value meets every alpha value once: column x has alpha x, row y has red y.
TEST(DecodePremultiply, RoundsEveryChannelAlphaPairToNearest) {
    // This builds 65536 pixels. Red runs 0 to 255 and green 255 to 0 down the rows, against every
    // alpha across the columns.
    std::vector<Rgba> pixels;
    Bytes samples;
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const Rgba p{static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(255 - y),
                         static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(x)};
            pixels.push_back(p);
            samples.insert(samples.end(), {p.r, p.g, p.b, p.a});
        }
    }
    const Bytes file = encode_with_libpng(PNG_FORMAT_RGBA, 256, 256, samples);

    const std::optional<png::Image> image = png::decode(file.data(), file.size());
    ASSERT_TRUE(image.has_value());
    // The expected words use premultiplied's rounding; for example red 1 at alpha 128 must come
    // out as 1, since 128/255 is just over a half.
    EXPECT_TRUE(has_pixels(*image, 256, 256, premultiplied_all(pixels)));
}

// Sizes below 8 leave some Adam7 passes empty, which a file then omits altogether.
class DecodeInterlaced : public testing::TestWithParam<std::pair<int, int>> {};

// The same pixels go through assemble_rgba, once plain and once as Adam7, and both decodes must
// equal one expected vector.
TEST_P(DecodeInterlaced, MatchesTheSamePictureStoredPlain) {
    const auto [width, height] = GetParam();
    const std::vector<Rgba> pixels = varied_pixels(width, height);
    const std::vector<std::uint32_t> expected = premultiplied_all(pixels);
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        const Bytes file = assemble_rgba(width, height, pixels, interlaced);
        const std::optional<png::Image> image = png::decode(file.data(), file.size());
        ASSERT_TRUE(image.has_value());
        EXPECT_TRUE(has_pixels(*image, width, height, expected));
    }
}

// At 1 x 1 only the first pass has pixels; at 13 x 11 every pass does, because each start column
// and row lies within the picture.
INSTANTIATE_TEST_SUITE_P(Sizes, DecodeInterlaced,
                         testing::Values(std::pair{1, 1}, std::pair{3, 2}, std::pair{5, 9}, std::pair{13, 11}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             // This produces names like "5x9".
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace png_test
