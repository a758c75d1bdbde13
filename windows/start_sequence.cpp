// The main window's creation: start the carousel, show the effect pictures modally, then the
// update notice. The run time shows the main window only once this has returned.

#include "assets/texts.h"
#include "platform/runtime/operations.h"
#include "windows/handlers.h"
#include "windows/numbers.h"

namespace showcase {

namespace {
constexpr std::int32_t kFirstTickAfter = 4000;
}

void start_showcase() {
    rt::write_unit_property(kMainWindow, kCarouselTimer, kPeriod, kWhole, kFirstTickAfter);
    // Neither result matters: a window that cannot be loaded is simply followed by the notice.
    rt::load_window(kPreviewWindow, kPreviewWindowSelf, 0, true);
    rt::show_message_box(texts::group_update_notice);
}

}  // namespace showcase
