// The surface on a scaled screen: painted at the window's pixel ratio, so that it is sharp there,
// with the same looks in the same places as at ratio 1, while controls, hit-testing and pointer
// positions stay in logical pixels.

#include <QImage>
#include <QPainter>
#include <cmath>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

bool same_rect(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

class AtRatioTwo : public KitFixture {
protected:
    void SetUp() override {
        backend.ratio = 2;
        load_main_window();
    }
};

TEST_F(AtRatioTwo, TheSurfaceIsTwiceTheSizeWithTheLooksInTheirPlaces) {
    EXPECT_EQ(backend.last_surface.width, 2 * kWindowWidth);
    EXPECT_EQ(backend.last_surface.height, 2 * kWindowHeight);
    EXPECT_EQ(backend.last_surface.pixel_ratio, 2.0);
    ASSERT_FALSE(backend.presented.empty());
    EXPECT_TRUE(same_rect(backend.presented.front().dirty, {0, 0, 2 * kWindowWidth, 2 * kWindowHeight}));
    struct Point {
        int x, y;  // logical
        std::uint32_t colour;
    };
    // Points the looks tests check at ratio 1, each seen in both device pixels of its diagonal.
    const Point points[] = {{0, 100, kTransparent},   {556, 371, kTransparent},   {300, 180, kWhitePanel},
                            {100, 1, kBannerColour},  {100, 100, kBannerColour},  {452 + 8, 316 + 10, kKnobWhite},
                            {452 + 30, 316 + 10, kSwitchGrey}, {529, 17, 0xFFFB2525}};
    for (const Point& p : points) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(pixel(2 * p.x, 2 * p.y), p.colour);
        EXPECT_EQ(pixel(2 * p.x + 1, 2 * p.y + 1), p.colour);
    }
}

// Pixels along a line that are none of the given colours: the blend of an edge. A sharp edge has
// as many of them in device pixels as the ratio-1 surface has in its pixels; a surface drawn at
// ratio 1 and magnified would have twice as many or more.
int soft_pixels(const QImage& surface, QPoint from, QPoint step, int count, std::initializer_list<QRgb> pure) {
    int soft = 0;
    for (int i = 0; i < count; ++i) {
        const QPoint at = from + step * i;
        const QRgb p = surface.pixel(at);
        if (std::find(pure.begin(), pure.end(), p) == pure.end()) ++soft;
    }
    return soft;
}

// The same window at ratio 1, beside the one under test.
struct AtRatioOne final : KitFixture {
    void TestBody() override {}
};

TEST_F(AtRatioTwo, EdgesAreAsSharpInDevicePixelsAsAtRatioOne) {
    AtRatioOne one;
    one.load_main_window();
    const QImage& sharp = window->surface();
    const QImage& reference = one.window->surface();
    ASSERT_EQ(sharp.size(), reference.size() * 2);

    struct Edge {
        const char* what;
        QPoint from;  // logical
        QPoint step;
        int length;   // logical pixels
        std::initializer_list<QRgb> pure;
    };
    const Edge edges[] = {
        // 选择框EX12's middle row, from left of its track through the track's end into the knob.
        {"switch track and knob", {450, 326}, {1, 0}, 12, {kTransparent, kSwitchGrey, kKnobWhite, kWhitePanel}},
        // The banner's top edge, over the transparent margin.
        {"banner top", {100, 0}, {0, 1}, 4, {kTransparent, kBannerColour}},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.what);
        const int at_one = soft_pixels(reference, e.from, e.step, e.length, e.pure);
        // Both device rows (or columns) across the line.
        const QPoint across = e.step.x() ? QPoint(0, 1) : QPoint(1, 0);
        for (int offset : {0, 1}) {
            const int at_two = soft_pixels(sharp, e.from * 2 + across * offset, e.step, e.length * 2, e.pure);
            EXPECT_LE(at_two, at_one) << "device pixels blending the edge at ratio 2, against " << at_one << " at 1";
        }
    }
}

