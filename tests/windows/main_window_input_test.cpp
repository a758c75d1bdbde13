// The main window driven by pointer input: switches, dots, the banner press and the face buttons.

#include <cstring>

#include "assets/pictures.h"
#include "assets/texts.h"
#include "platform/runtime/operations.h"
#include "tests/windows/program_fixture.h"

namespace program_test {
namespace {

using showcase::kMainWindow;

// Past the start sequence by 200 ms; the first carousel tick comes at 4 s, so input before it
// meets the initial state.
class MainWindowInput : public ProgramTest {
protected:
    MainWindowInput() { close_preview_and_notice(); }
    void end_at(Millis at) { sim.close(at, kMainWindow); }
    void log_state_at(Millis at) {
        sim.run_at(at, [this] { recorder.add(shown_banner() + " " + marked_dots()); });
    }
    std::uint32_t pixel(int x, int y) const { return sim.window(kMainWindow)->pixel(x, y) & 0xFFFFFFu; }
};

constexpr std::uint32_t kGreyTrack = 0xB9B3B3;  // RGB(185,179,179)
constexpr std::uint32_t kBlueTrack = 0x0365DC;  // RGB(3,101,220)
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST_F(MainWindowInput, EachOrdinaryPressFlipsTheSwitchOnce) {
    // Presses further apart than the double-click time, each released where it was pressed.
    for (Millis at : {1000, 1700, 2400, 3100}) press_and_release(at, switch_spot(3));
    end_at(3500);
    run_program();
    EXPECT_EQ(writes(), (Log{"1000 选择框EX3=1", "1700 选择框EX3=0", "2400 选择框EX3=1", "3100 选择框EX3=0"}));
    EXPECT_EQ(sim.window(kMainWindow)->moves_started, 4);
}

TEST_F(MainWindowInput, AClickWhoseReleaseArrivesWithThePressStillFlipsOnce) {
    // A quick tap, or a click while the program was busy: both arrive before the move begins,
    // and the move still takes the release.
    press_and_release(1000, switch_spot(4), 0);
    press_and_release(1700, switch_spot(4), 0);
    press_and_release(2400, switch_spot(4), 0);
    end_at(3000);
    run_program();
    EXPECT_EQ(writes(), (Log{"1000 选择框EX4=1", "1700 选择框EX4=0", "2400 选择框EX4=1"}));
}

TEST_F(MainWindowInput, PressAndDragFlipsOnceAndMovesTheWindow) {
    const Spot s = switch_spot(5);
    const platform::Point before{(1920 - 557) / 2, (1080 - 372) / 2};
    sim.press(1000, kMainWindow, s.x, s.y);
    sim.pointer_to(1100, kMainWindow, s.x + 30, s.y + 20);
    sim.pointer_to(1200, kMainWindow, s.x + 60, s.y + 40);
    sim.release(1300, kMainWindow, s.x + 60, s.y + 40);
    end_at(2000);
    run_program();
    EXPECT_EQ(writes(), (Log{"1000 选择框EX5=1"}));
    EXPECT_EQ(sim.window(kMainWindow)->position.x, before.x + 60);
    EXPECT_EQ(sim.window(kMainWindow)->position.y, before.y + 40);
}

TEST_F(MainWindowInput, ASecondDragRightAfterTheFirstMovesTheWindowAgain) {
    // After a drag the pointer rests on the same window point while the window has moved on the
    // screen, so a press there at once is no double click.
    const Spot label{240, 209};  // 标签EX5
    const platform::Point before{(1920 - 557) / 2, (1080 - 372) / 2};
    for (Millis at : {1000, 1300}) {
        sim.press(at, kMainWindow, label.x, label.y);
        sim.pointer_to(at + 50, kMainWindow, label.x + 20, label.y);
        sim.pointer_to(at + 100, kMainWindow, label.x + 40, label.y);
        sim.release(at + 150, kMainWindow, label.x + 40, label.y);
    }
    end_at(2000);
    run_program();
    EXPECT_EQ(sim.window(kMainWindow)->moves_started, 2);
    EXPECT_EQ(sim.window(kMainWindow)->position.x, before.x + 80);
    EXPECT_EQ(sim.window(kMainWindow)->position.y, before.y);
}

TEST_F(MainWindowInput, ADoubleClickFlipsThroughTheHandlerAndBackThroughTheSwitch) {
    const Spot s = switch_spot(1);
    const Spot knob_left{s.x - 20 + 8, s.y}, track_right{s.x - 20 + 30, s.y};
    sim.press(1000, kMainWindow, s.x, s.y);
    sim.release(1050, kMainWindow, s.x, s.y);
    sim.press(1200, kMainWindow, s.x, s.y);  // within the double-click time: no move, no handler
    sim.release(1250, kMainWindow, s.x, s.y);
    sim.run_at(1300, [&, this] {
        recorder.add(std::string(switch_on(1) ? "on" : "off") + (pixel(knob_left.x, knob_left.y) == kWhite ? " knob left" : "") +
                     (pixel(track_right.x, track_right.y) == kGreyTrack ? " grey track" : ""));
    });
    end_at(1500);
    run_program();
    EXPECT_EQ(writes(), (Log{"1000 选择框EX1=1", "1300 off knob left grey track"}));
    EXPECT_EQ(sim.window(kMainWindow)->moves_started, 1);
}

TEST_F(MainWindowInput, APressedSwitchLooksOnUntilThePointerLeavesIt) {
    const Spot s = switch_spot(2);
    const int track_x = s.x - 20 + 8;  // the knob's place when off, the track's when on
    press_and_release(1000, s);        // on
    press_and_release(1700, s);        // off again, but still pressed
    auto look = [this, track_x, s](const char* when) {
        recorder.add(std::string(when) + (pixel(track_x, s.y) == kBlueTrack ? " blue" : " not blue"));
    };
    sim.run_at(1800, [look] { look("pressed"); });
    pointer_to(1900, kPanelSpot);
    sim.run_at(2000, [look] { look("left"); });
    end_at(2100);
    run_program();
    EXPECT_EQ(writes(), (Log{"1000 选择框EX2=1", "1700 选择框EX2=0", "1800 pressed blue", "2000 left not blue"}));
}

TEST_F(MainWindowInput, TheLabelOverlappingSwitchTwelveTakesThePressButNotSwitchEleven) {
    press_and_release(1000, {454, 326});  // 选择框EX12's left strip belongs to 标签EX12
    press_and_release(1700, {454, 286});  // 选择框EX11's left strip is the switch's own
    end_at(2500);
    run_program();
    EXPECT_EQ(writes(), (Log{"1700 选择框EX11=1"}));
    EXPECT_EQ(sim.window(kMainWindow)->moves_started, 2);  // both presses still move the window
}

TEST_F(MainWindowInput, TheTransparentMarginTakesNoInput) {
    press_and_release(1000, {1, 100});
    press_and_release(1700, {554, 100});
    end_at(2500);
    run_program();
    EXPECT_EQ(sim.window(kMainWindow)->moves_started, 0);
    EXPECT_GE(sim.pointer_events_passed_through(), 4);
}

TEST_F(MainWindowInput, ASweepAlongTheDotsRunsEachHandlerOnceInItsOwnWriteOrder) {
    pointer_to(1000, {440, 165});  // the banner, left of the dots
    for (int i = 0; i < 4; ++i) pointer_to(1100 + 100 * i, dot_spot(i));
    pointer_to(1450, {dot_spot(3).x + 3, dot_spot(3).y + 2});  // moving within a dot runs nothing
    log_state_at(1500);
    end_at(1600);
    run_program();
    EXPECT_EQ(writes(), (Log{"1100 EX4", "1100 banner slide1", "1200 banner slide2", "1200 EX3",
                             "1300 banner group", "1300 EX2", "1400 banner slide4", "1400 EX1",
                             "1500 slide4 EX1"}));
}

TEST_F(MainWindowInput, ReEnteringTheSameDotRunsItsHandlerAgain) {
    pointer_to(1000, dot_spot(2));
    sim.leave(1100, kMainWindow);
    pointer_to(1200, dot_spot(2));
    end_at(1300);
    run_program();
    EXPECT_EQ(writes(), (Log{"1000 banner group", "1000 EX2", "1200 banner group", "1200 EX2"}));
}

TEST_F(MainWindowInput, ADoubleClickOnAnUnmarkedDotMarksItAndKeepsTheBanner) {
    const Spot dot = dot_spot(2);
    pointer_to(3900, dot);  // group banner, then the tick at 4 s moves the mark to 单选框EX4
    sim.press(4500, kMainWindow, dot.x, dot.y);
    sim.release(4550, kMainWindow, dot.x, dot.y);
    sim.press(4700, kMainWindow, dot.x, dot.y);
    sim.release(4750, kMainWindow, dot.x, dot.y);
    log_state_at(4800);
    end_at(4900);
    run_program();
    EXPECT_EQ(writes(), (Log{"3900 banner group", "3900 EX2", "4000 banner slide1", "4000 EX4", "4800 slide1 EX2"}));
}

class BannerPressOnEachPicture : public MainWindowInput, public ::testing::WithParamInterface<int> {};

TEST_P(BannerPressOnEachPicture, OnlyTheGroupBannerAnswersWithTheNotice) {
    const int dot = GetParam();
    pointer_to(1000, dot_spot(dot));
    pointer_to(1100, kBannerSpot);
    press_and_release(1200, kBannerSpot);
    sim.dismiss_box(1500);
    end_at(1600);
    run_program();
    const bool group = dot == 2;
    ASSERT_EQ(sim.boxes().size(), group ? 2u : 1u);  // the update notice, and perhaps the new one
    if (group) {
        const sim::SimBox& box = sim.boxes()[1];
        EXPECT_EQ(box.spec.caption, "信息：");
        EXPECT_EQ(box.spec.text, std::string("新群：") + SHOWCASE_GROUP_NUMBER);
        EXPECT_EQ(box.spec.icon, platform::BoxIcon::none);
        EXPECT_EQ(box.spec.buttons, 0);
        EXPECT_EQ(box.shown_at, 1200);
    }
}

INSTANTIATE_TEST_SUITE_P(Banner, BannerPressOnEachPicture, ::testing::Values(0, 1, 2, 3));

struct AlteredBanner {
    const char* name;
    int length_change;     // -1, 0 or +1 bytes
    int changed_byte;      // index of a byte to flip, or -1
};

class BannerPressOnAlteredGroupBanner : public MainWindowInput, public ::testing::WithParamInterface<AlteredBanner> {};

TEST_P(BannerPressOnAlteredGroupBanner, ShowsNothing) {
    const AlteredBanner c = GetParam();
    sim.run_at(1000, [c] {
        const auto length = static_cast<std::size_t>(rt::byte_set_length(assets::group_banner));
        std::vector<unsigned char> bytes(rt::byte_set_bytes(assets::group_banner),
                                         rt::byte_set_bytes(assets::group_banner) + length);
        if (c.length_change > 0) bytes.push_back(0);
        if (c.length_change < 0) bytes.pop_back();
        if (c.changed_byte >= 0) bytes[static_cast<std::size_t>(c.changed_byte) % bytes.size()] ^= 0x01;
        rt::OwnedByteSet altered = rt::make_byte_set(bytes.data(), bytes.size());
        rt::write_unit_property(showcase::kMainWindow, showcase::kBanner, showcase::kPicture, -1,
                                rt::Value::bytes(altered.get()));
    });
    press_and_release(1200, kBannerSpot);
    end_at(1600);
    run_program();
    EXPECT_EQ(sim.boxes().size(), 1u);  // only the update notice
}

INSTANTIATE_TEST_SUITE_P(
    Banner, BannerPressOnAlteredGroupBanner,
    ::testing::Values(AlteredBanner{"OneByteLonger", +1, -1}, AlteredBanner{"OneByteShorter", -1, -1},
                      AlteredBanner{"FirstByteDiffers", 0, 0},
                      AlteredBanner{"LastByteDiffers", 0, 142101}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowInput, RepeatedPressesOnTheGroupBannerShowTheNoticeEachTime) {
    pointer_to(1000, dot_spot(2));
    pointer_to(1100, kBannerSpot);
    press_and_release(1200, kBannerSpot);
    sim.dismiss_box(1500);
    press_and_release(2000, kBannerSpot);
    sim.dismiss_box(2300);
    end_at(2500);
    run_program();
    ASSERT_EQ(sim.boxes().size(), 3u);
    EXPECT_EQ(sim.boxes()[2].shown_at, 2000);
}

TEST_F(MainWindowInput, ANoticeDismissedWhileACycleRunsBehindItGivesTheWindowItsInputAtOnce) {
    pointer_to(1000, dot_spot(2));
    pointer_to(1100, kBannerSpot);
    press_and_release(1200, kBannerSpot);  // the notice; the tick at 4 s runs a cycle in its loop
    sim.dismiss_box(5000);                  // that cycle holds the notice's call until 14 s
    press_and_release(5500, switch_spot(3));
    pointer_to(6000, dot_spot(3));
    press_and_release(6500, kRedDotSpot);
    end_at(20000);  // ends the run also when the input above goes unheard
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(writes(), (Log{"1000 banner group", "1000 EX2", "4000 banner slide1", "4000 EX4", "5500 选择框EX3=1",
                             "6000 banner slide4", "6000 EX1"}));
    EXPECT_EQ(sim.now(), 6500);
}

TEST_F(MainWindowInput, TheYellowDotMinimisesAndTheRedDotEndsWithZero) {
    sim.run_at(900, [this] { recorder.add("state " + std::to_string(rt::read_unit_property(kMainWindow, showcase::kMainWindowSelf, 18, -1).as_number())); });
    press_and_release(1000, kYellowDotSpot);
    sim.run_at(1100, [this] { recorder.add("state " + std::to_string(rt::read_unit_property(kMainWindow, showcase::kMainWindowSelf, 18, -1).as_number())); });
    // A minimised window takes no pointer input; the task bar brings it back.
    sim.run_at(1200, [this] { sim.restore_window(kMainWindow); });
    press_and_release(1500, kRedDotSpot);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(writes(), (Log{"900 state 0", "1100 state 2"}));
    EXPECT_EQ(sim.now(), 1500);
}

}  // namespace
}  // namespace program_test
