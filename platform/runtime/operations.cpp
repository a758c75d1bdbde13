// The program's operations, each acting on the process's one run time.

#include "platform/runtime/operations.h"

#include "platform/runtime/runtime.h"

namespace rt {

// The sub-index is not used; every read goes to the run time's own read_property, and
// Runtime::current asserts that a run time has been constructed.
Value read_unit_property(WindowNumber window, ControlNumber control, std::int32_t property, std::int32_t) {
    return Runtime::current().read_property(window, control, property);
}

void write_unit_property(WindowNumber window, ControlNumber control, std::int32_t property, std::int32_t,
                         const Value& value) {
    Runtime::current().write_property(window, control, property, value);
}

// Only the window number and the modal flag reach the run time; the own control and parent
// arguments are dropped.
bool load_window(WindowNumber window, ControlNumber, WindowNumber, bool modal) {
    return Runtime::current().load_window(window, modal);
}

void load_start_window(WindowNumber window) { Runtime::current().load_start_window(window); }
bool is_window_loaded(WindowNumber window) { return Runtime::current().is_window_loaded(window); }

// The owner window is dropped; a null caption is passed on as it is.
std::int32_t show_message_box(const std::string& text, std::int32_t buttons, const char* caption, WindowNumber) {
    return Runtime::current().show_message_box(text, buttons, caption);
}

void delay_processing_events(std::int32_t milliseconds) { Runtime::current().delay(milliseconds); }
void open_web_page(const char* address) { Runtime::current().open_web_page(address); }
// Each operation from here on forwards straight to the single run time, with no checks of its own.
void runtime_startup() { Runtime::current().startup(); }
void register_exit_routine(void (*routine)()) { Runtime::current().register_exit_routine(routine); }
void run_message_loop() { Runtime::current().run_message_loop(); }
void exit_program(std::int32_t code) { Runtime::current().exit_program(code); }
void prepare_exit() { Runtime::current().prepare_exit(); }
void report_runtime_error(const std::string& message) { Runtime::current().report_error(message); }

}  // namespace rt
