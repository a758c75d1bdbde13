// The banner carousel: every tick of 时钟1 runs one cycle of four steps, three seconds apart. The
// periods it writes keep the timer from coming due during the cycle and bring the next tick three
// seconds after the last step, so the four pictures repeat every twelve seconds.

#include "platform/runtime/operations.h"
#include "windows/banner_pictures.h"
#include "windows/handlers.h"

namespace showcase {
namespace {

struct CarouselStep {
    int slide;
    std::int32_t period;  // written after the picture and the dots
    std::int32_t wait;
};

constexpr CarouselStep kSteps[] = {
    {0, 7000, 3000},
    {1, 7000, 3000},
    {2, 8000, 3000},
    {3, 3000, 1000},
};

// Written ahead of everything else, so that step 1's 7000 always restarts the count, even when
// 7000 is already in force because this tick came inside another cycle's first or second wait.
constexpr std::int32_t kRestartPeriod = 6000;

}  // namespace

void run_carousel_cycle() {
    rt::write_unit_property(kMainWindow, kCarouselTimer, kPeriod, kWhole, kRestartPeriod);
    for (const CarouselStep& step : kSteps) {
        show_banner_picture(kBannerPictures[step.slide]);
        mark_only_dot(step.slide);
        rt::write_unit_property(kMainWindow, kCarouselTimer, kPeriod, kWhole, step.period);
        rt::delay_processing_events(step.wait);
        // The main window closed during the wait: nothing is left to write to, and the quit
        // message waiting in the queue ends the program once this cycle has returned.
        if (!rt::is_window_loaded(kMainWindow)) return;
    }
}

}  // namespace showcase
