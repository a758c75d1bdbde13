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
    // The holds that keep the window disabled: one for each message box that was up and each
    // modal window that was shown when it was, until that box or window goes.
    std::vector<int> disabled_by;
    bool shown = false;
    DisplayState display_state = DisplayState::normal;
    std::vector<LoadedControl> controls;
    std::unique_ptr<WindowHost> host;
    std::unique_ptr<ControlHost> kit;
    // The hold that showing this window modally put on the other windows; 0 for none.
    int modal_hold = 0;

    WindowNumber number() const { return description->number; }
    bool enabled() const { return disabled_by.empty(); }
    LoadedControl* find(ControlNumber number) {
        for (auto& c : controls)
            if (c.description->number == number) return &c;
        return nullptr;
    }
};

}  // namespace rt
