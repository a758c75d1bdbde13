#pragma once
// The few things Qt does not do for us on X11, spoken to the X server directly over Qt's own
// xcb connection. Every function is a no-op (or answers "no") when the platform is not xcb, so
// callers need not check.

#include <cstdint>
#include <optional>
#include <vector>

#include <QMargins>
#include <QPoint>

#include "platform/backend.h"

namespace qtb::x11 {

bool available();

// Limits where the window takes pointer input; the rest of it lets the pointer through to
// whatever lies behind. Drawing is not clipped.
void set_input_region(std::uint32_t window, const std::vector<platform::Rect>& region);

// True when an EWMH window manager runs that supports _NET_WM_MOVERESIZE.
bool manager_supports_move();

// Lets the pointer go and asks the window manager to move `window` as if the left button had
// been pressed at `press_root` (root coordinates): the window keeps the press's offset.
void start_manager_move(std::uint32_t window, QPoint press_root);

// Whether the left button is down right now, asked of the server (the manager may hold the
// pointer grab, so no button events reach us).
bool left_button_down();

// Qt never leaves a title empty: it falls back to the application's name. A window meant to
// have no title gets an empty _NET_WM_NAME here, after Qt has made the native window.
void clear_title(std::uint32_t window);

// Properties a window must carry before it is first mapped.
void add_skip_taskbar_state(std::uint32_t window);
void set_transient_for(std::uint32_t window, std::uint32_t owner);

// Asks the window manager which frame it would put around `window`, not yet mapped
// (_NET_REQUEST_FRAME_EXTENTS), without waiting for the answer. False when no manager that
// answers such questions runs.
bool ask_frame_extents(std::uint32_t window);

// The manager's answer to ask_frame_extents, waiting briefly for it if it has not come yet.
// Nothing when no answer comes in time.
std::optional<QMargins> asked_frame_extents(std::uint32_t window);

}  // namespace qtb::x11
