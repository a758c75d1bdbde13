#pragma once
// What the run time keeps of a window it has loaded from its description.

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/runtime/control.h"
#include "platform/runtime/description.h"

namespace rt {

struct LoadedControl {
    const ControlDescription* description = nullptr;
    Control* control = nullptr;  // null for timers, whose only own property the run time keeps
    std::unique_ptr<Control> owned;
    std::array<std::int32_t, 8> common{};  // left, top, width, height, tag, visible, disabled, pointer
};

struct LoadedWindow {
    const WindowDescription* description = nullptr;
    platform::NativeWindow native = 0;
    bool enabled = true;
    bool shown = false;
    DisplayState display_state = DisplayState::normal;
    std::vector<LoadedControl> controls;
    std::unique_ptr<WindowHost> host;
    std::unique_ptr<ControlHost> kit;
    // The windows that showing this window modally disabled, with their enabled state before.
    std::vector<std::pair<WindowNumber, bool>> restore_on_close;

    WindowNumber number() const { return description->number; }
    LoadedControl* find(ControlNumber number) {
        for (auto& c : controls)
            if (c.description->number == number) return &c;
        return nullptr;
    }
};

}  // namespace rt
