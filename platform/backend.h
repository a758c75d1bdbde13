#pragma once
// The seam between the run time and the desktop: one clock, native windows, message boxes,
// window moves, opening a web address and ending the process. Two backends implement it:
// the Qt backend for real desktops and the simulated backend for deterministic tests.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/pictures/picture.h"

namespace platform {

// Thrown by end_process: unwinds to the process entry, which returns `code`. Nothing between
// catches it, so no handler runs after the process has been told to end.
struct ProcessEnded {
    int code;
};

using Millis = std::int64_t;       // milliseconds on the backend's one monotonic clock
using NativeWindow = std::uint32_t;  // the backend's handle of a window; 0 means none

struct Point { int x = 0; int y = 0; };
struct Size { int width = 0; int height = 0; };
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

// Premultiplied ARGB pixels, 0xAARRGGBB in native byte order (QImage's ARGB32_Premultiplied), in
// device pixels: a window of w x h logical pixels has a surface of about w * ratio x h * ratio.
struct SurfaceView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
    double pixel_ratio = 1.0;  // device pixels per logical pixel the surface was painted at
};

enum class MessageKind {
    pointer_moved,       // x, y in window coordinates, buttons held in `buttons`
    left_pressed,        // every left press; the run time decides whether it is a double click
    left_double_clicked, // made by the run time from a second press; backends never post it
    left_released,
    right_pressed,
    right_released,
    wheel,
    key,                 // `key` holds a Qt-style key code, `modifiers` the modifiers
    pointer_left_window,
    close_requested,     // close box, Alt+F4, the system menu's Close, Esc where the window allows it
    control_clicked,     // a native push button's click; `control` names it
    control_pressed,     // a left press on a native picture box; x, y in the box, `modifiers` the key state
    box_dismissed,       // `box` names the message box, `result` its button
    move_ended,          // the button came up after a window move that begin_window_move started
    task,                // runs `task` on the user-interface thread, like any other event
};

enum Modifier : int { modifier_ctrl = 1, modifier_shift = 2, modifier_alt = 4 };

struct Message {
    MessageKind kind = MessageKind::task;
    NativeWindow window = 0;
    Millis time = 0;     // when the backend took the message in, on the backend's clock
    int x = 0;
    int y = 0;
    // Pointer input: where on the screen and when, by the window system's own clock, the event
    // happened. Double clicks are measured in these: a window that a drag has moved keeps the
    // pointer at the same window point, and a busy program takes events in late.
    Point screen;
    Millis event_time = 0;
    int buttons = 0;
    int modifiers = 0;
    int key = 0;
    std::uint32_t control = 0;
    int box = 0;
    int result = 0;
    std::function<void()> task;
};

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void post(Message message) = 0;
};

enum class NativeControlKind { push_button, picture_box };

struct NativeControlSpec {
    NativeControlKind kind = NativeControlKind::push_button;
    std::uint32_t number = 0;
    Rect place;                            // in the client area
    std::string text;                      // push buttons; LF breaks lines
    pictures::Picture picture;             // picture boxes: fitted to the box, maybe still decoding
};

struct NativeWindowSpec {
    std::uint32_t description_number = 0;  // the run time's window number, for records and scripts
    bool layered = false;        // frameless, translucent, painted from one ARGB surface
    std::string title;
    Rect outer;                  // outer place and size, frame included
    bool minimise_box = false;
    bool maximise_box = false;
    bool close_box = false;
    bool owned_by_hidden_owner = false;  // modal windows: no task-bar entry
    bool esc_closes = false;
    std::vector<NativeControlSpec> controls;
};

enum class ShowCommand { normal, minimised, maximised, restore };
enum class ShowState { hidden, normal, minimised, maximised };

enum class BoxIcon { none, information, stop };

struct MessageBoxSpec {
    std::string caption;
    std::string text;
    int buttons = 0;   // 0: one OK button
    BoxIcon icon = BoxIcon::none;
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual Millis now() = 0;
    // Blocks until at least one native event has been posted to `sink` or until `deadline`
    // (no deadline: until an event). Never spins.
    virtual void wait(std::optional<Millis> deadline, MessageSink& sink) = 0;
    // Posts into `sink` whatever has already arrived, without blocking.
    virtual void poll(MessageSink& sink) = 0;

    virtual Size primary_screen_size() = 0;
    virtual int double_click_time() = 0;      // ms
    virtual int double_click_distance() = 0;  // pixels, each axis

    // Windows are created hidden.
    virtual NativeWindow create_window(const NativeWindowSpec& spec) = 0;
    virtual void destroy_window(NativeWindow window) = 0;
    virtual void show_window(NativeWindow window, ShowCommand command) = 0;
    virtual ShowState show_state(NativeWindow window) = 0;
    virtual void move_window(NativeWindow window, Point top_left) = 0;
    virtual Point window_position(NativeWindow window) = 0;
    virtual void set_window_enabled(NativeWindow window, bool enabled) = 0;
    // Device pixels per logical pixel of the screen the window is on: 1 unless the desktop scales
    // (QT_SCALE_FACTOR, scaled X11 sessions). Window places, sizes and pointer positions stay in
    // logical pixels; only surfaces are painted at this ratio, so that they stay sharp.
    virtual double pixel_ratio(NativeWindow /*window*/) { return 1.0; }
    // Shows `surface` in a layered window; only `dirty` (in the surface's pixels) changed since the
    // last call. The window reads the surface whenever it repaints, without a copy of its own: the
    // caller keeps it alive and unchanged, but for what the next call presents, until that call or
    // until the window is destroyed.
    virtual void present(NativeWindow window, const SurfaceView& surface, const Rect& dirty) = 0;
    // Starts the move of a window by a left press at `press` (window coordinates); the move takes
    // the press's release, and the backend posts move_ended once the button is up again.
    virtual void begin_window_move(NativeWindow window, Point press) = 0;

    // Shows a message box; returns its id. Its dismissal arrives as box_dismissed.
    virtual int show_message_box(const MessageBoxSpec& spec) = 0;
    virtual bool open_url(const std::string& address) = 0;

    // Ends the process with `code`: records it and throws ProcessEnded. Does not return.
    [[noreturn]] virtual void end_process(int code) = 0;
};

}  // namespace platform
