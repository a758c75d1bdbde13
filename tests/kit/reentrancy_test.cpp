// Handlers run inside the kit's raise and may deliver more input to the same window (nested loops)
// or write its controls. The kit must come out of that with consistent looks, marks and events.

#include <map>

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

using Events = std::vector<std::string>;

class Reentrancy : public KitFixture {
protected:
    void SetUp() override { load_main_window(); }
};

TEST_F(Reentrancy, DotEntryHandlersWritePictureAndAllFourMarks) {
    const std::map<std::string, ByteSetBuffer> pictures = {
        {"单选框EX4", ByteSetBuffer(solid_png(550, 176, 0xFF102030))},
        {"单选框EX3", ByteSetBuffer(solid_png(550, 176, 0xFF405060))},
        {"单选框EX2", ByteSetBuffer(solid_png(550, 176, 0xFF708090))},
        {"单选框EX1", ByteSetBuffer(solid_png(550, 176, 0xFFA0B0C0))},
    };
    const char* const dots[] = {"单选框EX4", "单选框EX3", "单选框EX2", "单选框EX1"};
    // What the program's dot handlers do on entry: the dot's picture, then the four marks.
    host.handler = [&](const Raised& r) {
        const auto picture = pictures.find(name_of(r.control));
        if (r.event != 2 || picture == pictures.end()) return;
        control("图片框EX1").write_property(rt::property::picture, picture->second.value());
        for (const char* dot : dots) write_mark(dot, picture->first == dot ? 1 : 0);
    };
    for (int x : {460, 485, 510, 530, 505}) move(x, 165);
    EXPECT_EQ(pixel(300, 50), 0xFF708090u);
    EXPECT_EQ(mark("单选框EX2"), 1);
    EXPECT_EQ(mark("单选框EX4") + mark("单选框EX3") + mark("单选框EX1"), 0);
    EXPECT_EQ(pixel(496 + 6, 152 + 11), 0xFF1E1E1Fu) << "the entered dot shows its mark under the pointer";
}

TEST_F(Reentrancy, InputDeliveredDuringAPressHandlerWins) {
    host.handler = [&](const Raised&) {
        if (events().back() != "选择框EX11:4") return;
        host.handler = nullptr;
        move(400, 280);    // onto the label
        release(400, 280);
        leave_window();
    };
    move(470, 280);
    press(470, 280);
    EXPECT_EQ(events(), (Events{"选择框EX11:2", "选择框EX11:4", "选择框EX11:3", "标签EX11:2", "标签EX11:5", "标签EX11:3"}));
    EXPECT_EQ(pixel(460, 286), kKnobWhite) << "the switch lost its pressed look when the pointer left it";
    forget();
    move(470, 280);
    release(470, 280);
    EXPECT_EQ(events(), (Events{"选择框EX11:2", "选择框EX11:5"})) << "the nested release cleared the pressed control";
    EXPECT_EQ(mark("选择框EX11"), 0);
}

TEST_F(Reentrancy, NewerPointerPositionFromALeftHandlerReplacesTheOlderOne) {
    move(470, 280);  // 选择框EX11
    host.handler = [&](const Raised& r) {
        if (r.event != 3) return;
        host.handler = nullptr;
        move(470, 240);  // 选择框EX10, while the kit is on its way to 标签EX11
    };
    forget();
    move(400, 280);
    EXPECT_EQ(events(), (Events{"选择框EX11:3", "选择框EX10:2"})) << "the stale target is never entered";
    forget();
    move(471, 241);
    move(400, 240);
    EXPECT_EQ(events(), (Events{"选择框EX10:1", "选择框EX10:3", "标签EX10:2"}));
    EXPECT_EQ(pixel(460, 286), kKnobWhite);
}

TEST_F(Reentrancy, ClickHandlerThatWritesAndClicksAgain) {
    int depth = 0;
    host.handler = [&](const Raised& r) {
        if (r.event != 0 || depth >= 3) return;
        ++depth;
        write_mark("选择框EX11", 1 - mark("选择框EX11"));  // undo the kit's own flip
        double_click(470, 280);
        release(470, 280);
    };
    move(470, 280);
    double_click(470, 280);
    release(470, 280);
    // Four clicks flip the switch; the three handlers below the innermost each wrote it back.
    EXPECT_EQ(mark("选择框EX11"), 1);
    EXPECT_EQ(depth, 3);
    int clicks = 0, releases = 0;
    for (const std::string& e : events()) {
        clicks += e == "选择框EX11:0";
        releases += e == "选择框EX11:5";
    }
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(releases, 4);
    EXPECT_EQ(events().back(), "选择框EX11:5");
    EXPECT_EQ(pixel(460, 286), kSwitchBlue) << "the surface shows the last mark";
    EXPECT_EQ(pixel(482, 286), kKnobWhite);
}

TEST_F(Reentrancy, PointerLeavingTheWindowInsideEveryEnteredHandler) {
    host.handler = [&](const Raised& r) {
        if (r.event == 2 || r.event == 1) leave_window();
    };
    for (int x : {100, 470, 480, 529}) {
        move(x, x == 470 ? 280 : 17);
    }
    host.handler = nullptr;
    forget();
    move(505, 17);
    EXPECT_EQ(events(), (Events{"超级按钮EX2:2"})) << "every nested leave was taken: the next move enters afresh";
    EXPECT_EQ(pixel(529, 17), 0xFFFB2525u) << "the red dot is back to its normal look";
}

}  // namespace
}  // namespace kit_test
