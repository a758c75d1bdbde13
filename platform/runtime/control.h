#pragma once
// What an extension library (the skin kit) implements to provide controls, and what the run
// time offers it in return.

#include <cstdint>
#include <memory>

#include "platform/backend.h"
#include "platform/pictures/picture_room.h"
#include "platform/runtime/description.h"
#include "platform/runtime/value.h"

namespace rt {

// One control's own properties (8 and up). The run time keeps the common ones (0 to 7) itself.
class Control {
public:
    virtual ~Control() = default;
    // A byte set comes back as a view of the control's own copy; the run time copies it for the
    // caller. Unknown properties read as 0.
    virtual Value read_property(int property) const = 0;
    // Logical properties arrive as 0 or 1. A byte set must be copied: the caller keeps its own.
    // Unknown properties are ignored. A write that changes what the control shows repaints and
    // presents before it returns, and raises no event.
    virtual void write_property(int property, const Value& value) = 0;
};

// The run time's side of one window that hosts an extension's controls.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual WindowNumber window_number() const = 0;
    virtual platform::NativeWindow native_window() const = 0;
    virtual platform::Backend& backend() = 0;
    // Where the window's pictures come from, decoded ahead where the descriptions name them.
    virtual pictures::Room& pictures() = 0;
    // The notification entry: raises `event` of `control` with the kit's two arguments (position
    // within the control, x low 16 bits and y high 16 bits; the key state). Returns once the
    // bound handler, if any, has returned.
    virtual void raise_event(ControlNumber control, std::int32_t event, std::int32_t position,
                             std::int32_t keys) = 0;
};

// The extension's side of one hosting window: owns the controls and handles the window's input.
class ControlHost {
public:
    virtual ~ControlHost() = default;
    // Called in description order, topmost control first.
    virtual Control& add_control(const ControlDescription& description) = 0;
    // The window is about to be shown for the first time: its surface must be complete and
    // presented before this returns. Painting may wait until then: nothing of a window that has
    // never been shown is seen. From then on every change is painted and presented at once.
    virtual void window_showing() = 0;
    // Pointer and key input addressed to the window (pointer_moved, left_pressed,
    // left_double_clicked, left_released, right_*, wheel, key, pointer_left_window).
    virtual void handle_input(const platform::Message& message) = 0;
};

class Extension {
public:
    virtual ~Extension() = default;
    virtual bool provides(ControlKind kind) const = 0;
    // Called once per window that hosts at least one of this extension's controls; such a
    // window is layered.
    virtual std::unique_ptr<ControlHost> host(WindowHost& window, const WindowDescription& description) = 0;
};

}  // namespace rt
