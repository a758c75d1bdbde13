#pragma once
// A backend that stands in for the desktop when timing property writes: it creates windows in
// name only and counts what the kit hands it. A real present (the simulated backend copies the
// whole surface, Qt copies and schedules a paint) would be timed along with the write and hide
// the kit's own cost, which is what the write-to-screen figure is about.

#include <chrono>
#include <cstdint>

#include "platform/backend.h"

namespace bench {

class CountingBackend final : public platform::Backend {
public:
    // How many times the kit has handed a repainted surface over.
    std::uint64_t presents() const { return presents_; }

    platform::Millis now() override;
    void wait(std::optional<platform::Millis>, platform::MessageSink&) override {}
    void poll(platform::MessageSink&) override {}
    platform::Size primary_screen_size() override { return {1920, 1080}; }
    int double_click_time() override { return 500; }
    int double_click_distance() override { return 4; }
    platform::NativeWindow create_window(const platform::NativeWindowSpec&) override { return next_window_++; }
    void destroy_window(platform::NativeWindow) override {}
    void show_window(platform::NativeWindow, platform::ShowCommand) override {}
    platform::ShowState show_state(platform::NativeWindow) override { return platform::ShowState::normal; }
    void move_window(platform::NativeWindow, platform::Point) override {}
    platform::Point window_position(platform::NativeWindow) override { return {}; }
    void set_window_enabled(platform::NativeWindow, bool) override {}
    void present(platform::NativeWindow, const platform::SurfaceView&, const platform::Rect&) override {
        ++presents_;
    }
    void begin_window_move(platform::NativeWindow, platform::Point) override {}
    int show_message_box(const platform::MessageBoxSpec&) override { return 0; }
    bool open_url(const std::string&) override { return false; }
    [[noreturn]] void end_process(int code) override { throw platform::ProcessEnded{code}; }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::uint64_t presents_ = 0;
    platform::NativeWindow next_window_ = 1;
};

}  // namespace bench