TEST_F(AtRatioTwo, ControlsTakeInputInLogicalPixelsAndRepaintTheirDeviceBox) {
    forget();
    move(472, 326);  // 选择框EX12's centre, in logical pixels
    press(472, 326);
    release(472, 326);
    EXPECT_EQ(mark("选择框EX12"), 1);
    forget();
    write_mark("选择框EX12", 0);
    ASSERT_EQ(backend.presented.size(), 1u);
    EXPECT_TRUE(same_rect(backend.presented[0].dirty, {904, 632, 80, 40}));
    leave_window();
    EXPECT_EQ(pixel(2 * (452 + 12), 2 * (316 + 10)), kKnobWhite);
}

class ScreenChange : public KitFixture {};

TEST_F(ScreenChange, AWindowBroughtToAScreenOfAnotherScaleIsPaintedAgainAtItsRatio) {
    load_main_window();
    ASSERT_EQ(backend.last_surface.width, kWindowWidth);
    backend.ratio = 2;
    forget();
    move(300, 180);
    ASSERT_FALSE(backend.presented.empty());
    EXPECT_TRUE(same_rect(backend.presented.front().dirty, {0, 0, 2 * kWindowWidth, 2 * kWindowHeight}));
    EXPECT_EQ(backend.last_surface.width, 2 * kWindowWidth);
    EXPECT_EQ(backend.last_surface.pixel_ratio, 2.0);
    EXPECT_EQ(pixel(2 * 100, 2 * 100 + 1), kBannerColour);
}

// At fractional ratios logical edges fall between device pixels: however the window is pieced
// together from repaints of single controls, it must come out as one full repaint makes it.
class RepaintsAtRatio : public KitFixture, public ::testing::WithParamInterface<double> {};

TEST_P(RepaintsAtRatio, RepaintedPartsMatchAFullRepaint) {
    backend.ratio = GetParam();
    load_main_window();
    write_mark("选择框EX3", 1);
    move(480, 160);
    press(480, 160);
    move(529, 17);
    control("图片框EX1").write_property(rt::property::picture, ByteSetBuffer(solid_png(55, 17, 0x80FF0000)).value());
    write_mark("单选框EX4", 0);
    write_mark("单选框EX2", 1);
    write_mark("选择框EX12", 1);
    move(130, 246);
    const QImage pieced = window->surface().copy();
    window->repaint(QRect(0, 0, kWindowWidth, kWindowHeight));
    EXPECT_TRUE(window->surface() == pieced) << "a repaint of part of the window left it different from a full one";
    EXPECT_EQ(window->surface().width(), qRound(kWindowWidth * GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Ratios, RepaintsAtRatio, ::testing::Values(1.0, 1.25, 1.5, 2.0));


// The background panel keeps only its corners and fills the rest; what it paints must be the one
// rounded box a painter draws at that size, at every ratio, in whole and in pieces.
class BackgroundAtRatio : public KitFixture, public ::testing::WithParamInterface<double> {};

TEST_P(BackgroundAtRatio, IsTheRoundedBoxDrawnWhole) {
    const double ratio = GetParam();
    backend.ratio = ratio;
    rt::ControlDescription panel{.kind = rt::ControlKind::kit_picture_panel, .name = "图片框EX2", .number = 7,
                                 .left = 2, .top = 2, .width = 550, .height = 370, .rounded_background = true};
    load({panel});
    QImage expected(window->surface().size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 204));
        const QRect box(std::lround(2 * ratio), std::lround(2 * ratio),
                        std::lround(552 * ratio) - std::lround(2 * ratio), std::lround(372 * ratio) - std::lround(2 * ratio));
        p.translate(box.topLeft());
        p.drawRoundedRect(QRectF(0, 0, box.width(), box.height()), 10 * ratio, 10 * ratio);
    }
    EXPECT_TRUE(window->surface() == expected) << "the whole background differs from one rounded box";
    // Repaints of a few small areas, across corners and edges, must leave it as it was.
    for (const QRect& part : {QRect(0, 0, 20, 20), QRect(540, 360, 17, 12), QRect(100, 0, 50, 8), QRect(0, 100, 6, 30)})
        window->repaint(part);
    EXPECT_TRUE(window->surface() == expected) << "a repaint of part of the background changed it";
}

INSTANTIATE_TEST_SUITE_P(Ratios, BackgroundAtRatio, ::testing::Values(1.0, 1.25, 1.5, 2.0));

}  // namespace
}  // namespace kit_test
