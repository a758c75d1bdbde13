// A seeded storm of random input over half an hour of program time: the program must keep its
// rules after every event. Replay a failing storm with STORM_SEED=<seed>.

#include <cstdlib>
#include <random>

#include "platform/runtime/operations.h"
#include "tests/windows/program_fixture.h"

namespace program_test {
namespace {

using showcase::kMainWindow;
using showcase::kPreviewWindow;

// 30 minutes in milliseconds: 1,800,000.
constexpr Millis kStormLength = 30 * 60 * 1000;

// The kind of event that came just before a check; only press_or_release allows the switches to
// change.
enum class Last { nothing, pointer, press_or_release, other };

class InputStorm : public ProgramTest, public ::testing::WithParamInterface<unsigned> {
protected:
    // After every event: one marked dot, and switches changed only by a press or a release.
    void check_after(Last last) {
        // Runs at the time of the event just scripted (for presses, at their release) and skips
        // the check once the main window is gone.
        sim.run_at(scripted_time_, [this, last] {
            if (!rt::is_window_loaded(kMainWindow)) return;
            const std::string dots = marked_dots();
            if (dots.find('+') != std::string::npos || dots == "none")
                violations_.push_back(std::to_string(sim.now()) + ": dots " + dots);
            std::uint32_t switches = 0;
            // Switch n sets bit n, for n from 1 to 12. switches_ is updated even after a
            // violation, so one change is reported once.
            for (int n = 1; n <= 12; ++n) switches |= (switch_on(n) ? 1u : 0u) << n;
            if (switches != switches_ && last != Last::press_or_release)
                violations_.push_back(std::to_string(sim.now()) + ": switches changed without a press");
            switches_ = switches;
        });
    }

    Spot random_spot(std::mt19937& random) {
        for (;;) {
            // Draws points across 0..556 by 0..371 until one falls outside the 20 by 20 square at
            // 520..539, 8..27.
            const Spot s{std::uniform_int_distribution<int>(0, 556)(random),
                         std::uniform_int_distribution<int>(0, 371)(random)};
            // The red dot ends the storm; it is pressed once, at the end.
            if (!(s.x >= 520 && s.x <= 539 && s.y >= 8 && s.y <= 27)) return s;
        }
    }

    void script_storm(unsigned seed) {
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
        scripted_time_ = 0;
        while (scripted_time_ < kStormLength) {
            // Steps of 20 to 400 ms; the loop stops once the time reaches kStormLength, so the
            // last events may run a little past it.
            scripted_time_ += std::uniform_int_distribution<int>(20, 400)(random);
            const Millis t = scripted_time_;
            const int pick = std::uniform_int_distribution<int>(0, 99)(random);
            const Spot s = random_spot(random);
            // Thresholds give 40% pointer moves, 25% presses, 10% double clicks, 7% keys, 8% box
            // dismissals, 4% invite clicks, 3% preview closes and 3% leave-and-restore.
            if (pick < 40) {
                sim.pointer_to(t, kMainWindow, s.x, s.y);
                check_after(Last::pointer);
            } else if (pick < 65) {  // a press, perhaps dragged, always released
                sim.press(t, kMainWindow, s.x, s.y);
                const Millis up = t + std::uniform_int_distribution<int>(10, 300)(random);
                const int dx = chance(30) ? std::uniform_int_distribution<int>(-40, 40)(random) : 0;
                // A drag moves the pointer 5 ms before the release, by dx across and dx/2 down.
                if (dx) sim.pointer_to(up - 5, kMainWindow, s.x + dx, s.y + dx / 2);
                sim.release(up, kMainWindow, s.x + dx, s.y + dx / 2);
                // Moves the script past the release so the next event comes after it.
                scripted_time_ = up;
                check_after(Last::press_or_release);
            } else if (pick < 75) {  // a double click
                // Two 30 ms presses 60 ms apart; the second release is at t + 90.
                for (Millis d : {0, 60}) {
                    sim.press(t + d, kMainWindow, s.x, s.y);
                    sim.release(t + d + 30, kMainWindow, s.x, s.y);
                }
                scripted_time_ = t + 90;
                check_after(Last::press_or_release);
            } else if (pick < 82) {
                static const int kKeys[] = {0x01000000 /* Esc */, 0x20 /* Space */, 0x01000004 /* Return */, 'A'};
                sim.key(t, chance(50) ? kMainWindow : kPreviewWindow, kKeys[random() % 4],
                        chance(30) ? platform::modifier_shift : 0);
                check_after(Last::other);
            } else if (pick < 90) {
                sim.dismiss_box(t);
                check_after(Last::other);
            } else if (pick < 94) {
                sim.click_control(t, kPreviewWindow, showcase::kInviteButton);
                check_after(Last::other);
            } else if (pick < 97) {
                sim.close(t, kPreviewWindow);
                check_after(Last::other);
            } else {
                sim.leave(t, kMainWindow);
                sim.run_at(t, [this] { sim.restore_window(kMainWindow); });  // back from the task bar
                check_after(Last::pointer);
            }
        }
        // The two ways out, by the seed: the red dot or closing the main window.
        const Millis end = scripted_time_ + 1000;
        // Four dismissals 500 ms apart clear any boxes still open, and the restore brings the main
        // window back in case the storm left it.
        for (Millis d : {0, 500, 1000, 1500}) sim.dismiss_box(end + d);
        sim.run_at(end + 1, [this] { sim.restore_window(kMainWindow); });
        // Odd seeds press inside the red-dot square at 529,17. Even seeds end only by the close at
        // end + 20000.
        if (seed % 2) {
            sim.press(end + 2000, kMainWindow, 529, 17);
            sim.release(end + 2050, kMainWindow, 529, 17);
        }
        sim.close(end + 20000, kMainWindow);
    }

    Millis scripted_time_ = 0;
    std::uint32_t switches_ = 0;
    std::vector<std::string> violations_;
};

TEST_P(InputStorm, TheProgramKeepsItsRules) {
    unsigned seed = GetParam();
    // STORM_SEED, read in base 10, replaces the parameter, so every instance replays that one
    // seed.
    if (const char* replay = std::getenv("STORM_SEED")) seed = static_cast<unsigned>(std::strtoul(replay, nullptr, 10));
    SCOPED_TRACE("replay with STORM_SEED=" + std::to_string(seed));
    script_storm(seed);
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(sim.exit_code(), 0);
    // The program must have run at least the whole storm before ending.
    EXPECT_GE(sim.now(), kStormLength);
    EXPECT_TRUE(violations_.empty()) << violations_.size() << " violations, first: " << violations_.front();
}

// Seed 1 ends through the red dot; seeds 2 and 20261214 end by closing the main window.
INSTANTIATE_TEST_SUITE_P(Seeds, InputStorm, ::testing::Values(1u, 2u, 20261214u));

}  // namespace
}  // namespace program_test
