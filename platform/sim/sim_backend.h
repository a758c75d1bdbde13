#pragma once
// The simulated desktop: a virtual millisecond clock, a script of input at given virtual times and
// a record of everything the program showed. A wait advances the clock straight to the next
// scripted event or deadline, so a minute of program time runs in milliseconds.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace sim {

using platform::Millis;

// Thrown when the program waits for an event that the script will never bring, or runs past the
// time limit (a script whose ending never comes, while timers keep the program busy).
struct SimulationStalled : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SimWindow {
    platform::NativeWindowSpec spec;
    platform::ShowState state = platform::ShowState::hidden;
    bool enabled = true;
    bool destroyed = false;
    platform::Point position;
    std::optional<Millis> first_shown_at;
    platform::ShowState first_show_state = platform::ShowState::hidden;
    std::optional<Millis> destroyed_at;
    std::vector<std::uint32_t> surface;  // layered windows: the last surface presented
    int surface_width = 0;
    int surface_height = 0;
    int presents = 0;
    int moves_started = 0;

    std::uint32_t pixel(int x, int y) const { return surface.at(static_cast<std::size_t>(y * surface_width + x)); }
};

struct SimBox {
    int id = 0;
    platform::MessageBoxSpec spec;
    Millis shown_at = 0;
    std::optional<Millis> dismissed_at;
};

class SimBackend final : public platform::Backend {
public:
    SimBackend();

    // ---- the script ----
    // Delivers `message` at virtual time `time` to the window loaded from description `window`
    // (dropped if no such window exists then).
    void at(Millis time, std::uint32_t window, platform::Message message);
    // Runs `task` on the user-interface thread at `time`, as an event of its own.
    void run_at(Millis time, std::function<void()> task);
    void pointer_to(Millis time, std::uint32_t window, int x, int y);
    void press(Millis time, std::uint32_t window, int x, int y);
    void release(Millis time, std::uint32_t window, int x, int y);
    void leave(Millis time, std::uint32_t window);
    void close(Millis time, std::uint32_t window);
    void key(Millis time, std::uint32_t window, int key, int modifiers = 0);
    void click_control(Millis time, std::uint32_t window, std::uint32_t control);
    void press_control(Millis time, std::uint32_t window, std::uint32_t control, int x, int y, int modifiers = 0);
    // Dismisses whichever message box is on top at `time`.
    void dismiss_box(Millis time, int result = 0);

    // ---- knobs ----
    void advance(Millis milliseconds) { now_ += milliseconds; }  // work that takes time
    void set_build_time(Millis milliseconds) { build_time_ = milliseconds; }
    void set_screen(platform::Size size) { screen_ = size; }
    void set_time_limit(Millis limit) { time_limit_ = limit; }
    // The user brings a minimised window back, as from its task-bar entry.
    void restore_window(std::uint32_t description_number);
    // The desktop refuses to create windows loaded from this description.
    void refuse_window(std::uint32_t description_number) { refused_.push_back(description_number); }

    // ---- the record ----
    const SimWindow* window(std::uint32_t description_number) const;  // the latest one loaded
    const SimWindow* window_at(platform::NativeWindow native) const;
    const std::vector<SimBox>& boxes() const { return boxes_; }
    const std::vector<std::string>& opened_addresses() const { return opened_; }
    std::optional<int> exit_code() const { return exit_code_; }
    int pointer_events_passed_through() const { return passed_through_; }
    bool pending_script() const { return !script_.empty(); }

    // ---- platform::Backend ----
    Millis now() override { return now_; }
    void wait(std::optional<Millis> deadline, platform::MessageSink& sink) override;
    void poll(platform::MessageSink& sink) override;
    platform::Size primary_screen_size() override { return screen_; }
    int double_click_time() override { return 500; }
    int double_click_distance() override { return 4; }
    platform::NativeWindow create_window(const platform::NativeWindowSpec& spec) override;
    void destroy_window(platform::NativeWindow window) override;
    void show_window(platform::NativeWindow window, platform::ShowCommand command) override;
    platform::ShowState show_state(platform::NativeWindow window) override;
    void move_window(platform::NativeWindow window, platform::Point top_left) override;
    platform::Point window_position(platform::NativeWindow window) override;
    void set_window_enabled(platform::NativeWindow window, bool enabled) override;
    void present(platform::NativeWindow window, const platform::SurfaceView& surface, const platform::Rect& dirty) override;
    void begin_window_move(platform::NativeWindow window, platform::Point press) override;
    int show_message_box(const platform::MessageBoxSpec& spec) override;
    bool open_url(const std::string& address) override;
    [[noreturn]] void end_process(int code) override;

private:
    struct Scripted {
        Millis time;
        std::uint32_t window;  // description number; 0 for tasks and box dismissals
        platform::Message message;
    };
    struct Move {
        platform::NativeWindow window;
        platform::Point press;
    };

    void deliver_due(platform::MessageSink& sink);
    void deliver(Scripted& scripted, platform::MessageSink& sink);
    bool takes_pointer(const SimWindow& window, int x, int y) const;
    SimWindow& live(platform::NativeWindow window);

    Millis now_ = 0;
    Millis build_time_ = 0;
    Millis time_limit_ = 4 * 60 * 60 * 1000;
    platform::Size screen_{1920, 1080};
    std::multimap<Millis, Scripted> script_;
    std::map<platform::NativeWindow, SimWindow> windows_;
    platform::NativeWindow next_window_ = 1;
    std::vector<SimBox> boxes_;
    std::vector<std::string> opened_;
    std::optional<int> exit_code_;
    std::optional<Move> move_;
    bool left_down_ = false;  // as the desktop last saw the left button
    std::vector<platform::Message> pending_;  // the desktop's own notices, delivered at the next look
    std::vector<std::uint32_t> refused_;
    int passed_through_ = 0;
};

}  // namespace sim
