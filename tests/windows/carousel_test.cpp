// The banner carousel's schedule on virtual time: steps, periods, nesting and ending.

#include "tests/windows/program_fixture.h"

namespace program_test {
namespace {

using showcase::kMainWindow;

// The first tick comes 4000 ms after the start sequence writes the period at time 0.
constexpr Millis kTick = 4000;

TEST_F(ProgramTest, OrdinaryCyclesStepEveryThreeSecondsAndTickEveryTwelve) {
    close_preview_and_notice();
    pointer_to(3500, dot_spot(3));  // a dot's choice first, so that the first step shows
    check_one_dot_marked(250, 30000, 250);
    sim.close(30500, kMainWindow);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(writes(), (Log{"3500 banner slide4", "3500 EX1",
                             "4000 banner slide1", "4000 EX4", "7000 banner slide2", "7000 EX3",
                             "10000 banner group", "10000 EX2", "13000 banner slide4", "13000 EX1",
                             "16000 banner slide1", "16000 EX4", "19000 banner slide2", "19000 EX3",
                             "22000 banner group", "22000 EX2", "25000 banner slide4", "25000 EX1",
                             "28000 banner slide1", "28000 EX4"}));
    EXPECT_TRUE(dot_violations.empty()) << dot_violations.front();
    // Closed during the first wait of the cycle that began at 28 s: the program ends once that
    // wait has run out.
    EXPECT_EQ(sim.now(), 31000);
}

TEST_F(ProgramTest, ADotChoiceStandsUntilTheNextStepOrTick) {
    close_preview_and_notice();
    pointer_to(kTick + 1000, dot_spot(2));   // 1 s after the tick: group banner until step 2
    pointer_to(kTick + 11000, dot_spot(1));  // 11 s after: stands until the next tick
    sim.close(kTick + 12500, kMainWindow);
    run_program();
    EXPECT_EQ(writes(), (Log{"4000 banner slide1", "4000 EX4", "5000 banner group", "5000 EX2",
                             "7000 banner slide2", "7000 EX3", "10000 banner group", "10000 EX2",
                             "13000 banner slide4", "13000 EX1", "15000 banner slide2", "15000 EX3",
                             "16000 banner slide1", "16000 EX4"}));
}

TEST_F(ProgramTest, ACycleHeldPastTheDueTimeNestsASecondCycle) {
    close_preview_and_notice();
    // A handler busy from 5.9 s to 7.2 s after the tick, inside the cycle's second wait.
    sim.run_at(kTick + 5900, [this] { sim.advance(1300); });
    sim.close(kTick + 23500, kMainWindow);
    run_program();
    EXPECT_EQ(writes(), (Log{"4000 banner slide1", "4000 EX4", "7000 banner slide2", "7000 EX3",
                             // the nested cycle
                             "11200 banner slide1", "11200 EX4", "14200 banner slide2", "14200 EX3",
                             "17200 banner group", "17200 EX2", "20200 banner slide4", "20200 EX1",
                             // the interrupted cycle's steps 3 and 4
                             "21200 banner group", "21200 EX2", "24200 banner slide4", "24200 EX1",
                             // the next tick
                             "27200 banner slide1", "27200 EX4"}));
}

TEST_F(ProgramTest, CyclesRunBehindTheNewGroupNoticeAndTheHeldCycleFinishesAfterIt) {
    close_preview_and_notice();
    press_and_release(kTick + 7000, kBannerSpot);  // group banner up since 6 s
    sim.dismiss_box(kTick + 30000);                // inside the second wait of a cycle behind it
    sim.close(kTick + 38500, kMainWindow);
    run_program();
    EXPECT_EQ(writes(), (Log{"4000 banner slide1", "4000 EX4", "7000 banner slide2", "7000 EX3",
                             "10000 banner group", "10000 EX2",
                             // behind the notice: step 3 set 8000, so cycles at 14 s and every 12 s
                             "18000 banner slide1", "18000 EX4", "21000 banner slide2", "21000 EX3",
                             "24000 banner group", "24000 EX2", "27000 banner slide4", "27000 EX1",
                             "30000 banner slide1", "30000 EX4", "33000 banner slide2", "33000 EX3",
                             // dismissed at 34 s: the running cycle ends first
                             "36000 banner group", "36000 EX2", "39000 banner slide4", "39000 EX1",
                             // then the held cycle's step 4; its 3000 is already in force, so the
                             // next tick keeps the count that the nested step 4 started
                             "40000 banner slide4", "40000 EX1", "42000 banner slide1", "42000 EX4"}));
    ASSERT_EQ(sim.boxes().size(), 2u);
    EXPECT_EQ(sim.boxes()[1].shown_at, kTick + 7000);
    EXPECT_EQ(sim.boxes()[1].dismissed_at, kTick + 30000);
}

struct CloseCase {
    const char* name;
    Millis close_at;
    Millis ends_at;
};

class MainWindowClosed : public ProgramTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainWindowClosed, NothingIsWrittenAfterTheCloseAndTheProgramEndsWithZero) {
    const CloseCase& c = GetParam();
    close_preview_and_notice();
    sim.close(c.close_at, kMainWindow);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(sim.now(), c.ends_at);
    for (const std::string& line : writes()) EXPECT_LE(std::stoll(line), c.close_at) << line;
    EXPECT_TRUE(sim.window(kMainWindow)->destroyed);
}

INSTANTIATE_TEST_SUITE_P(Carousel, MainWindowClosed,
                         ::testing::Values(CloseCase{"OneSecondAfterATick", kTick + 1000, kTick + 3000},
                                           CloseCase{"InTheLastWait", kTick + 9500, kTick + 10000},
                                           CloseCase{"BetweenCycles", kTick + 11000, kTick + 11000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, TheRedDotDuringAWaitEndsTheProgramAtOnce) {
    close_preview_and_notice();
    press_and_release(kTick + 4500, kRedDotSpot);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(sim.now(), kTick + 4500);
    EXPECT_EQ(writes(), (Log{"4000 banner slide1", "4000 EX4", "7000 banner slide2", "7000 EX3"}));
}

}  // namespace
}  // namespace program_test
