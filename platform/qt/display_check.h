#pragma once
// Without a display Qt 6.4 gives up with "no Qt platform plugin could be initialized.
// Reinstalling the application may fix this problem." and aborts. The display is tried here
// first, so that the program can say which one could not be opened.

#include <optional>
#include <string>

namespace qtb {

// Why no window can be shown (the display named by DISPLAY cannot be opened, or none is set),
// or nothing when Qt should manage. Platforms without a display server, such as the offscreen
// one the tests choose with QT_QPA_PLATFORM, need no check; a Wayland compositor is trusted
// when its socket exists.
std::optional<std::string> display_problem();

}  // namespace qtb
