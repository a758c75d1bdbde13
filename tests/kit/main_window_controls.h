#pragma once
// The main window's kit controls at their real places, topmost first, as the window description
// lists them (the timers and the network client are not kit controls and never reach the kit).

#include <span>
#include <vector>

#include "platform/runtime/description.h"

namespace kit_test {

inline constexpr int kWindowWidth = 557;
inline constexpr int kWindowHeight = 372;

// `expected_banner_pictures` must outlive the window's construction.
std::vector<rt::ControlDescription> main_window_controls(
    const rt::ByteSet* banner_picture, std::span<const rt::ByteSet* const> expected_banner_pictures = {});

rt::WindowDescription window_of(std::span<const rt::ControlDescription> controls);

}  // namespace kit_test
