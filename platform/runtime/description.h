#pragma once
// Window descriptions: plain constant data from which the run time builds every window.

#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

#include "platform/runtime/value.h"

namespace rt {

enum class ControlKind {
    timer,
    client_connection,
    plain_button,
    plain_picture_box,
    kit_switch,
    kit_dot,
    kit_face_button,
    kit_picture_panel,
    kit_label,
    kit_window_skin,
};

// Event numbers, by kind of control. They are the system's own numbers: each kind numbers its
// events its own way, and a binding matches the number.
enum class WindowEvent : std::int32_t { created = 0 };
enum class TimerEvent : std::int32_t { tick = 0 };
enum class ButtonEvent : std::int32_t { clicked = 0 };  // a plain push button
enum class PictureBoxEvent : std::int32_t { left_pressed = -1 };  // a plain picture box
// The kit's switches, dots, face buttons and labels. Only switches, dots and face buttons click.
enum class KitEvent : std::int32_t {
    clicked = 0,
    moved = 1,
    entered = 2,
    left = 3,
    left_pressed = 4,
    left_released = 5,
    left_double_click = 6,
    right_pressed = 7,
    right_released = 8,
    wheel = 10,
    key = 12,
};
// The kit's picture panels: the same input under numbers of their own, and no click.
enum class PanelEvent : std::int32_t {
    moved = 0,
    entered = 1,
    left = 2,
    left_pressed = 3,
    left_released = 4,
    left_double_click = 5,
    right_pressed = 6,
    right_released = 7,
    wheel = 9,
    key = 11,
};

// A window's display state (property 18).
enum class DisplayState : std::int32_t { normal = 0, centred = 1, minimised = 2, maximised = 3 };

// The number an event or a state is known by outside the description.
template <typename Enum>
    requires std::is_enum_v<Enum>
constexpr std::int32_t number_of(Enum value) {
    return static_cast<std::int32_t>(value);
}

// Handlers take the event's arguments: none (tick, creation, click), two (the kit's mouse
// events) or three (a left press on a plain picture box: x, y, key state).
using Handler0 = void (*)();
using Handler2 = void (*)(std::int32_t, std::int32_t);
using Handler3 = void (*)(std::int32_t, std::int32_t, std::int32_t);
using Handler = std::variant<Handler0, Handler2, Handler3>;

// Each kind of event binds only a handler that takes its arguments.
struct Binding {
    constexpr Binding(WindowEvent e, Handler0 h) : event(number_of(e)), handler(h) {}
    constexpr Binding(TimerEvent e, Handler0 h) : event(number_of(e)), handler(h) {}
    constexpr Binding(ButtonEvent e, Handler0 h) : event(number_of(e)), handler(h) {}
    constexpr Binding(PictureBoxEvent e, Handler3 h) : event(number_of(e)), handler(h) {}
    constexpr Binding(KitEvent e, Handler2 h) : event(number_of(e)), handler(h) {}
    constexpr Binding(PanelEvent e, Handler2 h) : event(number_of(e)), handler(h) {}

    std::int32_t event;
    Handler handler;
};

// Property numbers the run time and the kit know by name.
namespace property {
inline constexpr int left = 0, top = 1, width = 2, height = 3, tag = 4, visible = 5, disabled = 6,
                     mouse_pointer = 7;
inline constexpr int timer_period = 8;
inline constexpr int selected = 10;
inline constexpr int picture = 12;
inline constexpr int display_state = 18;
}  // namespace property

inline constexpr std::int32_t kWholeValue = -1;  // the sub-index that addresses the whole value

// The colour of a kit face button.
enum class FaceColour { red, yellow };

struct ControlDescription {
    ControlKind kind = ControlKind::timer;
    const char* name = "";
    ControlNumber number = 0;
    int left = 0, top = 0, width = 0, height = 0;
    const char* text = "";             // labels and push buttons
    const ByteSet* picture = nullptr;  // picture panels and picture boxes
    std::int32_t selected = 0;         // switches and dots
    FaceColour face = FaceColour::red;  // face buttons
    bool rounded_background = false;    // picture panels: a white rounded panel behind the picture
    std::int32_t period = 0;           // timers
    // Pictures the program's handlers may write to this picture panel: a hint that lets the panel
    // decode them, with `picture`, when its window is first shown, and keep them decoded while it
    // lives, so that a write only shows one. It changes nothing the program can observe.
    std::span<const ByteSet* const> expected_pictures = {};
    std::span<const Binding> bindings = {};
};

struct WindowSettings {
    bool caption = true;          // an ordinary fixed frame with a caption
    bool control_box = true;
    bool minimise_box = false;
    bool maximise_box = false;
    bool movable = true;
    bool show_in_taskbar = true;
    bool drag_anywhere = false;
    bool esc_closes = false;
    bool visible_when_loaded = true;
    DisplayState display_state = DisplayState::normal;
};

struct WindowDescription {
    WindowNumber number = 0;
    ControlNumber own_control = 0;
    const char* title = "";
    int left = 0, top = 0, width = 0, height = 0;
    WindowSettings settings;
    std::span<const ControlDescription> controls;  // topmost first
    std::span<const Binding> bindings = {};         // the window's own events
};

}  // namespace rt
