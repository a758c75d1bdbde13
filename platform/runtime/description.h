#pragma once
// Window descriptions: plain constant data from which the run time builds every window.

#include <cstdint>
#include <span>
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

// Handlers take the event's arguments: none (tick, creation, click), two (the kit's mouse
// events) or three (a left press on a plain picture box: x, y, key state).
using Handler0 = void (*)();
using Handler2 = void (*)(std::int32_t, std::int32_t);
using Handler3 = void (*)(std::int32_t, std::int32_t, std::int32_t);
using Handler = std::variant<Handler0, Handler2, Handler3>;

struct Binding {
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

struct ControlDescription {
    ControlKind kind = ControlKind::timer;
    const char* name = "";
    ControlNumber number = 0;
    int left = 0, top = 0, width = 0, height = 0;
    const char* text = "";             // labels and push buttons
    const ByteSet* picture = nullptr;  // picture panels and picture boxes
    std::int32_t selected = 0;         // switches and dots
    std::int32_t period = 0;           // timers
    // Pictures the program's handlers may write to this picture panel: a hint that lets the run
    // time decode them, with `picture`, before they are first needed, and the panel keep them
    // decoded while it lives. It changes nothing the program can observe.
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
    std::int32_t display_state = 0;  // 0 normal, 1 centred, 2 minimised, 3 maximised
};

struct WindowDescription {
    WindowNumber number = 0;
    ControlNumber own_control = 0;
    const char* title = "";
    int left = 0, top = 0, width = 0, height = 0;
    WindowSettings settings;
    std::span<const ControlDescription> controls;  // topmost first
    std::span<const Binding> bindings = {};         // the window's own events; 0 is its creation
};

}  // namespace rt
