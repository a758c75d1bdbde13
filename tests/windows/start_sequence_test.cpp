// The start sequence: the effect-pictures window alone and modal, then the update notice, then
// the main window; with the carousel already cycling behind them.

#include "assets/texts.h"
#include "platform/runtime/operations.h"
#include "tests/windows/program_fixture.h"

namespace program_test {
namespace {

using showcase::kInviteButton;
using showcase::kMainWindow;
using showcase::kPreviewWindow;

// The carousel's first tick comes 4 s after start.
constexpr Millis kTick = 4000;

TEST_F(ProgramTest, PreviewThenNoticeThenMainWindow) {
    // At 50 ms the preview is still open and the main window has not been shown yet.
    sim.run_at(50, [this] {
        const sim::SimWindow* main = sim.window(kMainWindow);
        recorder.add(std::string("main ") + (main->state == platform::ShowState::hidden ? "hidden" : "shown") +
                     (main->enabled ? " enabled" : " disabled"));
    });
    // The notice is task-modal: it disables the main window again until it is dismissed.
    for (Millis at : {150, 250}) {
        // 150 ms falls while the notice is up and 250 ms falls after it was dismissed at 200.
        sim.run_at(at, [this] {
            recorder.add(std::string("main ") + (sim.window(kMainWindow)->enabled ? "enabled" : "disabled"));
        });
    }
    close_preview_and_notice(100, 200);
    // Closing the main window at 300 ms ends the run, which should then return 0.
    sim.close(300, kMainWindow);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(writes(), (Log{"50 main hidden disabled", "150 main disabled", "250 main enabled"}));
    const sim::SimWindow* preview = sim.window(kPreviewWindow);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->first_shown_at, 0);
    EXPECT_EQ(preview->destroyed_at, 100);
    EXPECT_TRUE(preview->spec.owned_by_hidden_owner);
    EXPECT_EQ(preview->spec.title, "效果图   需要加群");
    // Centred on the simulated 1920x1080 screen: (1920-708)/2 gives a left edge of 606.
    EXPECT_EQ(preview->spec.outer.left, (1920 - 708) / 2);
    EXPECT_EQ(preview->spec.outer.top, (1080 - 452) / 2);
    ASSERT_EQ(sim.boxes().size(), 1u);
    // The notice appears the moment the preview closes, at 100 ms.
    EXPECT_EQ(sim.boxes()[0].shown_at, 100);
    EXPECT_EQ(sim.boxes()[0].spec.caption, "信息：");
    EXPECT_EQ(sim.boxes()[0].spec.icon, platform::BoxIcon::none);
    EXPECT_EQ(sim.boxes()[0].spec.text,
              std::string("如果失效，没有效果则可能是更新了，更多更新的科技，Q群：") + SHOWCASE_GROUP_NUMBER);
    EXPECT_EQ(sim.window(kMainWindow)->first_shown_at, 200);
    EXPECT_EQ(sim.window(kMainWindow)->first_show_state, platform::ShowState::normal);
    EXPECT_EQ(sim.window(kMainWindow)->spec.outer.left, (1920 - 557) / 2);
    EXPECT_EQ(sim.window(kMainWindow)->spec.outer.top, (1080 - 372) / 2);
}

struct PreviewCloseCase {
    const char* name;
    Millis close_at;
    Millis notice_at;
};

class PreviewClosed : public ProgramTest, public ::testing::WithParamInterface<PreviewCloseCase> {};

// A preview closed while a cycle runs leaves the screen at once, but its notice waits for that
// cycle to return: closing at 5 s or 9 s, inside the cycle that starts at 4 s, delays the notice
// to 14 s, while closing at 1 s or at 15 s shows it at once.
TEST_P(PreviewClosed, TheNoticeFollowsOnlyOnceARunningCycleHasReturned) {
    const PreviewCloseCase& c = GetParam();
    sim.close(c.close_at, kPreviewWindow);
    // Dismissing 10 ms after the expected notice and closing 10 ms later ends each case soon after
    // the point under test.
    sim.dismiss_box(c.notice_at + 10);
    sim.close(c.notice_at + 20, kMainWindow);
    run_program();
    EXPECT_EQ(sim.window(kPreviewWindow)->destroyed_at, c.close_at);  // leaves the screen at once
    ASSERT_FALSE(sim.boxes().empty());
    EXPECT_EQ(sim.boxes()[0].shown_at, c.notice_at);
}

INSTANTIATE_TEST_SUITE_P(StartSequence, PreviewClosed,
                         ::testing::Values(PreviewCloseCase{"BeforeTheFirstTick", 1000, 1000},
                                           PreviewCloseCase{"OneSecondIntoACycle", kTick + 1000, kTick + 10000},
                                           PreviewCloseCase{"FiveSecondsIntoACycle", kTick + 5000, kTick + 10000},
                                           PreviewCloseCase{"BetweenCycles", kTick + 11000, kTick + 11000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ANoticeDismissedDuringACycleShowsTheMainWindowWhenTheCycleReturns) {
    // Dismissed at 6 s inside the first cycle, the main window is still shown only at 14 s, when
    // that cycle returns.
    close_preview_and_notice(100, kTick + 2000);
    sim.run_at(kTick + 10500, [this] { recorder.add("shows " + shown_banner() + " " + marked_dots()); });
    sim.close(kTick + 12500, kMainWindow);
    run_program();
    EXPECT_EQ(sim.window(kMainWindow)->first_shown_at, kTick + 10000);
    // Within a cycle the pictures change every 3 s; the next cycle starts at 16 s.
    EXPECT_EQ(writes(), (Log{"4000 banner slide1", "4000 EX4", "7000 banner slide2", "7000 EX3",
                             "10000 banner group", "10000 EX2", "13000 banner slide4", "13000 EX1",
                             "14500 shows slide4 EX1", "16000 banner slide1", "16000 EX4"}));
}

TEST_F(ProgramTest, WithoutCyclesTheMainWindowShowsItsFirstPicture) {
    close_preview_and_notice(1000, 2000);
    sim.run_at(2500, [this] { recorder.add("shows " + shown_banner() + " " + marked_dots()); });
    sim.close(2600, kMainWindow);
    run_program();
    // The log holds only the marker, so no banner or dot write happened before 2.5 s.
    EXPECT_EQ(writes(), (Log{"2500 shows slide1 EX4"}));
}

TEST_F(ProgramTest, APreviewThatCannotBeLoadedIsFollowedByTheNoticeAtOnce) {
    // With the preview refused, the notice is shown at 0 ms and the main window follows its
    // dismissal at 500.
    sim.refuse_window(kPreviewWindow);
    sim.dismiss_box(500);
    sim.close(600, kMainWindow);
    EXPECT_EQ(run_program(), 0);
    ASSERT_EQ(sim.boxes().size(), 1u);
    EXPECT_EQ(sim.boxes()[0].shown_at, 0);
    EXPECT_EQ(sim.window(kMainWindow)->first_shown_at, 500);
}

TEST_F(ProgramTest, ATickDueWhileThePreviewIsBeingBuiltIsLost) {
    sim.set_build_time(5000);  // each window takes five seconds to build
    close_preview_and_notice(12500, 14000);
    sim.close(30000, kMainWindow);
    run_program();
    // The main window is built by 5 s, the timer starts then and falls due at 9 s, while the
    // preview is still being built: that tick is dropped and the first cycle starts at 13 s.
    ASSERT_FALSE(writes().empty());
    EXPECT_EQ(writes().front(), "13000 banner slide1");
}

TEST_F(ProgramTest, EveryClickOnTheInviteButtonOpensTheAddressOnce) {
    // Three clicks should open three addresses; the shift-press on kPreview2 at 800 ms must add
    // none.
    for (Millis at : {500, 700, 2500}) sim.click_control(at, kPreviewWindow, kInviteButton);
    sim.press_control(800, kPreviewWindow, showcase::kPreview2, 10, 10, platform::modifier_shift);
    close_preview_and_notice(3000, 3100);
    sim.close(3200, kMainWindow);
    run_program();
    const std::string address = std::string("https://") + SHOWCASE_INVITE_HOST + "/?_wv=1027&k=Rw7nTb2L";
    EXPECT_EQ(sim.opened_addresses(), (std::vector<std::string>{address, address, address}));
    // Ties the expected address to the program's own text constant as well.
    EXPECT_EQ(address, texts::group_invite_address);
}

}  // namespace
}  // namespace program_test
