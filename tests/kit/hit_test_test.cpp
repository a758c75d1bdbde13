// Which control takes the pointer where boxes overlap or where nothing is painted, checked the way
// the program sees it: by the "entered" event that a pointer arriving from outside the window raises.

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

struct HitCase {
    int x, y;
    const char* expected;  // the control entered, or "" for none
};

const HitCase kHitCases[] = {
    // Transparent margins and the window skin's corner take no input.
    {0, 100, ""}, {1, 100, ""}, {1, 10, ""}, {100, 0, ""}, {552, 100, ""}, {556, 371, ""}, {0, 0, ""},
    // The banner starts at y 1, the background panel at y 2; both end at x 551.
    {2, 1, "图片框EX1"}, {20, 30, "图片框EX1"}, {551, 176, "图片框EX1"},
    {551, 177, "图片框EX2"}, {2, 371, "图片框EX2"}, {300, 180, "图片框EX2"},
    // Where a label reaches into its switch, the switch is higher in the stacking order...
    {121, 246, "标签EX2"}, {122, 246, "选择框EX2"}, {127, 246, "选择框EX2"}, {128, 246, "选择框EX2"},
    {297, 206, "选择框EX5"}, {292, 326, "选择框EX8"}, {457, 286, "选择框EX11"}, {452, 206, "选择框EX9"},
    // ...except in the last row of the right column, where the label is.
    {452, 326, "标签EX12"}, {457, 326, "标签EX12"}, {458, 326, "选择框EX12"}, {491, 335, "选择框EX12"},
    // Above and below a switch, within its label's height, the label takes the pointer.
    {125, 340, "标签EX4"}, {455, 314, "标签EX12"},
    // The first row's left label is narrower and meets no switch.
    {111, 200, "标签EX1"}, {112, 200, "图片框EX2"}, {122, 196, "选择框EX1"},
    // The dots overlap by two pixels and the one further left is on top.
    {447, 160, "图片框EX1"}, {448, 160, "单选框EX4"}, {472, 160, "单选框EX4"}, {473, 160, "单选框EX4"},
    {474, 160, "单选框EX3"}, {497, 160, "单选框EX3"}, {498, 160, "单选框EX2"}, {521, 160, "单选框EX2"},
    {522, 160, "单选框EX1"}, {545, 160, "单选框EX1"}, {546, 160, "图片框EX1"},
    {460, 177, "单选框EX4"}, {460, 178, "图片框EX2"}, {460, 151, "图片框EX1"},
    // The face buttons over the banner's top right corner.
    {522, 10, "超级按钮EX1"}, {536, 24, "超级按钮EX1"}, {537, 10, "图片框EX1"},
    {498, 10, "超级按钮EX2"}, {512, 24, "超级按钮EX2"}, {513, 10, "图片框EX1"}, {530, 9, "图片框EX1"},
};

class HitTest : public KitFixture {};

TEST_F(HitTest, PointerFromOutsideEntersTheTopmostControlUnderIt) {
    load_main_window();
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.x << "," << c.y);
        leave_window();
        forget();
        move(c.x, c.y);
        std::vector<std::string> expected;
        if (*c.expected) {
            // Picture panels raise every code less one: "entered" is their event 1.
            const bool panel = std::string(c.expected).starts_with("图片框");
            expected.push_back(std::string(c.expected) + (panel ? ":1" : ":2"));
        }
        EXPECT_EQ(events(), expected);
        const kit::KitControl* under = window->control_at(QPoint(c.x, c.y));
        EXPECT_EQ(under ? under->name() : std::string(), std::string(c.expected));
    }
}

}  // namespace
}  // namespace kit_test
