// Reading and writing properties: the windows' own, the timers' period and the controls'.

#include <algorithm>

#include "platform/runtime/loaded_window.h"
#include "platform/runtime/memory.h"
#include "platform/runtime/runtime.h"

namespace rt {

namespace {
// visible and disabled are logical for every control, selected only for the switch and dot kinds.
// Writes store them as 0 or 1, and reads turn any value but 1 into 0.
bool is_logical(const ControlDescription& d, int property) {
    return property == property::visible || property == property::disabled ||
           (property == property::selected && (d.kind == ControlKind::kit_switch || d.kind == ControlKind::kit_dot));
}
}  // namespace

// Each case compares with the backend's live show state first, so it makes no backend call that
// would change nothing. The exception is normal, which always restores.
void Runtime::apply_display_state(LoadedWindow& window) {
    using platform::ShowCommand;
    using platform::ShowState;
    const ShowState live = backend_.show_state(window.native);
    switch (window.display_state) {
        case DisplayState::normal:
            backend_.show_window(window.native, ShowCommand::restore);
            break;
        case DisplayState::centred: {
            // A minimised or maximised window is restored before it is centred. It is moved only
            // when its current position differs from centred_place for its described width and
            // height.
            if (live == ShowState::minimised || live == ShowState::maximised)
                backend_.show_window(window.native, ShowCommand::restore);
            const platform::Point centre = centred_place(window.description->width, window.description->height);
            const platform::Point now = backend_.window_position(window.native);
            if (now.x != centre.x || now.y != centre.y) backend_.move_window(window.native, centre);
            break;
        }
        case DisplayState::minimised:
            if (live != ShowState::minimised) backend_.show_window(window.native, ShowCommand::minimised);
            break;
        case DisplayState::maximised:
            if (live != ShowState::maximised) backend_.show_window(window.native, ShowCommand::maximised);
            break;
    }
}

// Left and top come from the live window, but width and height come from the description. Display
// state is read back from the backend, so a centred window reads as normal. Unknown properties
// read 0.
Value Runtime::read_window_property(LoadedWindow& window, std::int32_t property) {
    switch (property) {
        case property::left: return Value::number(backend_.window_position(window.native).x);
        case property::top: return Value::number(backend_.window_position(window.native).y);
        case property::width: return Value::number(window.description->width);
        case property::height: return Value::number(window.description->height);
        case property::visible: return Value::number(window.shown ? 1 : 0);
        case property::disabled: return Value::number(window.enabled() ? 0 : 1);
        case property::display_state:
            switch (backend_.show_state(window.native)) {
                case platform::ShowState::minimised: return Value::number(number_of(DisplayState::minimised));
                case platform::ShowState::maximised: return Value::number(number_of(DisplayState::maximised));
                default: return Value::number(number_of(DisplayState::normal));
            }
        default: return Value::number(0);
    }
}

void Runtime::write_window_property(LoadedWindow& window, std::int32_t property, const Value& value) {
    if (property != property::display_state) return;  // the program changes no other window property
    // Out-of-range numbers are clamped: anything above maximised's number stores maximised, and
    // anything below normal's number stores normal.
    window.display_state = static_cast<DisplayState>(
        std::clamp(value.as_number(), number_of(DisplayState::normal), number_of(DisplayState::maximised)));
    // A hidden window only records the state; its first showing uses it.
    if (window.shown) apply_display_state(window);
}

// Properties of the window's own control go to the window. For other controls, properties 0 to 7
// come from the common array. A timer has only its period, and every other property goes to the
// control itself.
Value Runtime::read_property(WindowNumber window_number, ControlNumber control, std::int32_t property) {
    LoadedWindow& window = window_or_error(window_number);
    if (control == window.description->own_control) return read_window_property(window, property);
    LoadedControl* loaded = window.find(control);
    // report_error never returns, so `loaded` is non-null below.
    if (!loaded) report_error("组件不存在");
    if (property >= 0 && property < 8) return Value::number(loaded->common[static_cast<std::size_t>(property)]);
    if (loaded->description->kind == ControlKind::timer)
        return Value::number(property == property::timer_period ? timers_.period(window_number, control) : 0);
    const Value value = loaded->control->read_property(property);
    if (!value.is_bytes()) {
        const std::int32_t n = value.as_number();
        // For example, a logical property holding 2 reads as 0.
        return Value::number(is_logical(*loaded->description, property) ? (n == 1 ? 1 : 0) : n);
    }
    // The reader gets a fresh copy of its own, which it frees; a property holding nothing gives none.
    if (!value.as_bytes()) return Value::bytes(nullptr);
    // release hands the copy to the caller, who frees it with free_memory.
    return Value::bytes(copy_byte_set(value.as_bytes()).release());
}

void Runtime::write_property(WindowNumber window_number, ControlNumber control, std::int32_t property,
                             const Value& value) {
    LoadedWindow& window = window_or_error(window_number);
    if (control == window.description->own_control) {
        write_window_property(window, property, value);
        return;
    }
    LoadedControl* loaded = window.find(control);
    if (!loaded) report_error("组件不存在");
    const bool logical = is_logical(*loaded->description, property);
    // A logical number is stored as 1 for any non-zero value, so -1 is stored as 1; byte values
    // pass through unchanged.
    const Value stored = (logical && !value.is_bytes()) ? Value::number(value.as_number() != 0 ? 1 : 0) : value;
    if (property >= 0 && property < 8) {
        loaded->common[static_cast<std::size_t>(property)] = stored.as_number();
        return;
    }
    if (loaded->description->kind == ControlKind::timer) {
        // The period is set with the current time, from which the timer set counts its next tick.
        // Other timer properties are ignored.
        if (property == property::timer_period)
            timers_.set_period(window_number, control, stored.as_number(), backend_.now());
        return;
    }
    loaded->control->write_property(property, stored);
}

LoadedWindow& Runtime::window_or_error(WindowNumber number) {
    // Once the program is exiting, every window counts as not loaded. report_error never returns,
    // so the dereference is reached only for a window that was found.
    LoadedWindow* window = exiting_ ? nullptr : find_window(number);
    if (!window) report_error("窗口未被载入");
    return *window;
}

}  // namespace rt
