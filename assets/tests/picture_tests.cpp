// Checks on the built-in pictures as the program sees them: the embedded byte sets. A picture
// replaced by a designer must keep what the rest of the program relies on -- its length (the
// banner press compares bytes, and the lengths are fixed), its geometry and form, and for the
// banners the transparent top corners that let the panel's rounded outline show.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "assets/pictures.h"
#include "png_inspection.h"

namespace {

using asset_checks::decode_rgba;
using asset_checks::inflate_image_data;
using asset_checks::read_chunks;
using asset_checks::read_header;

enum class Kind { banner, screenshot, icon };

struct Picture {
    const char* name;
    const rt::ByteSet* set;
    const char* file;
    std::optional<std::int32_t> length;  // none: the icon's length is free
    std::uint32_t width;
    std::uint32_t height;
    int colour_type;  // 2 RGB, 6 RGBA
    Kind kind;
};

const Picture kPictures[] = {
    {"carousel_slide_1", assets::carousel_slide_1, "carousel_slide_1.png", 126965, 550, 176, 6, Kind::banner},
    {"carousel_slide_2", assets::carousel_slide_2, "carousel_slide_2.png", 93950, 550, 176, 6, Kind::banner},
    {"group_banner", assets::group_banner, "group_banner.png", 142102, 550, 176, 6, Kind::banner},
    {"carousel_slide_4", assets::carousel_slide_4, "carousel_slide_4.png", 43512, 550, 176, 6, Kind::banner},
    {"preview_screenshot_1", assets::preview_screenshot_1, "preview_screenshot_1.png", 2003520, 1920, 1072, 2,
     Kind::screenshot},
    {"preview_screenshot_2", assets::preview_screenshot_2, "preview_screenshot_2.png", 1918390, 1920, 1080, 2,
     Kind::screenshot},
    {"preview_screenshot_3", assets::preview_screenshot_3, "preview_screenshot_3.png", 1875142, 1920, 1080, 2,
     Kind::screenshot},
    {"default_icon", assets::default_icon, "icon.png", std::nullopt, 128, 128, 6, Kind::icon},
};

// Names in failure messages instead of the struct's raw bytes.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

std::vector<Picture> pictures_of(Kind kind) {
    std::vector<Picture> out;
    for (const Picture& p : kPictures) {
        if (p.kind == kind) out.push_back(p);
    }
    return out;
}

std::span<const unsigned char> bytes_of(const Picture& p) {
    return {rt::byte_set_bytes(p.set), static_cast<std::size_t>(rt::byte_set_length(p.set))};
}

std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string name_of(const testing::TestParamInfo<Picture>& info) { return info.param.name; }

class EveryPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, IsAByteSetOfOneDimensionWithItsFixedLength) {
    const Picture& p = GetParam();
    std::int32_t dimensions = 0;
    std::memcpy(&dimensions, p.set, sizeof dimensions);
    EXPECT_EQ(dimensions, 1);
    if (p.length) {
        EXPECT_EQ(rt::byte_set_length(p.set), *p.length);
    } else {
        EXPECT_GT(rt::byte_set_length(p.set), 0);
    }
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.set) % 8, 0u) << "byte sets are 8-byte aligned";
}

TEST_P(EveryPicture, EmbedsTheCommittedFileUnchanged) {
    // A stale object file (the .incbin dependency lost) shows up here.
    const Picture& p = GetParam();
    const std::vector<unsigned char> file = read_file(std::string(ASSET_PICTURES_DIR) + "/" + p.file);
    ASSERT_FALSE(file.empty()) << p.file;
    const auto embedded = bytes_of(p);
    ASSERT_EQ(embedded.size(), file.size());
    EXPECT_EQ(std::memcmp(embedded.data(), file.data(), file.size()), 0);
}

TEST_P(EveryPicture, LiesInsideTheBuiltinExtent) {
    const Picture& p = GetParam();
    const auto extent = assets::builtin_extent();
    const auto begin = reinterpret_cast<std::uintptr_t>(extent.data());
    const auto end = begin + extent.size();
    const auto first = reinterpret_cast<std::uintptr_t>(p.set);
    const auto last = first + rt::kByteSetHeaderSize + static_cast<std::size_t>(rt::byte_set_length(p.set));
    EXPECT_GE(first, begin);
    EXPECT_LE(last, end);
}

