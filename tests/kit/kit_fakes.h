#pragma once
// A backend that only records what the kit presents, and a window host that records the events
// the kit raises and can run a test's stand-in for a handler inside each raise.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/runtime/control.h"

namespace kit_test {

struct Presented {
    platform::NativeWindow window = 0;
    platform::Rect dirty;
};

class RecordingBackend final : public platform::Backend {
public:
    std::vector<Presented> presented;
    platform::SurfaceView last_surface;
    // What pixel_ratio() answers: the scale of the screen the window is on.
    double ratio = 1.0;

    // 0 where nothing has been presented yet or the point lies outside the surface.
    std::uint32_t pixel(int x, int y) const;

    platform::Millis now() override { return 0; }
    void wait(std::optional<platform::Millis>, platform::MessageSink&) override {}
    void poll(platform::MessageSink&) override {}
    platform::Size primary_screen_size() override { return {1920, 1080}; }
    int double_click_time() override { return 500; }
    int double_click_distance() override { return 4; }
    platform::NativeWindow create_window(const platform::NativeWindowSpec&) override { return 0; }
    void destroy_window(platform::NativeWindow) override {}
    void show_window(platform::NativeWindow, platform::ShowCommand) override {}
    platform::ShowState show_state(platform::NativeWindow) override { return platform::ShowState::normal; }
    void move_window(platform::NativeWindow, platform::Point) override {}
    platform::Point window_position(platform::NativeWindow) override { return {}; }
    void set_window_enabled(platform::NativeWindow, bool) override {}
    double pixel_ratio(platform::NativeWindow) override { return ratio; }
    void present(platform::NativeWindow window, const platform::SurfaceView& surface,
                 const platform::Rect& dirty) override;
    void begin_window_move(platform::NativeWindow, platform::Point) override {}
    int show_message_box(const platform::MessageBoxSpec&) override { return 0; }
    bool open_url(const std::string&) override { return false; }
    [[noreturn]] void end_process(int code) override { throw platform::ProcessEnded{code}; }
};

struct Raised {
    rt::ControlNumber control = 0;
    std::int32_t event = 0;
    std::int32_t position = 0;
    std::int32_t keys = 0;
};

class RecordingHost final : public rt::WindowHost {
public:
    static constexpr platform::NativeWindow kNative = 7;

    explicit RecordingHost(platform::Backend& backend) : backend_(backend) {}

    std::vector<Raised> raised;
    // Runs inside raise_event after the event has been recorded, as a bound handler would.
    std::function<void(const Raised&)> handler;

    rt::WindowNumber window_number() const override { return 0x52010001; }
    platform::NativeWindow native_window() const override { return kNative; }
    platform::Backend& backend() override { return backend_; }
    pictures::Room& pictures() override { return pictures_; }
    void raise_event(rt::ControlNumber control, std::int32_t event, std::int32_t position,
                     std::int32_t keys) override;

private:
    platform::Backend& backend_;
    pictures::Room pictures_;
};

}  // namespace kit_test
