#pragma once
// The operations the program's own code calls. They act on the process's one run time.

#include <cstdint>
#include <string>

#include "platform/runtime/memory.h"
#include "platform/runtime/value.h"

namespace rt {

// Byte-set properties come back as a fresh copy that the caller frees with free_memory.
Value read_unit_property(WindowNumber window, ControlNumber control, std::int32_t property, std::int32_t sub_index);
void write_unit_property(WindowNumber window, ControlNumber control, std::int32_t property, std::int32_t sub_index,
                         const Value& value);
inline void write_unit_property(WindowNumber window, ControlNumber control, std::int32_t property,
                                std::int32_t sub_index, std::int32_t number) {
    write_unit_property(window, control, property, sub_index, Value::number(number));
}

// Modal: returns once the window has been destroyed. Returns false at once if it cannot be loaded.
bool load_window(WindowNumber window, ControlNumber own_control, WindowNumber parent, bool modal);
void load_start_window(WindowNumber window);
bool is_window_loaded(WindowNumber window);

// `buttons` 0 is one OK button; 0x10 adds a stop icon, 0x40 an information icon.
// No caption: "信息：". Returns the button pressed (0 for OK).
std::int32_t show_message_box(const std::string& text, std::int32_t buttons = 0, const char* caption = nullptr,
                              WindowNumber owner = 0);
void delay_processing_events(std::int32_t milliseconds);
void open_web_page(const char* address);

void runtime_startup();
void register_exit_routine(void (*routine)());
void run_message_loop();
[[noreturn]] void exit_program(std::int32_t code);
void prepare_exit();
[[noreturn]] void report_runtime_error(const std::string& message);

}  // namespace rt