TEST_P(EveryPicture, HasWellFormedChunksAndTheExpectedHeader) {
    const Picture& p = GetParam();
    const auto chunks = read_chunks(bytes_of(p));
    ASSERT_FALSE(chunks.empty()) << "not a PNG signature";
    for (const auto& c : chunks) EXPECT_TRUE(c.crc_ok) << c.type;
    EXPECT_EQ(chunks.back().type, "IEND");
    const auto header = read_header(chunks);
    EXPECT_EQ(header.width, p.width);
    EXPECT_EQ(header.height, p.height);
    EXPECT_EQ(header.bit_depth, 8);
    EXPECT_EQ(header.colour_type, p.colour_type);
    EXPECT_EQ(header.interlace, 0);
}

TEST_P(EveryPicture, ImageDataIsOneCompleteZlibStreamOfTheRightSize) {
    const Picture& p = GetParam();
    const auto inflated = inflate_image_data(read_chunks(bytes_of(p)));
    EXPECT_TRUE(inflated.stream_complete);
    EXPECT_EQ(inflated.trailing_bytes, 0u);
    const std::size_t channels = p.colour_type == 6 ? 4 : 3;
    EXPECT_EQ(inflated.output_size, p.height * (1 + p.width * channels));
}

TEST_P(EveryPicture, LibpngDecodesItWithoutWarnings) {
    const Picture& p = GetParam();
    const auto decoded = decode_rgba(bytes_of(p));
    ASSERT_TRUE(decoded.ok) << decoded.message;
    EXPECT_FALSE(decoded.warned) << decoded.message;
    EXPECT_EQ(decoded.width, p.width);
    EXPECT_EQ(decoded.height, p.height);
}

INSTANTIATE_TEST_SUITE_P(Builtin, EveryPicture, testing::ValuesIn(kPictures), name_of);

class Screenshot : public testing::TestWithParam<Picture> {};

TEST_P(Screenshot, HoldsOnlyHeaderImageDataAndEndChunks) {
    const auto chunks = read_chunks(bytes_of(GetParam()));
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    for (std::size_t i = 1; i + 1 < chunks.size(); ++i) EXPECT_EQ(chunks[i].type, "IDAT") << "chunk " << i;
}

INSTANTIATE_TEST_SUITE_P(Builtin, Screenshot, testing::ValuesIn(pictures_of(Kind::screenshot)), name_of);

class Banner : public testing::TestWithParam<Picture> {};

TEST_P(Banner, TopCornersAreTransparentAndTheRestOpaque) {
    // The panel behind the banner has rounded corners of radius 10; outside the two 10 x 10
    // corner squares every pixel must be opaque, or the window shows holes there.
    const auto decoded = decode_rgba(bytes_of(GetParam()));
    ASSERT_TRUE(decoded.ok) << decoded.message;
    const std::uint32_t w = decoded.width;
    auto alpha = [&](std::uint32_t x, std::uint32_t y) { return static_cast<int>(decoded.pixel(x, y)[3]); };
    EXPECT_EQ(alpha(0, 0), 0);
    EXPECT_EQ(alpha(w - 1, 0), 0);
    EXPECT_EQ(alpha(w / 2, decoded.height / 2), 255);
    EXPECT_EQ(alpha(0, decoded.height - 1), 255) << "only the top corners are rounded";
    int see_through = 0;
    for (std::uint32_t y = 0; y < decoded.height; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const bool in_corner = y < 10 && (x < 10 || x >= w - 10);
            if (!in_corner && alpha(x, y) != 255) ++see_through;
        }
    }
    EXPECT_EQ(see_through, 0);
}

INSTANTIATE_TEST_SUITE_P(Builtin, Banner, testing::ValuesIn(pictures_of(Kind::banner)), name_of);

TEST(Banners, HaveClearlyDifferentAverageColours) {
    // Render checks on the main window tell the shown banner by its colour.
    std::vector<std::array<double, 3>> means;
    for (const Picture& p : pictures_of(Kind::banner)) {
        const auto decoded = decode_rgba(bytes_of(p));
        ASSERT_TRUE(decoded.ok) << p.name;
        std::array<double, 3> sum{};
        const std::size_t count = decoded.rgba.size() / 4;
        for (std::size_t i = 0; i < count; ++i) {
            for (int c = 0; c < 3; ++c) sum[c] += decoded.rgba[i * 4 + c];
        }
        for (double& s : sum) s /= static_cast<double>(count);
        means.push_back(sum);
    }
    for (std::size_t a = 0; a < means.size(); ++a) {
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            const double distance = std::hypot(means[a][0] - means[b][0], means[a][1] - means[b][1], means[a][2] - means[b][2]);
            EXPECT_GT(distance, 40.0) << "banners " << a << " and " << b;
        }
    }
}

}  // namespace
