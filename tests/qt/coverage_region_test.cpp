// The input region of a layered window: exactly the pixels with alpha != 0, in bands the X
// server accepts as y-x banded, kept up to date row by row.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/alpha_region.h"

namespace qtb {
namespace {

// A surface drawn as text: '.' is alpha 0, '#' is opaque, 'o' is alpha 1 (still takes input).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    platform::SurfaceView view() const { return {pixels.data(), width, height, width}; }
};

Picture picture(const std::vector<std::string>& rows) {
    Picture p;
    p.height = static_cast<int>(rows.size());
    p.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const std::string& row : rows) {
        for (char c : row) p.pixels.push_back(c == '#' ? 0xFF102030u : c == 'o' ? 0x01000000u : 0x00FFFFFFu);
    }
    return p;
}

// The rectangles painted back into text, so that a test compares what a user would notice.
std::vector<std::string> paint(const std::vector<platform::Rect>& rects, int width, int height) {
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), '.'));
    for (const platform::Rect& r : rects) {
        for (int y = r.top; y < r.top + r.height; ++y) {
            for (int x = r.left; x < r.left + r.width; ++x) {
                char& c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                c = c == '.' ? '#' : '!';  // '!' marks an overlap
            }
        }
    }
    return rows;
}

std::vector<std::string> as_mask(const std::vector<std::string>& rows) {
    std::vector<std::string> mask = rows;
    for (std::string& row : mask)
        for (char& c : row) c = c == '.' ? '.' : '#';
    return mask;
}

struct RegionCase {
    const char* name;
    std::vector<std::string> rows;
    std::size_t rect_count;  // rows with the same runs share their rectangles
};

class CoverageRegionCases : public ::testing::TestWithParam<RegionCase> {};

