// A window is drawn when it is first shown, not when it is built: until then writes only change
// the controls' state, nothing reaches the backend and no picture is decoded, and the first show
// paints everything as it was left.

#include <functional>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

// A colour no other picture in these tests uses, so a pixel of it can only come from the written
// picture.
constexpr std::uint32_t kOtherColour = 0xFFC81478;
constexpr std::uint32_t kDarkCentre = 0xFF1E1E1F;  // a marked dot's centre
// Points on the main window: the banner, 选择框EX5's left and right halves, 单选框EX4's and
// 单选框EX3's centres.
constexpr int kBannerX = 100, kBannerY = 100;
// Each point is a control's box origin plus an offset. 选择框EX5's box starts at 292,196. Its left
// point shows the knob while the switch is off and blue while it is on, and its right point shows
// grey while off.
constexpr int kSwitchLeftX = 292 + 8, kSwitchRightX = 292 + 30, kSwitchY = 196 + 10;
// The dots' boxes start at 448,152 and 472,152. y 152 + 11 is 5 pixels down to the picture plus 6
// to the disc's centre.
constexpr int kDot4X = 448 + 6, kDot3X = 472 + 6, kDotY = 152 + 11;

// Rect is compared field by field here; all four fields must match.
bool same_rect(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

class FirstShow : public KitFixture {
public:
    // A write through the control, as the program makes it, so a hidden window only changes the
    // picture property and paints nothing.
    void write_banner(const ByteSetBuffer& picture) {
        control("图片框EX1").write_property(rt::property::picture, picture.value());
    }
};

TEST_F(FirstShow, HiddenWritesPresentNothingAndShowOnTheFirstPaint) {
    const ByteSetBuffer other(solid_png(550, 176, kOtherColour));
    const ByteSetBuffer junk(std::vector<unsigned char>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    struct Case {
        const char* what;
        std::function<void(FirstShow&)> write_while_hidden;
        int x, y;
        std::uint32_t expected;
        bool differs = false;  // the pixel must be anything but `expected`
    };
    // Each case starts from a window freshly built from the main window's controls, in which
    // 单选框EX4 holds the mark. A case writes while hidden, and the point it names must show
    // `expected` at the first show.
    const Case cases[] = {
        {"nothing written: the described banner", [](FirstShow&) {}, kBannerX, kBannerY, kBannerColour},
        {"nothing written: a switch that is off", [](FirstShow&) {}, kSwitchRightX, kSwitchY, kSwitchGrey},
        {"nothing written: the marked dot", [](FirstShow&) {}, kDot4X, kDotY, kDarkCentre},
        {"switch set on", [](FirstShow& t) { t.write_mark("选择框EX5", 1); }, kSwitchLeftX, kSwitchY, kSwitchBlue},
        {"switch set on and off again",
         [](FirstShow& t) {
             t.write_mark("选择框EX5", 1);
             t.write_mark("选择框EX5", 0);
         },
         kSwitchLeftX, kSwitchY, kKnobWhite},
        {"the mark moved to another dot",
         [](FirstShow& t) {
             t.write_mark("单选框EX4", 0);
             t.write_mark("单选框EX3", 1);
         },
         kDot3X, kDotY, kDarkCentre},
        {"the mark taken from a dot", [](FirstShow& t) { t.write_mark("单选框EX4", 0); }, kDot4X, kDotY, kDarkCentre,
         true},
        {"another banner picture", [&](FirstShow& t) { t.write_banner(other); }, kBannerX, kBannerY, kOtherColour},
        {"an undecodable picture", [&](FirstShow& t) { t.write_banner(junk); }, kBannerX, kBannerY, kWhitePanel},
        {"another picture, then the first again",
         [&](FirstShow& t) {
             t.write_banner(other);
             // Equal bytes in a new block: the banner must show its original colour again, which
             // shows that a new block with equal bytes takes effect.
             t.write_banner(ByteSetBuffer(t.banner_picture.bytes()));
         },
         kBannerX, kBannerY, kBannerColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Building again replaces the previous case's window, so no state carries over between
        // cases.
        build(main_window_controls(banner_picture.get()));
        // Clears the previous case's show, so `presented` holds only what this case causes.
        forget();
        // The room's decode count runs on across cases, so each case measures against its own
        // baseline.
        const std::size_t decodes_before = host.pictures().decodes();
        c.write_while_hidden(*this);
        EXPECT_TRUE(backend.presented.empty());
        EXPECT_EQ(host.pictures().decodes(), decodes_before) << "a hidden window decodes nothing";

        show();
        ASSERT_EQ(backend.presented.size(), 1u);
        // The first show presents once, with the whole window as its dirty rectangle.
        EXPECT_TRUE(same_rect(backend.presented[0].dirty, {0, 0, kWindowWidth, kWindowHeight}));
        if (c.differs) {
            EXPECT_NE(pixel(c.x, c.y), c.expected);
        } else {
            EXPECT_EQ(pixel(c.x, c.y), c.expected);
        }
        // At most one decode: the picture in force when shown. A picture written and then replaced
        // while hidden is never decoded.
        EXPECT_LE(host.pictures().decodes(), decodes_before + 1) << "only the picture in force is decoded";

        // A second showing notice must present nothing more.
        window->window_showing();
        EXPECT_EQ(backend.presented.size(), 1u) << "a second show paints nothing again";
    }
}

// Writes to a hidden window must read back at once, even though nothing has been painted.
TEST_F(FirstShow, StateWrittenWhileHiddenReadsBack) {
    build(main_window_controls(banner_picture.get()));
    const ByteSetBuffer other(solid_png(550, 176, kOtherColour));
    write_mark("选择框EX5", 1);
    write_mark("单选框EX4", 0);
    write_banner(other);
    EXPECT_EQ(mark("选择框EX5"), 1);
    EXPECT_EQ(mark("单选框EX4"), 0);
    // Compared by contents, because the read-back picture is a byte set and not the caller's
    // buffer.
    EXPECT_EQ(byte_set_contents(control("图片框EX1").read_property(rt::property::picture).as_bytes()), other.bytes());
    EXPECT_TRUE(backend.presented.empty());
}

}  // namespace
}  // namespace kit_test
