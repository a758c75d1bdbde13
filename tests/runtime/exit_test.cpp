// The quit rule, the exit routines, immediate exit and the error report.

#include "tests/runtime/runtime_fixture.h"

namespace fixture {
namespace {

using Log = std::vector<std::string>;

// Marks the log whenever an exit routine runs. The tests read its place in the log, or its
// absence, as when and whether exit routines were called.
void exit_routine() { mark("exit routine"); }

TEST_F(RuntimeTest, AWindowClosedBeforeTheLoopIsEnteredDoesNotEndTheProgram) {
    behaviour().start = [] {
        rt::register_exit_routine(exit_routine);
        rt::load_start_window(kFirst);
        mark("first shown");
        rt::run_message_loop();
        mark("loop returned");
    };
    behaviour().created = [] {
        // Loaded from the first window's created handler. Per the log, this call returns only once
        // the second window is closed at 1000, which is why "first shown" also carries 1000.
        rt::load_window(kSecond, kSecondSelf, 0, true);
        mark("second gone");
    };
    // This close comes before run_message_loop is entered, so losing the second window does not
    // quit the program.
    sim.close(1000, kSecond);
    sim.close(5000, kFirst);  // the last window after the loop was entered: quit with 0
    EXPECT_EQ(run_program(), 0);
    // The exit routine runs after the loop has returned to the start routine, at the time of the
    // last close.
    EXPECT_EQ(log(), (Log{"1000 second gone", "1000 first shown", "5000 loop returned", "5000 exit routine"}));
    EXPECT_EQ(sim.exit_code(), 0);
}

TEST_F(RuntimeTest, ACloseDuringAWindowMoveIsHandledWhenTheMoveEnds) {
    behaviour().start = [] {
        rt::register_exit_routine(exit_routine);
        rt::load_start_window(kFirst);
        rt::run_message_loop();
        mark("loop returned");
    };
    behaviour().clicked = [] { mark("clicked"); };
    sim.press(1000, kFirst, 150, 100);  // the window is dragged from anywhere: the press moves it
    sim.pointer_to(1100, kFirst, 180, 120);
    sim.close(1200, kFirst);  // as from a window manager that leaves the keyboard to the program
    sim.click_control(1250, kFirst, kButton);  // input during the move stays with the move
    sim.pointer_to(1300, kFirst, 210, 140);
    sim.release(1500, kFirst, 210, 140);
    EXPECT_EQ(run_program(), 0);
    // There is no "clicked" entry, because the click came during the move. The close held back
    // since 1200 takes effect at the release, 1500.
    EXPECT_EQ(log(), (Log{"1500 loop returned", "1500 exit routine"}));
    const sim::SimWindow* first = sim.window(kFirst);
    EXPECT_EQ(first->moves_started, 1);
    EXPECT_EQ(first->destroyed_at, 1500);
    // The pointer went from 150,100 to 210,140. The window, centred at (1920-300)/2 = 810 and
    // (1080-200)/2 = 440, therefore ends 60, 40 further on, at 870, 480.
    EXPECT_EQ(first->position.x, (1920 - 300) / 2 + 60);
    EXPECT_EQ(first->position.y, (1080 - 200) / 2 + 40);
}

TEST_F(RuntimeTest, TheMessageLoopReturnsAtOnceWithoutLoadedWindows) {
    behaviour().start = [] {
        rt::run_message_loop();
        mark("returned");
    };
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(log(), (Log{"0 returned"}));
}

TEST_F(RuntimeTest, ImmediateExitRunsTheExitRoutineOnceAndNothingAfterIt) {
    behaviour().start = [] {
        rt::register_exit_routine(exit_routine);
        rt::register_exit_routine(exit_routine);  // already listed: no change
        rt::load_start_window(kFirst);
        // Gives the first window a timer of 500, which the log shows as ticks at 500 and 1000.
        rt::write_unit_property(kFirst, kTimer, 8, -1, 500);
        rt::run_message_loop();
    };
    behaviour().tick = [] { mark("tick"); };
    behaviour().clicked = [] {
        rt::exit_program(0);
        mark("after exit_program");
    };
    sim.click_control(1200, kFirst, kButton);
    EXPECT_EQ(run_program(), 0);
    // Nothing is logged after 1200: neither the tick due at 1500 nor the mark after exit_program,
    // which does not return.
    EXPECT_EQ(log(), (Log{"500 tick", "1000 tick", "1200 exit routine"}));
    EXPECT_TRUE(sim.window(kFirst)->destroyed);
}

TEST_F(RuntimeTest, AnUnknownStartWindowEndsInTheErrorReportAlone) {
    behaviour().start = [] {
        rt::register_exit_routine(exit_routine);
        // Loading kMissing fails, so the error report comes up before any mark.
        rt::load_start_window(kMissing);
        mark("not reached");
    };
    sim.dismiss_box(700);
    // Dismissing the report at 700 ends the program with -1, and the log shows that the registered
    // exit routine never ran.
    EXPECT_EQ(run_program(), -1);
    EXPECT_EQ(sim.exit_code(), -1);
    EXPECT_TRUE(log().empty()) << log().front();
    ASSERT_EQ(sim.boxes().size(), 1u);
    const sim::SimBox& box = sim.boxes()[0];
    EXPECT_EQ(box.spec.caption, "错误");
    EXPECT_EQ(box.spec.icon, platform::BoxIcon::stop);
    EXPECT_EQ(box.spec.text, "运行时出错!\n\n错误信息：载入启动窗口失败\n");
    EXPECT_EQ(box.dismissed_at, 700);
}

TEST_F(RuntimeTest, WhileTheErrorReportIsUpNoEventReachesTheProgram) {
    behaviour().start = [] {
        rt::register_exit_routine(exit_routine);
        rt::load_start_window(kFirst);
        rt::write_unit_property(kFirst, kTimer, 8, -1, 1000);
        rt::run_message_loop();
    };
    behaviour().tick = [] { mark("tick"); };
    // Setting kMissing's timer raises the report at 1500. The ticks due from 2000 on and the click
    // at 3000 never reach the program before the box is dismissed at 6000.
    behaviour().clicked = [] { rt::write_unit_property(kMissing, kTimer, 8, -1, 1); };
    sim.click_control(1500, kFirst, kButton);
    sim.click_control(3000, kFirst, kButton);
    sim.dismiss_box(6000);
    EXPECT_EQ(run_program(), -1);
    EXPECT_EQ(log(), (Log{"1000 tick"}));
    ASSERT_EQ(sim.boxes().size(), 1u);
    EXPECT_EQ(sim.boxes()[0].spec.text, "运行时出错!\n\n错误信息：窗口未被载入\n");
}

TEST_F(RuntimeTest, AFailedAllocationIsReportedWithItsSize) {
    behaviour().start = [] {
        rt::register_exit_routine(exit_routine);
        rt::load_start_window(kFirst);
        rt::run_message_loop();
    };
    // The picture box holds three bytes; reading it back needs them plus the eight of the header.
    runtime->set_allocation_failure_for_tests([](std::size_t size) { return size == 11; });
    // The 11-byte allocation fails, so "read back" is never logged and the report gives that size.
    behaviour().clicked = [] {
        rt::Value copy = rt::read_unit_property(kFirst, kBox, 12, -1);
        rt::free_memory(copy.as_bytes());
        mark("read back");
    };
    sim.click_control(1000, kFirst, kButton);
    sim.dismiss_box(2000);
    EXPECT_EQ(run_program(), -1);
    EXPECT_TRUE(log().empty());
    ASSERT_EQ(sim.boxes().size(), 1u);
    EXPECT_EQ(sim.boxes()[0].spec.text, "运行时出错!\n\n错误信息：分配 11 字节内存失败!\n");
}

TEST_F(RuntimeTest, AfterTheExitPreparationNoWindowCanBeLoaded) {
    behaviour().start = [] {
        rt::prepare_exit();
        // After prepare_exit, load_window returns false instead of loading the window.
        mark(rt::load_window(kSecond, kSecondSelf, 0, false) ? "loaded" : "refused");
    };
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(log(), (Log{"0 refused"}));
}

}  // namespace
}  // namespace fixture
