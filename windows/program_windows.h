#pragma once
// The program's window descriptions, as the run time reads them at start-up.

#include <span>

#include "platform/runtime/description.h"

namespace showcase {

const rt::WindowDescription& main_window_description();
const rt::WindowDescription& preview_window_description();
std::span<const rt::WindowDescription* const> program_window_descriptions();

}  // namespace showcase
