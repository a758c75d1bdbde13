#pragma once
// The whole program on the simulated desktop: the real window descriptions, handlers, run time
// and skin kit, driven by scripted pointer input at virtual times. Every write the handlers make
// to a kit control is logged with its virtual time, so a schedule can be compared whole.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/sim/sim_backend.h"
#include "tests/windows/recording_kit.h"
#include "windows/numbers.h"

namespace program_test {

using Log = std::vector<std::string>;
using platform::Millis;

// Window coordinates of points on the main window's controls.
struct Spot {
    int x;
    int y;
};
Spot switch_spot(int n);  // 选择框EXn's centre
Spot dot_spot(int left_to_right);  // 0: 单选框EX4 ... 3: 单选框EX1
inline constexpr Spot kBannerSpot{100, 80};
inline constexpr Spot kRedDotSpot{529, 17};
inline constexpr Spot kYellowDotSpot{505, 17};
inline constexpr Spot kPanelSpot{280, 360};  // the background panel, below the switches

// "slide1", "slide2", "group", "slide4", "none" or "other".
std::string picture_name(const rt::ByteSet* picture);
// Reads the banner picture back (freeing the copy) and names it.
std::string shown_banner();
// The names of the marked dots, e.g. "EX4", or "EX4+EX1" if more than one.
std::string marked_dots();
bool switch_on(int n);

class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    int run_program();
    // Gets past the start sequence: closes the effect-pictures window and dismisses the notice.
    void close_preview_and_notice(Millis close_at = 100, Millis dismiss_at = 200);
    void press_and_release(Millis at, Spot spot, Millis held = 80);
    void pointer_to(Millis at, Spot spot) { sim.pointer_to(at, showcase::kMainWindow, spot.x, spot.y); }
    // Adds a marker to the write log at `at`.
    void mark_at(Millis at, const std::string& what);
    const Log& writes() const { return recorder.log(); }
    // Checks, at every `every` ms in [from, to], that exactly one dot is marked.
    void check_one_dot_marked(Millis from, Millis to, Millis every);

    sim::SimBackend sim;
    RecordingKit recorder{sim};
    std::unique_ptr<rt::Runtime> runtime;
    std::vector<std::string> dot_violations;
};

}  // namespace program_test
