/*
 * Helpers that turn test terms into main-window coordinates and read runtime state back as short
 * names, plus the ProgramTest fixture that builds one Runtime over the simulator with the
 * recording kit as its only extension. Every press, pointer move, close and check is only queued
 * on the simulator at a virtual time, so a test scripts all of them first and then calls
 * run_program, which runs the program's start routine until it returns. Logged writes and the dot
 * checks are read once the run is over.
 */
#include "tests/windows/program_fixture.h"


#include "app/program_start.h"
#include "assets/pictures.h"
#include "platform/runtime/operations.h"
#include "windows/banner_pictures.h"
#include "windows/program_windows.h"

namespace program_test {

using namespace showcase;

// n counts from 1 to 12, four switches per column from top to bottom, so n=5 takes {292,196} and
// returns its centre {312,206}.
Spot switch_spot(int n) {
    static constexpr Spot kTopLeft[] = {{122, 196}, {122, 236}, {122, 276}, {122, 316}, {292, 196}, {292, 236},
                                        {292, 276}, {292, 316}, {452, 196}, {452, 236}, {452, 276}, {452, 316}};
    const Spot corner = kTopLeft[n - 1];
    return {corner.x + 20, corner.y + 10};
}

// Dots are 24 px apart, so 0 gives x=461 and 3 gives x=533, all on the banner's row y=165.
Spot dot_spot(int left_to_right) { return {448 + 24 * left_to_right + 13, 165}; }

std::string picture_name(const rt::ByteSet* picture) {
    if (!picture) return "none";
    // The names of the program's own banner list, in its order.
    static const char* const kNames[] = {"slide1", "slide2", "group", "slide4"};
    // Names are matched by position, so this list must keep both the length and the order of
    // kBannerPictures.
    static_assert(std::size(kNames) == std::size(kBannerPictures));
    for (std::size_t i = 0; i < std::size(kBannerPictures); ++i)
        if (rt::same_byte_sets(picture, kBannerPictures[i])) return kNames[i];
    return "other";
}

std::string shown_banner() {
    // A read with kWhole hands back a copy the caller owns, which is freed only after it has been
    // named.
    const rt::ByteSet* copy = rt::read_unit_property(kMainWindow, kBanner, kPicture, kWhole).as_bytes();
    std::string name = picture_name(copy);
    rt::free_memory(copy);
    return name;
}

std::string marked_dots() {
    static const char* const kNames[] = {"EX4", "EX3", "EX2", "EX1"};
    std::string marked;
    for (int i = 0; i < 4; ++i) {
        // Reads in left-to-right order, so two marked dots come out as, for example, "EX3+EX1".
        if (rt::read_unit_property(kMainWindow, kDotsLeftToRight[i], kSelected, kWhole).as_number() == 1)
            marked += (marked.empty() ? "" : "+") + std::string(kNames[i]);
    }
    return marked.empty() ? "none" : marked;
}

bool switch_on(int n) { return rt::read_unit_property(kMainWindow, kSwitches[n - 1], kSelected, kWhole).as_number() == 1; }

ProgramTest::ProgramTest() {
    rt::Extension* const extensions[] = {&recorder};
    runtime = std::make_unique<rt::Runtime>(sim, program_window_descriptions(), extensions, assets::builtin_extent());
}

// Drops the runtime first, while the simulator and the recorder it refers to are still alive.
ProgramTest::~ProgramTest() { runtime.reset(); }

int ProgramTest::run_program() { return runtime->run(program_start); }

void ProgramTest::close_preview_and_notice(Millis close_at, Millis dismiss_at) {
    sim.close(close_at, kPreviewWindow);
    sim.dismiss_box(dismiss_at);
}

// With held=0 the release is queued at the same moment as the press.
void ProgramTest::press_and_release(Millis at, Spot spot, Millis held) {
    sim.press(at, kMainWindow, spot.x, spot.y);
    sim.release(at + held, kMainWindow, spot.x, spot.y);
}

void ProgramTest::mark_at(Millis at, const std::string& what) {
    sim.run_at(at, [this, what] { recorder.add(what); });
}

// Each check is queued before the run and records a violation instead of failing, so the test
// reads dot_violations afterwards; times when the main window is not loaded are skipped.
void ProgramTest::check_one_dot_marked(Millis from, Millis to, Millis every) {
    for (Millis t = from; t <= to; t += every) {
        sim.run_at(t, [this] {
            if (!rt::is_window_loaded(kMainWindow)) return;
            const std::string dots = marked_dots();
            if (dots.find('+') != std::string::npos || dots == "none")
                dot_violations.push_back(std::to_string(sim.now()) + " " + dots);
        });
    }
}

}  // namespace program_test
