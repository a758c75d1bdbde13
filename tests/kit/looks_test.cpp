// The rendered surface at known points: margins, the background panel, every look of the
// switches, dots and face buttons, labels with their glow, and what a write repaints.

#include <QColor>
#include <algorithm>
#include <cstdlib>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

// Bits 16 to 23 of the packed pixel.
int red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }

bool same_rect(const platform::Rect& a, const platform::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

enum class Look { normal, over, pressed };

class Looks : public KitFixture {
protected:
    // Each Looks test starts with the main window built and shown.
    void SetUp() override { load_main_window(); }

    // Puts the pointer so that the control at x,y shows `look`.
    void show_look(Look look, int x, int y) {
        // Leaving first clears any over or pressed look left by an earlier case; for the normal
        // look that is all it takes.
        leave_window();
        if (look == Look::normal) return;
        move(x, y);
        // The pointer is already over the control when the press comes.
        if (look == Look::pressed) press(x, y);
    }
};

TEST_F(Looks, MarginsAndTheBackgroundPanel) {
    // SetUp's show presented once, covering the whole window.
    ASSERT_FALSE(backend.presented.empty());
    EXPECT_TRUE(same_rect(backend.presented.front().dirty, {0, 0, kWindowWidth, kWindowHeight}));
    EXPECT_EQ(backend.presented.front().window, RecordingHost::kNative);
    // The window skin at 0,0 draws nothing; the panels' rounded corners leave their box corners clear.
    for (auto [x, y] : {std::pair{0, 100}, {1, 10}, {1, 371}, {300, 0}, {552, 100}, {556, 0}, {556, 371}, {2, 371},
                        {551, 371}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        EXPECT_EQ(pixel(x, y), kTransparent);
    }
    // White at alpha 204, premultiplied, gives 0xCC in every channel.
    EXPECT_EQ(pixel(300, 180), kWhitePanel);
    EXPECT_EQ(pixel(20, 365), kWhitePanel);
    EXPECT_EQ(pixel(100, 1), kBannerColour) << "the banner starts at y 1";
    EXPECT_EQ(pixel(100, 100), kBannerColour);
}

TEST_F(Looks, SwitchShowsOnPictureWhenMarkedOrPressed) {
    struct Case {
        std::int32_t mark;
        Look look;
        std::uint32_t at_8, at_30;  // switch-relative x 8 and x 30, y 10
    };
    // A switch that is off shows the knob at x 8 and grey at x 30, and the pointer resting over it
    // changes neither. Marked or pressed, it shows blue at x 8 and the knob at x 30.
    const Case cases[] = {
        {0, Look::normal, kKnobWhite, kSwitchGrey},  {0, Look::over, kKnobWhite, kSwitchGrey},
        {0, Look::pressed, kSwitchBlue, kKnobWhite}, {1, Look::normal, kSwitchBlue, kKnobWhite},
        {1, Look::over, kSwitchBlue, kKnobWhite},    {1, Look::pressed, kSwitchBlue, kKnobWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mark " << c.mark << " look " << static_cast<int>(c.look));
        // The same window serves every case, so each case writes the mark it needs before setting
        // the look.
        write_mark("选择框EX11", c.mark);
        show_look(c.look, 470, 280);
        // 选择框EX11's box starts at 452,276.
        EXPECT_EQ(pixel(452 + 8, 276 + 10), c.at_8);
        EXPECT_EQ(pixel(452 + 30, 276 + 10), c.at_30);
    }
}

TEST_F(Looks, PressedSwitchKeepsOnPictureUntilThePointerLeaves) {
    write_mark("选择框EX11", 1);
    move(470, 280);
    press(470, 280);
    forget();
    // No present follows, because the pressed picture already shows the on look.
    write_mark("选择框EX11", 0);  // as the switch's handler does
    EXPECT_EQ(mark("选择框EX11"), 0);
    EXPECT_TRUE(backend.presented.empty()) << "the pressed picture is the same either way";
    EXPECT_EQ(pixel(460, 286), kSwitchBlue);
    move(471, 281);
    EXPECT_EQ(pixel(460, 286), kSwitchBlue) << "moving within the switch keeps the pressed look";
    // Leaving the switch ends the pressed look, and the off picture shows.
    move(400, 280);
    EXPECT_EQ(pixel(460, 286), kKnobWhite);
    EXPECT_EQ(pixel(482, 286), kSwitchGrey);
    // The button was never released, yet coming back shows the mouse-over look and not the pressed
    // one.
    move(470, 280);
    EXPECT_EQ(pixel(482, 286), kSwitchGrey) << "coming back shows the mouse-over look of a switch that is off";
}

TEST_F(Looks, FaceButtonColoursByLook) {
    struct Case {
        int x, y;
        Look look;
        std::uint32_t centre;
    };
    // 529,17 lies in the red 超级按钮EX1 and 505,17 in the yellow 超级按钮EX2. Each has its own colour for
    // the normal, over and pressed looks.
    const Case cases[] = {
        {529, 17, Look::normal, 0xFFFB2525}, {529, 17, Look::over, 0xFFFE5858}, {529, 17, Look::pressed, 0xFFFD6363},
        {505, 17, Look::normal, 0xFFF9F92F}, {505, 17, Look::over, 0xFFF9F94D}, {505, 17, Look::pressed, 0xFFFCFC6A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " look " << static_cast<int>(c.look));
        show_look(c.look, c.x, c.y);
        EXPECT_EQ(pixel(c.x, c.y), c.centre);
    }
    leave_window();
    move(529, 17);
    press(529, 17);
    release(529, 17);
    // The pointer stays on the button after the release, so the over colour returns.
    EXPECT_EQ(pixel(529, 17), 0xFFFE5858u) << "mouse-over after the click";
    // 522,10 is inside the button's box but outside its disc.
    EXPECT_EQ(pixel(522, 10), kBannerColour) << "outside the disc the banner shows";
}

TEST_F(Looks, DotCentreShowsTheMarkInEveryLook) {
    const int cx = 472 + 6, cy = 152 + 5 + 6;  // 单选框EX3: the disc's centre
    const std::uint32_t dark = 0xFF1E1E1F;
    // Indexed by Look, this holds the unmarked centre of each look for the comparisons after the
    // loops.
    std::uint32_t plain[3] = {};
    for (std::int32_t marked : {0, 1}) {
        for (Look look : {Look::normal, Look::over, Look::pressed}) {
            SCOPED_TRACE(::testing::Message() << "marked " << marked << " look " << static_cast<int>(look));
            write_mark("单选框EX3", marked);
            show_look(look, cx, cy);
            const std::uint32_t p = pixel(cx, cy);
            // A marked centre is dark except while pressed, when it is light. An unmarked centre
            // blends the translucent disc with the banner, so its red lies between the banner's
            // and 200.
            if (marked && look != Look::pressed) {
                EXPECT_EQ(p, dark);
            } else if (marked) {
                EXPECT_GT(red(p), 120) << "a light centre while pressed";
            } else {
                plain[static_cast<int>(look)] = p;
                EXPECT_NE(p, dark);
                EXPECT_LT(red(p), 200) << "the disc is translucent over the banner";
                EXPECT_GT(red(p), red(kBannerColour)) << "the light-grey disc lightens the banner";
            }
        }
    }
    // Unmarked, the normal and over looks match, and the pressed look differs.
    EXPECT_EQ(plain[0], plain[1]);
    EXPECT_NE(plain[0], plain[2]) << "a pressed dot has its shaded inside";
    // 154 lies inside the dot's box but above its picture.
    EXPECT_EQ(pixel(472 + 6, 152 + 2), kBannerColour) << "the picture starts 5 pixels down";
}

TEST_F(Looks, WriteRepaintsOnlyTheControlAndOnlyWhenSomethingShows) {
    // Clears the present made by SetUp, so counting starts at zero.
    forget();
    write_mark("单选框EX3", 1);
    ASSERT_EQ(backend.presented.size(), 1u);
    // Only the dot's own box, 472,152 and 26x26, is repainted.
    EXPECT_TRUE(same_rect(backend.presented[0].dirty, {472, 152, 26, 26}));
    EXPECT_EQ(pixel(478, 163), 0xFF1E1E1Fu);
    EXPECT_EQ(pixel(454, 163), 0xFF1E1E1Fu) << "writing one dot leaves the others marked";

    // 单选框EX3 is already marked and 选择框EX12 is already off, so these writes change nothing.
    write_mark("单选框EX3", 1);
    write_mark("选择框EX12", 0);
    EXPECT_EQ(backend.presented.size(), 1u) << "writes of the value in force repaint nothing";

    // 7 becomes 1, which differs from the switch's 0, so this write repaints.
    write_mark("选择框EX12", 7);
    EXPECT_EQ(mark("选择框EX12"), 1) << "a logical property reads back as 0 or 1";
    ASSERT_EQ(backend.presented.size(), 2u);
    // 选择框EX12's box, 452,316 and 40x20.
    EXPECT_TRUE(same_rect(backend.presented[1].dirty, {452, 316, 40, 20}));
    EXPECT_EQ(pixel(460, 326), kSwitchBlue);
}

// The face colour and the rounded background are the description's to choose: a control gets the
// look only when described with it, whatever its name or its picture.
class DescribedLook : public KitFixture {};

TEST_F(DescribedLook, FaceColourAndRoundedBackgroundFollowTheDescription) {
    // A fully transparent picture, so any colour at a point under it comes from the background or
    // nothing.
    const ByteSetBuffer clear_picture(solid_png(60, 40, 0x00000000));
    struct Case {
        const char* what;
        rt::ControlKind kind;
        rt::FaceColour face;
        bool rounded;
        const rt::ByteSet* picture;
        int x, y;  // the box is 100,100 and 60x40 (15x15 for a face button)
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"face button described yellow", rt::ControlKind::kit_face_button, rt::FaceColour::yellow, false, nullptr,
         107, 107, 0xFFF9F92F},
        {"face button described plainly", rt::ControlKind::kit_face_button, rt::FaceColour::red, false, nullptr, 107,
         107, 0xFFFB2525},
        {"panel with the background, no picture", rt::ControlKind::kit_picture_panel, rt::FaceColour::red, true,
         nullptr, 130, 120, kWhitePanel},
        {"panel with the background: its corner", rt::ControlKind::kit_picture_panel, rt::FaceColour::red, true,
         nullptr, 100, 100, kTransparent},
        {"panel with the background under a clear picture", rt::ControlKind::kit_picture_panel, rt::FaceColour::red,
         true, clear_picture.get(), 130, 120, kWhitePanel},
        {"panel without, no picture", rt::ControlKind::kit_picture_panel, rt::FaceColour::red, false, nullptr, 130,
         120, kTransparent},
        {"panel without, a clear picture", rt::ControlKind::kit_picture_panel, rt::FaceColour::red, false,
         clear_picture.get(), 130, 120, kTransparent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::ControlDescription control;
        control.kind = c.kind;
        // The names the program gives its yellow dot and its background panel, on the wrong
        // controls: a name decides nothing.
        control.name = c.kind == rt::ControlKind::kit_face_button ? "超级按钮EX2" : "图片框EX2";
        // Every case uses the same number, because each load builds a fresh window holding only
        // this control.
        control.number = 0x16010100;
        control.left = 100;
        control.top = 100;
        control.width = c.kind == rt::ControlKind::kit_face_button ? 15 : 60;
        control.height = c.kind == rt::ControlKind::kit_face_button ? 15 : 40;
        control.face = c.face;
        control.rounded_background = c.rounded;
        control.picture = c.picture;
        load({control});
        // 107,107 lies inside a 15x15 face button's box. 100,100 is a panel's box corner, which a
        // rounded background leaves clear.
        EXPECT_EQ(pixel(c.x, c.y), c.expected);
    }
}

class LabelLook : public KitFixture {};

TEST_F(LabelLook, BlueTextCentredWithAWhiteGlow) {
    rt::ControlDescription label;
    label.kind = rt::ControlKind::kit_label;
    label.name = "标签EX11";
    label.number = 0x16010053;
    label.left = 100;
    label.top = 50;
    label.width = 106;
    label.height = 34;
    label.text = "切换背包";
    load({label});

    // Scans the whole window. Every painted pixel must fall in the label's box, 100 to 205 across
    // and 50 to 83 down, and the painted extent is tracked.
    int text_pixels = 0, halo_pixels = 0;
    int left = 10000, right = -1, top = 10000, bottom = -1;
    for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
            const std::uint32_t p = pixel(x, y);
            if (!p) continue;
            ASSERT_TRUE(x >= 100 && x < 206 && y >= 50 && y < 84) << "painted outside the box at " << x << "," << y;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
            // Unpremultiplied first, because the surface holds premultiplied pixels and the colour
            // tests need plain channels.
            const QColor c = QColor::fromRgba(qUnpremultiply(p));
            // Text is nearly opaque with low red, green near 96 and blue near 192. Halo is
            // translucent and near white in every channel.
            if (c.alpha() >= 250 && c.red() < 40 && std::abs(c.green() - 96) < 30 && std::abs(c.blue() - 192) < 30)
                ++text_pixels;
            if (c.alpha() > 0 && c.alpha() < 235 && c.red() > 240 && c.green() > 240 && c.blue() > 240) ++halo_pixels;
        }
    }
    EXPECT_GT(text_pixels, 100) << "four characters in the text colour";
    EXPECT_GT(halo_pixels, 100) << "a translucent white halo around them";
    // The gap left of the painted extent, left minus 100, must equal the gap on the right, 205
    // minus right, within 3 pixels.
    EXPECT_LE(std::abs((left - 100) - (205 - right)), 3) << "centred horizontally";
    EXPECT_LE(std::abs((top - 50) - (83 - bottom)), 3) << "centred vertically";
    // The box's corner stays transparent.
    EXPECT_EQ(pixel(100, 50), kTransparent) << "no background of its own";
}

}  // namespace
}  // namespace kit_test