TEST_P(CoverageRegionCases, CoversExactlyThePixelsThatAreNotFullyTransparent) {
    const Picture p = picture(GetParam().rows);
    CoverageRegion region;
    region.scan(p.view());
    const std::vector<platform::Rect> rects = region.rects();
    EXPECT_EQ(paint(rects, p.width, p.height), as_mask(GetParam().rows));
    EXPECT_EQ(rects.size(), GetParam().rect_count);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, CoverageRegionCases,
    ::testing::Values(
        RegionCase{"all_transparent", {"....", "...."}, 0},
        RegionCase{"all_opaque", {"####", "####", "####"}, 1},
        RegionCase{"faint_pixels_count", {"o..o", "oooo"}, 3},
        RegionCase{"margins_and_rounded_corners",
                   {"........", "...##...", "..####..", "..####..", "...##...", "........"}, 3},
        RegionCase{"two_runs_in_one_band", {"##..##", "##..##", "######"}, 3},
        RegionCase{"hole_in_the_middle", {"#####", "#...#", "#####"}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoverageRegion, BandsAreOrderedTopToBottomAndLeftToRight) {
    const Picture p = picture({"#.#.", "#.#.", ".##.", "...."});
    CoverageRegion region;
    region.scan(p.view());
    const std::vector<platform::Rect> rects = region.rects();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ((std::vector<int>{rects[0].left, rects[0].top, rects[0].width, rects[0].height}),
              (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ((std::vector<int>{rects[1].left, rects[1].top, rects[1].width, rects[1].height}),
              (std::vector<int>{2, 0, 1, 2}));
    EXPECT_EQ((std::vector<int>{rects[2].left, rects[2].top, rects[2].width, rects[2].height}),
              (std::vector<int>{1, 2, 2, 1}));
}

TEST(CoverageRegion, RescanningSomeRowsKeepsTheOthers) {
    Picture p = picture({"####", "####", "####"});
    CoverageRegion region;
    region.scan(p.view());
    // Rows 0 and 2 change too, but only row 1 is rescanned: the others must keep their old runs.
    p = picture({"....", "#..#", "...."});
    region.rescan_rows(p.view(), 1, 1);
    EXPECT_EQ(paint(region.rects(), 4, 3), (std::vector<std::string>{"####", "#..#", "####"}));
}

TEST(CoverageRegion, ASurfaceOfAnotherSizeIsScannedWhole) {
    CoverageRegion region;
    region.scan(picture({"##", "##"}).view());
    const Picture bigger = picture({"...", ".#.", "..."});
    region.rescan_rows(bigger.view(), 0, 1);
    EXPECT_EQ(paint(region.rects(), 3, 3), (std::vector<std::string>{"...", ".#.", "..."}));
}

// A surface painted at one ratio and shown at another: the region must follow the window's
// device pixels. Each case scans the same surface and maps it by the window's scale; the expected
// masks were worked out by hand from where each surface pixel lands on the finer grid.
struct ScaleCase {
    const char* name;
    double factor;
    std::vector<std::string> device_mask;
};

class CoverageAtScales : public ::testing::TestWithParam<ScaleCase> {};

const std::vector<std::string> kScaledSurface = {"#.#", ".##"};

TEST_P(CoverageAtScales, CoversEveryDevicePixelThatShowsSomethingWithoutGapsOrOverlaps) {
    const ScaleCase& c = GetParam();
    const Picture p = picture(kScaledSurface);
    CoverageRegion region;
    region.scan(p.view());
    const std::vector<platform::Rect> rects = region.rects(c.factor);
    const int width = static_cast<int>(c.device_mask[0].size());
    const int height = static_cast<int>(c.device_mask.size());
    // '!' in the painted rectangles would mark an overlap, which the X server refuses in a y-x
    // banded list.
    EXPECT_EQ(paint(rects, width, height), c.device_mask);
    for (std::size_t i = 1; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        const platform::Rect& a = rects[i - 1];
        const platform::Rect& b = rects[i];
        const bool same_band = a.top == b.top && a.height == b.height;
        EXPECT_TRUE(same_band ? a.left + a.width < b.left : a.top + a.height <= b.top)
            << "rectangles must go in y-x banded order, apart within a band";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, CoverageAtScales,
    ::testing::Values(
        ScaleCase{"one", 1.0, {"#.#", ".##"}},
        // Surface pixels land on device columns 0-1, 1-2 and 2-3 and rows 0, 0-1 and 1: the
        // first row's two runs meet on column 2 and become one.
        ScaleCase{"one_and_a_quarter", 1.25, {"####", "####", ".###"}},
        // Columns 0-1, 1-2 and 3-4; device row 1 shows both surface rows.
        ScaleCase{"one_and_a_half", 1.5, {"##.##", "#####", ".####"}},
        ScaleCase{"two", 2.0, {"##..##", "##..##", "..####", "..####"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RescanCase {
    const char* name;
    std::uint32_t before;
    std::uint32_t after;
    bool coverage_changes;
};

class RescanCases : public ::testing::TestWithParam<RescanCase> {};

TEST_P(RescanCases, TellsWhetherTheRescannedRowsChangedCoverage) {
    const RescanCase& c = GetParam();
    std::vector<std::uint32_t> pixels(16, c.before);
    const platform::SurfaceView view{pixels.data(), 4, 4, 4};
    CoverageRegion region;
    region.scan(view);
    const std::vector<std::string> before = paint(region.rects(), 4, 4);
    pixels[3 * 4 + 3] = c.after;  // in a row left out of the rescan: must not be looked at
    EXPECT_FALSE(region.rescan_rows(view, 1, 2));
    EXPECT_EQ(paint(region.rects(), 4, 4), before);
    pixels[1 * 4 + 2] = c.after;  // in a rescanned row
    EXPECT_EQ(region.rescan_rows(view, 1, 2), c.coverage_changes);
    EXPECT_FALSE(region.rescan_rows(view, 1, 2)) << "nothing changed since the last rescan";
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, RescanCases,
    ::testing::Values(RescanCase{"colour_only", 0xFF0000FFu, 0xFF00FF00u, false},
                      RescanCase{"alpha_level_only", 0xFF000000u, 0x01000000u, false},
                      RescanCase{"becomes_transparent", 0xCCCCCCCCu, 0x00000000u, true},
                      RescanCase{"becomes_visible", 0x00000000u, 0x01010101u, true},
                      RescanCase{"stays_transparent_with_colour_bits", 0x00000000u, 0x00FFFFFFu, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qtb
