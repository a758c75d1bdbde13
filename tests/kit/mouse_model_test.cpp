// The mouse model step by step: which events each control raises for moves, presses, double
// clicks and releases, and when switches and dots change their own marks.

#include "tests/kit/kit_fixture.h"

namespace kit_test {
namespace {

using Events = std::vector<std::string>;

class MouseModel : public KitFixture {
protected:
    void SetUp() override { load_main_window(); }
};

// Entering a control raises only code 2, with no move code for that first position; a further move
// inside raises 1 and leaving raises 3. The picture panels' codes run one lower (entered 1, moved
// 0, left 2), which is why 图片框EX2 shows 1 then 2 and the banner shows 1, 0, 2.
TEST_F(MouseModel, MovesRaiseEnteredMovedAndLeft) {
    move(455, 280);  // 选择框EX11
    move(460, 285);
    move(400, 280);  // 标签EX11
    move(300, 180);  // the background panel
    move(300, 100);  // the banner
    move(305, 100);
    // Leaving the window raises the left code for the control the pointer was last over.
    leave_window();
    EXPECT_EQ(events(), (Events{"选择框EX11:2", "选择框EX11:1", "选择框EX11:3", "标签EX11:2", "标签EX11:3",
                                "图片框EX2:1", "图片框EX2:2", "图片框EX1:1", "图片框EX1:0", "图片框EX1:2"}));
}

// The click code 0 comes only with the release, just before release code 5, and that is when the
// switch flips its own mark.
TEST_F(MouseModel, PressAndReleaseOnOneSwitchFlipsItAndRaisesClickThenRelease) {
    move(455, 280);
    press(455, 280);
    EXPECT_EQ(mark("选择框EX11"), 0) << "a press leaves the mark to the handler";
    release(455, 280);
    EXPECT_EQ(events(), (Events{"选择框EX11:2", "选择框EX11:4", "选择框EX11:0", "选择框EX11:5"}));
    EXPECT_EQ(mark("选择框EX11"), 1);
}

// The double click raises 6 in place of a press code, yet its release still completes a click, so
// the mark goes from 0 to 1 and back to 0.
TEST_F(MouseModel, DoubleClickOnSwitchFlipsOnEachCompletedClick) {
    move(455, 280);
    press(455, 280);
    release(455, 280);
    double_click(455, 280);
    release(455, 280);
    EXPECT_EQ(events(), (Events{"选择框EX11:2", "选择框EX11:4", "选择框EX11:0", "选择框EX11:5", "选择框EX11:6",
                                "选择框EX11:0", "选择框EX11:5"}));
    EXPECT_EQ(mark("选择框EX11"), 0);
}

TEST_F(MouseModel, DoubleClickAfterSwallowedReleaseFlipsOnce) {
    // The window move takes the first release, so only the double click's release reaches the switch.
    move(455, 280);
    press(455, 280);
    double_click(455, 280);
    release(455, 280);
    EXPECT_EQ(events(), (Events{"选择框EX11:2", "选择框EX11:4", "选择框EX11:6", "选择框EX11:0", "选择框EX11:5"}));
    // Only one click completed, so the mark ends at 1 rather than flipping back to 0.
    EXPECT_EQ(mark("选择框EX11"), 1);
}

// Each case presses the switch and then runs its own steps; none of them may raise click code 0 or
// change the mark.
TEST_F(MouseModel, ReleaseAwayFromThePressedControlCompletesNoClick) {
    struct Case {
        const char* what;
        void (*between)(MouseModel&);
        Events expected_tail;
    };
    const Case cases[] = {
        {"released over the label",
         [](MouseModel& t) {
             t.move(400, 280);
             t.release(400, 280);
         },
         {"选择框EX11:3", "标签EX11:2", "标签EX11:5"}},
        {"pointer left the window, came back",
         [](MouseModel& t) {
             // Leaving the window drops the press, so the release back on the switch raises only
             // 5.
             t.leave_window();
             t.move(455, 280);
             t.release(455, 280);
         },
         {"选择框EX11:3", "选择框EX11:2", "选择框EX11:5"}},
        {"pointer went where no control lies, came back",
         [](MouseModel& t) {
             // Over no control the press is dropped as well, unlike a visit to another control,
             // which keeps it.
             t.move(554, 280);
             t.move(455, 280);
             t.release(455, 280);
         },
         {"选择框EX11:3", "选择框EX11:2", "选择框EX11:5"}},
        {"released over another control, released again on the switch",
         [](MouseModel& t) {
             // The release goes to the label under the pointer and ends the press there, so the
             // later release on the switch completes nothing.
             t.move(400, 280);
             t.release(400, 280);
             t.move(455, 280);
             t.release(455, 280);
         },
         {"选择框EX11:3", "标签EX11:2", "标签EX11:5", "标签EX11:3", "选择框EX11:2", "选择框EX11:5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets state between cases: the pointer leaves, the mark goes back to 0, and the switch
        // is entered and pressed again.
        leave_window();
        write_mark("选择框EX11", 0);
        move(455, 280);
        press(455, 280);
        // Clears what was recorded so far, so each case's expected events begin after the press.
        forget();
        c.between(*this);
        EXPECT_EQ(events(), c.expected_tail);
        EXPECT_EQ(mark("选择框EX11"), 0);
    }
}

// Passing over another control while the button is still down keeps the press, so the release back
// on the switch clicks and sets the mark to 1.
TEST_F(MouseModel, StillPressedControlCompletesClickAfterVisitingAnotherControl) {
    move(455, 280);
    press(455, 280);
    move(400, 280);
    move(455, 280);
    forget();
    release(455, 280);
    EXPECT_EQ(events(), (Events{"选择框EX11:0", "选择框EX11:5"}));
    EXPECT_EQ(mark("选择框EX11"), 1);
}

// Writing a mark leaves the other dots alone, but a completed click on a dot marks it and clears
// every other dot, the written one included.
TEST_F(MouseModel, DotDoubleClickMarksItselfAndClearsTheOtherDots) {
    ASSERT_EQ(mark("单选框EX4"), 1);
    write_mark("单选框EX1", 1);  // writes are not exclusive: two dots are marked now
    move(480, 160);                // 单选框EX3
    press(480, 160);
    EXPECT_EQ(mark("单选框EX3"), 0) << "a press does not select the dot";
    double_click(480, 160);
    release(480, 160);
    EXPECT_EQ(events(), (Events{"单选框EX3:2", "单选框EX3:4", "单选框EX3:6", "单选框EX3:0", "单选框EX3:5"}));
    EXPECT_EQ(mark("单选框EX4"), 0);
    EXPECT_EQ(mark("单选框EX3"), 1);
    EXPECT_EQ(mark("单选框EX2"), 0);
    EXPECT_EQ(mark("单选框EX1"), 0);
}

TEST_F(MouseModel, SweepAlongTheDotsEntersEachOnceAndChangesNoMark) {
    // Each dot raises 2 at its first x, 1 for a further x inside it and 3 when the next one is
    // entered; x 500 alone falls on 单选框EX2, so it gets no move code.
    for (int x : {460, 470, 480, 490, 500, 530, 540}) move(x, 160);
    EXPECT_EQ(events(), (Events{"单选框EX4:2", "单选框EX4:1", "单选框EX4:3", "单选框EX3:2", "单选框EX3:1",
                                "单选框EX3:3", "单选框EX2:2", "单选框EX2:3", "单选框EX1:2", "单选框EX1:1"}));
    EXPECT_EQ(mark("单选框EX4"), 1);
    EXPECT_EQ(mark("单选框EX1"), 0);
}

// Even with a double click in between, a single click code 0 comes only at the release.
TEST_F(MouseModel, FaceButtonClicksWithoutAMark) {
    move(529, 17);
    press(529, 17);
    double_click(529, 17);
    release(529, 17);
    EXPECT_EQ(events(), (Events{"超级按钮EX1:2", "超级按钮EX1:4", "超级按钮EX1:6", "超级按钮EX1:0", "超级按钮EX1:5"}));
}

// The banner's codes are each one lower than a switch's for the same action (press 3, double click
// 5, release 4), and it raises no click.
TEST_F(MouseModel, BannerRaisesEveryCodeLessOneAndNoClick) {
    move(100, 100);
    move(101, 100);
    press(101, 100);
    double_click(101, 100);
    release(101, 100);
    move(300, 180);
    EXPECT_EQ(events(), (Events{"图片框EX1:1", "图片框EX1:0", "图片框EX1:3", "图片框EX1:5", "图片框EX1:4",
                                "图片框EX1:2", "图片框EX2:1"}));
}

// The label raises press 4 and release 5, as the switch does, but never click 0.
TEST_F(MouseModel, LabelRaisesPressAndReleaseButNoClick) {
    move(60, 200);
    press(60, 200);
    release(60, 200);
    EXPECT_EQ(events(), (Events{"标签EX1:2", "标签EX1:4", "标签EX1:5"}));
}

TEST_F(MouseModel, RightButtonWheelAndKeysOnlyRaiseTheirCodes) {
    move(455, 280);
    forget();
    // The last argument is the mouse key flags, where 2 marks the right button as held.
    send(platform::MessageKind::right_pressed, 455, 280, 2);
    send(platform::MessageKind::right_released, 455, 280);
    send(platform::MessageKind::wheel, 455, 280);
    send(platform::MessageKind::key, 0, 0);
    release(455, 280);  // no left press came first: no click
    EXPECT_EQ(events(), (Events{"选择框EX11:7", "选择框EX11:8", "选择框EX11:10", "选择框EX11:12", "选择框EX11:5"}));
    EXPECT_EQ(mark("选择框EX11"), 0);
    EXPECT_TRUE(backend.presented.empty()) << "nothing of the switch's look changed";
}

// A press at a new place first raises left on the control last seen, then entered on the one under
// the press, then the press itself.
TEST_F(MouseModel, PressOnAControlThePointerWasNotSeenOnEntersItFirst) {
    move(455, 280);
    forget();
    press(480, 160);
    EXPECT_EQ(events(), (Events{"选择框EX11:3", "单选框EX3:2", "单选框EX3:4"}));
}

// Positions pack x in the low 16 bits and y in the high 16 bits, measured from the control's top
// left; keys use 1 for left, 2 for right, 4 for shift and 8 for ctrl. 455,280 giving 3,4 puts
// 选择框EX11's corner at 452,276.
TEST_F(MouseModel, EventsCarryPositionWithinTheControlAndMouseKeyFlags) {
    const int shift_and_ctrl = platform::modifier_shift | platform::modifier_ctrl;
    send(platform::MessageKind::pointer_moved, 455, 280, 0, shift_and_ctrl);
    send(platform::MessageKind::left_pressed, 457, 283, 1, shift_and_ctrl);
    send(platform::MessageKind::right_pressed, 457, 283, 1 | 2, 0);
    send(platform::MessageKind::left_released, 457, 283, 2, platform::modifier_shift);
    // 440,274 lies 12 left of and 2 above the switch's corner, giving -12,-2, and 88,2 inside the
    // label, which puts the label's corner at 352,272.
    send(platform::MessageKind::pointer_moved, 440, 274, 0, 0);  // onto 标签EX11

    struct Expected {
        std::string event;
        std::int32_t position, keys;
    };
    const Expected expected[] = {
        {"选择框EX11:2", 3 | (4 << 16), 4 | 8},      // entered at 3,4; shift and ctrl held
        {"选择框EX11:4", 5 | (7 << 16), 1 | 4 | 8},  // left pressed: left button, shift, ctrl
        {"选择框EX11:7", 5 | (7 << 16), 1 | 2},      // right pressed with the left still held
        {"选择框EX11:0", 5 | (7 << 16), 2 | 4},      // clicked: the left button is up again
        {"选择框EX11:5", 5 | (7 << 16), 2 | 4},      // released
        {"选择框EX11:3", static_cast<std::int32_t>(0xFFFEFFF4u), 0},  // left at -12,-2: 16-bit halves
        {"标签EX11:2", 88 | (2 << 16), 0},
    };
    const std::vector<std::string> names = events();
    // Stops on a count mismatch so the loop below reads only entries that exist in expected.
    ASSERT_EQ(names.size(), std::size(expected));
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(names[i], expected[i].event);
        EXPECT_EQ(host.raised[i].position, expected[i].position);
        EXPECT_EQ(host.raised[i].keys, expected[i].keys);
    }
}

}  // namespace
}  // namespace kit_test
