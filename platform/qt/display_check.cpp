#include "platform/qt/display_check.h"

#include <sys/stat.h>

#include <cstdlib>

#include <xcb/xcb.h>

namespace qtb {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The first platform Qt will try: QT_QPA_PLATFORM may list several ("wayland;xcb") and carry
// options after a colon ("xcb:option").
std::string chosen_platform() {
    const std::string list = environment("QT_QPA_PLATFORM");
    return list.substr(0, list.find_first_of(";:"));
}

bool x_display_opens() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

bool wayland_socket_exists(const std::string& display) {
    const std::string path = display.starts_with('/') ? display : environment("XDG_RUNTIME_DIR") + "/" + display;
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

}  // namespace

std::optional<std::string> display_problem() {
    const std::string platform = chosen_platform();
    const bool wants_x = platform.empty() || platform == "xcb";
    const bool wants_wayland = platform.empty() || platform.starts_with("wayland");
    if (!wants_x && !wants_wayland) return std::nullopt;

    const std::string x_display = environment("DISPLAY");
    // Asked for by name, Wayland finds its compositor under the default name when none is set;
    // left to Qt's choice, only a named one counts.
    std::string wayland_display = environment("WAYLAND_DISPLAY");
    if (wayland_display.empty() && !platform.empty()) wayland_display = "wayland-0";

    if (wants_wayland && !wayland_display.empty() && wayland_socket_exists(wayland_display)) return std::nullopt;
    if (wants_x && !x_display.empty() && x_display_opens()) return std::nullopt;

    if (wants_x && !x_display.empty()) return "cannot open display \"" + x_display + "\"";
    if (wants_wayland && !wayland_display.empty())
        return "cannot reach the Wayland display \"" + wayland_display + "\"";
    return "no display: DISPLAY is not set" + std::string(wants_wayland ? ", nor WAYLAND_DISPLAY" : "");
}

}  // namespace qtb
