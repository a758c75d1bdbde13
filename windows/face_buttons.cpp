// The red and yellow dots at the main window's top right.

#include "platform/runtime/description.h"
#include "platform/runtime/operations.h"
#include "windows/handlers.h"
#include "windows/numbers.h"

namespace showcase {

void close_program(std::int32_t, std::int32_t) { rt::exit_program(0); }

void minimise_main_window(std::int32_t, std::int32_t) {
    rt::write_unit_property(kMainWindow, kMainWindowSelf, kDisplayState, kWhole,
                            rt::number_of(rt::DisplayState::minimised));
}

}  // namespace showcase
