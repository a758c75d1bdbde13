// Waits that keep processing events, nested loops and the event gate.

#include "tests/runtime/runtime_fixture.h"

namespace fixture {
namespace {

using Log = std::vector<std::string>;

// Loads the first window as the start window and then stays in the message loop, so scripted
// events reach a running loop until the first window is closed.
void start_first_window_and_loop() {
    rt::load_start_window(kFirst);
    rt::run_message_loop();
}

// Whether each window takes input, as the desktop was told: "first on second -" and the like.
std::string enabled_windows(const sim::SimBackend& sim) {
    // Gives "-" when the simulated desktop has no such window or it has been destroyed, otherwise
    // "on" or "off" from the window's enabled flag. For example, a first window taking input with
    // no second loaded gives "first on second -".
    auto state = [&](rt::WindowNumber number) {
        const sim::SimWindow* w = sim.window(number);
        return !w || w->destroyed ? "-" : w->enabled ? "on" : "off";
    };
    return std::string("first ") + state(kFirst) + " second " + state(kSecond);
}

// The click at 1000 starts a 3000 ms wait; the event scripted for 1500 is dispatched inside it,
// and the wait returns at 1000 + 3000 = 4000, never before.
TEST_F(RuntimeTest, AWaitNeverReturnsEarlyAndRunsHandlersInsideIt) {
    behaviour().start = start_first_window_and_loop;
    behaviour().clicked = [] {
        mark("wait");
        rt::delay_processing_events(3000);
        mark("waited");
    };
    sim.click_control(1000, kFirst, kButton);
    sim.run_at(1500, [] { mark("event inside"); });
    sim.close(9000, kFirst);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(log(), (Log{"1000 wait", "1500 event inside", "4000 waited"}));
}

TEST_F(RuntimeTest, AWaitHeldByALongHandlerEndsAtItsNextTest) {
    behaviour().start = start_first_window_and_loop;
    behaviour().clicked = [] {
        rt::delay_processing_events(3000);
        mark("waited");
    };
    sim.click_control(1000, kFirst, kButton);
    // Advancing the clock from 1500 to 5500 passes the wait's 4000 deadline, but the wait sees
    // that only when this handler returns, so "waited" is stamped 5500.
    sim.run_at(1500, [this] { sim.advance(4000); });  // a handler busy for four seconds
    sim.close(9000, kFirst);
    run_program();
    EXPECT_EQ(log(), (Log{"5500 waited"}));
}

// The close at 2000 leaves a quit pending. The wait then dispatches neither the timer nor the 2200
// event, and returns at its 1000 + 3000 deadline. The message loop returns at that same time
// without running anything more.
TEST_F(RuntimeTest, WithQuitPendingAWaitDispatchesNothingAndRunsToItsDeadline) {
    behaviour().start = [] {
        rt::load_start_window(kFirst);
        rt::write_unit_property(kFirst, kTimer, 8, -1, 2500);
        rt::run_message_loop();
        mark("loop returned");
    };
    behaviour().tick = [] { mark("tick"); };
    behaviour().clicked = [] {
        rt::delay_processing_events(3000);
        mark("waited");
    };
    sim.click_control(1000, kFirst, kButton);
    sim.close(2000, kFirst);
    sim.run_at(2200, [] { mark("not dispatched"); });
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(log(), (Log{"4000 waited", "4000 loop returned"}));
}

// The box shown at 1000 runs its own loop, and the 2000 event waits inside that loop until 7000.
// The dismissal at 3000 is recorded then, but the box call sits below the wait on the stack, so it
// returns only after the wait, both at 7000.
TEST_F(RuntimeTest, NestedLoopsReturnInnermostFirst) {
    behaviour().start = start_first_window_and_loop;
    behaviour().clicked = [] {
        rt::show_message_box("box");
        mark("box returned");
    };
    sim.click_control(1000, kFirst, kButton);
    sim.run_at(2000, [] {
        rt::delay_processing_events(5000);
        mark("wait returned");
    });
    sim.dismiss_box(3000);  // dismissed inside the wait: the box's loop sees it only afterwards
    sim.close(9000, kFirst);
    run_program();
    EXPECT_EQ(log(), (Log{"7000 wait returned", "7000 box returned"}));
    ASSERT_EQ(sim.boxes().size(), 1u);
    EXPECT_EQ(sim.boxes()[0].dismissed_at, 3000);
}

TEST_F(RuntimeTest, ABoxGivesItsWindowsBackWhenDismissedThoughACycleInItsLoopHoldsTheCall) {
    behaviour().start = start_first_window_and_loop;
    // The captured count makes only the first click open a box, so the click at 4000 just marks
    // and returns.
    behaviour().clicked = [clicks = 0]() mutable {
        mark("clicked");
        if (++clicks > 1) return;
        rt::show_message_box("box");
        mark("box returned");
    };
    sim.click_control(1000, kFirst, kButton);
    sim.run_at(2000, [] {  // a cycle in the box's loop
        rt::delay_processing_events(5000);
        mark("cycle returned");
    });
    // At 2500 the box has disabled the first window. At 3500, after the dismissal at 3000, it
    // takes input again, though the box call stays held under the cycle until 7000; that is why
    // the click at 4000 is dispatched.
    sim.run_at(2500, [this] { mark(enabled_windows(sim)); });
    sim.dismiss_box(3000);
    sim.run_at(3500, [this] { mark(enabled_windows(sim)); });
    sim.click_control(4000, kFirst, kButton);
    sim.close(9000, kFirst);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(log(), (Log{"1000 clicked", "2500 first off second -", "3500 first on second -", "4000 clicked",
                          "7000 cycle returned", "7000 box returned"}));
}

// The modal second window is loaded from the first window's creation handler. Both boxes disable
// both windows (2500, 3500). The inner box returns at once on dismissal because nothing sits above
// it. The outer dismissal at 5000 frees the second window, while the modal window keeps the first
// disabled until it closes at 6000. The cycle, the outer box and the modal load then return in
// that order at 9000.
TEST_F(RuntimeTest, AWindowStaysDisabledWhileAnotherBoxOrAModalWindowStillHoldsIt) {
    behaviour().start = start_first_window_and_loop;
    behaviour().created = [] {
        rt::load_window(kSecond, kSecondSelf, 0, true);
        mark("second gone");
    };
    // Schedules a snapshot of both windows' enabled state at the given virtual time.
    auto log_windows_at = [this](platform::Millis at) { sim.run_at(at, [this] { mark(enabled_windows(sim)); }); };
    sim.run_at(1000, [] {  // over the modal window
        rt::show_message_box("outer");
        mark("outer returned");
    });
    sim.run_at(2000, [] {  // in the outer box's loop
        rt::show_message_box("inner");
        mark("inner returned");
    });
    log_windows_at(2500);
    sim.dismiss_box(3000);  // the inner box; the outer one still holds both windows
    log_windows_at(3500);
    sim.run_at(4000, [] {  // a cycle in the outer box's loop
        rt::delay_processing_events(5000);
        mark("cycle returned");
    });
    sim.dismiss_box(5000);  // the outer box, inside the cycle; the modal window still holds the first
    log_windows_at(5500);
    sim.close(6000, kSecond);  // inside the cycle as well
    log_windows_at(6500);
    sim.close(10000, kFirst);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(log(), (Log{"2500 first off second off", "3000 inner returned", "3500 first off second off",
                          "5500 first off second on", "6500 first on second -", "9000 cycle returned",
                          "9000 outer returned", "9000 second gone"}));
}

// The timer write with 4000 and a 5000 ms build of the second window put the 4000 tick inside the
// build, where it is dropped. The next tick comes at 8000; the closes at 8500 and 9000 allow no
// other.
TEST_F(RuntimeTest, ATickDueWhileAWindowIsBeingBuiltIsDropped) {
    behaviour().start = start_first_window_and_loop;
    behaviour().created = [this] {
        rt::write_unit_property(kFirst, kTimer, 8, -1, 4000);
        sim.set_build_time(5000);
        rt::load_window(kSecond, kSecondSelf, 0, true);
    };
    behaviour().tick = [] { mark("tick"); };
    sim.close(8500, kSecond);
    sim.close(9000, kFirst);
    run_program();
    EXPECT_EQ(log(), (Log{"8000 tick"}));
}

// With ticks every 1000 ms, the tick at 1000 comes from the modal window's loop (closed 1500), the
// tick at 2000 from the box's loop (dismissed 2500), and the tick at 3000 from the message loop
// (first closed 3200).
TEST_F(RuntimeTest, TicksComeFromWhicheverLoopProcessesEvents) {
    behaviour().start = start_first_window_and_loop;
    behaviour().created = [] {
        rt::write_unit_property(kFirst, kTimer, 8, -1, 1000);
        rt::load_window(kSecond, kSecondSelf, 0, true);  // the modal window's loop
        rt::show_message_box("notice");                   // the box's loop
    };
    behaviour().tick = [] { mark("tick"); };
    sim.close(1500, kSecond);
    sim.dismiss_box(2500);
    sim.close(3200, kFirst);  // the message loop
    run_program();
    EXPECT_EQ(log(), (Log{"1000 tick", "2000 tick", "3000 tick"}));
}

TEST_F(RuntimeTest, ATickNestsInsideItsOwnHandlerUpToTheBound) {
    behaviour().start = start_first_window_and_loop;
    behaviour().created = [] { rt::write_unit_property(kFirst, kTimer, 8, -1, 100); };
    static int depth = 0;
    static int deepest = 0;
    depth = deepest = 0;
    behaviour().tick = [] {
        ++depth;
        deepest = std::max(deepest, depth);
        rt::delay_processing_events(10000);  // always behind: every tick would nest once more
        --depth;
    };
    sim.close(60000, kFirst);
    EXPECT_EQ(run_program(), 0);
    // Each 10000 ms wait outlasts many 100 ms periods, so a fresh tick is always due inside it.
    // The deepest nesting reached is therefore exactly the runtime's bound.
    EXPECT_EQ(deepest, rt::Runtime::kMaxHandlerNesting);
}

TEST_F(RuntimeTest, TheModalLoopDisablesTheOtherWindowsAndRestoresThemOnClose) {
    behaviour().start = start_first_window_and_loop;
    behaviour().created = [this] {
        rt::load_window(kSecond, kSecondSelf, 0, true);
        // Runs only after the modal second window has closed and given the first window back.
        mark(std::string("first enabled again: ") + (sim.window(kFirst)->enabled ? "yes" : "no"));
    };
    sim.run_at(500, [this] { mark(std::string("first enabled: ") + (sim.window(kFirst)->enabled ? "yes" : "no")); });
    // No click is logged: the first window is disabled by the modal window at 600.
    sim.click_control(600, kFirst, kButton);  // a disabled window takes no input
    // Set after the click is scripted; the bound handler reads this slot only when a click is
    // dispatched.
    behaviour().clicked = [] { mark("clicked"); };
    sim.close(1000, kSecond);
    sim.close(2000, kFirst);
    run_program();
    EXPECT_EQ(log(), (Log{"500 first enabled: no", "1000 first enabled again: yes"}));
    const sim::SimWindow* second = sim.window(kSecond);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->spec.owned_by_hidden_owner);  // no task-bar entry while modal
    EXPECT_EQ(second->destroyed_at, 1000);
    EXPECT_EQ(sim.window(kFirst)->first_shown_at, 1000);  // shown only after its creation handler
}

}  // namespace
}  // namespace fixture
